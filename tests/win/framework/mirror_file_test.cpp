/*
 * Tests how CMirrorFile stores a document: when a store creates over an existing file, the bytes
 * go to a twin file in the target's folder, and Close then puts that twin in the target's place.
 * Helpers list the test folder, recognise twin names and drive a store the way a document does,
 * through one CArchive and then the file's Close. Subclasses override Write, FlushTwin,
 * ReplaceTarget or CreateTwinFile. They record the order of calls, look at the disk at each step,
 * or make the write, the replace or the twin's creation fail. Each test then checks the target's
 * bytes and the folder's listing, so a leftover twin or a damaged target makes it fail.
 */
#include "framework/files/mirror_file.h"

#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/files/archive.h"
#include "framework/files/exceptions.h"
#include "support/temp_dir.h"

namespace {

// The mode a document stores with.
constexpr unsigned kStoreMode = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;

// Old contents with every kind of byte a text may hold, so "intact" means byte for byte.
constexpr char kOldLiteral[] = "old line\r\n\tlone LF\n\x80\xfe\xff end\r\n";
// The length is sizeof minus one, which drops only the literal's terminator and keeps every other
// byte, including those above 0x7f.
const std::string kOldBytes(kOldLiteral, sizeof(kOldLiteral) - 1);

std::string Lower(std::string s)
{
    // Goes through unsigned char because tolower on a negative char value, which bytes above 0x7f
    // become where char is signed, is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Lowers the names before sorting, so two lists that differ only in letter case compare equal and
// in the same order.
std::vector<std::string> LowerSorted(std::vector<std::string> names)
{
    for (std::string& name : names) name = Lower(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Returns a folder's entries, sorted and without "." and "..". A missing or unreadable folder
// gives an empty list, not an error.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // The pattern folder\* matches every entry, files and subfolders alike.
    const HANDLE hFind = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsTemporaryName(const std::string& name)
{
    const std::string lower = Lower(name);
    // Needs more than four characters, so a bare ".tmp" is not counted; "A.TMP" lowers to "a.tmp"
    // and matches.
    return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".tmp") == 0;
}

// GetTempFileNameA's names: the prefix, a hexadecimal number, ".tmp".
bool IsTwinName(const std::string& name)
{
    // More than seven characters means the prefix, at least one character after it and ".tmp". So
    // "MFC1A.TMP" (9) qualifies, while the 7-character "mfc.tmp" does not.
    return name.size() > 7 && Lower(name).compare(0, 3, "mfc") == 0 && IsTemporaryName(name);
}

// Only names in the twin's pattern are kept, so a target such as target.txt is never counted as a
// twin.
std::vector<std::string> TwinsIn(const std::string& folder)
{
    std::vector<std::string> twins;
    for (const std::string& name : ListFolder(folder))
        if (IsTwinName(name)) twins.push_back(name);
    return twins;
}

// Stores the way the document does: one request through a storing archive, then the file's Close.
void StoreThroughArchive(CFile& file, const std::string& bytes)
{
    // bNoFlushOnDelete keeps the archive's destructor from writing buffered bytes into the file
    // while an exception from Write or Close unwinds the stack.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // The archive must hand over its last buffer before the file's Close puts the twin in place.
    // Otherwise the replaced target would lack its tail.
    ar.Close();
    file.Close();
}

// Each test gets a fresh temporary folder, so every listing holds only what that test made.
class MirrorFileTest : public testing::Test {
protected:
    // Full path of a name inside the test's own folder.
    std::string PathOf(const std::string& name) const { return m_temp.File(name); }
    std::vector<std::string> Folder() const { return ListFolder(m_temp.Path()); }

    TempDir m_temp;
};

TEST_F(MirrorFileTest, StoreOverExistingFileGoesThroughTwinInTheSameFolder)
{
    struct Case {
        const char* label;
        std::string bytes;
    };
    // A text longer than the old bytes, a shorter one and an empty one. A twin that kept stale
    // bytes at its end, or a target truncated in place, would show up in at least one of them.
    const Case cases[] = {
        {"longer", std::string(10000, 'x') + "\r\n"},
        {"shorter", "new"},
        {"empty", ""},
    };
    const std::string target = PathOf("target.txt");
    for (const Case& c : cases) {
        // Written again on each pass, because the previous pass replaced the target.
        WriteFileBytes(target, kOldBytes);
        CMirrorFile file;
        CFileException error;
        ASSERT_TRUE(file.Open(target.c_str(), kStoreMode, &error)) << c.label << ": " << error.m_lOsError;
        EXPECT_FALSE(file.WritesDirectly()) << c.label;
        // GetFilePath reports the target even though writes go to the twin, so an exception built
        // from it names the file the user chose.
        EXPECT_EQ(file.GetFilePath(), target) << c.label << ": errors must name the target";

        const std::vector<std::string> twins = TwinsIn(m_temp.Path());
        ASSERT_EQ(twins.size(), 1u) << c.label;
        // Exactly two entries: nothing else, such as a second twin or a backup, may appear.
        EXPECT_EQ(Folder().size(), 2u) << c.label << ": the target and its twin, nothing else";
        EXPECT_EQ(Lower(file.GetMirrorName()), Lower(PathOf(twins[0]))) << c.label;
        // The twin is opened in the store's mode: nobody else may open it meanwhile.
        const HANDLE other = CreateFileA(file.GetMirrorName().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // The store's mode shares nothing, so this open must fail, even though it asks for read
        // and write sharing.
        EXPECT_EQ(other, INVALID_HANDLE_VALUE) << c.label;
        if (other != INVALID_HANDLE_VALUE) CloseHandle(other);

        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.Write(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        ar.Close();
        // ar.Close has only passed the bytes to the twin; the target keeps its old bytes until the
        // file's Close.
        EXPECT_EQ(ReadFileBytes(target), kOldBytes) << c.label << ": the target is untouched until Close";
        file.Close();

        // After Close the target holds the new bytes, the twin's name is gone from the folder and
        // GetMirrorName is cleared.
        EXPECT_EQ(ReadFileBytes(target), c.bytes) << c.label;
        EXPECT_EQ(Folder(), std::vector<std::string>{"target.txt"}) << c.label;
        EXPECT_EQ(file.GetMirrorName(), "") << c.label;
    }
}

TEST_F(MirrorFileTest, OnlyCreatingOverAnExistingFileUsesTwin)
{
    struct Case {
        const char* label;
        unsigned flags;
        bool existsBefore;
        bool twin;
        const char* contentAfter;  // after writing "new" and closing; nullptr: nothing written
    };
    // Only modeCreate without modeNoTruncate over an existing file expects a twin. The other cases
    // write in place, so "new" written over "oldold" without truncation gives "newold".
    const Case cases[] = {
        {"store over an existing file", kStoreMode, true, true, "new"},
        {"write-only store over an existing file", CFile::modeCreate | CFile::modeWrite, true, true, "new"},
        {"store of a new file", kStoreMode, false, false, "new"},
        {"create without truncation", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, false,
         "newold"},
        {"open existing for writing", CFile::modeReadWrite, true, false, "newold"},
        {"load", CFile::modeRead | CFile::shareDenyWrite, true, false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case uses its own file, mode1.txt, mode2.txt and so on, so a file left by one pass
        // cannot satisfy another.
        const std::string name = "mode" + std::to_string(++n) + ".txt";
        const std::string target = PathOf(name);
        if (c.existsBefore) WriteFileBytes(target, "oldold");
        {
            CMirrorFile file;
            CFileException error;
            ASSERT_TRUE(file.Open(target.c_str(), c.flags, &error)) << c.label << ": " << error.m_lOsError;
            EXPECT_EQ(file.WritesDirectly(), !c.twin) << c.label;
            EXPECT_EQ(file.GetMirrorName().empty(), !c.twin) << c.label;
            EXPECT_EQ(TwinsIn(m_temp.Path()).size(), c.twin ? 1u : 0u) << c.label;
            EXPECT_EQ(file.GetFilePath(), target) << c.label;
            // The load case writes nothing, so its target must still read "oldold" afterwards.
            if (c.contentAfter != nullptr) file.Write("new", 3);
            file.Close();
        }
        EXPECT_EQ(ReadFileBytes(target), c.contentAfter != nullptr ? c.contentAfter : "oldold") << c.label;
        EXPECT_EQ(Folder(), std::vector<std::string>{name}) << c.label;
        // Deleted so that the next pass's folder check sees only that pass's file.
        DeleteFileA(target.c_str());
    }
}

TEST_F(MirrorFileTest, AbandonedStoreLeavesOldFileAndNoTwin)
{
    struct Case {
        const char* label;
        std::function<void(CMirrorFile&)> finish;
    };
    const Case cases[] = {
        {"Abort", [](CMirrorFile& file) { file.Abort(); }},
        {"Abort twice", [](CMirrorFile& file) { file.Abort(); file.Abort(); }},
        {"destroyed while open", [](CMirrorFile&) {}},
    };
    const std::string target = PathOf("kept.txt");
    WriteFileBytes(target, kOldBytes);
    for (const Case& c : cases) {
        {
            CMirrorFile file;
            ASSERT_TRUE(file.Open(target.c_str(), kStoreMode)) << c.label;
            ASSERT_FALSE(file.GetMirrorName().empty()) << c.label;
            // 14 is the length of "partly written". The twin is left holding these bytes when the
            // store is abandoned.
            file.Write("partly written", 14);
            c.finish(file);
        }
        // The same old bytes are expected after every case, since no case may change the target.
        EXPECT_EQ(ReadFileBytes(target), kOldBytes) << c.label;
        EXPECT_EQ(Folder(), std::vector<std::string>{"kept.txt"}) << c.label;
    }
}

// Writes part of each request, then fails as a full disk would.
class FailingWriteFile : public CMirrorFile {
public:
    // Passes on half of each request, for example 50000 bytes of a 100000-byte write, so the twin
    // holds part of the text when the exception is thrown. The exception names GetFilePath, which
    // is the target.
    void Write(const void* p, unsigned n) override
    {
        CMirrorFile::Write(p, n / 2);
        AfxThrowFileException(CFileException::diskFull, -1, GetFilePath().c_str());
    }
};

TEST_F(MirrorFileTest, FailedWriteLeavesOldFileAndNoTwin)
{
    const std::string target = PathOf("full.txt");
    WriteFileBytes(target, kOldBytes);
    const std::string text(100000, 'n');

    FailingWriteFile file;
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    bool failed = false;
    try {
        // Whether the throw comes from ar.Write or from ar.Close's flush, it leaves
        // StoreThroughArchive before file.Close runs, so the twin is never put in place.
        StoreThroughArchive(file, text);
    } catch (const CFileException& e) {
        failed = true;
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, target);
        // Abort is the document's answer to a failed store. The checks below expect it to leave
        // the old target and no twin.
        file.Abort();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadFileBytes(target), kOldBytes);
    EXPECT_EQ(Folder(), std::vector<std::string>{"full.txt"});
}

TEST_F(MirrorFileTest, SystemWriteErrorNamesTheTarget)
{
    const std::string target = PathOf("readonly-open.txt");
    WriteFileBytes(target, kOldBytes);
    // Created, but opened for reading only: the system refuses the write on the twin's handle.
    CMirrorFile file;
    // modeCreate over an existing file gets a twin, but modeRead gives a handle without write
    // access.
    ASSERT_TRUE(file.Open(target.c_str(), CFile::modeCreate | CFile::modeRead));
    ASSERT_FALSE(file.GetMirrorName().empty());
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "a write through a read-only handle succeeded";
    } catch (const CFileException& e) {
        // The system's refusal must reach the caller with both its cause and its system error
        // code, and name the target rather than the twin.
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_lOsError, ERROR_ACCESS_DENIED);
        EXPECT_EQ(e.m_strFileName, target);
    }
    // Abort removes the twin that the failed write left behind.
    file.Abort();
    EXPECT_EQ(ReadFileBytes(target), kOldBytes);
    EXPECT_EQ(Folder(), std::vector<std::string>{"readonly-open.txt"});
}

// Records what Close does, and in which order, without changing it.
class RecordingMirrorFile : public CMirrorFile {
public:
    explicit RecordingMirrorFile(std::string target) : m_target(std::move(target)) {}

    // Names of the overridden steps in the order Close calls them. The list stays empty when there
    // is no twin to put in place.
    std::vector<std::string> events;
    bool handleOpenAtFlush = false;
    std::string targetAtFlush;

protected:
    void FlushTwin() override
    {
        events.push_back("flush");
        // Checked before the base flush runs, to show the handle is still open when the flush
        // begins.
        handleOpenAtFlush = m_hFile != INVALID_HANDLE_VALUE;
        // Read before the base flush; the test expects the old bytes here, proving nothing touched
        // the target yet.
        targetAtFlush = ReadFileBytes(m_target);
        CMirrorFile::FlushTwin();
    }
    bool ReplaceTarget(const char* pszTarget, const char* pszTwin) override
    {
        events.push_back("replace");
        // Passes the call on unchanged, so the store completes normally.
        return CMirrorFile::ReplaceTarget(pszTarget, pszTwin);
    }

private:
    std::string m_target;
};

TEST_F(MirrorFileTest, TwinIsFlushedWhileOpenBeforeItReplacesTheTarget)
{
    const std::string target = PathOf("flushed.txt");
    WriteFileBytes(target, kOldBytes);
    RecordingMirrorFile file(target);
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    StoreThroughArchive(file, "flushed bytes");
    // The flush must come first: replacing the target with a twin whose bytes are not yet on the
    // disk would risk the only copy.
    EXPECT_EQ(file.events, (std::vector<std::string>{"flush", "replace"}));
    EXPECT_TRUE(file.handleOpenAtFlush) << "a flush needs the twin's handle";
    EXPECT_EQ(file.targetAtFlush, kOldBytes);
    EXPECT_EQ(ReadFileBytes(target), "flushed bytes");

    // Without a twin there is nothing to put in place, and a plain close.
    const std::string fresh = PathOf("fresh.txt");
    RecordingMirrorFile direct(fresh);
    ASSERT_TRUE(direct.Open(fresh.c_str(), kStoreMode));
    StoreThroughArchive(direct, "direct");
    // A new file is written directly, so Close calls neither FlushTwin nor ReplaceTarget.
    EXPECT_TRUE(direct.events.empty());
    EXPECT_EQ(ReadFileBytes(fresh), "direct");
}

// At every step of a store, looks at the disk as a process killed at that moment would leave it.
class SteppedMirrorFile : public CMirrorFile {
public:
    explicit SteppedMirrorFile(std::string target) : m_target(std::move(target)) {}

    // One look at the disk: the step's label, the target's bytes if a file has its name, and the
    // folder's listing.
    struct Moment {
        std::string step;
        std::optional<std::string> target;  // nothing when no file has the target's name
        std::vector<std::string> folder;
    };
    std::vector<Moment> moments;
    // Supplied by the test, since this class cannot reach the fixture's folder. It must be set
    // before the first write, because every Look calls it.
    std::function<std::vector<std::string>()> listFolder;

    void Write(const void* p, unsigned n) override
    {
        // The first look finds moments empty and labels the first write. Every later write is
        // labelled "between writes".
        Look(moments.empty() ? "before the first write" : "between writes");
        CMirrorFile::Write(p, n);
    }

protected:
    void FlushTwin() override
    {
        Look("before the flush");
        CMirrorFile::FlushTwin();
        Look("after the flush");
    }
    bool ReplaceTarget(const char* pszTarget, const char* pszTwin) override
    {
        Look("before the replace");
        const bool replaced = CMirrorFile::ReplaceTarget(pszTarget, pszTwin);
        Look("after the replace");
        return replaced;
    }

private:
    // A missing target is recorded as an empty optional rather than as empty bytes, so "no file"
    // and "empty file" stay distinct.
    void Look(const std::string& step)
    {
        std::optional<std::string> bytes;
        if (FileExists(m_target)) bytes = ReadFileBytes(m_target);
        moments.push_back({step, bytes, listFolder()});
    }

    std::string m_target;
};

TEST_F(MirrorFileTest, StoreStoppedAtAnyStepLeavesTheOldTextOrTheNew)
{
    const std::string target = PathOf("stepped.txt");
    WriteFileBytes(target, kOldBytes);
    // Larger than the archive's buffer, so the text reaches the file in several writes.
    std::string newBytes;
    while (newBytes.size() < 20000) newBytes += "the new text, line " + std::to_string(newBytes.size()) + "\r\n";

    SteppedMirrorFile file(target);
    file.listFolder = [&] { return Folder(); };
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    // Kept before the store, because Close clears GetMirrorName.
    const std::string twin = file.GetMirrorName();
    StoreThroughArchive(file, newBytes);
    EXPECT_EQ(ReadFileBytes(target), newBytes);
    EXPECT_EQ(Folder(), std::vector<std::string>{"stepped.txt"});

    std::vector<std::string> steps;
    for (const SteppedMirrorFile::Moment& moment : file.moments)
        if (steps.empty() || steps.back() != moment.step) steps.push_back(moment.step);
    ASSERT_EQ(steps, (std::vector<std::string>{"before the first write", "between writes", "before the flush",
                                               "after the flush", "before the replace", "after the replace"}));
    for (const SteppedMirrorFile::Moment& moment : file.moments) {
        const bool replaced = moment.step == "after the replace";
        // No moment may lack a file under the target's name; a step that deleted the target before
        // moving the twin would show up here.
        ASSERT_TRUE(moment.target.has_value()) << "no file under the document's name " << moment.step;
        EXPECT_EQ(*moment.target, replaced ? newBytes : kOldBytes) << moment.step;
        // Until the replace the twin is there beside the target; afterwards it is the target.
        std::vector<std::string> expected{"stepped.txt"};
        // Strips the folder from the twin's path. If there were no backslash, npos + 1 wraps to 0
        // and the whole string would be kept.
        if (!replaced) expected.push_back(twin.substr(twin.find_last_of('\\') + 1));
        // Both sides are lowered and sorted, so the twin's name may differ in letter case between
        // its path and the listing.
        EXPECT_EQ(LowerSorted(moment.folder), LowerSorted(expected)) << moment.step;
    }
}

TEST_F(MirrorFileTest, TwinTakesOverTheTargetsAttributes)
{
    const std::string probe = PathOf("probe.txt");
    WriteFileBytes(probe, "probe");
    // Without a hidden attribute that sticks, the test could not tell a kept attribute from a lost
    // one, so it skips.
    if (!SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_HIDDEN) ||
        (GetFileAttributesA(probe.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0)
        GTEST_SKIP() << "this platform does not keep a hidden attribute that is set, so keeping it across a store "
                        "cannot be observed";

    struct Case {
        DWORD attributes;
        const char* label;
    };
    // Two cases carry attributes that must survive the store, and a plain case checks that none
    // are added.
    const Case cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, "hidden"},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, "hidden and system"},
        {FILE_ATTRIBUTE_NORMAL, "plain"},
    };
    const std::string target = PathOf("kept.txt");
    for (const Case& c : cases) {
        WriteFileBytes(target, kOldBytes);
        ASSERT_TRUE(SetFileAttributesA(target.c_str(), c.attributes)) << c.label;
        const DWORD before = GetFileAttributesA(target.c_str());
        CMirrorFile file;
        ASSERT_TRUE(file.Open(target.c_str(), kStoreMode)) << c.label;
        ASSERT_FALSE(file.GetMirrorName().empty()) << c.label;
        StoreThroughArchive(file, "new");
        EXPECT_EQ(ReadFileBytes(target), "new") << c.label;
        // Only hidden and system are compared, since other bits such as archive may change when
        // the twin is written.
        const DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        const DWORD after = GetFileAttributesA(target.c_str());
        EXPECT_EQ(after & kShown, before & kShown) << c.label;
        // Whatever the target had, the replaced target must not end up read-only.
        EXPECT_NE(after & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) << c.label;
        // Reset so the next pass starts from a plain file.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(Folder(), (std::vector<std::string>{"kept.txt", "probe.txt"})) << c.label;
    }
}

TEST_F(MirrorFileTest, FailedFlushStopsTheReplace)
{
    const std::string target = PathOf("unflushable.txt");
    WriteFileBytes(target, kOldBytes);
    // A handle without write access cannot be flushed; the system says so, and the store must
    // not go on to replace the target with what may not be on the disk.
    CMirrorFile file;
    // The twin's handle is read-only, so the flush Close attempts is refused by the system.
    ASSERT_TRUE(file.Open(target.c_str(), CFile::modeCreate | CFile::modeRead));
    ASSERT_FALSE(file.GetMirrorName().empty());
    try {
        // Close must throw instead of going on to the replace.
        file.Close();
        ADD_FAILURE() << "Close replaced the target without a successful flush";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_strFileName, target);
    }
    EXPECT_EQ(ReadFileBytes(target), kOldBytes);
    // After the failed Close, Abort still has the twin to remove.
    file.Abort();
    EXPECT_EQ(Folder(), std::vector<std::string>{"unflushable.txt"});
}

