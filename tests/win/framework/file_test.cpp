/*
 * Tests the Win32-backed file class, its exception texts and string loading against the real file
 * system, each test in a fresh temporary folder. The open tests map flag combinations to the
 * expected creation, truncation, access and sharing behavior, and on failure check the cause, the
 * OS error code and the file name in the error record. Other tests follow a file through Close,
 * Abort, destruction and an attached handle, then seeking and the 260-character path limit. The
 * last ones check each cause's message, the mapping from OS errors to causes, and loading strings
 * from the program's own table with a buffer that must grow.
 */
#include "framework/files/file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/files/exceptions.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "support/temp_dir.h"

namespace {

// Every test works in a fresh folder of its own.
class FileTest : public testing::Test {
protected:
    // Names resolve inside this test's own folder, so no test sees another's files.
    std::string PathOf(const std::string& name) const { return m_temp.File(name); }

    TempDir m_temp;
};

TEST_F(FileTest, WritesThenReadsBack)
{
    const std::string path = PathOf("a.txt");
    // The explicit length keeps the bytes after the embedded NUL, which the const char*
    // constructor would drop; the CR LF and high bytes must come back unchanged, so no text
    // translation may occur.
    const std::string bytes("line\r\n\t\x80\xff\0end", 12);
    {
        CFile file;
        CFileException error;
        // With an error record, a failed open fills it in instead of throwing; the OS error code
        // is printed to explain a failure.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error))
            << error.m_lOsError;
        // The path reported is the one given to Open.
        EXPECT_EQ(file.GetFilePath(), path);
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        EXPECT_EQ(file.GetLength(), bytes.size());
        file.Close();
        // Close resets the handle to INVALID_HANDLE_VALUE.
        EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    std::string back(64, '?');
    // Asking for more than the file holds returns the bytes that are there, without throwing.
    EXPECT_EQ(file.Read(back.data(), 64), bytes.size()) << "a read past the end returns what there is";
    back.resize(bytes.size());
    EXPECT_EQ(back, bytes);
    // At end of file Read returns 0.
    EXPECT_EQ(file.Read(back.data(), 4), 0u);
}

// One open scenario: whether the file exists first, the flags, whether Open succeeds and the
// content left afterwards.
struct CreationCase {
    const char* label;
    bool existsBefore;
    unsigned flags;
    bool opens;
    const char* contentAfter;  // nullptr: no file
};

TEST_F(FileTest, CreationRules)
{
    // The rules: modeCreate alone truncates an existing file or makes a new one; adding
    // modeNoTruncate keeps old content; without modeCreate the file must already exist, and
    // modeNoTruncate alone never creates it.
    const CreationCase cases[] = {
        {"create truncates", true, CFile::modeCreate | CFile::modeWrite, true, ""},
        {"create makes a new file", false, CFile::modeCreate | CFile::modeWrite, true, ""},
        {"create without truncation keeps content", true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, "old"},
        {"create without truncation makes a new file", false, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, ""},
        {"plain open keeps content", true, CFile::modeReadWrite, true, "old"},
        {"plain open needs the file", false, CFile::modeReadWrite, false, nullptr},
        {"no truncation alone does not create", false, CFile::modeNoTruncate | CFile::modeWrite, false, nullptr},
    };
    int n = 0;
    for (const CreationCase& c : cases) {
        // A numbered name per case, so a file left by one case cannot change another.
        const std::string path = PathOf("create" + std::to_string(++n) + ".txt");
        if (c.existsBefore) WriteFileBytes(path, "old");
        {
            CFile file;
            CFileException error;
            EXPECT_EQ(file.Open(path.c_str(), c.flags, &error), c.opens) << c.label;
            if (!c.opens) {
                // The only failures in this table come from a missing file, so each must report
                // fileNotFound with the OS code and the path.
                EXPECT_EQ(error.m_cause, CFileException::fileNotFound) << c.label;
                EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND) << c.label;
                EXPECT_EQ(error.m_strFileName, path) << c.label;
                // A failed open leaves no handle behind.
                EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE) << c.label;
            }
        }
        if (c.contentAfter == nullptr) {
            // A failed open must not create the file as a side effect.
            EXPECT_FALSE(FileExists(path)) << c.label;
        } else {
            EXPECT_EQ(ReadFileBytes(path), c.contentAfter) << c.label;
        }
    }
}

