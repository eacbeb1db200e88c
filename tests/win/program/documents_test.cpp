// Opening, numbering, saving and closing documents as the user drives them through commands.
#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include "framework/files/exceptions.h"
#include "framework/files/mirror_file.h"
#include "res/resource.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// The command ids sent as WM_COMMAND's wParam; 57603 is also the Save command checked in the
// docking tests.
constexpr UINT kFileNew = 57600;
constexpr UINT kFileOpen = 57601;
constexpr UINT kFileClose = 57602;
constexpr UINT kFileSave = 57603;
constexpr UINT kFileSaveAs = 57604;
constexpr UINT kWindowNew = 57648;
constexpr UINT kAppExit = 57665;

class DocumentsTest : public ProgramTest {
protected:
    // SendMessage returns only after the command has been handled, so each test checks the result
    // right away.
    void Command(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }
    CMDIChildWnd* ActiveWindow() const { return m_pMain->MDIGetActive(); }
    std::string Caption(CWnd* pWnd) const { return pWnd->GetWindowText(); }
    // Sends one WM_CHAR per character to the view at the given index. The cast through unsigned
    // char keeps bytes above 127 from turning negative.
    static void Type(CVantorDoc* pDoc, const char* text, size_t view = 0)
    {
        for (const char* p = text; *p != '\0'; ++p)
            ViewOf(pDoc, view)->SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 0);
    }
    // Predicts a title from the template's untitled counter. With a count of 4, NextUntitled(1)
    // gives "Tessaro5" and NextUntitled(2) gives "Tessaro6".
    std::string NextUntitled(int ahead = 1) const { return "Tessaro" + std::to_string(Template()->m_nUntitledCount + ahead); }
};

TEST_F(DocumentsTest, FileNewNumbersUntitledDocumentsWithoutReusingNumbers)
{
    // The titles are computed before any document exists, because every New advances the counter.
    const std::string first = NextUntitled(1);
    const std::string second = NextUntitled(2);
    const std::string third = NextUntitled(3);
    const std::string fourth = NextUntitled(4);
    Command(kFileNew);
    Command(kFileNew);
    Command(kFileNew);
    ASSERT_EQ(Template()->GetDocuments().size(), 3u);
    EXPECT_EQ(Template()->GetDocuments()[0]->GetTitle(), first);
    EXPECT_EQ(Template()->GetDocuments()[1]->GetTitle(), second);
    EXPECT_EQ(Template()->GetDocuments()[2]->GetTitle(), third);
    EXPECT_EQ(Caption(ActiveWindow()), third);

    theApp.CloseAllDocuments(false);
    EXPECT_EQ(DocumentWindowCount(), 0);
    Command(kFileNew);
    ASSERT_EQ(Template()->GetDocuments().size(), 1u);
    // After all documents close, the next number still continues from the counter instead of
    // starting again.
    EXPECT_EQ(Template()->GetDocuments()[0]->GetTitle(), fourth);
}

TEST_F(DocumentsTest, FileOpenAsksWithTheOpenDialogAndOpensTheChoice)
{
    TempDir dir;
    WriteFileBytes(dir.File("notes.txt"), "some notes");
    Prompts().fileNames = {dir.File("notes.txt")};
    Command(kFileOpen);

    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& asked = Prompts().fileDialogs[0];
    EXPECT_TRUE(asked.bOpen);
    EXPECT_EQ(asked.title, "Open");
    // The length 21 keeps the embedded NUL separators and the final double NUL that a file-dialog
    // filter uses.
    EXPECT_EQ(asked.filter, std::string("All Files (*.*)\0*.*\0\0", 21));
    EXPECT_EQ(asked.defaultExt, "");
    EXPECT_TRUE(asked.dwFlags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(asked.dwFlags & OFN_HIDEREADONLY);

    ASSERT_EQ(Template()->GetDocuments().size(), 1u);
    CDocument* pDoc = Template()->GetDocuments()[0];
    EXPECT_EQ(pDoc->GetTitle(), "notes.txt");
    EXPECT_EQ(pDoc->GetPathName(), dir.File("notes.txt"));
    theApp.OnIdle(0);  // the main window's caption follows at the next idle pass
    EXPECT_EQ(Caption(m_pMain), "notes.txt - Tessaro Editor");

    Prompts().fileNames = {""};  // cancelled: nothing happens
    Command(kFileOpen);
    EXPECT_EQ(Template()->GetDocuments().size(), 1u);
}

TEST_F(DocumentsTest, OpeningAnOpenFileAgainActivatesItWithoutReadingIt)
{
    TempDir dir;
    const std::string path = dir.File("Same.txt");
    WriteFileBytes(path, "on disk");
    CVantorDoc* pDoc = OpenFile(path);
    ASSERT_NE(pDoc, nullptr);
    // The typed "!" exists only in memory, so reading the file again would remove it.
    Type(pDoc, "!");
    CVantorDoc* pOther = NewDocument();
    ASSERT_NE(ActiveWindow()->GetActiveDocument(), pDoc);

    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const struct {
        const char* how;
        std::string path;
    } cases[] = {{"other letter case", lower}, {"in quotes", "\"" + path + "\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The other document is activated again before each case, so activation by the open is
        // checked every time.
        static_cast<CMDIChildWnd*>(ViewOf(pOther)->GetParentFrame())->MDIActivate();
        EXPECT_EQ(OpenFile(c.path), pDoc);
        EXPECT_EQ(DocumentWindowCount(), 2);
        EXPECT_EQ(ActiveWindow()->GetActiveDocument(), pDoc);
        EXPECT_EQ(TextOf(ViewOf(pDoc)), "!on disk") << "not read again";
    }
}

// A shell shortcut to target, written with the shell's own link object.
bool MakeShortcut(const std::string& link, const std::string& target)
{
    IShellLinkA* pLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&pLink))))
        return false;
    bool saved = false;
    pLink->SetPath(target.c_str());
    IPersistFile* pFile = nullptr;
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)))) {
        wchar_t wide[MAX_PATH];
        // IPersistFile::Save takes a wide path, so the ANSI path is converted first.
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        saved = SUCCEEDED(pFile->Save(wide, TRUE));
        pFile->Release();
    }
    pLink->Release();
    return saved;
}

