/*
 * The application object is one per process and is recorded globally when constructed; it carries
 * replaceable prompt, beep, restart and print services. AfxWinMain drives the order.
 * SetProcessStart derives the module, title, help and profile names; InitApplication reads the
 * policies; InitInstance registers for restart or recovery. Run then pumps messages until WM_QUIT,
 * and ExitInstance writes the settings and returns the quit code. While the queue is empty, Run
 * calls OnIdle with a rising count, and it resets the count after any message that is not
 * idle-neutral. File commands go to a document manager created on first use, and recent-file
 * commands go to the recent file list.
 */
#include "framework/app/win_app.h"

#include <objbase.h>
#include <shlwapi.h>

#include <new>

#include "core/command_line.h"
#include "framework/docview/doc_manager.h"
#include "framework/settings/recent_file_list.h"
#include "framework/settings/registry_key.h"
#include "framework/docview/doc_template.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/files/exceptions.h"
#include "framework/frame/frame_wnd.h"
#include "framework/print/print_spooler.h"
#include "framework/recovery/data_recovery_handler.h"
#include "framework/res/framework_ids.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/wnd/wnd.h"

namespace {

// The one application object of the process.
CWinApp* g_pApp = nullptr;

// This string resource's text, when present, becomes the application name.
constexpr UINT kIdAppTitle = AFX_IDS_APP_TITLE;
// The caret-blink timer of the system; it never changes what idle processing would show.
constexpr UINT kSystemTimerMessage = 0x0118;

// One user policy: the registry key and DWORD value to read, and the bit set in m_dwPolicies when
// the value is nonzero.
struct PolicyValue {
    const char* pszKey;
    const char* pszValue;
    DWORD flag;
};

constexpr char kExplorerPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr char kNetworkPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Network";
constexpr char kComdlgPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Comdlg32";

// LoadSysPolicies reads every row; rows that share a key each open it on their own.
constexpr PolicyValue kPolicies[] = {
    {kExplorerPolicies, "NoRun", PolicyNoRun},
    {kExplorerPolicies, "NoDrives", PolicyNoDrives},
    {kExplorerPolicies, "RestrictRun", PolicyRestrictRun},
    {kExplorerPolicies, "NoNetConnectDisconnect", PolicyNoNetConnectDisconnect},
    {kExplorerPolicies, "NoRecentDocsHistory", PolicyNoRecentDocsHistory},
    {kExplorerPolicies, "NoClose", PolicyNoClose},
    {kNetworkPolicies, "NoEntireNetwork", PolicyNoEntireNetwork},
    {kComdlgPolicies, "NoPlacesBar", PolicyNoPlacesBar},
    {kComdlgPolicies, "NoBackButton", PolicyNoBackButton},
    {kComdlgPolicies, "NoFileMru", PolicyNoFileMru},
};

std::string ModuleFileName(HINSTANCE hInstance)
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(hInstance, path.data(), static_cast<DWORD>(path.size()));
        // A count below the buffer size means the whole path fit. A truncated path returns the
        // full size, so the buffer doubles (260 to 520) and the call repeats. A failure returns 0
        // and gives an empty path.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string WithoutExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    // Only a dot after the last separator counts: C:\a.b\prog comes back unchanged, while
    // C:\dir\prog.exe gives C:\dir\prog.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot);
    return path;
}

// Tells the user about an exception that reached a window procedure; called inside the catch.
void ReportWndProcException(const MSG& msg)
{
    // Rethrowing the exception in flight lets the catch clauses sort it by type; outside a
    // handler, a bare throw would call std::terminate.
    try {
        throw;
    } catch (const CUserException&) {
        // Already reported.
    } catch (const std::bad_alloc&) {
        // Both out-of-memory kinds show the same prompt.
        AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_ICONEXCLAMATION);
    } catch (const CMemoryException&) {
        AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_ICONEXCLAMATION);
    } catch (...) {
        // A command or a paint failed; the program goes on.
        OutputDebugStringA("exception caught in a window procedure\n");
        // Only a failed command gets a message box; other messages are traced to the debugger
        // only.
        if (msg.message == WM_COMMAND)
            AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_ICONEXCLAMATION);
    }
}

}  // namespace

