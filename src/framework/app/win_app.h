// The application object: one per process, alive from static construction to process exit.
// It runs start-up (InitInstance), the message loop with its idle passes, and shut-down
// (ExitInstance), and owns what is process-wide.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/beep_service.h"
#include "framework/app/prompt_service.h"
#include "framework/app/restart_manager.h"
#include "framework/cmd/cmd_target.h"

class CWnd;
class CRecentFileList;
class CPrintDialog;
class CPrintSpooler;
namespace core {
class CCommandLineInfo;
}
class CDocManager;
class CDocTemplate;
class CDocument;
class CDataRecoveryHandler;
class CWorkspace;

// Restrictions read from the user's system policies at start-up.
enum AppPolicy : DWORD {
    PolicyNoRun = 0x00000001,
    PolicyNoDrives = 0x00000002,
    PolicyRestrictRun = 0x00000004,
    PolicyNoNetConnectDisconnect = 0x00000008,
    PolicyNoRecentDocsHistory = 0x00000010,
    PolicyNoClose = 0x00000020,
    PolicyNoEntireNetwork = 0x00010000,
    PolicyNoPlacesBar = 0x00020000,
    PolicyNoBackButton = 0x00040000,
    PolicyNoFileMru = 0x00080000,
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    // Set at process entry.
    HINSTANCE m_hInstance = nullptr;
    const char* m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWNORMAL;

    // Names derived at process entry (and the profile name again when the registry key is set).
    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    const char* m_pszProfileName = nullptr;
    const char* m_pszRegistryKey = nullptr;

    CWnd* m_pMainWnd = nullptr;

    DWORD m_dwRestartManagerSupportFlags = 0;
    int m_nAutosaveInterval = 300000;
    bool m_bTaskbarInteraction = true;
    int m_nSafetyPoolSize = 512;
    DWORD m_dwPolicies = 0;
    DWORD m_dwPromptContext = 0;  // help context of the message box being shown
    // False while the program runs for another program (embedded, automation) rather than a user.
    bool m_bUserCtrl = true;

    // Start-up and shut-down protocol.
    virtual bool InitApplication();
    virtual bool InitInstance();
    virtual int ExitInstance();
    // The message loop; returns the exit code.
    virtual int Run();
    // Called when the queue is empty, with a count rising from 0; false stops the idle calls.
    virtual bool OnIdle(LONG lCount);
    // True for messages that do not restart idle processing: a mouse move to where the mouse
    // already was, a paint, the system timer.
    virtual bool IsIdleNeutral(const MSG* pMsg);
    virtual bool PreTranslateMessage(MSG* pMsg);
    // Takes and dispatches one message; false on the quit request.
    bool PumpMessage();
    const MSG& GetCurrentMessage() const { return m_msgCur; }

    // Message boxes: caption = application name, owner = the main window's active popup.
    virtual int DoMessageBox(const char* pszPrompt, UINT nType, UINT nIDPrompt);
    CPromptService& GetPromptService() { return *m_pPromptService; }
    void SetPromptService(std::unique_ptr<CPromptService> pService);
    // The beep of a search that finds nothing; a null service puts the platform's back.
    CBeepService& GetBeepService() { return *m_pBeepService; }
    void SetBeepService(std::unique_ptr<CBeepService> pService);

    // The explicit identity of the process (task-bar grouping, recent documents).
    void SetAppID(const char* pszAppID);
    const std::string& GetAppID() const { return m_strAppID; }
    void SetRegistryKey(const char* pszRegistryKey);
    bool IsPolicyOn(DWORD policy) const { return (m_dwPolicies & policy) != 0; }

    // Keeps the instance, command line and show state the process started with, and names the
    // program after its file: the executable's name, the title (the application title string,
    // else the file name), the help file and the profile.
    void SetProcessStart(HINSTANCE hInstance, const char* pszCmdLine, int nCmdShow);

    // The workspace the main frame loads while it is created and saves when it closes; none here.
    virtual CWorkspace* GetWorkspace() { return nullptr; }

