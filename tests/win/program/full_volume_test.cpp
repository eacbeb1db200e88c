// Saving on a volume with no room left: the user's file stays byte for byte as it was, no
// temporary twin is left behind, the disk-full message is shown once, and the window keeps the
// text, still modified, so it can be saved elsewhere.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/files/exceptions.h"
#include "framework/files/mirror_file.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Normal lines up to exactly `size` bytes, each byte value of a line set apart by `tag`.
std::string Lines(size_t size, char tag)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        const std::string line = "line " + std::to_string(text.size()) + " " + std::string(40, tag) + "\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

// The temporary twins GetTempFileNameA makes: "MFC", a hexadecimal number, ".tmp".
std::vector<std::string> TwinsIn(const std::string& folder)
{
    std::vector<std::string> twins;
    WIN32_FIND_DATAA data;
    const HANDLE hFind = FindFirstFileA((folder + "\\MFC*.tmp").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return twins;
    do
        twins.push_back(data.cFileName);
    while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return twins;
}

// Writes part of every request to the twin, then fails as the system does when the volume fills.
class VolumeFillsMirrorFile : public CMirrorFile {
public:
    void Write(const void* p, unsigned n) override
    {
        CMirrorFile::Write(p, n / 2);
        CFileException::ThrowOsError(ERROR_DISK_FULL, GetFilePath().c_str());
    }
};

// Not even the empty twin fits.
class NoRoomForTwinMirrorFile : public CMirrorFile {
protected:
    DWORD CreateTwinFile(const char*, std::string&) override { return ERROR_DISK_FULL; }
};

// A folder ("no-new-files") that lets its files be written but no new file be created there, on a
// volume that is full as well: the one case left that writes the target itself. Other folders
// behave as usual.
class NoTwinAllowedVolumeFullMirrorFile : public CMirrorFile {
public:
    void Write(const void* p, unsigned n) override
    {
        if (!InFullFolder(GetFilePath())) {
            CMirrorFile::Write(p, n);
            return;
        }
        CMirrorFile::Write(p, n / 2);
        CFileException::ThrowOsError(ERROR_DISK_FULL, GetFilePath().c_str());
    }

protected:
    DWORD CreateTwinFile(const char* pszFolder, std::string& strTwin) override
    {
        if (InFullFolder(pszFolder))
            return ERROR_ACCESS_DENIED;
        return CMirrorFile::CreateTwinFile(pszFolder, strTwin);
    }

private:
    static bool InFullFolder(const std::string& path) { return path.find("\\no-new-files\\") != std::string::npos; }
};

class FullVolumeTest : public ProgramTest {
protected:
    // A document of class TDoc showing the file at `path`, as File Open leaves it.
    template <class TDoc>
    TDoc* OpenWith(const std::string& path)
    {
        auto* pDoc = new TDoc;
        Template()->AddDocument(pDoc);
        if (AddWindow(pDoc) == nullptr || !pDoc->OnOpenDocument(path.c_str()))
            return nullptr;
        pDoc->SetPathName(path.c_str(), false);
        return pDoc;
    }

    // A change typed at the start, as a person would make it.
    static void TypeAtStart(CVantorDoc* pDoc, const std::string& text)
    {
        ViewOf(pDoc)->SendMessage(EM_SETSEL, 0, 0);
        for (const char c : text)
            ViewOf(pDoc)->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    }

    // File Save on the document, then everything the user is left with.
    static void SaveAndExpectNothingLost(CVantorDoc* pDoc, const std::string& path, const std::string& old,
                                         const std::string& folder)
    {
        const std::string edited = TextOf(ViewOf(pDoc));
        Prompts().answers = {IDOK};
        EXPECT_FALSE(pDoc->DoFileSave());
        ASSERT_EQ(Prompts().asked.size(), 1u) << "the failure is reported exactly once";
        EXPECT_EQ(Prompts().asked[0].text, "Disk full while accessing " + path + ".");
        EXPECT_EQ(Prompts().asked[0].caption, "Vantor");
        EXPECT_TRUE(ReadFileBytes(path) == old) << "the file on disk is byte for byte as it was ("
                                                << ReadFileBytes(path).size() << " bytes, " << old.size()
                                                << " before)";
        EXPECT_EQ(TwinsIn(folder), std::vector<std::string>{}) << "no temporary twin is left";
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_TRUE(TextOf(ViewOf(pDoc)) == edited) << "the window keeps the text";
        EXPECT_EQ(pDoc->GetPathName(), path);
    }
};

using VolumeFillsDoc = DocWithFile<VolumeFillsMirrorFile>;
using NoRoomForTwinDoc = DocWithFile<NoRoomForTwinMirrorFile>;
using NoTwinAllowedDoc = DocWithFile<NoTwinAllowedVolumeFullMirrorFile>;

TEST_F(FullVolumeTest, VolumeThatFillsWhileTheTwinIsWrittenLeavesTheFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.File("notes.txt");
    const std::string old = Lines(88290, 'o');
    WriteFileBytes(path, old);
    CVantorDoc* pDoc = OpenWith<VolumeFillsDoc>(path);
    ASSERT_NE(pDoc, nullptr);
    TypeAtStart(pDoc, "new ");
    SaveAndExpectNothingLost(pDoc, path, old, dir.Path());
}

TEST_F(FullVolumeTest, VolumeWithNoRoomForTheTwinLeavesTheFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.File("notes.txt");
    const std::string old = Lines(5000, 'o');
    WriteFileBytes(path, old);
    CVantorDoc* pDoc = OpenWith<NoRoomForTwinDoc>(path);
    ASSERT_NE(pDoc, nullptr);
    TypeAtStart(pDoc, "new ");
    SaveAndExpectNothingLost(pDoc, path, old, dir.Path());
}

TEST_F(FullVolumeTest, TargetWrittenDirectlyFailsOnceAndTheWindowKeepsTheTextForSaveAs)
{
    TempDir dir;
    const std::string folder = dir.File("no-new-files");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\notes.txt";
    WriteFileBytes(path, Lines(5000, 'o'));
    CVantorDoc* pDoc = OpenWith<NoTwinAllowedDoc>(path);
    ASSERT_NE(pDoc, nullptr);
    TypeAtStart(pDoc, "new ");
    const std::string edited = TextOf(ViewOf(pDoc));

    Prompts().answers = {IDOK};
    EXPECT_FALSE(pDoc->DoFileSave());
    ASSERT_EQ(Prompts().asked.size(), 1u) << "the failure is reported exactly once";
    EXPECT_EQ(Prompts().asked[0].text, "Disk full while accessing " + path + ".");
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_TRUE(TextOf(ViewOf(pDoc)) == edited) << "the window keeps the text";
    EXPECT_EQ(pDoc->GetPathName(), path);
    EXPECT_EQ(TwinsIn(folder), std::vector<std::string>{});
    // What this case still costs: with no second file possible, the old text was cut before the
    // volume ran out, and the file holds only the start of the new one.
    const std::string onDisk = ReadFileBytes(path);
    EXPECT_LT(onDisk.size(), edited.size());
    EXPECT_TRUE(edited.compare(0, onDisk.size(), onDisk) == 0) << "the file holds the start of the new text";

    // Nothing of the text is lost: Save As to another folder keeps all of it.
    const std::string elsewhere = dir.File("elsewhere.txt");
    Prompts().fileNames = {elsewhere};
    EXPECT_TRUE(pDoc->DoSave(nullptr));
    EXPECT_TRUE(ReadFileBytes(elsewhere) == edited);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetPathName(), elsewhere);
    EXPECT_EQ(Prompts().asked.size(), 1u) << "the Save As asks nothing more";
}