// The one-step replacement fails; what it does instead is up to the test.
class NoReplaceMirrorFile : public CMirrorFile {
public:
    // Called with the twin's path before the replace reports failure, so a test can act at exactly
    // that moment.
    std::function<void(const char* pszTwin)> onReplace;
    int replaceCalls = 0;

protected:
    bool ReplaceTarget(const char*, const char* pszTwin) override
    {
        ++replaceCalls;
        if (onReplace) onReplace(pszTwin);
        // Sets a system error, so the caller sees the failure as the system would report it.
        SetLastError(ERROR_UNABLE_TO_REMOVE_REPLACED);
        return false;
    }
};

TEST_F(MirrorFileTest, FailedReplaceFallsBackToDeleteAndRename)
{
    const std::string target = PathOf("fallback.txt");
    WriteFileBytes(target, kOldBytes);
    NoReplaceMirrorFile file;
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    StoreThroughArchive(file, "renamed into place");
    // Called once: after the one-step replace fails, the store falls back to deleting the target
    // and renaming the twin.
    EXPECT_EQ(file.replaceCalls, 1);
    EXPECT_EQ(ReadFileBytes(target), "renamed into place");
    EXPECT_EQ(Folder(), std::vector<std::string>{"fallback.txt"});
}

TEST_F(MirrorFileTest, FailedRenameAfterDeleteKeepsTheOnlyCopy)
{
    const std::string target = PathOf("renamefails.txt");
    WriteFileBytes(target, kOldBytes);
    HANDLE holder = INVALID_HANDLE_VALUE;
    std::string twin;
    {
        NoReplaceMirrorFile file;
        // Someone holds the twin without allowing renames once it is closed.
        file.onReplace = [&](const char* pszTwin) {
            twin = pszTwin;
            holder = CreateFileA(pszTwin, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
        try {
            StoreThroughArchive(file, "only copy");
            ADD_FAILURE() << "the store succeeded although the twin could not be renamed";
        } catch (const CFileException& e) {
            // The rename's sharing violation reaches the caller, naming the target.
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(e.m_lOsError, ERROR_SHARING_VIOLATION);
            EXPECT_EQ(e.m_strFileName, target);
        }
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        // By now the target has been deleted, so the twin holds the only copy of the text.
        EXPECT_FALSE(FileExists(target)) << "the fallback deletes the target first";
        // The mirror name is cleared, so the Abort that follows does not delete that copy.
        EXPECT_EQ(file.GetMirrorName(), "");
        file.Abort();
    }
    // The other handle is closed before the twin is read back.
    CloseHandle(holder);
    EXPECT_EQ(ReadFileBytes(twin), "only copy") << "with the target gone the twin must survive Abort";
}

TEST_F(MirrorFileTest, TargetThatCannotBeReplacedFailsAndStaysIntact)
{
    struct Case {
        const char* label;
        int cause;
        // The guard returns a handle to close afterwards, or INVALID_HANDLE_VALUE when it only
        // sets state; release undoes that state.
        std::function<HANDLE(const std::string&)> guard;  // returns a handle to close afterwards
        std::function<void(const std::string&)> release;
    };
    const Case cases[] = {
        {"held by another handle that shares nothing", CFileException::sharingViolation,
         [](const std::string& path) {
             // Share mode 0 lets no other open succeed while this handle lives.
             return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         },
         [](const std::string&) {}},
        {"read-only", CFileException::accessDenied,
         [](const std::string& path) {
             SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
             return INVALID_HANDLE_VALUE;
         },
         [](const std::string& path) {
             // The read-only attribute must still be set after the failed store; it is then
             // cleared so the next pass can rewrite the file.
             EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY,
                       static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) << path;
             SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
         }},
    };
    const std::string target = PathOf("guarded.txt");
    for (const Case& c : cases) {
        WriteFileBytes(target, kOldBytes);
        const HANDLE guard = c.guard(target);

        // The document's sequence: a failure either at the open or at the close.
        CFileException failure;
        bool failed = false;
        {
            CMirrorFile file;
            // The failure may come at Open or at Close. Either way it is stored in failure, so
            // both paths are checked the same way.
            if (!file.Open(target.c_str(), kStoreMode, &failure)) {
                failed = true;
            } else {
                try {
                    StoreThroughArchive(file, "must not arrive");
                } catch (const CFileException& e) {
                    failed = true;
                    // A copy is kept, since e stops existing when the catch ends.
                    failure = e;
                    file.Abort();
                }
            }
        }
        // The guard is released only after the CMirrorFile has been destroyed, so the file's
        // destructor ran while the target was still guarded.
        if (guard != INVALID_HANDLE_VALUE) CloseHandle(guard);
        c.release(target);
        EXPECT_TRUE(failed) << c.label;
        EXPECT_EQ(failure.m_cause, c.cause) << c.label;
        EXPECT_EQ(failure.m_strFileName, target) << c.label;
        EXPECT_EQ(ReadFileBytes(target), kOldBytes) << c.label;
        EXPECT_EQ(Folder(), std::vector<std::string>{"guarded.txt"}) << c.label;
    }
}

TEST_F(MirrorFileTest, UncreatableFileNamesFullPathAndCause)
{
    // A folder with a file's name, so creating a file under it fails.
    ASSERT_TRUE(CreateDirectoryA(PathOf("folder.txt").c_str(), nullptr));
    struct Case {
        const char* label;
        std::string path;
        int cause;
        long osError;
        const char* message;  // before the path, and after it
        const char* messageEnd;
    };
    const Case cases[] = {
        {"missing folder", PathOf("no-such-folder\\new.txt"), CFileException::badPath, ERROR_PATH_NOT_FOUND, "",
         " contains an incorrect path."},
        {"the name is a folder", PathOf("folder.txt"), CFileException::accessDenied, ERROR_ACCESS_DENIED, "Access to ",
         " was denied."},
        {"a character no file name may hold", PathOf("a?b.txt"), CFileException::badPath, ERROR_INVALID_NAME, "",
         " contains an incorrect path."},
    };
    for (const Case& c : cases) {
        CMirrorFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), kStoreMode, &error)) << c.label;
        EXPECT_EQ(error.m_cause, c.cause) << c.label;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.label;
        EXPECT_EQ(error.m_strFileName, c.path) << c.label;
        std::string text;
        EXPECT_TRUE(error.GetErrorMessage(text)) << c.label;
        // For example, with the path P the denied case's message is "Access to P was denied."
        EXPECT_EQ(text, c.message + c.path + c.messageEnd) << c.label;
        // After a failed Open the file is neither writing directly nor holding a twin.
        EXPECT_FALSE(file.WritesDirectly()) << c.label;
        EXPECT_EQ(file.GetMirrorName(), "") << c.label;
    }
    EXPECT_EQ(Folder(), std::vector<std::string>{"folder.txt"});
}

