// Loading a file into the text and storing it back: byte for byte, within the size limit, and
// with exactly one clear message when something goes wrong.
#include <windows.h>

#include "framework/files/exceptions.h"
#include "framework/files/file.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Normal lines of text up to exactly `size` bytes (Wine wraps long paragraphs slowly).
std::string LinesOfSize(size_t size)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        std::string line = "line " + std::to_string(text.size()) + " of a text that fills the file\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

using LoadStoreTest = ProgramTest;

// Each case is written to disk, opened, checked in the view and stored under a second name, and
// the copy must equal the source. The cases cover all three kinds of line end, tabs, every byte
// from 128 to 255 and a leading byte-order mark, so neither the load nor the store may convert
// anything.
TEST_F(LoadStoreTest, BytesSurviveALoadAndAStoreUnchanged)
{
    // All 128 high byte values, 128 through 255, in ascending order.
    std::string highBytes;
    for (int b = 128; b < 256; ++b)
        highBytes += static_cast<char>(b);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"crlf", "one\r\ntwo\r\n"},
        {"lone-lf", "one\ntwo\nthree"},
        {"lone-cr", "one\rtwo\r"},
        {"tabs", "\tindented\t\ttext\t"},
        {"high-bytes", "caf\xE9 " + highBytes},
        {"utf8-bom", "\xEF\xBB\xBFwith a mark\r\n"},
        {"mixed", "a\r\nb\nc\rd\te\x80\xFF"},
        {"no-final-newline", "last line"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.File(std::string(c.name) + ".txt");
        const std::string copy = dir.File(std::string(c.name) + "-copy.txt");
        WriteFileBytes(source, c.bytes);

        CVantorDoc* pDoc = OpenFile(source);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_FALSE(pDoc->IsModified());
        EXPECT_EQ(TextOf(ViewOf(pDoc)), c.bytes);
        // The length is compared as well as the text, so a load that changes the byte count while
        // the text still compares equal is also caught.
        EXPECT_EQ(ViewOf(pDoc)->GetBufferLength(), c.bytes.size());

        ASSERT_TRUE(pDoc->OnSaveDocument(copy.c_str()));
        EXPECT_EQ(ReadFileBytes(copy), c.bytes);
        pDoc->OnCloseDocument();
    }
    // None of the eight loads or stores may show any message.
    EXPECT_TRUE(Prompts().asked.empty());
}

TEST_F(LoadStoreTest, EmptyFileLoadsAsEmptyUnmodifiedTextAndStoresAsZeroBytes)
{
    TempDir dir;
    WriteFileBytes(dir.File("empty.txt"), "");
    CVantorDoc* pDoc = OpenFile(dir.File("empty.txt"));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(TextOf(ViewOf(pDoc)), "");
    EXPECT_FALSE(pDoc->IsModified());

    // The target already holds text, so a result of zero bytes shows that the store replaces what
    // was there.
    WriteFileBytes(dir.File("target.txt"), "old contents");
    ASSERT_TRUE(pDoc->OnSaveDocument(dir.File("target.txt").c_str()));
    EXPECT_EQ(ReadFileBytes(dir.File("target.txt")), "");
}

TEST_F(LoadStoreTest, LargestFileLoadsOneByteMoreIsRefusedWithOneMessageAndNoWindow)
{
    TempDir dir;
    // 1048575 bytes is the largest size accepted and 1048576, one byte more, is refused, so the
    // test checks both sides of the limit.
    const std::string largest = LinesOfSize(1048575);
    WriteFileBytes(dir.File("largest.txt"), largest);
    WriteFileBytes(dir.File("too-large.txt"), LinesOfSize(1048576));

    CVantorDoc* pDoc = OpenFile(dir.File("largest.txt"));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(ViewOf(pDoc)->GetBufferLength(), 1048575u);
    EXPECT_EQ(TextOf(ViewOf(pDoc)), largest);
    pDoc->OnCloseDocument();

    // The count is taken before the refused open, so the last check shows that the open left no
    // window behind.
    const int windowsBefore = DocumentWindowCount();
    // The scripted prompts answer OK to the one message box, and `asked` records it for the checks
    // below.
    Prompts().answers = {IDOK};
    EXPECT_EQ(OpenFile(dir.File("too-large.txt")), nullptr);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "The file is too large to open.");
    EXPECT_EQ(Prompts().asked[0].nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(Prompts().asked[0].caption, "Vantor");
    EXPECT_EQ(DocumentWindowCount(), windowsBefore);
}