TEST_F(DocumentsTest, OpeningAShortcutOpensItsTarget)
{
    // COM must be initialized before CoCreateInstance; the skip path uninitializes it before
    // returning.
    CoInitialize(nullptr);
    TempDir dir;
    const std::string target = dir.File("target.txt");
    WriteFileBytes(target, "the target");
    if (!MakeShortcut(dir.File("to target.lnk"), target)) {
        CoUninitialize();
        GTEST_SKIP() << "this system cannot write shell shortcuts";
    }
    CVantorDoc* pDoc = OpenFile(target);
    ASSERT_NE(pDoc, nullptr);
    // Opening the shortcut gives back the target's open document, without a second window.
    EXPECT_EQ(OpenFile(dir.File("to target.lnk")), pDoc);
    EXPECT_EQ(DocumentWindowCount(), 1);
    CoUninitialize();
}

TEST_F(DocumentsTest, WindowNewNumbersTheWindowsAndClosingOneRenumbers)
{
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    const std::string title = pDoc->GetTitle();
    Type(pDoc, "text");
    // New Window adds a second view of the same document in its own frame.
    Command(kWindowNew);
    ASSERT_EQ(pDoc->GetViews().size(), 2u);
    CFrameWnd* pFirst = ViewOf(pDoc, 0)->GetParentFrame();
    CFrameWnd* pSecond = ViewOf(pDoc, 1)->GetParentFrame();
    EXPECT_EQ(Caption(pFirst), title + ":1");
    EXPECT_EQ(Caption(pSecond), title + ":2");
    EXPECT_EQ(TextOf(ViewOf(pDoc, 1)), "") << "the new window starts empty";

    pFirst->SendMessage(WM_CLOSE);  // one of two windows: no question even though modified
    EXPECT_TRUE(Prompts().asked.empty());
    ASSERT_EQ(pDoc->GetViews().size(), 1u);
    // With a single window left, the caption drops its ":N" suffix.
    EXPECT_EQ(Caption(pSecond), title);
}

TEST_F(DocumentsTest, WindowNewWithoutADocumentWindowDoesNothing)
{
    // Without a document window New Window is not available, so it asks and opens nothing; it
    // fails loudly only when the active window has no document (see the tabs tests).
    ASSERT_EQ(DocumentWindowCount(), 0);
    Command(kWindowNew);
    EXPECT_TRUE(Prompts().asked.empty());
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_TRUE(Template()->GetDocuments().empty());
    EXPECT_EQ(ActiveWindow(), nullptr);
}

TEST_F(DocumentsTest, MainMenuFollowsTheActiveDocumentWindow)
{
    // The menu bar shows the main window's menu.
    auto shown = [&] { return m_pMain->m_wndMenuBar.GetHMenu(); };
    HMENU hMainMenu = shown();
    ASSERT_NE(hMainMenu, nullptr);
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    // Once a document is open, the menu bar shows the template's shared menu, which differs from
    // the main menu.
    ASSERT_NE(Template()->m_hMenuShared, nullptr);
    EXPECT_NE(Template()->m_hMenuShared, hMainMenu);
    EXPECT_EQ(shown(), Template()->m_hMenuShared);
    pDoc->OnCloseDocument();
    // Closing the last document brings back the main window's menu.
    EXPECT_EQ(shown(), hMainMenu);
}

