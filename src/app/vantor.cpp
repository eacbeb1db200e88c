#include "app/vantor.h"

#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>

#include <string>

#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "framework/res/load_string.h"
#include "res/resource.h"

CVantorApp theApp;

namespace {

constexpr DWORD kRestartManagerSupportAll = 0x3F;

// The document string's second field names untitled documents: Tessaro1, Tessaro2, ...
std::string UntitledBaseName()
{
    std::string docString;
    AfxLoadString(IDR_TESSARO_DOCTYPE, docString);
    const size_t first = docString.find('\n');
    if (first == std::string::npos)
        return {};
    const size_t second = docString.find('\n', first + 1);
    return docString.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// A path as the shell hands it over: one leading quote skipped, cut at the last quote.
std::string UnquotePath(std::string path)
{
    if (!path.empty() && path.front() == '"') {
        path.erase(0, 1);
        const size_t last = path.rfind('"');
        if (last != std::string::npos)
            path.resize(last);
    }
    return path;
}

std::string FileTitle(const std::string& path)
{
    char title[MAX_PATH] = {};
    if (GetFileTitleA(path.c_str(), title, sizeof(title)) == 0)
        return title;
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CVantorApp::CVantorApp()
{
    m_dwRestartManagerSupportFlags = kRestartManagerSupportAll;
    SetAppID("Vantor.AppID.NoVersion");
}

bool CVantorApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    if (!CWinAppEx::InitInstance())
        return false;

    if (FAILED(OleInitialize(nullptr))) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return false;
    }
    m_bOleInitialized = true;

    m_bTaskbarInteraction = true;
    SetRegistryKey("Local AppWizard-Generated Applications");

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (pMainFrame->m_hWnd == nullptr)
            delete pMainFrame;
        return false;
    }
    m_pMainWnd = pMainFrame;

    // A file named on the command line is opened; otherwise the user starts with a new text.
    std::string path = UnquotePath(m_lpCmdLine);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.pop_back();
    if (OpenDocumentFile(path.empty() ? nullptr : path.c_str()) == nullptr)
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

CVantorDoc* CVantorApp::OpenDocumentFile(const char* pszPathName)
{
    auto* pDoc = new CVantorDoc;
    CCreateContext context;
    context.m_pNewViewClass = RuntimeClassOf<CVantor1View>();
    context.m_pCurrentDoc = pDoc;

    auto* pFrame = new CChildFrame;
    if (!pFrame->LoadFrame(IDR_TESSARO_DOCTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMainWnd, &context)) {
        if (pFrame->m_hWnd == nullptr)
            delete pFrame;
        if (pDoc->GetViews().empty())
            delete pDoc;
        return nullptr;
    }

    if (pszPathName == nullptr) {
        pDoc->SetTitle((UntitledBaseName() + std::to_string(++m_nUntitledCount)).c_str());
        if (!pDoc->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        char fullPath[MAX_PATH] = {};
        if (GetFullPathNameA(pszPathName, MAX_PATH, fullPath, nullptr) == 0)
            lstrcpynA(fullPath, pszPathName, MAX_PATH);
        if (!pDoc->OnOpenDocument(fullPath)) {
            // Destroying the window takes the view and with it the document.
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDoc->m_strPathName = fullPath;
        pDoc->SetTitle(FileTitle(fullPath).c_str());
    }
    pFrame->InitialUpdateFrame(pDoc, true);
    return pDoc;
}
