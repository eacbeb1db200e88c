// Auto-save and recovery as the interval timer, the restart manager's notices, its recovery
// callback and the user at a restart drive them: copies, the open-document list and what comes
// back. The timer and the restart manager are the test ones; everything above them is real.
#include <windows.h>

#include <algorithm>
#include <map>
#include <thread>

#include "core/command_line.h"
#include "framework/files/exceptions.h"
#include "framework/files/mirror_file.h"
#include "framework/recovery/data_recovery_handler.h"
#include "framework/settings/recent_file_list.h"
#include "program_fixture.h"
#include "res/resource.h"
#include "support/manual_autosave_timer.h"
#include "support/recording_restart_manager.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// The restart identifier the tests register under. The open-document list is written to a key
// named by it, below the application's key.
const std::string kId = "0123ABCD-BEEF-cafe-DEAD-01020A0BFF00";
// The key under HKEY_CURRENT_USER that SetRegistryKey in SetUp leads to. Each value in the list
// key below it is one document: the name is its path or untitled title, and the data is the path
// of its auto-saved copy.
const std::string kAppKey = "Software\\Local AppWizard-Generated Applications\\Vantor";
const std::string kListKey = kAppKey + "\\" + kId;
// The exact text the restart must show in its single question before restoring copies.
const char kRestoreQuestion[] =
    "One or more auto-saved documents were found.\r\n"
    "These are more recently saved than the currently open documents and contain changes that were made "
    "before the application closed.\r\n\r\n"
    "Do you want to recover these auto-saved documents?\r\n\r\n"
    "Note that if you choose to recover the auto-saved documents, you must explicitly save them to overwrite "
    "the original documents.  If you choose to not recover the auto-saved versions, they will be deleted.";

// Opens the key read-only. Any failure to open, not only a missing key, reads as absent.
bool KeyExists(const std::string& path)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// The text values of a key, by name.
std::map<std::string, std::string> TextValues(const std::string& path)
{
    std::map<std::string, std::string> values;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return values;
    // Enumerates values by index until RegEnumValueA fails. That covers running out of values, and
    // also a name or data that does not fit the 512-byte buffers.
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameLength = sizeof(name);
        char data[512];
        DWORD dataLength = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueA(hKey, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLength) !=
            ERROR_SUCCESS)
            break;
        // Only REG_SZ values are kept. strnlen drops the terminating zero that WriteTextValue
        // stores with size() + 1.
        if (type == REG_SZ)
            values[std::string(name, nameLength)] = std::string(data, strnlen(data, dataLength));
    }
    RegCloseKey(hKey);
    return values;
}

void WriteTextValue(const std::string& path, const std::string& name, const std::string& data)
{
    HKEY hKey = nullptr;
    // ASSERT_EQ in a void helper returns from the helper only. The caller goes on, with the
    // failure recorded.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(hKey);
}