TEST_F(FileTest, AccessModeLimitsOperations)
{
    const std::string path = PathOf("access.txt");
    WriteFileBytes(path, "0123456789");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        try {
            // A write through a read-only open must throw accessDenied carrying the OS code and
            // the path, not return quietly.
            file.Write("x", 1);
            ADD_FAILURE() << "write through a read-only open succeeded";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::accessDenied);
            EXPECT_EQ(e.m_lOsError, ERROR_ACCESS_DENIED);
            EXPECT_EQ(e.m_strFileName, path);
        }
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeWrite));
        char c = 0;
        try {
            // A read through a write-only open is refused the same way.
            file.Read(&c, 1);
            ADD_FAILURE() << "read through a write-only open succeeded";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::accessDenied);
            EXPECT_EQ(e.m_strFileName, path);
        }
    }
    // Neither refused operation may have changed the file.
    EXPECT_EQ(ReadFileBytes(path), "0123456789");
}

TEST_F(FileTest, MissingFileAndFolder)
{
    struct Case {
        std::string path;
        int cause;
        long osError;
    };
    // A missing file and a missing folder map to different causes, fileNotFound and badPath,
    // matching the two OS codes.
    const Case cases[] = {
        {PathOf("missing.txt"), CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {PathOf("no-such-folder\\missing.txt"), CFileException::badPath, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.path;
        EXPECT_EQ(error.m_strFileName, c.path);
        // Without an error record the failure is still only a result.
        EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead));
    }
}

// A second handle's access and share mode, the flags we open with, and whether our open succeeds.
struct SharingCase {
    const char* label;
    DWORD otherAccess;
    DWORD otherShare;
    unsigned flags;
    bool opens;
};

TEST_F(FileTest, SharingWithAnotherHandle)
{
    // Both handles must agree: our access must fit the other's share mode, and the other's access
    // must fit ours. In the first case the other holds write access while our shareDenyWrite
    // refuses writers, so we fail; in the last the other shares reading only, so our write access
    // is refused. Next to a writer, shareCompat opens as shareDenyNone would.
    const SharingCase cases[] = {
        {"held for writing, we deny writers", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeRead | CFile::shareDenyWrite, false},
        {"held for writing, we deny nobody", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeRead | CFile::shareDenyNone, true},
        {"held for writing, compatibility mode", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeRead | CFile::shareCompat, true},
        {"held for reading, we deny writers", GENERIC_READ, FILE_SHARE_READ, CFile::modeRead | CFile::shareDenyWrite, true},
        {"held for reading, we want it exclusively", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeRead | CFile::shareExclusive, false},
        {"held for reading, we deny readers", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeWrite | CFile::shareDenyRead, false},
        {"held for writing, we deny readers", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CFile::modeWrite | CFile::shareDenyRead, true},
        {"other shares reading only, we write", GENERIC_READ, FILE_SHARE_READ, CFile::modeWrite | CFile::shareDenyNone, false},
    };
    const std::string path = PathOf("shared.txt");
    WriteFileBytes(path, "shared");
    for (const SharingCase& c : cases) {
        const HANDLE other = CreateFileA(path.c_str(), c.otherAccess, c.otherShare, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.label;
        CFile file;
        CFileException error;
        EXPECT_EQ(file.Open(path.c_str(), c.flags, &error), c.opens) << c.label;
        if (!c.opens) {
            // Each refusal must be reported as a sharing violation with the OS code and the path.
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation) << c.label;
            EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION) << c.label;
            EXPECT_EQ(error.m_strFileName, path) << c.label;
        }
        // Abort closes the file whether or not the open succeeded, and must not throw on one never
        // opened; the other handle then closes so the next case starts alone.
        file.Abort();
        CloseHandle(other);
    }
}