// A folder whose twin cannot be created, for the system error given; a full volume among them.
class NoTwinMirrorFile : public CMirrorFile {
public:
    // ERROR_SUCCESS means the twin is created as usual; any other code makes CreateTwinFile fail
    // with that code.
    explicit NoTwinMirrorFile(DWORD error = ERROR_SUCCESS) : error(error) {}
    DWORD error;
    // Each folder CreateTwinFile was asked to use, in call order.
    std::vector<std::string> folders;

protected:
    // Returns a system error code, with ERROR_SUCCESS meaning the twin was made and strTwin names
    // it.
    DWORD CreateTwinFile(const char* pszFolder, std::string& strTwin) override
    {
        folders.push_back(pszFolder);
        if (error == ERROR_SUCCESS)
            return CMirrorFile::CreateTwinFile(pszFolder, strTwin);
        return error;
    }
};

TEST_F(MirrorFileTest, TwinIsCreatedBesideTheTargetWithoutAskingForFreeSpace)
{
    // However little room a volume reports, the old file is never written over in place when a
    // twin can be made; so the twin is always tried, in the target's own folder.
    const std::string target = PathOf("sized.txt");
    WriteFileBytes(target, std::string(1000, 'o'));
    NoTwinMirrorFile file;
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    // Asked once, for the target's own folder with a trailing backslash.
    EXPECT_EQ(file.folders, std::vector<std::string>{m_temp.Path() + "\\"});
    EXPECT_FALSE(file.WritesDirectly());
    EXPECT_EQ(TwinsIn(m_temp.Path()).size(), 1u);
    StoreThroughArchive(file, "sized");
    EXPECT_EQ(ReadFileBytes(target), "sized");
    EXPECT_EQ(Folder(), std::vector<std::string>{"sized.txt"});
}

