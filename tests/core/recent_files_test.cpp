/*
 * Tests the recent file list and the text built from it. RecentFileOrder keeps a fixed number of
 * entries and puts each added path on top. Removing an entry closes the gap and empties the last
 * entry. Duplicates are found by a path comparison that ignores ASCII case unless the caller
 * passes another. Around the list, AbbreviatePath shortens a path to a length, RecentDisplayName
 * picks the title or the shortened path depending on the current directory, and BarMenuLabel and
 * PlainMenuLabel build numbered menu text. Most list tests start from the ten-entry FullList and
 * compare every entry at once through Entries.
 */
#include "core/recent_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace core;

namespace {

// Reads every index below size(), so empty entries appear as empty strings and a comparison covers
// the whole capacity, not just the filled entries.
std::vector<std::string> Entries(const RecentFileOrder& list)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < list.size(); ++i)
        entries.push_back(list[i]);
    return entries;
}

// Gives distinct paths whose order is easy to follow; for example Numbered(3) is C:\Files\F3.txt.
std::string Numbered(int i)
{
    return "C:\\Files\\F" + std::to_string(i) + ".txt";
}

// Ten entries, F9 at the top down to F0 at the bottom.
RecentFileOrder FullList()
{
    // Each Add puts its path at index 0 and pushes the others down, so after the loop index i
    // holds F(9 - i).
    RecentFileOrder list(10);
    for (int i = 0; i < 10; ++i)
        list.Add(Numbered(i));
    return list;
}

// A case-sensitive comparison passed in place of the default, to show that Add and
// RecentDisplayName use whichever comparison they are given.
bool ExactlyEqual(const std::string& a, const std::string& b)
{
    return a == b;
}

}  // namespace

TEST(RecentFiles, StartsEmptyWithItsCapacity)
{
    const RecentFileOrder list(10);
    // size() reports the capacity, not the number of filled entries.
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(Entries(list), std::vector<std::string>(10));
    // Index 10 of a ten-entry list is past the end, yet the read returns an empty string instead
    // of failing.
    EXPECT_EQ(list[10], "") << "beyond the capacity reads as empty";
}

TEST(RecentFiles, EqualPathsIgnoringCaseKeepTheNewSpelling)
{
    RecentFileOrder list(10);
    list.Add("C:\\Data\\A.txt");
    // Under the default comparison this matches the entry above, so it replaces it and the list
    // still holds a single path.
    list.Add("c:\\data\\a.TXT");
    std::vector<std::string> expected(10);
    expected[0] = "c:\\data\\a.TXT";
    EXPECT_EQ(Entries(list), expected);

    RecentFileOrder exact(10);
    // With exact comparison the two spellings differ, so both stay and the newer one is on top.
    exact.Add("C:\\Data\\A.txt", ExactlyEqual);
    exact.Add("c:\\data\\a.TXT", ExactlyEqual);
    EXPECT_EQ(exact[0], "c:\\data\\a.TXT");
    EXPECT_EQ(exact[1], "C:\\Data\\A.txt") << "the caller's comparison decides";

    EXPECT_TRUE(PathsEqualIgnoringCase("C:\\Data\\A.txt", "c:\\DATA\\a.TXT"));
    EXPECT_FALSE(PathsEqualIgnoringCase("C:\\Data\\A.txt", "C:\\Data\\A.txt2"));
    EXPECT_FALSE(PathsEqualIgnoringCase("C:\\Data\\\xC4.txt", "C:\\Data\\\xE4.txt")) << "only ASCII folds";
}

TEST(RecentFiles, TheEleventhFilePushesTheOldestOut)
{
    RecentFileOrder list = FullList();
    // On a full list the new path lands at index 0, and F0, which was at index 9, falls off.
    list.Add(Numbered(10));
    std::vector<std::string> expected;
    for (int i = 10; i >= 1; --i)
        expected.push_back(Numbered(i));
    EXPECT_EQ(Entries(list), expected);
}

TEST(RecentFiles, ReaddingAnEntryMovesOnlyTheOnesAboveIt)
{
    // Entry i holds F(9 - i) in every case below.
    const struct {
        size_t entry;
        const char* why;
    } cases[] = {
        {5, "the middle"},
        {0, "already on top"},
        {8, "the last one searched"},
        {9, "the last entry drops out and comes back on top"},
    };
    // Each case upper-cases one existing entry and adds it again. The match is found ignoring case
    // and removed. The entries above it shift down one place, the new spelling goes on top, and
    // the entries below it stay where they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RecentFileOrder list = FullList();
        const std::vector<std::string> before = Entries(list);
        std::string respelled = before[c.entry];
        for (char& ch : respelled)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        list.Add(respelled);

        std::vector<std::string> expected = before;
        // Worked example for entry 5, which holds F4: indices 1 to 5 receive F9 to F5 from the
        // indices above them, index 0 gets F4 in upper case, and indices 6 to 9 keep F3 to F0.
        for (size_t i = c.entry; i > 0; --i)
            expected[i] = before[i - 1];
        expected[0] = respelled;
        EXPECT_EQ(Entries(list), expected);
    }
}

