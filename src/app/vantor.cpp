/*
 * Sets up and tears down the editor's application object. The constructor fixes the
 * restart-manager flags and the app ID. InitInstance then starts things in a fixed order: common
 * controls, the base class, OLE, registry settings, context menus, the document template, the main
 * frame, then the command line, and only after that shows the frame. ExitInstance undoes OLE only
 * if InitInstance got that far. A command table sends the About and print-setup commands to their
 * handlers.
 */
#include "app/vantor.h"

#include <commctrl.h>
#include <ole2.h>

#include <string>

#include "core/command_line.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/doc_template.h"
#include "framework/res/framework_ids.h"
#include "framework/res/load_string.h"
#include "res/resource.h"

CVantorApp theApp;

namespace {
constexpr DWORD kRestartManagerSupportAll = 0x3F;
}  // namespace

const CommandEntry CVantorApp::s_commandEntries[] = {
    CommandRow<&CVantorApp::OnAppAbout>(ID_APP_ABOUT),
    CommandRow<&CWinApp::OnFilePrintSetup>(ID_FILE_PRINT_SETUP),
};
DEFINE_COMMAND_TABLE(CVantorApp)

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUT) {}

void CVantorApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

CVantorApp::CVantorApp()
{
    m_dwRestartManagerSupportFlags = kRestartManagerSupportAll;
    SetAppID("Vantor.AppID.NoVersion");
}

bool CVantorApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    // The base start-up runs before OLE, so a failure here returns with OLE never initialized.
    if (!CWinAppEx::InitInstance())
        return false;

    if (FAILED(OleInitialize(nullptr))) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return false;
    }
    // Recorded so that ExitInstance calls OleUninitialize only after this call succeeded; any
    // return above leaves it false.
    m_bOleInitialized = true;

    m_bTaskbarInteraction = true;
    // Settings go under this key; the benchmark writes the main window's placement beneath it, in
    // Vantor\Workspace\WindowPlacement.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(10);

    InitContextMenuManager();

    // Registered before the command line is processed, since the command line may name a file to
    // open.
    RegisterDocTemplate();

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return false;  // the failed frame is gone already
    m_pMainWnd = pMainFrame;

    core::CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    pMainFrame->ShowWindow(m_nCmdShow);
    UpdateWindow(pMainFrame->m_hWnd);
    return true;
}

int CVantorApp::ExitInstance()
{
    if (m_bOleInitialized) {
        OleUninitialize();
        m_bOleInitialized = false;
    }
    return CWinAppEx::ExitInstance();
}

void CVantorApp::PreLoadState()
{
    std::string name;
    AfxLoadString(IDS_EDIT_MENU, name);  // missing: registered under an empty name
    if (CContextMenuManager* pManager = GetContextMenuManager())
        pManager->AddMenu(name.c_str(), IDR_EDIT_POPUP_MENU);
}

void CVantorApp::RegisterDocTemplate()
{
    AddDocTemplate(new CMultiDocTemplate(IDR_TESSARO_DOCTYPE, RuntimeClassOf<CVantorDoc>(),
                                         RuntimeClassOf<CChildFrame>(), RuntimeClassOf<CVantor1View>()));
}