bool IsHex(const std::string& text)
{
    // An empty string counts as hex, since all_of over an empty range is true.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

class RecoveryTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base SetUp builds the main frame first. The registry key is set before the handler
        // is made, so the list key falls under kAppKey.
        ProgramTest::SetUp();
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
        // The recording manager appends what the program registers to m_registered: the restart
        // command line, and the progress notes of the recovery callback.
        theApp.SetRestartManager(std::make_unique<RecordingRestartManager>(&m_registered));
        StartHandler();
        ClearRecentFiles();
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        // The handler is reset only after the base TearDown has closed the frames. The empty
        // process start keeps a restart argument from reaching later tests.
        theApp.ResetDataRecoveryHandler();
        theApp.SetRestartManager(nullptr);
        theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    }

    // The handler as start-up makes it, then given a timer the test fires and the test's folder.
    void StartHandler()
    {
        // Drops the current handler before fetching one, so each call starts from a handler in its
        // initial state.
        theApp.ResetDataRecoveryHandler();
        m_pHandler = theApp.GetDataRecoveryHandler();
        ASSERT_NE(m_pHandler, nullptr);
        // The handler owns the timer after the move. m_pTimer does not own it and is valid only
        // until the handler is next reset. m_timerStarts records the interval of every timer
        // start.
        auto pTimer = std::make_unique<ManualAutosaveTimer>(&m_timerStarts);
        m_pTimer = pTimer.get();
        m_pHandler->SetAutosaveTimer(std::move(pTimer));
        m_pHandler->SetAutosavePath(m_copies.Path());
        m_pHandler->SetRestartIdentifier(kId);
    }

    static void ClearRecentFiles()
    {
        // Loads the recent list with room for 10 entries, then removes entry 0 until the list is
        // empty or its first slot is blank.
        theApp.LoadStdProfileSettings(10);
        CRecentFileList* pList = theApp.GetRecentFileList();
        while (pList != nullptr && pList->GetSize() > 0 && !(*pList)[0].empty())
            pList->Remove(0);
    }
    static std::vector<std::string> RecentFiles()
    {
        std::vector<std::string> files;
        CRecentFileList* pList = theApp.GetRecentFileList();
        // Blank slots are skipped, so the result holds only real paths, in the list's order.
        for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
            if (!(*pList)[i].empty())
                files.push_back((*pList)[i]);
        }
        return files;
    }

    static void Type(CDocument* pDoc, const char* text)
    {
        for (const char* p = text; *p != '\0'; ++p)
            ViewOf(pDoc)->SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 0);
    }

    // Five minutes pass, then the message loop runs out of messages.
    void Tick()
    {
        // Firing only marks documents to be saved. The copies are written by the idle pass that
        // follows, as the first auto-save test shows.
        ASSERT_TRUE(m_pTimer->Fire());
        theApp.OnIdle(0);
    }

    // The files in the auto-save folder, by name.
    std::vector<std::string> CopiesOnDisk() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        // The "*" pattern lists every entry in the folder. Directories are skipped, and the names
        // are sorted so two listings compare equal as vectors.
        HANDLE hFind = FindFirstFileA(m_copies.File("*").c_str(), &data);
        if (hFind == INVALID_HANDLE_VALUE)
            return names;
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(data.cFileName);
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The restart manager ends the program: its query, then the end with the close-application flag.
    void CloseByRestartManager()
    {
        // The handle is taken first because after WM_ENDSESSION the frame is gone, and m_pMain
        // must not be used.
        HWND hMain = m_pMain->m_hWnd;
        EXPECT_EQ(SendMessageA(hMain, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP), TRUE);
        EXPECT_TRUE(IsWindow(hMain)) << "the query only answers";
        // wParam TRUE means the session really ends, which lets the program close.
        SendMessageA(hMain, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
        EXPECT_FALSE(IsWindow(hMain)) << "the end closes the program through its main window";
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        DropQuit();
    }

    // Exit: the main window's close, prompts included.
    void CloseNormally()
    {
        m_pMain->SendMessage(WM_CLOSE);
        DropQuit();
    }

    // The quit request of a closed main window would end the next test's modal loops.
    static void DropQuit()
    {
        MSG msg;
        // The WM_QUIT..WM_QUIT filter removes only quit requests. Every other message stays
        // queued.
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // A new run of the program, started by the restart manager with the identifier: its main
    // window, a handler as start-up makes it, and the restart command carried out.
    bool Restart(const std::string& id = kId)
    {
        // After a restart manager's close the main window pointer is already null, so only a
        // window still running is destroyed here.
        if (theApp.m_pMainWnd == m_pMain)
            m_pMain->DestroyWindow();
        DropQuit();
        m_pMain = new CMainFrame;
        EXPECT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        StartHandler();
        // Clears the identifier StartHandler set, so the one the new run works with comes only
        // from the command line.
        m_pHandler->SetRestartIdentifier("");
        const std::string commandLine = "/RestartByRestartManager:" + id;
        theApp.SetProcessStart(GetModuleHandleA(nullptr), commandLine.c_str(), SW_SHOWNORMAL);
        core::CCommandLineInfo info;
        theApp.ParseCommandLine(info);
        const bool result = theApp.ProcessShellCommand(info);
        // Puts back an empty command line, so nothing after this reads the restart argument again.
        theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
        return result;
    }

    static std::vector<CDocument*> Documents() { return Template()->GetDocuments(); }
    // Titles must match exactly, so a recovered document is found by its title with " [Recovered]"
    // appended.
    static CDocument* DocumentTitled(const std::string& title)
    {
        for (CDocument* pDoc : Documents()) {
            if (pDoc->GetTitle() == title)
                return pDoc;
        }
        return nullptr;
    }

    // One modified untitled document and one modified file, as in the cases below.
    struct TwoDocuments {
        std::string untitledTitle;
        std::string path;
        std::string untitledText;
        std::string fileText;
    };
    TwoDocuments OpenTwoModifiedDocuments()
    {
        TwoDocuments two;
        two.path = m_files.File("a.txt");
        WriteFileBytes(two.path, "on disk");
        CVantorDoc* pUntitled = NewDocument();
        CVantorDoc* pFile = OpenFile(two.path);
        EXPECT_NE(pUntitled, nullptr);
        EXPECT_NE(pFile, nullptr);
        // When either open failed, only the path is filled in. The EXPECTs above have already
        // recorded the failure.
        if (pUntitled == nullptr || pFile == nullptr)
            return two;
        Type(pUntitled, "unsaved text");
        Type(pFile, "edited ");
        two.untitledTitle = pUntitled->GetTitle();
        // The path is replaced by the one the document reports, which is what the list and the
        // recovered titles are compared with.
        two.path = pFile->GetPathName();
        two.untitledText = TextOf(ViewOf(pUntitled));
        two.fileText = TextOf(ViewOf(pFile));
        EXPECT_TRUE(pUntitled->IsModified());
        EXPECT_TRUE(pFile->IsModified());
        EXPECT_NE(two.fileText, "on disk");
        return two;
    }

    // Filled by the recording restart manager with every registration and progress note.
    std::vector<std::string> m_registered;
    // Filled by the manual timer with the interval of every start.
    std::vector<UINT> m_timerStarts;
    ManualAutosaveTimer* m_pTimer = nullptr;
    CDataRecoveryHandler* m_pHandler = nullptr;
    TempDir m_copies;  // the auto-save folder
    TempDir m_files;   // the user's files
};

// 300000 ms is the five minutes of one interval, and the timer was started once, at that interval,
// when the handler was made.
TEST_F(RecoveryTest, TheProgramAsksForEverySupportAndFiveMinutes)
{
    EXPECT_EQ(theApp.m_dwRestartManagerSupportFlags, 63u);
    EXPECT_EQ(theApp.m_nAutosaveInterval, 300000);
    EXPECT_EQ(m_pHandler->GetAutosaveInterval(), 300000);
    EXPECT_EQ(m_timerStarts, std::vector<UINT>{300000}) << "the interval timer runs from the start";
}

TEST_F(RecoveryTest, TheFirstIdleAfterATickCopiesModifiedDocumentsOnly)
{
    WriteFileBytes(m_files.File("b.txt"), "kept");
    CVantorDoc* pModified = NewDocument();
    CVantorDoc* pUnmodified = OpenFile(m_files.File("b.txt"));
    ASSERT_NE(pModified, nullptr);
    ASSERT_NE(pUnmodified, nullptr);
    Type(pModified, "typed");
    const std::string name = pModified->GetTitle();

    // An idle pass without a tick writes nothing, because only the tick marks the documents for
    // saving at idle.
    theApp.OnIdle(0);
    EXPECT_TRUE(CopiesOnDisk().empty()) << "no tick, no copy";

    Tick();
    EXPECT_FALSE(m_pHandler->GetSaveDocumentInfoOnIdle()) << "the idle pass clears the mark";
    const std::vector<std::string> copies = CopiesOnDisk();
    ASSERT_EQ(copies.size(), 1u) << "one copy: the unmodified document gets none";
    const std::string& file = copies[0];
    // A copy's name is 32 hex characters, a dot, then the title. For example, an 8-character title
    // gives a 41-character name.
    ASSERT_EQ(file.size(), 32u + 1u + name.size());
    EXPECT_TRUE(IsHex(file.substr(0, 32))) << file;
    EXPECT_EQ(file.substr(32), "." + name);
    const std::string first = m_pHandler->GetAutosaveFileName(name);
    EXPECT_EQ(first, m_copies.File(file));
    EXPECT_EQ(ReadFileBytes(first), "typed");
    // An unmodified document has no copy, so looking it up by its path gives "".
    EXPECT_EQ(m_pHandler->GetAutosaveFileName(pUnmodified->GetPathName()), "");

    theApp.OnIdle(0);
    EXPECT_EQ(CopiesOnDisk(), copies) << "one copy per tick, not per idle pass";

    // Typed on: the next tick writes a new copy and only then lets the old one go.
    Type(pModified, "!");
    // The new copy is written first and the old one deleted after, so one copy always stands on
    // disk.
    Tick();
    const std::string second = m_pHandler->GetAutosaveFileName(name);
    EXPECT_NE(second, first) << "every auto-save has a new name";
    EXPECT_FALSE(FileExists(first));
    EXPECT_EQ(ReadFileBytes(second), "typed!");
    EXPECT_EQ(CopiesOnDisk().size(), 1u);

    // Nothing left unsaved: the copy goes at the next tick.
    pModified->SetModifiedFlag(false);
    Tick();
    EXPECT_FALSE(FileExists(second));
    EXPECT_EQ(m_pHandler->GetAutosaveFileName(name), "");
    EXPECT_TRUE(CopiesOnDisk().empty());
}

TEST_F(RecoveryTest, AutoSaveChangesNothingTheUserSees)
{
    WriteFileBytes(m_files.File("a.txt"), "on disk");
    WriteFileBytes(m_files.File("b.txt"), "other");
    CVantorDoc* pDoc = OpenFile(m_files.File("a.txt"));
    ASSERT_NE(OpenFile(m_files.File("b.txt")), nullptr);
    ASSERT_NE(pDoc, nullptr);
    Type(pDoc, "x");
    // Running idle before the captions are read lets them settle, so any change after the tick is
    // the auto-save's.
    theApp.OnIdle(0);  // the main window's caption follows at idle time

    const std::string path = pDoc->GetPathName();
    const std::string title = pDoc->GetTitle();
    const std::string mainCaption = m_pMain->GetWindowText();
    const std::string windowCaption = ViewOf(pDoc)->GetParentFrame()->GetWindowText();
    const std::vector<std::string> recent = RecentFiles();
    // Both opened files are on the recent list, and after the tick their order must be the same.
    ASSERT_EQ(recent.size(), 2u);

    Tick();
    ASSERT_EQ(CopiesOnDisk().size(), 1u);
    EXPECT_EQ(pDoc->GetPathName(), path);
    EXPECT_EQ(pDoc->GetTitle(), title);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(m_pMain->GetWindowText(), mainCaption);
    EXPECT_EQ(ViewOf(pDoc)->GetParentFrame()->GetWindowText(), windowCaption);
    EXPECT_EQ(RecentFiles(), recent) << "the copy is not a recent file, and a.txt does not move up";
    EXPECT_EQ(ReadFileBytes(m_files.File("a.txt")), "on disk");
    EXPECT_TRUE(Prompts().asked.empty());
}

TEST_F(RecoveryTest, ANormalCloseLeavesNoCopyWhateverTheAnswers)
{
    const struct {
        const char* what;
        std::deque<int> answers;
        bool saveAsUntitled;
    } cases[] = {
        {"Yes to both", {IDYES, IDYES}, true},
        {"No to both", {IDNO, IDNO}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case after the first starts a new run, because the previous case's normal close
        // left no main window.
        if (theApp.m_pMainWnd == nullptr)
            Restart("00000000-0000-0000-0000-000000000000");  // a plain new run: nothing to restore
        // Closes whatever the new run opened, so each case starts with exactly its two documents.
        theApp.CloseAllDocuments(false);
        const TwoDocuments two = OpenTwoModifiedDocuments();
        Tick();
        ASSERT_EQ(CopiesOnDisk().size(), 2u);

        // Cancel keeps the program running, and with it the copies.
        Prompts().answers = {IDCANCEL};
        CloseNormally();
        ASSERT_EQ(theApp.m_pMainWnd, m_pMain);
        EXPECT_EQ(CopiesOnDisk().size(), 2u);

        // With Yes, the untitled document needs a Save As name, supplied here. With No, both are
        // discarded. An empty queue afterwards shows exactly two questions were asked.
        Prompts().answers = c.answers;
        if (c.saveAsUntitled)
            Prompts().fileNames = {m_files.File("saved.txt")};
        CloseNormally();
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        EXPECT_TRUE(CopiesOnDisk().empty());
        EXPECT_FALSE(KeyExists(kListKey)) << "a normal close records no list";
        EXPECT_TRUE(Prompts().answers.empty());
        // Clears the records, so the next case's counts start from zero.
        Prompts().asked.clear();
        Prompts().fileDialogs.clear();
    }
}

TEST_F(RecoveryTest, TheRestartManagersCloseAsksNothingKeepsTheCopiesAndRecordsTheList)
{
    const TwoDocuments two = OpenTwoModifiedDocuments();
    // No tick has run, yet the list names copies: they are written during the restart manager's
    // close.
    CloseByRestartManager();
    EXPECT_TRUE(Prompts().asked.empty());

    const std::map<std::string, std::string> list = TextValues(kListKey);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list.count(two.untitledTitle), 1u);
    ASSERT_EQ(list.count(two.path), 1u);
    const std::string untitledCopy = list.at(two.untitledTitle);
    const std::string fileCopy = list.at(two.path);
    // A copy lies directly in the auto-save folder and ends with a dot and the document's name.
    // For a.txt that is ".a.txt", 6 characters.
    EXPECT_EQ(untitledCopy.substr(0, m_copies.Path().size() + 1), m_copies.Path() + "\\");
    EXPECT_EQ(untitledCopy.substr(untitledCopy.size() - two.untitledTitle.size() - 1), "." + two.untitledTitle);
    EXPECT_EQ(fileCopy.substr(fileCopy.size() - 6), ".a.txt");
    EXPECT_EQ(ReadFileBytes(untitledCopy), two.untitledText);
    EXPECT_EQ(ReadFileBytes(fileCopy), two.fileText);
    EXPECT_EQ(ReadFileBytes(two.path), "on disk") << "the user's file is not saved behind their back";

    // Resetting the handler stands for the process ending. The copies survive it because the list
    // still names them.
    theApp.ResetDataRecoveryHandler();  // the process ends
    EXPECT_TRUE(FileExists(untitledCopy));
    EXPECT_TRUE(FileExists(fileCopy));
}

TEST_F(RecoveryTest, YesAtTheRestartBringsBothDocumentsBackRecovered)
{
    const TwoDocuments two = OpenTwoModifiedDocuments();
    CloseByRestartManager();
    // Cleared here, so the empty recent list checked later shows the restart added nothing.
    ClearRecentFiles();

    Prompts().answers = {IDYES};
    EXPECT_TRUE(Restart());
    ASSERT_EQ(Prompts().asked.size(), 1u) << "asked once for both";
    EXPECT_EQ(Prompts().asked[0].text, kRestoreQuestion);
    EXPECT_EQ(Prompts().asked[0].caption, "Vantor");
    EXPECT_EQ(Prompts().asked[0].nType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_FALSE(KeyExists(kListKey)) << "the list is read once";
    // The first registration of the new run carries the same identifier on its restart command
    // line.
    EXPECT_EQ(m_registered.front(), "/RestartByRestartManager:" + kId) << "registered again under the same identifier";

    ASSERT_EQ(Documents().size(), 2u) << "the documents reopened from their files gave way to the copies";
    CDocument* pUntitled = DocumentTitled(two.untitledTitle + " [Recovered]");
    CDocument* pFile = DocumentTitled("a.txt [Recovered]");
    ASSERT_NE(pUntitled, nullptr);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pUntitled->GetPathName(), "");
    EXPECT_EQ(pFile->GetPathName(), two.path);
    EXPECT_TRUE(pUntitled->IsModified());
    EXPECT_TRUE(pFile->IsModified());
    EXPECT_EQ(TextOf(ViewOf(pUntitled)), two.untitledText);
    EXPECT_EQ(TextOf(ViewOf(pFile)), two.fileText);
    // The handler still gives the title without the recovered marker.
    EXPECT_EQ(m_pHandler->GetNormalDocumentTitle(pUntitled), two.untitledTitle);
    EXPECT_TRUE(RecentFiles().empty()) << "nothing the restart opened is a recent file";
    theApp.OnIdle(0);
    EXPECT_NE(m_pMain->GetWindowText().find("[Recovered] - Tessaro Editor"), std::string::npos)
        << m_pMain->GetWindowText();

    // Save As and the save question use the name without the marker.
    Prompts().fileNames = {""};
    EXPECT_FALSE(pUntitled->DoSave(nullptr));
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(Prompts().fileDialogs[0].fileName, two.untitledTitle);
    Prompts().answers = {IDCANCEL};
    // Cancel at the save question makes SaveModified return false. The question names the document
    // without the marker.
    EXPECT_FALSE(pUntitled->SaveModified());
    ASSERT_EQ(Prompts().asked.size(), 2u);
    EXPECT_EQ(Prompts().asked[1].text, "Save changes to " + two.untitledTitle + "?");

    // Saving the recovered file puts the text in its place and ends the recovered state.
    EXPECT_TRUE(pFile->DoFileSave());
    EXPECT_EQ(ReadFileBytes(two.path), two.fileText);
    EXPECT_EQ(pFile->GetTitle(), "a.txt");
    EXPECT_EQ(CopiesOnDisk().size(), 1u) << "the saved document's copy went";

    // No to the untitled document's question: the close discards it, and its copy goes with it.
    Prompts().answers = {IDNO};
    CloseNormally();
    EXPECT_TRUE(CopiesOnDisk().empty());
}

TEST_F(RecoveryTest, NoAtTheRestartKeepsTheFilesAsTheyAreAndDeletesTheCopies)
{
    const TwoDocuments two = OpenTwoModifiedDocuments();
    CloseByRestartManager();
    ASSERT_EQ(CopiesOnDisk().size(), 2u);

    // No deletes every copy and the list, and reopens the listed documents as they were: the file
    // from disk, and the untitled one empty and unmodified.
    Prompts().answers = {IDNO};
    EXPECT_TRUE(Restart());
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, kRestoreQuestion);
    EXPECT_TRUE(CopiesOnDisk().empty());
    EXPECT_FALSE(KeyExists(kListKey));

    ASSERT_EQ(Documents().size(), 2u);
    CDocument* pUntitled = DocumentTitled(two.untitledTitle);
    CDocument* pFile = DocumentTitled("a.txt");
    ASSERT_NE(pUntitled, nullptr);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetPathName(), two.path);
    EXPECT_EQ(TextOf(ViewOf(pFile)), "on disk");
    EXPECT_EQ(TextOf(ViewOf(pUntitled)), "");
    EXPECT_FALSE(pUntitled->IsModified());
    EXPECT_FALSE(pFile->IsModified());
}

