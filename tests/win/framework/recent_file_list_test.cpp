// The recent-file list tells the shell's recent documents about a file once per run, and only
// when the program is idle; the list itself changes at once.
#include "framework/settings/recent_file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingRecentFileList : public CRecentFileList {
public:
    RecordingRecentFileList() : CRecentFileList(0, "Recent File List", "File%d", 4) {}
    std::vector<std::string> reported;

protected:
    void ReportToShell(const char* pszPathName) override { reported.push_back(pszPathName); }
};

TEST(RecentFileList, ShellHearsOfEachFileOnceAndOnlyWhenAskedAtIdle)
{
    RecordingRecentFileList list;
    list.Add("C:\\docs\\a.txt");
    EXPECT_EQ(list[0], "C:\\docs\\a.txt") << "the list itself changes at once";
    EXPECT_TRUE(list.reported.empty()) << "the shell waits for the idle pass";

    list.Add("C:\\docs\\b.txt");
    list.Add("c:\\DOCS\\A.TXT");  // the same file again, before the program was idle
    EXPECT_EQ(list[0], "c:\\DOCS\\A.TXT");
    EXPECT_EQ(list[1], "C:\\docs\\b.txt");
    EXPECT_TRUE(list.ReportPendingToShell());
    EXPECT_EQ(list.reported, (std::vector<std::string>{"C:\\docs\\a.txt", "C:\\docs\\b.txt"}));

    // Saved again later in the run: already known to the shell.
    list.Add("C:\\docs\\a.txt");
    EXPECT_FALSE(list.ReportPendingToShell());
    list.Add("C:\\docs\\c.txt");
    EXPECT_TRUE(list.ReportPendingToShell());
    EXPECT_EQ(list.reported, (std::vector<std::string>{"C:\\docs\\a.txt", "C:\\docs\\b.txt", "C:\\docs\\c.txt"}));
    EXPECT_EQ(list[0], "C:\\docs\\c.txt");
    EXPECT_EQ(list[1], "C:\\docs\\a.txt");
}

}  // namespace