TEST_F(LoadStoreTest, FailedLoadsShowTheMessageOfTheirCauseAndLeaveNoWindow)
{
    TempDir dir;
    // A NUL byte at the start, in the middle or at the end each makes the load fail with the same
    // general message.
    WriteFileBytes(dir.File("nul-first.txt"), std::string("\0text", 5));
    WriteFileBytes(dir.File("nul-inside.txt"), std::string("some\0text", 9));
    WriteFileBytes(dir.File("nul-last.txt"), std::string("text\0", 5));
    WriteFileBytes(dir.File("held.txt"), "held open for writing");
    // The file is held open for writing and shared only for reading, so the program's own open of
    // it fails with a sharing violation.
    HANDLE hWriter = CreateFileA(dir.File("held.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hWriter, INVALID_HANDLE_VALUE);

    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.File("nul-first.txt"), "Failed to open document."},
        {dir.File("nul-inside.txt"), "Failed to open document."},
        {dir.File("nul-last.txt"), "Failed to open document."},
        {dir.File("held.txt"), "Encountered a sharing violation while accessing " + dir.File("held.txt") + "."},
        {dir.File("missing.txt"), dir.File("missing.txt") + " was not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The record is cleared every round, so the count of one covers only this case's open.
        Prompts().asked.clear();
        Prompts().answers = {IDOK};
        EXPECT_EQ(OpenFile(c.path), nullptr);
        ASSERT_EQ(Prompts().asked.size(), 1u);
        EXPECT_EQ(Prompts().asked[0].text, c.message);
        // No document window is open before the loop, so every failed open must leave the count at
        // zero.
        EXPECT_EQ(DocumentWindowCount(), 0);
    }
    // Only now is the writer's handle closed, after the held-file case has run.
    CloseHandle(hWriter);
}

TEST_F(LoadStoreTest, FailedLoadChangesNoOtherDocument)
{
    // A modified, unnamed document is made first, and the failed open must leave its text, flag
    // and title exactly as they were.
    CVantorDoc* pOther = NewDocument();
    ASSERT_NE(pOther, nullptr);
    ViewOf(pOther)->SendMessage(WM_CHAR, 'x', 0);
    ASSERT_TRUE(pOther->IsModified());
    const std::string title = pOther->GetTitle();

    TempDir dir;
    WriteFileBytes(dir.File("bad.txt"), std::string("a\0b", 3));
    Prompts().answers = {IDOK};
    EXPECT_EQ(OpenFile(dir.File("bad.txt")), nullptr);

    EXPECT_EQ(DocumentWindowCount(), 1);
    EXPECT_TRUE(pOther->IsModified());
    EXPECT_EQ(TextOf(ViewOf(pOther)), "x");
    EXPECT_EQ(pOther->GetTitle(), title);
}

TEST_F(LoadStoreTest, StoreClearsTheModifiedFlagAndTheNextChangeSetsItAgain)
{
    TempDir dir;
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    CVantor1View* pView = ViewOf(pDoc);
    pView->SendMessage(WM_CHAR, 'a', 0);
    // VK_RETURN typed as a character becomes a line break, and it is stored as CR LF, hence
    // "a\r\nb".
    pView->SendMessage(WM_CHAR, VK_RETURN, 0);
    pView->SendMessage(WM_CHAR, 'b', 0);
    ASSERT_TRUE(pDoc->IsModified());

    ASSERT_TRUE(pDoc->OnSaveDocument(dir.File("typed.txt").c_str()));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(ReadFileBytes(dir.File("typed.txt")), "a\r\nb");

    pView->SendMessage(EM_SETSEL, 0, 1);  // selecting is no change
    EXPECT_FALSE(pDoc->IsModified());
    pView->SendMessage(WM_CHAR, 'c', 0);
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(LoadStoreTest, FailedStoreNamesTheCauseAndKeepsTheDocumentAsItWas)
{
    TempDir dir;
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    ViewOf(pDoc)->SendMessage(WM_CHAR, 'z', 0);
    const std::string title = pDoc->GetTitle();

    // The folder does not exist, so the store fails with the incorrect-path message and nothing is
    // created.
    const std::string target = dir.Path() + "\\no such folder\\file.txt";
    Prompts().answers = {IDOK};
    EXPECT_FALSE(pDoc->OnSaveDocument(target.c_str()));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, target + " contains an incorrect path.");
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetTitle(), title);
    // The path stays empty because a failed store gives the new document no name.
    EXPECT_EQ(pDoc->GetPathName(), "");
    EXPECT_EQ(TextOf(ViewOf(pDoc)), "z");
}