TEST_F(FileTest, OurSharingModeBindsOthers)
{
    const std::string path = PathOf("held.txt");
    WriteFileBytes(path, "held");
    struct Case {
        unsigned share;
        bool othersMayRead;
        bool othersMayWrite;
    };
    // What each of our share modes lets a second opener do; that opener shares everything, so only
    // our mode decides.
    const Case cases[] = {
        {CFile::shareExclusive, false, false},
        {CFile::shareDenyWrite, true, false},
        {CFile::shareDenyRead, false, true},
        {CFile::shareDenyNone, true, true},
    };
    for (const Case& c : cases) {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite | c.share)) << c.share;
        for (const DWORD access : {static_cast<DWORD>(GENERIC_READ), static_cast<DWORD>(GENERIC_WRITE)}) {
            const HANDLE other = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            const bool expected = access == GENERIC_READ ? c.othersMayRead : c.othersMayWrite;
            EXPECT_EQ(other != INVALID_HANDLE_VALUE, expected) << "share " << c.share << ", access " << access;
            if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
        }
    }
}

TEST_F(FileTest, DestructionAndAbortLetTheFileGo)
{
    const std::string path = PathOf("closed.txt");
    // With share mode 0, this open fails while any other handle to the file is open, so it shows
    // whether ours is still held.
    auto openExclusively = [&] {
        const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        CloseHandle(h);
        return true;
    };
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("abc", 3);
        // The file is still open here, so the exclusive open must fail.
        EXPECT_FALSE(openExclusively());
    }
    EXPECT_TRUE(openExclusively()) << "the destructor closes an open file";
    EXPECT_EQ(ReadFileBytes(path), "abc");

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // Abort closes without throwing and resets the handle.
    file.Abort();
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(openExclusively());
    // Close after Abort must also be harmless.
    file.Abort();  // nothing open: no effect, no throw
    file.Close();
}

TEST_F(FileTest, AttachedHandleStaysTheCallers)
{
    const std::string path = PathOf("attached.txt");
    WriteFileBytes(path, "attached");
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    {
        // An attached handle serves reads and length, but destroying the CFile must leave the
        // handle open.
        CFile file(h);
        EXPECT_EQ(file.GetLength(), 8u);
        char bytes[8];
        EXPECT_EQ(file.Read(bytes, 8), 8u);
        EXPECT_EQ(std::string(bytes, 8), "attached");
    }
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(h, &size)) << "the handle must still be open after the CFile is gone";
    // The handle is still the caller's to close.
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(FileTest, SeekAndPosition)
{
    const std::string path = PathOf("seek.txt");
    WriteFileBytes(path, "0123456789");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 0u);

    struct Step {
        long long offset;
        unsigned from;
        unsigned long long expected;
        char next;  // the byte read there
    };
    // Traced on ten bytes: -3 from the end gives 7; after reading at 2 the position is 3, so +4
    // from current gives 7; after reading there it is 8, so -8 lands on 0; 0 from the end gives
    // 10, where Read returns 0 and c stays 0.
    const Step steps[] = {
        {-3, CFile::end, 7, '7'},
        {2, CFile::begin, 2, '2'},
        {4, CFile::current, 7, '7'},
        {-8, CFile::current, 0, '0'},
        {0, CFile::end, 10, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(file.Seek(s.offset, s.from), s.expected) << s.offset << " from " << s.from;
        EXPECT_EQ(file.GetPosition(), s.expected);
        char c = 0;
        // Each read also advances the position by one, which the next current-relative step
        // depends on.
        EXPECT_EQ(file.Read(&c, 1), s.next != 0 ? 1u : 0u);
        EXPECT_EQ(c, s.next);
    }
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);

    try {
        // A seek before the start throws badSeek with ERROR_NEGATIVE_SEEK and the path instead of
        // clamping to 0.
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "a seek before the start succeeded";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
        EXPECT_EQ(e.m_lOsError, ERROR_NEGATIVE_SEEK);
        EXPECT_EQ(e.m_strFileName, path);
    }
}

// Names exactly n characters long in the temporary folder.
std::string PadTo(const std::string& prefix, std::size_t n)
{
    // The 4 held back are for ".txt"; n must exceed prefix.size() + 4 or the unsigned subtraction
    // wraps, and the check on the prefix length keeps every n used here large enough.
    return prefix + std::string(n - prefix.size() - 4, 'p') + ".txt";
}