// Exit, new and open are handled here, along with the recent-file id range; only the first id of
// that range gets the menu update handler.
const CommandEntry CWinApp::s_commandEntries[] = {
    CommandRow<&CWinApp::OnAppExit>(ID_APP_EXIT),
    CommandRow<&CWinApp::OnFileNew>(ID_FILE_NEW),
    CommandRow<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
    UpdateRow<&CWinApp::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE1),
    CommandExRow<&CWinApp::OnOpenRecentFile>(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST),
};
DEFINE_COMMAND_TABLE(CWinApp)

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWinApp::CWinApp(const char* pszAppName)
    : m_pPromptService(std::make_unique<CPlatformPromptService>()),
      m_pBeepService(std::make_unique<CPlatformBeepService>()),
      m_pRestartManager(std::make_unique<CPlatformRestartManager>()),
      m_pPrintSpooler(std::make_unique<CPlatformPrintSpooler>())
{
    // The most recently constructed application becomes the global one and installs the
    // window-procedure exception reporter.
    g_pApp = this;
    AfxSetWndProcExceptionReporter(&ReportWndProcException);
    // A null name leaves m_pszAppName null, so SetProcessStart later takes the title resource or
    // the executable name.
    if (pszAppName != nullptr)
        SetName(m_strAppName, m_pszAppName, pszAppName);
}

CWinApp::~CWinApp()
{
    // Both are released while AfxGetApp still returns this object.
    m_pDataRecoveryHandler.reset();
    m_pDocManager.reset();
    if (m_hDevMode != nullptr)
        GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        GlobalFree(m_hDevNames);
    // Only the registered application clears the global pointer and the reporter; destroying an
    // object that was replaced leaves them as they are.
    if (g_pApp == this) {
        g_pApp = nullptr;
        AfxSetWndProcExceptionReporter(nullptr);
    }
}

// The pointer member always points into its string member, so it stays valid until that string is
// assigned again.
void CWinApp::SetName(std::string& storage, const char*& pointer, const std::string& value)
{
    storage = value;
    pointer = storage.c_str();
}

void CWinApp::SetProcessStart(HINSTANCE hInstance, const char* pszCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_strCmdLine = pszCmdLine != nullptr ? pszCmdLine : "";
    // The C-string view points into m_strCmdLine and follows its lifetime.
    m_lpCmdLine = m_strCmdLine.c_str();
    m_nCmdShow = nCmdShow;

    // For C:\dir\prog.exe, the base is C:\dir\prog and the exe name is prog. The help file becomes
    // C:\dir\prog.HLP, and the profile becomes C:\dir\prog.INI unless a profile name is already
    // set.
    const std::string modulePath = ModuleFileName(hInstance);
    const std::string base = WithoutExtension(modulePath);
    const size_t slash = base.find_last_of("\\/");
    SetName(m_strExeName, m_pszExeName, slash == std::string::npos ? base : base.substr(slash + 1));
    // A name given to the constructor wins; otherwise the title string resource is used, and the
    // executable name when that string is absent.
    if (m_pszAppName == nullptr) {
        std::string title;
        SetName(m_strAppName, m_pszAppName, AfxLoadString(kIdAppTitle, title) ? title : m_strExeName);
    }
    SetName(m_strHelpFilePath, m_pszHelpFilePath, base + ".HLP");
    if (m_pszProfileName == nullptr)
        SetName(m_strProfileName, m_pszProfileName, base + ".INI");
}

void CWinApp::SetPromptService(std::unique_ptr<CPromptService> pService)
{
    // Passing null restores the platform service, so the member is never empty.
    m_pPromptService = pService ? std::move(pService) : std::make_unique<CPlatformPromptService>();
}

void CWinApp::SetBeepService(std::unique_ptr<CBeepService> pService)
{
    m_pBeepService = pService ? std::move(pService) : std::make_unique<CPlatformBeepService>();
}

void CWinApp::SetAppID(const char* pszAppID)
{
    // The id is stored even when the system call below is not made.
    m_strAppID = pszAppID != nullptr ? pszAppID : "";
    // Only newer systems have an explicit process identity; elsewhere the id is only remembered.
    using SetIdFn = HRESULT(WINAPI*)(PCWSTR);
    HMODULE hShell = GetModuleHandleA("shell32.dll");
    if (hShell == nullptr)
        hShell = LoadLibraryA("shell32.dll");
    auto pfn = hShell != nullptr
                   ? reinterpret_cast<SetIdFn>(reinterpret_cast<void*>(GetProcAddress(hShell, "SetCurrentProcessExplicitAppUserModelID")))
                   : nullptr;
    // An empty id, or a system without the function, leaves the process identity unchanged.
    if (pfn == nullptr || m_strAppID.empty())
        return;
    // The measure includes the terminator, which the second call also writes.
    const int n = MultiByteToWideChar(CP_ACP, 0, m_strAppID.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, m_strAppID.c_str(), -1, wide.data(), n);
    pfn(wide.c_str());
}

void CWinApp::SetRegistryKey(const char* pszRegistryKey)
{
    // Call this after the application name is settled: the profile name copies m_strAppName as it
    // is at this moment.
    SetName(m_strRegistryKey, m_pszRegistryKey, pszRegistryKey);
    // From now on the profile is a registry key named after the application.
    SetName(m_strProfileName, m_pszProfileName, m_strAppName);
}