TEST_F(MirrorFileTest, VolumeTooFullForTheTwinFailsTheOpenAndLeavesTheTargetAlone)
{
    const std::string target = PathOf("kept.txt");
    // Both system codes for a full volume must make the Open fail.
    for (const DWORD error : {static_cast<DWORD>(ERROR_DISK_FULL), static_cast<DWORD>(ERROR_HANDLE_DISK_FULL)}) {
        WriteFileBytes(target, kOldBytes);
        NoTwinMirrorFile file(error);
        CFileException fe;
        EXPECT_FALSE(file.Open(target.c_str(), kStoreMode, &fe)) << error;
        EXPECT_EQ(fe.m_cause, 13) << "diskFull, for system error " << error;
        EXPECT_EQ(fe.m_lOsError, static_cast<long>(error));
        EXPECT_EQ(fe.m_strFileName, target);
        // No handle is left open after the failed Open, and the target was never opened for
        // writing.
        EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(file.WritesDirectly());
        EXPECT_EQ(ReadFileBytes(target), kOldBytes) << error;
        EXPECT_EQ(Folder(), std::vector<std::string>{"kept.txt"}) << error;
    }
}

TEST_F(MirrorFileTest, TwinRefusedForAnotherReasonWritesTheTargetDirectly)
{
    // A folder that lets its files be written but no new ones be created.
    const std::string target = PathOf("direct.txt");
    // For these codes the Open still succeeds, but it writes the target itself instead of a twin.
    for (const DWORD error : {static_cast<DWORD>(ERROR_ACCESS_DENIED), static_cast<DWORD>(ERROR_WRITE_PROTECT)}) {
        WriteFileBytes(target, kOldBytes);
        NoTwinMirrorFile file(error);
        ASSERT_TRUE(file.Open(target.c_str(), kStoreMode)) << error;
        EXPECT_TRUE(file.WritesDirectly());
        EXPECT_EQ(file.GetMirrorName(), "");
        StoreThroughArchive(file, "direct");
        EXPECT_EQ(ReadFileBytes(target), "direct") << error;
        EXPECT_EQ(Folder(), std::vector<std::string>{"direct.txt"}) << error;
    }
}