TEST_F(DocumentsTest, SaveOfAnUntitledDocumentGoesThroughSaveAs)
{
    TempDir dir;
    CVantorDoc* pDoc = NewDocument();
    const std::string title = pDoc->GetTitle();
    Type(pDoc, "abc");
    Prompts().fileNames = {dir.File("saved.txt")};
    Command(kFileSave);

    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& asked = Prompts().fileDialogs[0];
    EXPECT_FALSE(asked.bOpen);
    EXPECT_EQ(asked.title, "Save As");
    EXPECT_EQ(asked.fileName, title) << "the title, no extension";
    EXPECT_EQ(asked.filter, std::string("All Files (*.*)\0*.*\0\0", 21));
    EXPECT_TRUE(asked.dwFlags & OFN_PATHMUSTEXIST);
    EXPECT_TRUE(asked.dwFlags & OFN_OVERWRITEPROMPT);

    EXPECT_EQ(ReadFileBytes(dir.File("saved.txt")), "abc");
    EXPECT_EQ(pDoc->GetPathName(), dir.File("saved.txt"));
    EXPECT_EQ(pDoc->GetTitle(), "saved.txt");
    EXPECT_FALSE(pDoc->IsModified());

    Type(pDoc, "d");
    Command(kFileSave);  // bound to a file now: no dialog
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(ReadFileBytes(dir.File("saved.txt")), "abcd");
}