TEST_F(FileTest, PathsMustStayBelow260Characters)
{
    const std::string prefix = m_temp.Path() + "\\";
    // The prefix must leave room for names of 259 and more, made of padding alone.
    ASSERT_LT(prefix.size() + 10, 200u) << "the temporary folder is too deep for this test";

    // 259 characters still fits; 260 is the first length rejected.
    const std::string fits = PadTo(prefix, 259);
    const std::string tooLong = PadTo(prefix, 260);
    const std::string muchTooLong = PadTo(prefix, 300);
    ASSERT_EQ(fits.size(), 259u);

    {
        CFile file;
        CFileException error;
        EXPECT_TRUE(file.Open(fits.c_str(), CFile::modeCreate | CFile::modeWrite, &error)) << error.m_cause;
    }
    EXPECT_TRUE(FileExists(fits));

    for (const std::string& path : {tooLong, muchTooLong}) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error)) << path.size();
        // Over-long paths fail as badPath, keep the name given, and leave no handle.
        EXPECT_EQ(error.m_cause, CFileException::badPath) << path.size();
        EXPECT_EQ(error.m_strFileName, path);
        EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    }

    // A relative name is measured again once it is absolute.
    char saved[MAX_PATH];
    // The current folder is saved so it can be restored after the relative opens.
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(m_temp.Path().c_str()));
    const std::string relativeFits = fits.substr(prefix.size());
    const std::string relativeTooLong = tooLong.substr(prefix.size());
    // As given, the relative name is under 260 characters, so only measuring its absolute form can
    // reject it.
    ASSERT_LT(relativeTooLong.size(), 260u);

    CFile fitting;
    // The results are captured and the handles released before the current folder is restored and
    // anything is checked.
    const bool fittingOpened = fitting.Open(relativeFits.c_str(), CFile::modeRead);
    fitting.Abort();

    CFile overlong;
    CFileException error;
    const bool overlongOpened = overlong.Open(relativeTooLong.c_str(), CFile::modeCreate | CFile::modeWrite, &error);
    overlong.Abort();
    SetCurrentDirectoryA(saved);

    EXPECT_TRUE(fittingOpened);
    EXPECT_FALSE(overlongOpened);
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    // The error keeps the relative name, not the expanded one.
    EXPECT_EQ(error.m_strFileName, relativeTooLong) << "the error names the file as given";
    // The rejected relative name must not have created a file at its absolute path.
    EXPECT_FALSE(FileExists(tooLong));
}

struct MessageCase {
    int cause;
    const char* fileName;
    const char* expected;
};