// A file whose disk fills up after the first bytes.
class DiskFullFile : public CFile {
public:
    // Each call throws a disk-full error without writing anything, and it passes the file's path
    // so the message can name the target.
    void Write(const void*, unsigned) override
    {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, GetFilePath().c_str());
    }
};

using DiskFullDoc = DocWithFile<DiskFullFile>;

TEST_F(LoadStoreTest, WriteErrorDuringAStoreIsReportedOnceWithItsCause)
{
    TempDir dir;
    // The document is built by hand rather than through File New, so its writes go through
    // DiskFullFile; AddWindow gives it a view to type into.
    auto* pDoc = new DiskFullDoc;
    ASSERT_NE(AddWindow(pDoc), nullptr);
    ViewOf(pDoc)->SendMessage(WM_CHAR, 'q', 0);

    const std::string target = dir.File("full.txt");
    Prompts().answers = {IDOK};
    EXPECT_FALSE(pDoc->OnSaveDocument(target.c_str()));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Disk full while accessing " + target + ".");
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(LoadStoreTest, FirstWindowOwnsTheTextUntilItCloses)
{
    TempDir dir;
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    CChildFrame* pSecond = AddWindow(pDoc);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pDoc->GetViews().size(), 2u);
    EXPECT_EQ(TextOf(ViewOf(pDoc, 1)), "") << "a further window starts empty";

    ViewOf(pDoc, 0)->SendMessage(WM_CHAR, '1', 0);
    // The flag is cleared between the two keystrokes, so the next check shows that typing in the
    // second window alone sets it again.
    pDoc->SetModifiedFlag(false);
    ViewOf(pDoc, 1)->SendMessage(WM_CHAR, '2', 0);
    EXPECT_TRUE(pDoc->IsModified()) << "typing in either window modifies the document";

    ASSERT_TRUE(pDoc->OnSaveDocument(dir.File("owner.txt").c_str()));
    // Only the first window's "1" is stored and not the "2" typed in the second window, because
    // the first view owns the text.
    EXPECT_EQ(ReadFileBytes(dir.File("owner.txt")), "1");

    ViewOf(pDoc, 0)->GetParentFrame()->DestroyWindow();
    ASSERT_EQ(pDoc->GetViews().size(), 1u);
    ASSERT_TRUE(pDoc->OnSaveDocument(dir.File("owner.txt").c_str()));
    // Once the first window is gone, the remaining view supplies the text, so the same file now
    // holds "2".
    EXPECT_EQ(ReadFileBytes(dir.File("owner.txt")), "2");
}

TEST_F(LoadStoreTest, ClosingTheLastWindowClosesTheDocumentWithoutAsking)
{
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    ViewOf(pDoc)->SendMessage(WM_CHAR, 'x', 0);
    ASSERT_EQ(DocumentWindowCount(), 1);
    ViewOf(pDoc)->GetParentFrame()->DestroyWindow();
    EXPECT_EQ(DocumentWindowCount(), 0);
    // No save prompt appears, even though the text was modified before the window closed.
    EXPECT_TRUE(Prompts().asked.empty());
}

}  // namespace