TEST(RecentFiles, RemoveClosesUpAndEmptiesTheLast)
{
    const struct {
        size_t index;
        std::vector<int> remaining;  // file numbers from the top; -1 marks an empty entry
    } cases[] = {
        {0, {8, 7, 6, 5, 4, 3, 2, 1, 0, -1}},
        {2, {9, 8, 6, 5, 4, 3, 2, 1, 0, -1}},
        {9, {9, 8, 7, 6, 5, 4, 3, 2, 1, -1}},
        {10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        RecentFileOrder list = FullList();
        // Remove shifts every later entry up one place and empties the last. Index 10 is past the
        // end and leaves the list as it was.
        list.Remove(c.index);
        std::vector<std::string> expected;
        for (const int n : c.remaining)
            expected.push_back(n < 0 ? std::string() : Numbered(n));
        EXPECT_EQ(Entries(list), expected) << "removing " << c.index;
    }
}

TEST(RecentFiles, GapsFromTheStoreAreKept)
{
    RecentFileOrder list(10);
    // Set writes one entry in place without shifting. Index 12 is past the capacity and is
    // ignored, as the check below shows.
    list.Set(1, "C:\\One.txt");
    list.Set(3, "C:\\Three.txt");
    list.Set(12, "C:\\Ignored.txt");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"", "C:\\One.txt", "", "C:\\Three.txt", "", "", "", "", "", ""}));

    // Add does not fill a gap: every entry, empty ones included, moves down one place, and the
    // empty last entry falls off.
    list.Add("C:\\New.txt");
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"C:\\New.txt", "", "C:\\One.txt", "", "C:\\Three.txt", "", "", "", "", ""}));

    // Index 1 is the empty entry after C:\New.txt, so removing it closes only that gap.
    list.Remove(1);
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"C:\\New.txt", "C:\\One.txt", "", "C:\\Three.txt", "", "", "", "", "", ""}));
}

TEST(RecentFiles, TinyCapacities)
{
    RecentFileOrder one(1);
    one.Add("C:\\A.txt");
    one.Add("C:\\B.txt");
    EXPECT_EQ(Entries(one), std::vector<std::string>{"C:\\B.txt"});

    RecentFileOrder none(0);
    // With capacity zero, Add and Remove change nothing and any read gives an empty string.
    none.Add("C:\\A.txt");
    none.Remove(0);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none[0], "");
}

TEST(RecentFiles, AbbreviatesKeepingAtLeastTheFileName)
{
    const struct {
        const char* path;
        size_t n;
        const char* result;
    } cases[] = {
        // The two worked examples.
        {"C:\\w\\projects\\longdirectory\\x.txt", 30, "C:\\w\\...\\longdirectory\\x.txt"},
        {"C:\\Documents and Settings\\user\\My Documents\\notes.txt", 30, "notes.txt"},
        // Short enough: unchanged, up to exactly n.
        {"C:\\short.txt", 30, "C:\\short.txt"},
        {"C:\\w\\ab\\cd\\x.txt", 16, "C:\\w\\ab\\cd\\x.txt"},
        // Directories dropped one at a time until it fits.
        {"C:\\w\\ab\\cd\\x.txt", 15, "C:\\w\\...\\x.txt"},
        {"C:\\w\\ab\\cd\\x.txt", 14, "C:\\w\\...\\x.txt"},
        {"C:\\w\\abcdef\\cd\\x.txt", 19, "C:\\w\\...\\cd\\x.txt"},
        // The prefix, "\..." and the name must fit: prefix + 5 + name.
        {"C:\\w\\projects\\x.txt", 14, "C:\\w\\...\\x.txt"},
        {"C:\\w\\projects\\x.txt", 13, "x.txt"},
        // A file name longer than n is the result on its own.
        {"C:\\dir\\a-file-name-longer-than-thirty-chars.txt", 30, "a-file-name-longer-than-thirty-chars.txt"},
        {"no-separator-at-all.txt", 10, "no-separator-at-all.txt"},
        // Files in a root: the directory part is three characters, nothing can be dropped.
        {"C:\\a-name-of-twenty-eight-c.txt", 30, "a-name-of-twenty-eight-c.txt"},
        {"C:\\abcdefgh.txt", 14, "abcdefgh.txt"},
        // Network paths keep the server and the share.
        {"\\\\server\\share\\projects\\longdirectory\\x.txt", 30, "\\\\server\\share\\...\\x.txt"},
        {"\\\\server\\share\\projects\\longd\\x.txt", 30, "\\\\server\\share\\...\\longd\\x.txt"},
        {"\\\\server\\share\\projects\\x.txt", 23, "x.txt"},
        {"\\\\server\\name.txt", 10, "name.txt"},
        {"\\\\server", 7, "server"},
        // A trailing backslash leaves an empty name.
        {"C:\\dir\\sub\\", 0, ""},
    };
    // Worked example: C:\w\ab\cd\x.txt has 16 characters. At 15, dropping ab gives
    // C:\w\...\cd\x.txt, which has 17 characters and is still too long. Dropping cd as well gives
    // C:\w\...\x.txt, which has 14 and fits.
    for (const auto& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, c.n), c.result) << c.path << " to " << c.n;
}