void CWinApp::LoadSysPolicies()
{
    // The bits are recomputed from scratch on each call, so a policy removed from the registry
    // clears its bit.
    m_dwPolicies = 0;
    for (const PolicyValue& policy : kPolicies) {
        const RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, policy.pszKey, KEY_QUERY_VALUE);
        // A missing key leaves its bits clear.
        if (!key)
            continue;
        DWORD value = 0;
        DWORD type = 0;
        DWORD size = sizeof(value);
        // Only a four-byte REG_DWORD with a nonzero value sets the bit; a string or a zero value
        // leaves it clear.
        if (RegQueryValueExA(key.Get(), policy.pszValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                ERROR_SUCCESS &&
            type == REG_DWORD && size == sizeof(value) && value != 0)
            m_dwPolicies |= policy.flag;
    }
}

bool CWinApp::InitApplication()
{
    // The policy bits are in m_dwPolicies before InitInstance runs, and IsPolicyOn in
    // LoadStdProfileSettings relies on them.
    LoadSysPolicies();
    return true;
}

bool CWinApp::InitInstance()
{
    // Framework start: with restart support on, this run registers with the restart manager.
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART)
        RegisterWithRestartManager("");
    else if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RECOVERY)
        GetDataRecoveryHandler();  // ready, and listening to the documents, before the first one
    return true;
}

int CWinApp::ExitInstance()
{
    // What is still waiting for the idle pass (a run that prints and ends never goes idle).
    if (m_pRecentFileList)
        m_pRecentFileList->ReportPendingToShell();
    // When IsRegisterRun holds, the profile settings are not written.
    if (!IsRegisterRun())
        SaveStdProfileSettings();
    // The exit code is the wParam of the WM_QUIT that ended Run. An exit before the loop (a failed
    // InitInstance, say) returns 0 unless m_msgCur already holds a WM_QUIT.
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

bool CWinApp::PumpMessage()
{
    // GetMessageA returns 0 for WM_QUIT and -1 on error, and both end the loop.
    if (GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0)
        return false;
    // A message that some window pre-translated is neither translated nor dispatched.
    if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
    }
    return true;
}

bool CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // From the window that got the message up to the main window, each may take it.
    HWND hStop = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    // For a view inside a child frame, the view's PreTranslateMessage runs first, then each parent
    // in turn up to the main window.
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(h)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return true;
        }
        // Windows above the main window are not asked.
        if (h == hStop)
            return false;
    }
    // A message for a window outside the main window still gets the main window's keys.
    if (hStop != nullptr && pMsg->hwnd != nullptr && !IsChild(hStop, pMsg->hwnd) && pMsg->hwnd != hStop)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return false;
}

bool CWinApp::IsIdleNeutral(const MSG* pMsg)
{
    // A mouse move that repeats the last position and kind (WM_MOUSEMOVE or WM_NCMOUSEMOVE) does
    // not restart idle processing. The first move after any change does, and the position is
    // recorded either way.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        const bool same = m_nLastMouseMsg == pMsg->message && m_ptLastMouse.x == pMsg->pt.x &&
                          m_ptLastMouse.y == pMsg->pt.y;
        m_ptLastMouse = pMsg->pt;
        m_nLastMouseMsg = pMsg->message;
        return same;
    }
    // Paint and the system timer message are always idle-neutral.
    return pMsg->message == WM_PAINT || pMsg->message == kSystemTimerMessage;
}