TEST_F(RecoveryTest, UntitledNamesComeBackCutAtTheirLastDot)
{
    // Names as another document type (one with a filter extension) would have written them.
    WriteTextValue(kListKey, "draft.v2", "");
    WriteTextValue(kListKey, "notes.txt", "");
    WriteTextValue(kListKey, ".hidden", "");
    WriteTextValue(kListKey, "Plain", "");

    EXPECT_TRUE(Restart());
    EXPECT_TRUE(Prompts().asked.empty()) << "no copies, nothing to ask";
    std::vector<std::string> titles;
    for (CDocument* pDoc : Documents()) {
        titles.push_back(pDoc->GetTitle());
        EXPECT_EQ(pDoc->GetPathName(), "");
        EXPECT_FALSE(pDoc->IsModified());
    }
    std::sort(titles.begin(), titles.end());
    // After sorting in byte order, '.' and capitals come before lower case.
    EXPECT_EQ(titles, (std::vector<std::string>{".hidden", "Plain", "draft", "notes"}));
}

TEST_F(RecoveryTest, ARestartWithoutAListGivesOneNewDocument)
{
    const struct {
        const char* what;
        // Captureless lambdas convert to this plain function pointer.
        void (*prepare)();
    } cases[] = {
        {"no key", [] {}},
        {"an empty key", [] {
             HKEY hKey = nullptr;
             RegCreateKeyExA(HKEY_CURRENT_USER, kListKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
             RegCloseKey(hKey);
         }},
        {"only values that are not entries", [] {
             HKEY hKey = nullptr;
             RegCreateKeyExA(HKEY_CURRENT_USER, kListKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
             const DWORD number = 7;
             // Neither value counts as an entry: one is a DWORD, not text, and the other's name is
             // 300 characters long.
             RegSetValueExA(hKey, "C:\\a.txt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
             const std::string longName(300, 'n');
             RegSetValueExA(hKey, longName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
             RegCloseKey(hKey);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        EXPECT_TRUE(Restart());
        ASSERT_EQ(Documents().size(), 1u);
        EXPECT_EQ(Documents()[0]->GetPathName(), "");
        // rfind at position 0 returning 0 checks that the title starts with "Tessaro".
        EXPECT_EQ(Documents()[0]->GetTitle().rfind("Tessaro", 0), 0u) << Documents()[0]->GetTitle();
        EXPECT_TRUE(Prompts().asked.empty());
        EXPECT_FALSE(KeyExists(kListKey));
        // Closed between cases, so each restart is counted from zero documents.
        theApp.CloseAllDocuments(false);
    }
}

TEST_F(RecoveryTest, ASecondRestartWithTheSameIdentifierRestoresNothing)
{
    OpenTwoModifiedDocuments();
    CloseByRestartManager();
    Prompts().answers = {IDYES};
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Documents().size(), 2u);
    const std::vector<std::string> copies = CopiesOnDisk();
    ASSERT_EQ(copies.size(), 2u) << "the recovered documents keep their copies until they are saved";

    // The same identifier again, say a second start from the same shortcut: the list is gone.
    StartHandler();
    core::CCommandLineInfo info;
    theApp.SetProcessStart(GetModuleHandleA(nullptr), ("/RestartByRestartManager:" + kId).c_str(), SW_SHOWNORMAL);
    theApp.ParseCommandLine(info);
    EXPECT_TRUE(theApp.ProcessShellCommand(info));
    EXPECT_EQ(Documents().size(), 3u) << "one new document and nothing restored";
    EXPECT_EQ(Prompts().asked.size(), 1u) << "no second question";
    EXPECT_EQ(CopiesOnDisk(), copies) << "and nothing deleted";
}

// Stores through the real temporary-file store until the disk is full.
class FillingMirrorFile : public CMirrorFile {
public:
    // One flag shared by every FillingMirrorFile. The disk-full case sets it and clears it again
    // in heal.
    static inline bool s_bFull = false;
    void Write(const void* pBuffer, unsigned nCount) override
    {
        if (s_bFull)
            AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, GetFilePath().c_str());
        CMirrorFile::Write(pBuffer, nCount);
    }
};
using FillingDoc = DocWithFile<FillingMirrorFile>;

TEST_F(RecoveryTest, AFailedAutoSaveShowsNothingAndKeepsThePreviousCopy)
{
    const struct {
        const char* what;
        // fail and heal both receive the handler and the copies folder, so a case can change
        // either one.
        void (*fail)(CDataRecoveryHandler*, const std::string& folder);
        void (*heal)(CDataRecoveryHandler*, const std::string& folder);
    } cases[] = {
        {"the disk is full", [](CDataRecoveryHandler*, const std::string&) { FillingMirrorFile::s_bFull = true; },
         [](CDataRecoveryHandler*, const std::string&) { FillingMirrorFile::s_bFull = false; }},
        {"the folder is gone",
         [](CDataRecoveryHandler* pHandler, const std::string& folder) { pHandler->SetAutosavePath(folder + "\\gone"); },
         [](CDataRecoveryHandler* pHandler, const std::string& folder) { pHandler->SetAutosavePath(folder); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The document is added to the template by hand, so its stores go through
        // FillingMirrorFile. Its title, the case's name, is also the key for looking up its copy.
        auto* pDoc = new FillingDoc;
        Template()->AddDocument(pDoc);
        pDoc->SetTitle(c.what);
        ASSERT_NE(AddWindow(pDoc), nullptr);
        Type(pDoc, "first");
        Tick();
        // The copy written at the first tick, looked up by title.
        const std::string previous = m_pHandler->GetAutosaveFileName(c.what);
        ASSERT_FALSE(previous.empty());

        Type(pDoc, " second");
        c.fail(m_pHandler, m_copies.Path());
        Tick();
        EXPECT_TRUE(Prompts().asked.empty()) << "nothing is shown";
        EXPECT_EQ(m_pHandler->GetAutosaveFileName(c.what), previous);
        EXPECT_EQ(ReadFileBytes(previous), "first");
        // A failed write must leave no extra file, and the previous copy stays registered.
        EXPECT_EQ(CopiesOnDisk().size(), 1u) << "no half-written copy is left";
        EXPECT_TRUE(pDoc->IsModified());

        c.heal(m_pHandler, m_copies.Path());
        Tick();
        const std::string next = m_pHandler->GetAutosaveFileName(c.what);
        // Once healed, the next tick writes a new copy under a new name and deletes the old one.
        EXPECT_NE(next, previous);
        EXPECT_EQ(ReadFileBytes(next), "first second");
        EXPECT_FALSE(FileExists(previous));
        // Cleared before closing, so no save question is asked. The close then deletes the
        // document's copy.
        pDoc->SetModifiedFlag(false);
        pDoc->OnCloseDocument();
        EXPECT_TRUE(CopiesOnDisk().empty());
    }
}

TEST_F(RecoveryTest, AtWorstTheEditsSinceTheLastIntervalCopyAreLost)
{
    // The copy of the last tick stands when the one at the restart manager's close cannot be written.
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    const std::string title = pDoc->GetTitle();
    Type(pDoc, "before the tick");
    Tick();
    Type(pDoc, ", after it");
    // The folder is missing, so the copy at the restart manager's close cannot be written. The
    // list still points to the tick's copy.
    m_pHandler->SetAutosavePath(m_copies.File("gone"));
    CloseByRestartManager();
    EXPECT_TRUE(Prompts().asked.empty());

    Prompts().answers = {IDYES};
    ASSERT_TRUE(Restart());
    CDocument* pRecovered = DocumentTitled(title + " [Recovered]");
    ASSERT_NE(pRecovered, nullptr);
    // Only the text from the last tick comes back.
    EXPECT_EQ(TextOf(ViewOf(pRecovered)), "before the tick");
}

TEST_F(RecoveryTest, ACopyThatCannotBeDeletedIsDeletedWhenTheHandlerGoes)
{
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    Type(pDoc, "one");
    Tick();
    const std::string first = m_pHandler->GetAutosaveFileName(pDoc->GetTitle());
    // Another program holds the copy open, without letting anyone delete it.
    HANDLE hHeld = CreateFileA(first.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    Type(pDoc, " two");
    Tick();
    EXPECT_NE(m_pHandler->GetAutosaveFileName(pDoc->GetTitle()), first);
    // When the delete failed, the handler keeps the old copy queued for deletion.
    if (FileExists(first)) {
        EXPECT_EQ(m_pHandler->GetFilesToDelete(), std::vector<std::string>{first});
    } else {
        GTEST_SKIP() << "this system deletes a file another program holds open";
    }
    CloseHandle(hHeld);
    // With the handle closed, resetting the handler deletes the queued copy.
    theApp.ResetDataRecoveryHandler();
    EXPECT_FALSE(FileExists(first));
}

TEST_F(RecoveryTest, TheRecoveryCallbackOnlyWritesTheList)
{
    const TwoDocuments two = OpenTwoModifiedDocuments();
    auto* pManager = dynamic_cast<RecordingRestartManager*>(&theApp.GetRestartManager());
    ASSERT_NE(pManager, nullptr);
    // Registering stores the recovery callback in the recording manager.
    theApp.RegisterWithRestartManager(kId);
    ASSERT_NE(pManager->callback, nullptr);
    m_registered.clear();

    // The manager reports that the user cancelled when the callback checks for it.
    pManager->userCancels = true;
    // The callback runs on another thread and is joined, as the restart manager would call it from
    // outside the message loop.
    std::thread([&] { pManager->callback(nullptr); }).join();
    EXPECT_FALSE(KeyExists(kListKey)) << "the user cancelled";
    EXPECT_EQ(m_registered, std::vector<std::string>{"recovery in progress"});

    m_registered.clear();
    pManager->userCancels = false;
    std::thread([&] { pManager->callback(nullptr); }).join();
    EXPECT_EQ(m_registered, (std::vector<std::string>{"recovery in progress", "recovery finished true"}));
    const std::map<std::string, std::string> list = TextValues(kListKey);
    // Every value's data is empty because no tick has run yet. The callback writes the document
    // names only, not copies.
    EXPECT_EQ(list, (std::map<std::string, std::string>{{two.untitledTitle, ""}, {two.path, ""}}))
        << "no copy made here: only the last interval's copies, none yet";
    EXPECT_TRUE(CopiesOnDisk().empty());
    EXPECT_TRUE(Prompts().asked.empty());
}

TEST_F(RecoveryTest, ASessionEndAsksButTheRestartManagerDoesNot)
{
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    Type(pDoc, "x");
    Prompts().answers = {IDCANCEL};
    // lParam 0 is an ordinary log-off query, which asks the save question. Cancel makes the query
    // answer FALSE.
    EXPECT_EQ(SendMessageA(m_pMain->m_hWnd, WM_QUERYENDSESSION, 0, 0), FALSE) << "Cancel refuses the log-off";
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to " + pDoc->GetTitle() + "?");

    EXPECT_EQ(SendMessageA(m_pMain->m_hWnd, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP), TRUE);
    EXPECT_EQ(Prompts().asked.size(), 1u) << "the restart manager's query asks nothing";
    // wParam FALSE means the session did not end.
    SendMessageA(m_pMain->m_hWnd, WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP);
    EXPECT_TRUE(IsWindow(m_pMain->m_hWnd)) << "an end that did not happen changes nothing";
    EXPECT_FALSE(m_pHandler->GetShutdownByRestartManager());
}

TEST_F(RecoveryTest, TheListFollowsTheDocuments)
{
    WriteFileBytes(m_files.File("a.txt"), "a");
    CVantorDoc* pNew = NewDocument();
    CVantorDoc* pOpened = OpenFile(m_files.File("a.txt"));
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(pOpened, nullptr);
    const std::string untitled = pNew->GetTitle();
    const std::string opened = pOpened->GetPathName();
    // Writes the list now, without any close.
    ASSERT_TRUE(m_pHandler->SaveOpenDocumentList());
    EXPECT_EQ(TextValues(kListKey), (std::map<std::string, std::string>{{untitled, ""}, {opened, ""}}));

    // Saved under a name: the entry moves to it.
    Prompts().fileNames = {m_files.File("named.txt")};
    ASSERT_TRUE(pNew->DoSave(nullptr));
    ASSERT_TRUE(m_pHandler->SaveOpenDocumentList());
    // The entry moves to the saved path, and the untitled title is gone.
    EXPECT_EQ(TextValues(kListKey), (std::map<std::string, std::string>{{pNew->GetPathName(), ""}, {opened, ""}}))
        << "a list written again holds only the documents open now";

    // Closed: the entry goes, unless the restart manager is closing the program.
    pOpened->OnCloseDocument();
    // Set after pOpened is closed and before pNew is closed, so only pNew's entry survives its
    // close.
    m_pHandler->SetShutdownByRestartManager(true);
    pNew->OnCloseDocument();
    ASSERT_TRUE(m_pHandler->SaveOpenDocumentList());
    EXPECT_EQ(TextValues(kListKey), (std::map<std::string, std::string>{{m_files.File("named.txt"), ""}}));
    // Cleared, so the normal close in TearDown is not taken for the restart manager's.
    m_pHandler->SetShutdownByRestartManager(false);
}

TEST_F(RecoveryTest, AListNamingFilesOutsideTheAutoSaveFolderNeverDeletesThem)
{
    // A damaged or planted list: its "copy" is a file of the user's.
    WriteFileBytes(m_files.File("a.txt"), "mine");
    WriteFileBytes(m_files.File("precious.txt"), "precious");
    // The data points outside the auto-save folder.
    WriteTextValue(kListKey, m_files.File("a.txt"), m_files.File("precious.txt"));
    EXPECT_TRUE(Restart());
    EXPECT_TRUE(Prompts().asked.empty()) << "not offered as a copy";
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(TextOf(ViewOf(Documents()[0])), "mine");
    CloseNormally();
    // The planted "copy" is left untouched after the program closes.
    EXPECT_EQ(ReadFileBytes(m_files.File("precious.txt")), "precious");
}

}  // namespace