TEST(FileErrorMessageTest, CauseTextsNameTheFile)
{
    // Every text fills the file name into a fixed sentence, apart from none and badSeek's form; a
    // null name gives an empty one, as the last row shows.
    const MessageCase cases[] = {
        {CFileException::none, "C:\\a.txt", "No error occurred."},
        {CFileException::generic, "C:\\a.txt", "An unknown error occurred while accessing C:\\a.txt."},
        {CFileException::fileNotFound, "C:\\docs\\notes.txt", "C:\\docs\\notes.txt was not found."},
        {CFileException::badPath, "Q:\\x", "Q:\\x contains an incorrect path."},
        {CFileException::accessDenied, "C:\\ro\\b.txt", "Access to C:\\ro\\b.txt was denied."},
        {CFileException::badSeek, "s.txt", "Seek failed on s.txt"},
        {CFileException::sharingViolation, "C:\\held.txt", "Encountered a sharing violation while accessing C:\\held.txt."},
        {CFileException::diskFull, "D:\\big.txt", "Disk full while accessing D:\\big.txt."},
        {CFileException::endOfFile, "e.txt", "Attempted to access e.txt past its end."},
        {CFileException::fileNotFound, nullptr, " was not found."},
    };
    for (const MessageCase& c : cases) {
        const CFileException error(c.cause, -1, c.fileName);
        // Starting from stale text shows that GetErrorMessage replaces the text instead of
        // appending to it.
        std::string text = "stale";
        EXPECT_TRUE(error.GetErrorMessage(text)) << c.cause;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(FileErrorMessageTest, OtherErrorsAndUnknownCauses)
{
    std::string text = "stale";
    // Causes outside the known set return false and clear the text.
    for (const int cause : {-1, 15, 100}) {
        text = "stale";
        EXPECT_FALSE(CFileException(cause, -1, "x").GetErrorMessage(text)) << cause;
        EXPECT_EQ(text, "") << cause;
    }

    text = "stale";
    EXPECT_TRUE(CMemoryException().GetErrorMessage(text));
    EXPECT_EQ(text, "Insufficient memory to perform operation.");

    text = "stale";
    // A user exception gives no text.
    EXPECT_FALSE(CUserException().GetErrorMessage(text)) << "the user has already been told";
    EXPECT_EQ(text, "");

    text = "stale";
    // An archive exception gives no text here, even with a cause and a name.
    EXPECT_FALSE(CArchiveException(CArchiveException::endOfFile, "x").GetErrorMessage(text));
    EXPECT_EQ(text, "");
}

TEST(FileErrorMessageTest, ThrowHelpersCarryCauseNumberAndName)
{
    struct Case {
        long osError;
        int cause;
    };
    // 1234 stands for an OS code outside the mapped ones, which falls back to generic; 0 maps to
    // none.
    for (const Case c : {Case{ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
                         Case{ERROR_HANDLE_DISK_FULL, CFileException::diskFull}, Case{1234, CFileException::generic},
                         Case{0, CFileException::none}}) {
        EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause);
        try {
            // Caught as the base CException, so the dynamic_cast proves the thrown type is
            // CFileException, carrying the cause, the raw OS code and the name.
            CFileException::ThrowOsError(c.osError, "C:\\f.txt");
        } catch (const CException& base) {
            const auto* e = dynamic_cast<const CFileException*>(&base);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_cause, c.cause);
            EXPECT_EQ(e->m_lOsError, c.osError);
            EXPECT_EQ(e->m_strFileName, "C:\\f.txt");
        }
    }
    try {
        AfxThrowFileException(CFileException::diskFull, -1, "g.txt");
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        // The OS code is kept as given, -1 included.
        EXPECT_EQ(e.m_lOsError, -1);
        EXPECT_EQ(e.m_strFileName, "g.txt");
    }
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, "h.txt");
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, "h.txt");
    }
    EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
    EXPECT_THROW(AfxThrowUserException(), CUserException);
}

TEST_F(FileTest, FailedOpenGivesTheSharingViolationMessage)
{
    const std::string path = PathOf("busy.txt");
    WriteFileBytes(path, "busy");
    // A writer holding the file makes our shareDenyWrite open fail.
    const HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    CloseHandle(writer);
    std::string text;
    EXPECT_TRUE(error.GetErrorMessage(text));
    // The message from a real failure uses the full path as given to Open.
    EXPECT_EQ(text, "Encountered a sharing violation while accessing " + path + ".");
}

TEST(FileResourceStringTest, LoadsFromTheProgramsStringTable)
{
    struct Case {
        unsigned id;
        std::size_t firstGuess;
        const char* expected;
    };
    // The first guesses start the buffer small; 41, 42 and 43 sit at the 41 characters of the
    // text, so the growth is tested at its edge.
    const Case cases[] = {
        {AFX_IDP_FILE_TOO_LARGE, 256, "The file is too large to open."},
        {AFX_IDP_ASK_TO_SAVE, 256, "Save changes to %1?"},
        // Small first buffers must grow until the whole text fits.
        {AFX_IDP_FAILED_MEMORY_ALLOC, 4, "Insufficient memory to perform operation."},
        {AFX_IDP_FAILED_MEMORY_ALLOC, 41, "Insufficient memory to perform operation."},
        {AFX_IDP_FAILED_MEMORY_ALLOC, 42, "Insufficient memory to perform operation."},
        {AFX_IDP_FAILED_MEMORY_ALLOC, 43, "Insufficient memory to perform operation."},
    };
    for (const Case& c : cases) {
        std::string text = "stale";
        // GetModuleHandleA(nullptr) is the test program, whose string table holds the framework's
        // strings.
        EXPECT_TRUE(LoadStringFromModule(GetModuleHandleA(nullptr), c.id, text, c.firstGuess)) << c.id;
        EXPECT_EQ(text, c.expected) << "first guess " << c.firstGuess;
    }
    EXPECT_EQ(AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC), "Failed to open document.");

    std::string text = "stale";
    // An id with no entry returns false and empties the text; the one-argument form returns an
    // empty string.
    EXPECT_FALSE(AfxLoadString(0x7777, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(AfxLoadString(0x7777), "");
}

}  // namespace