TEST_F(DocumentsTest, SaveOfAReadOnlyOrVanishedFileOffersSaveAsWithTheOldPath)
{
    TempDir dir;
    const std::string readOnly = dir.File("read-only.txt");
    const std::string vanished = dir.File("vanished.txt");
    WriteFileBytes(readOnly, "protected");
    WriteFileBytes(vanished, "soon gone");

    CVantorDoc* pReadOnly = OpenFile(readOnly);
    CVantorDoc* pVanished = OpenFile(vanished);
    ASSERT_NE(pReadOnly, nullptr);
    ASSERT_NE(pVanished, nullptr);
    // The two failures are made only after opening, so both documents are bound to paths that can
    // no longer be saved to in place.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    DeleteFileA(vanished.c_str());

    Prompts().fileNames = {"", ""};  // cancel both dialogs
    EXPECT_FALSE(pReadOnly->DoFileSave());
    EXPECT_FALSE(pVanished->DoFileSave());
    ASSERT_EQ(Prompts().fileDialogs.size(), 2u);
    // Each Save As dialog is seeded with the document's old full path.
    EXPECT_EQ(Prompts().fileDialogs[0].fileName, readOnly);
    EXPECT_EQ(Prompts().fileDialogs[1].fileName, vanished);
    EXPECT_FALSE(FileExists(vanished)) << "a missing file is not re-created silently";
    EXPECT_EQ(ReadFileBytes(readOnly), "protected");
    // Clears the attribute again, because DeleteFile fails on a read-only file.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DocumentsTest, SaveAsRebindsTheDocumentAndCancelChangesNothing)
{
    TempDir dir;
    WriteFileBytes(dir.File("old.txt"), "old");
    CVantorDoc* pDoc = OpenFile(dir.File("old.txt"));
    ASSERT_NE(pDoc, nullptr);
    Type(pDoc, "new ");

    // An empty name makes the scripted dialog cancel.
    Prompts().fileNames = {""};
    Command(kFileSaveAs);
    EXPECT_EQ(pDoc->GetPathName(), dir.File("old.txt"));
    EXPECT_TRUE(pDoc->IsModified());

    Prompts().fileNames = {dir.File("new.txt")};
    Command(kFileSaveAs);
    EXPECT_EQ(Prompts().fileDialogs.back().fileName, dir.File("old.txt"));
    EXPECT_EQ(pDoc->GetPathName(), dir.File("new.txt"));
    EXPECT_EQ(pDoc->GetTitle(), "new.txt");
    // The typed text goes in at the start, so "new " comes before "old".
    EXPECT_EQ(ReadFileBytes(dir.File("new.txt")), "new old");
    // The old file is left as it was.
    EXPECT_EQ(ReadFileBytes(dir.File("old.txt")), "old");
}

TEST_F(DocumentsTest, ClosingAModifiedDocumentAsksAndFollowsTheAnswer)
{
    TempDir dir;
    const struct {
        const char* name;
        int answer;
        bool closed;
    } cases[] = {{"cancel", IDCANCEL, false}, {"no", IDNO, true}, {"yes", IDYES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten for each case, since the "yes" case saves the change to it.
        WriteFileBytes(dir.File("close.txt"), "before");
        CVantorDoc* pDoc = OpenFile(dir.File("close.txt"));
        ASSERT_NE(pDoc, nullptr);
        Type(pDoc, "x");
        // Clears the prompts from earlier cases so that exactly one question can be counted.
        Prompts().asked.clear();
        Prompts().answers = {c.answer};
        Command(kFileClose);

        ASSERT_EQ(Prompts().asked.size(), 1u);
        EXPECT_EQ(Prompts().asked[0].text, "Save changes to close.txt?");
        EXPECT_EQ(Prompts().asked[0].nType, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(Prompts().asked[0].caption, "Vantor");
        EXPECT_EQ(DocumentWindowCount(), c.closed ? 0 : 1);
        // The typed "x" sits at the start, so a saved file reads "xbefore".
        EXPECT_EQ(ReadFileBytes(dir.File("close.txt")), c.answer == IDYES ? "xbefore" : "before");
        // After a cancel the document is still open; it is closed directly so the next case opens
        // close.txt afresh.
        if (!c.closed)
            pDoc->OnCloseDocument();
    }
}

TEST_F(DocumentsTest, ClosingTheLastWindowOfAModifiedDocumentAsksWithItsTitle)
{
    CVantorDoc* pDoc = NewDocument();
    Type(pDoc, "x");
    Command(kWindowNew);
    ASSERT_EQ(pDoc->GetViews().size(), 2u);
    const std::string title = pDoc->GetTitle();

    // Closing one of the two windows asks nothing; the question comes only with the last window.
    ViewOf(pDoc, 1)->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(Prompts().asked.empty());
    Prompts().answers = {IDNO};
    ViewOf(pDoc, 0)->GetParentFrame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to " + title + "?");
    EXPECT_EQ(DocumentWindowCount(), 0);
}

TEST_F(DocumentsTest, FileCloseOfADocumentWithTwoWindowsAsksOnceAndClosesBoth)
{
    CVantorDoc* pDoc = NewDocument();
    Type(pDoc, "x");
    Command(kWindowNew);
    ASSERT_EQ(DocumentWindowCount(), 2);
    Prompts().answers = {IDNO};
    Command(kFileClose);
    EXPECT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(DocumentWindowCount(), 0);
}

TEST_F(DocumentsTest, ExitAsksEveryDocumentInCreationOrderAndCancelKeepsAllOpen)
{
    TempDir dir;
    CVantorDoc* pFirst = NewDocument();
    CVantorDoc* pSecond = NewDocument();
    CVantorDoc* pThird = NewDocument();
    for (CVantorDoc* pDoc : {pFirst, pSecond, pThird})
        Type(pDoc, "text");
    const std::string firstTitle = pFirst->GetTitle();
    const std::string secondTitle = pSecond->GetTitle();

    // "Yes" saves the first document under first.txt; "cancel" on the second stops the exit, so
    // the third is never asked.
    Prompts().answers = {IDYES, IDCANCEL};
    Prompts().fileNames = {dir.File("first.txt")};
    Command(kAppExit);

    ASSERT_EQ(Prompts().asked.size(), 2u);
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to " + firstTitle + "?");
    EXPECT_EQ(Prompts().asked[1].text, "Save changes to " + secondTitle + "?");
    EXPECT_EQ(theApp.m_pMainWnd, m_pMain) << "the program keeps running";
    EXPECT_EQ(DocumentWindowCount(), 3);
    EXPECT_EQ(ReadFileBytes(dir.File("first.txt")), "text");
    EXPECT_FALSE(pFirst->IsModified());

    Prompts().asked.clear();
    Prompts().answers = {IDNO, IDNO};
    Command(kAppExit);
    // The second exit asks only the two documents still modified, and both are answered "no".
    EXPECT_EQ(Prompts().asked.size(), 2u) << "the saved one is not asked again";
    EXPECT_EQ(theApp.m_pMainWnd, nullptr) << "the main window is gone";
}

// Stores through the real temporary-file store, but the disk fills up while writing.
class DiskFullMirrorFile : public CMirrorFile {
public:
    void Write(const void*, unsigned) override
    {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, GetFilePath().c_str());
    }
};

using DiskFullDoc = DocWithFile<DiskFullMirrorFile>;

// The twin is written completely, but it cannot be flushed to the disk.
class FlushFailsMirrorFile : public CMirrorFile {
protected:
    void FlushTwin() override { AfxThrowFileException(CFileException::hardIO, ERROR_WRITE_FAULT, GetFilePath().c_str()); }
};

using FlushFailsDoc = DocWithFile<FlushFailsMirrorFile>;

TEST_F(DocumentsTest, SaveAsThatFailsWhileFinishingTheTwinKeepsTheExistingFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("existing.txt"), "precious");
    // The document is built by hand and attached to the template, so it uses the failing file
    // class.
    auto* pDoc = new FlushFailsDoc;
    Template()->AddDocument(pDoc);
    ASSERT_NE(AddWindow(pDoc), nullptr);
    Type(pDoc, "new text");

    Prompts().fileNames = {dir.File("existing.txt")};
    Prompts().answers = {IDOK};
    // A null path makes DoSave ask for a name, which is taken from fileNames; the IDOK answers the
    // error box.
    EXPECT_FALSE(pDoc->DoSave(nullptr));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text,
              "Encountered a hardware I/O error while accessing " + dir.File("existing.txt") + ".");
    EXPECT_EQ(ReadFileBytes(dir.File("existing.txt")), "precious");
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(DocumentsTest, FailedSaveAsKeepsAnExistingFileAndRemovesAPartlyWrittenNewOne)
{
    TempDir dir;
    WriteFileBytes(dir.File("existing.txt"), "precious");
    auto* pDoc = new DiskFullDoc;
    Template()->AddDocument(pDoc);
    pDoc->SetTitle("full");
    ASSERT_NE(AddWindow(pDoc), nullptr);
    Type(pDoc, "new text");

    // The first save goes over an existing file, the second to a new one.
    Prompts().fileNames = {dir.File("existing.txt"), dir.File("brand-new.txt")};
    Prompts().answers = {IDOK, IDOK};
    EXPECT_FALSE(pDoc->DoSave(nullptr));
    EXPECT_FALSE(pDoc->DoSave(nullptr));

    ASSERT_EQ(Prompts().asked.size(), 2u);
    // Only the first error text is checked; the second save must still leave no new file behind.
    EXPECT_EQ(Prompts().asked[0].text, "Disk full while accessing " + dir.File("existing.txt") + ".");
    EXPECT_EQ(ReadFileBytes(dir.File("existing.txt")), "precious");
    EXPECT_FALSE(FileExists(dir.File("brand-new.txt")));
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetTitle(), "full");
    // Neither save succeeded, so the document stays unbound and keeps its title.
    EXPECT_EQ(pDoc->GetPathName(), "");

    // Only the target and nothing else is left in the folder: no temporary twin.
    WIN32_FIND_DATAA data;
    // The search also returns the "." and ".." entries, and the directory filter drops them. The
    // one file left is existing.txt.
    HANDLE hFind = FindFirstFileA((dir.Path() + "\\*").c_str(), &data);
    int files = 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++files;
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

// Keeps the events its documents report, in order.
std::vector<int> g_events;

class EventDoc : public CVantorDoc {
public:
    void OnDocumentEvent(DocumentEvent event) override
    {
        g_events.push_back(static_cast<int>(event));
        // Records first, then forwards, so the base handling runs unchanged.
        CVantorDoc::OnDocumentEvent(event);
    }
};

TEST_F(DocumentsTest, DocumentsReportNewOpenedSavedAndClosed)
{
    TempDir dir;
    WriteFileBytes(dir.File("events.txt"), "e");
    // A separate template with EventDoc, so only its documents report to g_events.
    auto* pTemplate = new CMultiDocTemplate(IDR_TESSARO_DOCTYPE, RuntimeClassOf<EventDoc>(),
                                            RuntimeClassOf<CChildFrame>(), RuntimeClassOf<CVantor1View>());
    pTemplate->LoadTemplate();
    g_events.clear();

    CDocument* pNew = pTemplate->OpenDocumentFile(nullptr, false, true);
    ASSERT_NE(pNew, nullptr);
    CDocument* pOpened = pTemplate->OpenDocumentFile(dir.File("events.txt").c_str(), false, true);
    ASSERT_NE(pOpened, nullptr);
    ASSERT_TRUE(pOpened->DoSave(dir.File("events.txt").c_str()));
    pNew->OnCloseDocument();
    pOpened->OnCloseDocument();
    // One entry per call above, in order: new, open, save, then two closes that give the same
    // value.
    EXPECT_EQ(g_events, (std::vector<int>{0, 1, 2, 3, 3}));
    delete pTemplate;
}

}  // namespace