TEST(RecentFiles, DisplayNames)
{
    const struct {
        const char* path;
        const char* currentDirectory;
        const char* title;
        std::optional<std::string> result;
        const char* why;
    } cases[] = {
        {"", "C:\\Data\\", "x", std::nullopt, "an empty entry has no name"},
        {"C:\\Data\\notes.txt", "C:\\Data\\", "notes", "notes", "current directory: the title"},
        {"C:\\Data\\notes.txt", "c:\\DATA\\", "notes", "notes", "compared ignoring case"},
        {"C:\\Data\\notes.txt", "C:\\Data\\", "", "notes.txt", "no title: the file name"},
        {"C:\\Data\\notes.txt", "C:\\Data", "notes", "C:\\Data\\notes", "the directory carries its backslash"},
        {"C:\\Data\\notes.txt", "C:\\Data\\Sub\\", "notes", "C:\\Data\\notes", "elsewhere: the path with the title"},
        {"C:\\Data\\notes.txt", "C:\\", "notes.txt", "C:\\Data\\notes.txt", "the title may keep its extension"},
        {"C:\\w\\projects\\longdirectory\\x.txt", "D:\\", "x.txt", "C:\\w\\...\\longdirectory\\x.txt",
         "abbreviated"},
        {"C:\\w\\projects\\longdirectory\\report.txt", "D:\\", "report", "C:\\w\\...\\longdirectory\\report",
         "abbreviated after the title replaced the name"},
        {"C:\\w\\projects\\longdirectory\\x.txt", "D:\\", "x", "C:\\w\\projects\\longdirectory\\x",
         "the shorter title makes it fit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentDisplayName(c.path, c.currentDirectory, c.title, 30), c.result) << c.why;

    EXPECT_EQ(RecentDisplayName("C:\\Data\\notes.txt", "c:\\data\\", "notes", 30, ExactlyEqual), "C:\\Data\\notes")
        << "the caller's comparison decides";
    const PathEquals anything = [](const std::string&, const std::string&) { return true; };
    EXPECT_EQ(RecentDisplayName("C:\\Data\\notes.txt", "C:\\Data\\Sub\\", "notes", 30, anything), "C:\\Data\\notes")
        << "the lengths must match whatever the comparison says";
}

TEST(RecentFiles, BarMenuLabelsLeaveAmpersandsAsMnemonics)
{
    const struct {
        int count;
        const char* name;
        const char* label;
    } cases[] = {
        {1, "notes.txt", "&1 notes.txt"},
        {2, "R&D.txt", "&2 R&D.txt"},
        {9, "C:\\w\\...\\x.txt", "&9 C:\\w\\...\\x.txt"},
        {10, "last.txt", "&10 last.txt"},
    };
    // The count gets its own ampersand, while ampersands in the name are left single and so act as
    // mnemonics.
    for (const auto& c : cases)
        EXPECT_EQ(BarMenuLabel(c.count, c.name), c.label);
}

TEST(RecentFiles, PlainMenuLabelsNumberAndShowAmpersands)
{
    const struct {
        int index;
        int firstNumber;
        const char* name;
        const char* label;
    } cases[] = {
        {0, 0, "notes.txt", "&1 notes.txt"},
        {8, 0, "a", "&9 a"},
        {9, 0, "a", "1&0 a"},
        {10, 0, "a", "11 a"},
        {15, 0, "a", "16 a"},
        {16, 0, "a", "&1 a"},
        {2, 8, "a", "11 a"},
        {1, 8, "a", "1&0 a"},
        {9, 7, "a", "&1 a"},
        {0, 0, "R&D.txt", "&1 R&&D.txt"},
        {0, 0, "&&", "&1 &&&&"},
        {0, 0, "\x82\xa0&\x82\xa2", "&1 \x82\xa0&&\x82\xa2"},
        {0, 0, "", "&1 "},
    };
    // The shown number is index + firstNumber + 1. Numbers 1 to 9 get an ampersand before the
    // digit, 10 becomes 1&0, 11 to 16 get none, and 17 is shown as &1, as index 9 with firstNumber
    // 7 shows. Each ampersand in the name is doubled so it displays as a character.
    for (const auto& c : cases)
        EXPECT_EQ(PlainMenuLabel(c.index, c.firstNumber, c.name), c.label) << c.index << "+" << c.firstNumber;
}