// The real thing, where the test run could give us a small volume of its own (drive T:).
TEST_F(FullVolumeTest, NearlyFullRealVolumeLeavesTheFileAsItWas)
{
    const char* pszVolume = std::getenv("TESSARO_SMALL_VOLUME");
    if (pszVolume == nullptr || *pszVolume == '\0')
        GTEST_SKIP() << "no small volume was mounted for this run (tools/test mounts one where the machine "
                        "allows it); the simulated full volumes above cover the store";
    const std::string folder = std::string(pszVolume) + "full-volume-test";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\notes.txt";
    const std::string filler = folder + "\\filler.bin";
    const std::string old = Lines(88290, 'o');
    WriteFileBytes(path, old);
    ASSERT_EQ(ReadFileBytes(path), old);

    // Leave 40 KiB: room for part of the new text, not for all of it.
    ULARGE_INTEGER available{};
    ASSERT_TRUE(GetDiskFreeSpaceExA(pszVolume, &available, nullptr, nullptr));
    ASSERT_GT(available.QuadPart, 40960u);
    WriteFileBytes(filler, std::string(static_cast<size_t>(available.QuadPart - 40960), 'f'));
    ASSERT_TRUE(GetDiskFreeSpaceExA(pszVolume, &available, nullptr, nullptr));
    ASSERT_LT(available.QuadPart, old.size()) << "the volume was not filled";

    CVantorDoc* pDoc = OpenFile(path);
    ASSERT_NE(pDoc, nullptr);
    TypeAtStart(pDoc, "new ");
    SaveAndExpectNothingLost(pDoc, path, old, folder);

    pDoc->SetModifiedFlag(false);
    pDoc->OnCloseDocument();
    DeleteFileA(filler.c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