TEST_F(MirrorFileTest, ReopeningAbandonsThePendingTwin)
{
    const std::string first = PathOf("first.txt");
    const std::string second = PathOf("second.txt");
    WriteFileBytes(first, "first");
    WriteFileBytes(second, "second");
    CMirrorFile file;
    ASSERT_TRUE(file.Open(first.c_str(), kStoreMode));
    // These bytes go to first.txt's twin and must be lost.
    file.Write("lost", 4);
    // A second Open drops the pending twin, so only one twin remains and first.txt keeps its
    // bytes.
    ASSERT_TRUE(file.Open(second.c_str(), kStoreMode));
    EXPECT_EQ(TwinsIn(m_temp.Path()).size(), 1u);
    StoreThroughArchive(file, "stored");
    EXPECT_EQ(ReadFileBytes(first), "first");
    EXPECT_EQ(ReadFileBytes(second), "stored");
    EXPECT_EQ(Folder(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

// A fixed date in the given year. If the conversion fails, the zeroed FILETIME is returned.
FILETIME FileTimeOf(WORD year)
{
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = 3;
    st.wDay = 4;
    st.wHour = 5;
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

bool SetCreationTime(const std::string& path, const FILETIME& time)
{
    // FILE_WRITE_ATTRIBUTES is enough for SetFileTime; the null access and write times leave those
    // times unchanged.
    const HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = SetFileTime(h, &time, nullptr, nullptr) != FALSE;
    CloseHandle(h);
    return ok;
}

bool CreationTimeIs(const std::string& path, const FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // False when the attributes cannot be read, as well as when the times differ.
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
           CompareFileTime(&data.ftCreationTime, &time) == 0;
}

TEST_F(MirrorFileTest, StoreKeepsTheCreationTime)
{
    const FILETIME old = FileTimeOf(2001);
    const std::string probe = PathOf("probe.txt");
    WriteFileBytes(probe, "probe");
    // Without a creation time that sticks, a kept time could not be told from a new one, so the
    // test skips.
    if (!SetCreationTime(probe, old) || !CreationTimeIs(probe, old))
        GTEST_SKIP() << "this platform does not keep a creation time that is set (Wine on a Linux file system "
                        "stores none), so keeping it across a store cannot be observed";

    const std::string target = PathOf("created.txt");
    WriteFileBytes(target, kOldBytes);
    ASSERT_TRUE(SetCreationTime(target, old));
    CMirrorFile file;
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    ASSERT_FALSE(file.GetMirrorName().empty());
    // The twin already carries the target's creation time at Open, before any byte is stored.
    EXPECT_TRUE(CreationTimeIs(file.GetMirrorName(), old)) << "the twin carries the target's creation time";
    StoreThroughArchive(file, "new");
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_TRUE(CreationTimeIs(target, old));
}

std::string DaclText(const std::string& path)
{
    DWORD needed = 0;
    // The first call passes no buffer and only learns the needed size. A size of zero gives "",
    // which callers treat as no list.
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0) return "";
    // Rounds the size up to whole DWORDs for alignment: 130 bytes becomes 33 DWORDs, which is 132
    // bytes.
    std::vector<DWORD> descriptor((needed + 3) / 4);
    if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(),
                          static_cast<DWORD>(descriptor.size() * 4), &needed))
        return "";
    char* text = nullptr;
    // The list comes back as text in SDDL; the buffer the system allocates is freed with
    // LocalFree.
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor.data(), SDDL_REVISION_1,
                                                              DACL_SECURITY_INFORMATION, &text, nullptr))
        return "";
    std::string result = text;
    LocalFree(text);
    return result;
}