int CWinApp::Run()
{
    // With no main window under user control, WM_QUIT is queued at once, so Run ends after the
    // messages already posted.
    if (m_pMainWnd == nullptr && m_bUserCtrl)
        PostQuitMessage(0);

    LONG lIdleCount = 0;
    bool bIdle = true;
    for (;;) {
        MSG peek;
        // While nothing is queued, OnIdle runs with counts 0, 1, 2 and so on until it returns
        // false; after that the loop blocks in GetMessageA.
        while (bIdle && !PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        // All queued messages are pumped before idle work resumes.
        do {
            if (!PumpMessage())
                return ExitInstance();
            // A message that is not idle-neutral re-arms idle processing from count 0.
            if (!IsIdleNeutral(&m_msgCur)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

bool CWinApp::OnIdle(LONG lCount)
{
    // Count 0 (or less) does the per-message work, and returning true makes Run call again with
    // count 1.
    if (lCount <= 0) {
        OnIdleUpdateCommandState();
        // Each document performs a due auto-save in its idle step; then it is no longer due.
        if (m_pDocManager)
            m_pDocManager->OnIdle();
        // The recovery handler's idle save request is cleared after the documents' idle step.
        if (m_pDataRecoveryHandler)
            m_pDataRecoveryHandler->SetSaveDocumentInfoOnIdle(false);
        return true;
    }
    // Count 1: the window is up to date and painted; the shell learns of the files just opened
    // or saved now, off the path of the command that opened or saved them.
    if (lCount == 1 && m_pRecentFileList)
        m_pRecentFileList->ReportPendingToShell();
    // Nothing temporary is kept between messages, so idle work is done.
    return false;
}

void CWinApp::OnIdleUpdateCommandState()
{
    // Nothing is updated when the main window is not a frame, has no window yet, or is hidden.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
        if (pFrame->m_hWnd != nullptr && pFrame->IsWindowVisible()) {
            pFrame->OnIdleUpdateCmdUI();
            pFrame->SendIdleUpdateCmdUI();
        }
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The document manager is created by the first template added, or by the first file prompt.
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* pszFileName)
{
    // With no document manager, the call returns null.
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(pszFileName, true) : nullptr;
}

bool CWinApp::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

bool CWinApp::SaveAllModified()
{
    // No document manager means no document can be modified, so saving all succeeds.
    return !m_pDocManager || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::AddToRecentFileList(const char* pszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(pszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Any earlier list is dropped without being written.
    m_pRecentFileList.reset();
    // The list exists only when the policy allows it and nMaxMRU is nonzero. Otherwise the
    // recent-file menu item is disabled, its commands go unhandled, and AddToRecentFileList does
    // nothing.
    if (!IsPolicyOn(PolicyNoRecentDocsHistory) && nMaxMRU != 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU), 30);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // A zero page count is not written, so a value already stored stays as it was.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(false);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

bool CWinApp::OnOpenRecentFile(unsigned nID)
{
    if (!m_pRecentFileList)
        return false;
    // Command ids map to list positions: ID_FILE_MRU_FILE1 is 0 and the next id is 1.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    // An id past the end of the list, or an empty slot, is declined, so the command goes
    // unhandled.
    if (index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].empty())
        return false;
    // The path is a copy, so it stays valid whatever the open does to the list.
    const std::string path = (*m_pRecentFileList)[index];
    // The open reports its own failure; the entry that failed goes.
    if (OpenDocumentFile(path.c_str()) == nullptr)
        m_pRecentFileList->Remove(index);
    // The result is true even when the open failed, because the command was handled.
    return true;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    // Exit goes through WM_CLOSE, the same path as closing the main window.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::DoMessageBox(const char* pszPrompt, UINT nType, UINT nIDPrompt)
{
    MessageBoxRequest request;
    request.text = pszPrompt != nullptr ? pszPrompt : "";
    request.caption = m_pszAppName != nullptr ? m_pszAppName : "";

    // This applies only when no icon was asked for: OK and OK/Cancel get the exclamation icon,
    // Yes/No and Yes/No/Cancel get the question icon, and other button sets stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    request.nType = nType;

    // The owner is the main window's last active popup, so the box sits over any open dialog; with
    // no main window, the active window is the owner.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        request.hWndOwner = GetLastActivePopup(m_pMainWnd->m_hWnd);
    else
        request.hWndOwner = GetActiveWindow();

    // The help context for nIDPrompt is in force only while the box is up and is then restored;
    // with nIDPrompt 0 the current context is used.
    const DWORD savedContext = m_dwPromptContext;
    if (nIDPrompt != 0)
        m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    request.dwHelpContext = m_dwPromptContext;
    const int result = m_pPromptService->ShowMessageBox(request);
    m_dwPromptContext = savedContext;
    return result;
}

int AfxMessageBox(const char* pszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(pszText, nType, nIDHelp);
    // Without an application object, the text goes straight to the platform box, with no caption
    // and no icon added.
    return ::MessageBoxA(nullptr, pszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    std::string text;
    AfxLoadString(nIDPrompt, text);
    // An nIDHelp of -1 means the prompt's own id serves as the help id.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text.c_str(), nType, nIDHelp);
}

int AfxWinMain(HINSTANCE hInstance, const char* pszCmdLine, int nCmdShow)
{
    // This adds to the process error mode instead of replacing it: critical errors and
    // missing-file boxes go to the program instead of a system dialog.
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    CWinApp* pApp = AfxGetApp();
    // The application object must exist before this runs; without one the process exits with -1.
    if (pApp == nullptr)
        return -1;
    pApp->SetProcessStart(hInstance, pszCmdLine, nCmdShow);
    // A failed InitApplication skips InitInstance and Run, but ExitInstance still runs.
    if (!pApp->InitApplication())
        return pApp->ExitInstance();
    if (pApp->InitInstance())
        return pApp->Run();
    // When InitInstance fails, any main window it created is destroyed before ExitInstance.
    if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
        pApp->m_pMainWnd->DestroyWindow();
    return pApp->ExitInstance();
}