    // Documents: the manager owns the templates, the templates own their documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }
    // Opens a file (or activates it when open already) and adds it to the recent-file list.
    virtual CDocument* OpenDocumentFile(const char* pszFileName);
    virtual bool DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Asks every document about its unsaved changes; false as soon as one refuses.
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool bEndSession);
    // Puts a path at the top of the recent-file list, when there is one.
    virtual void AddToRecentFileList(const char* pszPathName);

    // The application profile: sections and entries below the application key, which is
    // created when missing (for reading too). A section may name a deeper key with backslashes.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(const char* pszSection);
    int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault);
    bool WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);
    std::string GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = "");
    // A null text deletes the entry; a null entry deletes the whole (sub-key free) section.
    bool WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);
    bool GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<uint8_t>& data);
    bool WriteProfileBinary(const char* pszSection, const char* pszEntry, const void* pData, size_t nBytes);
    // Removes the application key and, when nothing else is left in it, the registry-key level.
    bool DelRegTree();

    // The recent-file list (unless policy forbids one) and the preview-page count, read at
    // start-up and written at exit.
    void LoadStdProfileSettings(UINT nMaxMRU);
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    int m_nNumPreviewPages = 0;

    // The command line: split, parsed, and carried out; false from ProcessShellCommand ends
    // the start-up.
    void ParseCommandLine(core::CCommandLineInfo& info);
    virtual bool ProcessShellCommand(core::CCommandLineInfo& info);
    // The shell command being carried out (printing) or the register/unregister request of
    // this run; null otherwise.
    core::CCommandLineInfo* m_pCmdInfo = nullptr;
    // True when this run was a register or unregister request: no settings are written at exit.
    bool IsRegisterRun() const;
    // The show state remembered by a hidden DDE start.
    int m_nCmdShowRemembered = -1;

    // Registers this run with the restart manager, under the given identifier or a new one;
    // the system then restarts the program with "/RestartByRestartManager:<identifier>", and
    // calls the recovery callback before it ends the program after a crash or a hang.
    bool RegisterWithRestartManager(const std::string& restartIdentifier);
    const std::string& GetRestartIdentifier() const { return m_strRestartIdentifier; }
    void SetRestartManager(std::unique_ptr<CRestartManager> pRestartManager);
    CRestartManager& GetRestartManager() { return *m_pRestartManager; }
    // Called by the platform on its own thread before it ends a crashed or hung program: only
    // writes the open-document list.
    static DWORD WINAPI ApplicationRecoveryCallback(PVOID pvParameter);

    // The recovery handler: created on the first request when the support flags ask for restart
    // or recovery and the system has a restart manager; never again once that attempt failed.
    CDataRecoveryHandler* GetDataRecoveryHandler();
    // Destroys the handler, as at exit, and lets the next request create a new one.
    void ResetDataRecoveryHandler();
    // Closing the main window, before its documents close: with the restart manager ending the
    // program every document is auto-saved and the open-document list written; then the save
    // prompts (none in that case); after a normal close that nobody cancelled, the auto-save files
    // go. False when the user cancelled: the program keeps running.
    virtual bool OnClosingMainWindow();

    // The current printer of this run, shared by every print job, preview and dialog: its
    // settings and names records, movable blocks owned here (none until first needed). Nothing
    // of it is saved; every run starts with the system's default printer.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // With force, or when there is no current printer, the system's default printer becomes
    // current. Otherwise a current printer that was the default follows a change of the system's
    // default; an explicitly chosen one stays.
    void UpdatePrinterSelection(bool bForceDefaults);
    // Hands the current printer's records to a dialog request; false when there is no printer.
    bool GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // Runs a Print or Print Setup dialog on the current printer and keeps the records it ends
    // with, on OK and Cancel alike; a dialog that fails counts as Cancel.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // File Print Setup.
    void OnFilePrintSetup();
    // The spooler calls of print jobs (replaceable for tests).
    CPrintSpooler& GetPrintSpooler() { return *m_pPrintSpooler; }
    void SetPrintSpooler(std::unique_ptr<CPrintSpooler> pSpooler);

protected:
    void OnAppExit();
    void OnFileNew();
    void OnFileOpen();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    bool OnOpenRecentFile(unsigned nID);
    // Remembers that this run registered or unregistered, unless a command is already current.
    void MarkRegisterRun();
    // Brings the bars, menus and titles of the frames up to date (the idle command update).
    virtual void OnIdleUpdateCommandState();
    // A new, not yet initialized recovery handler for this application's flags and interval.
    virtual std::unique_ptr<CDataRecoveryHandler> NewDataRecoveryHandler();
    // Restart by the restart manager: reopens the previous run's documents and offers their
    // auto-saved copies; true when a document was reopened.
    bool RestartPreviousDocuments();
    void LoadSysPolicies();

    DECLARE_COMMAND_TABLE(CWinApp)

private:
    void SetName(std::string& storage, const char*& pointer, const std::string& value);

    std::string m_strAppName;
    std::string m_strExeName;
    std::string m_strHelpFilePath;
    std::string m_strProfileName;
    std::string m_strRegistryKey;
    std::string m_strCmdLine;
    std::string m_strAppID;
    std::unique_ptr<CPromptService> m_pPromptService;
    std::unique_ptr<CBeepService> m_pBeepService;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRestartManager> m_pRestartManager;
    std::unique_ptr<CPrintSpooler> m_pPrintSpooler;
    std::string m_strRestartIdentifier;
    std::unique_ptr<CDataRecoveryHandler> m_pDataRecoveryHandler;
    bool m_bDataRecoveryHandlerRequested = false;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<core::CCommandLineInfo> m_pRegisterRunInfo;
    MSG m_msgCur{};
    POINT m_ptLastMouse{-1, -1};
    UINT m_nLastMouseMsg = 0;
};

CWinApp* AfxGetApp();
int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The program's entry: keeps the process start, runs InitApplication and InitInstance, then the
// message loop; when start-up fails, destroys the main window left behind and shuts down.
// Returns the exit code.
int AfxWinMain(HINSTANCE hInstance, const char* pszCmdLine, int nCmdShow);