bool SetDacl(const std::string& path, const char* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Parses the SDDL text into a descriptor that is freed once it has been applied.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool ok = SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
    LocalFree(descriptor);
    return ok;
}

TEST_F(MirrorFileTest, StoreKeepsTheAccessControlList)
{
    // Protected, so nothing is inherited from the folder; a twin created there has another list.
    const char* const kDacl = "D:P(A;;FA;;;WD)";
    const std::string probe = PathOf("probe.txt");
    WriteFileBytes(probe, "probe");
    const std::string inherited = DaclText(probe);
    const bool stored = SetDacl(probe, kDacl);
    const std::string expected = DaclText(probe);
    // Skips when the list could not be set, did not change, or does not contain the entry, because
    // then keeping it could not be observed.
    if (!stored || expected == inherited || expected.find("(A;;FA;;;WD)") == std::string::npos)
        GTEST_SKIP() << "this platform does not keep an access-control list that is set (Wine's SetFileSecurityA "
                        "stores nothing on a Linux file system; read back \""
                     << expected << "\"), so keeping it across a store cannot be observed";

    const std::string target = PathOf("guarded.txt");
    WriteFileBytes(target, kOldBytes);
    ASSERT_TRUE(SetDacl(target, kDacl));
    ASSERT_EQ(DaclText(target), expected);
    CMirrorFile file;
    ASSERT_TRUE(file.Open(target.c_str(), kStoreMode));
    ASSERT_FALSE(file.GetMirrorName().empty());
    // The twin carries the target's list already at Open, so the target keeps that list after the
    // store.
    EXPECT_EQ(DaclText(file.GetMirrorName()), expected) << "the twin carries the target's list";
    StoreThroughArchive(file, "new");
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(DaclText(target), expected);
}

}  // namespace
