#include "framework/frame/frame_wnd.h"

#include <algorithm>

#include "framework/app/win_app.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/recovery/data_recovery_handler.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

CFrameWnd::~CFrameWnd()
{
    if (m_hMenuDefault != nullptr)
        DestroyMenu(m_hMenuDefault);
    if (m_hIconLarge != nullptr)
        DestroyIcon(m_hIconLarge);
    if (m_hIconSmall != nullptr)
        DestroyIcon(m_hIconSmall);
}

void CFrameWnd::LoadFrameResources(UINT nIDResource, bool bMenuAndKeys)
{
    m_nIDHelp = nIDResource;
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    std::string title;
    if (AfxLoadString(nIDResource, title)) {
        // Only the first field of a document string is the window title.
        const size_t newline = title.find('\n');
        m_strTitle = title.substr(0, newline);
    }
    if (bMenuAndKeys && m_hAccelTable == nullptr)
        m_hAccelTable = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));
    if (bMenuAndKeys && m_hMenuDefault == nullptr)
        m_hMenuDefault = LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource));
    if (m_hIconLarge == nullptr) {
        m_hIconLarge = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(nIDResource), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        m_hIconSmall = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(nIDResource), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    }
}

bool CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LoadFrameResources(nIDResource);
    BeginLoad();
    return EndLoad(CreateEx(0, nullptr, m_strTitle.c_str(), dwDefaultStyle, rectDefault,
                            pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, 0, pContext));
}

bool CFrameWnd::EndLoad(bool bCreated)
{
    m_bLoading = false;
    if (!bCreated) {
        // One owner for a frame that failed: its window, if any, is gone already.
        delete this;
        return false;
    }
    return true;
}

bool IsMainWindowShown(HWND hWnd)
{
    HWND hRoot = GetAncestor(hWnd, GA_ROOT);
    return hRoot != nullptr && ::IsWindowVisible(hRoot);
}

bool CFrameWnd::IsBecomingMainWindow(const CREATESTRUCTA& cs)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_pMainWnd == nullptr && (cs.style & WS_CHILD) == 0 && cs.hwndParent == nullptr;
}

bool CFrameWnd::IsBecomingMainWindow() const
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_pMainWnd == nullptr && (GetStyle() & WS_CHILD) == 0 &&
           ::GetParent(m_hWnd) == nullptr;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* pCreate)
{
    if (Default() == -1)
        return -1;
    if (m_hMenuDefault != nullptr && GetMenu(m_hWnd) == nullptr && (GetStyle() & WS_CHILD) == 0)
        SetMenu(m_hWnd, m_hMenuDefault);
    if (m_hIconLarge != nullptr)
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIconLarge));
    if (m_hIconSmall != nullptr)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIconSmall));
    auto* pContext = static_cast<CCreateContext*>(pCreate->lpCreateParams);
    if (!OnCreateClient(pCreate, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext) != nullptr;
    return true;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    auto* pView = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == nullptr)
        return nullptr;
    // A view deletes itself when its window goes, but not while it is being created here: a
    // creation that fails, before the window exists or in its WM_CREATE, leaves the object to
    // this function alone.
    auto* pAsView = dynamic_cast<CView*>(pView);
    if (pAsView != nullptr)
        pAsView->m_bDeleteWithWindow = false;
    if (!pView->CreateEx(0, nullptr, nullptr, AFX_WS_DEFAULT_VIEW, RECT{0, 0, 0, 0}, m_hWnd, nID, pContext)) {
        delete pView;
        return nullptr;
    }
    if (pAsView != nullptr)
        pAsView->m_bDeleteWithWindow = true;
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    CView* pView = m_pViewActive;
    if (pView == nullptr) {
        pView = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST));
        if (pView != nullptr)
            SetActiveView(pView, false);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, true);
        if (pView != nullptr && IsMainWindowShown(m_hWnd))
            ::SetFocus(pView->m_hWnd);
        ShowWindow((GetStyle() & WS_CHILD) != 0 ? SW_SHOW : AfxGetApp()->m_nCmdShow);
    }
    if (pDoc != nullptr)
        OnUpdateFrameTitle(true);
}

void CFrameWnd::SetActiveView(CView* pViewNew, bool bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != nullptr && ::GetFocus() != pViewNew->m_hWnd)
        ::SetFocus(pViewNew->m_hWnd);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    // A print preview shows the document of the view it stands in for.
    if (m_pPreviewState != nullptr && m_pPreviewState->pViewActiveOld != nullptr)
        pView = m_pPreviewState->pViewActiveOld;
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::ReleaseLayout()
{
    if (m_nLayoutHolds == 0 || --m_nLayoutHolds > 0 || !m_bLayoutDue)
        return;
    m_bLayoutDue = false;
    RecalcLayout();
}

void CFrameWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || DeferLayout())
        return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    // A print preview's bar spans the top; the preview takes the rest.
    if (m_pPreviewState != nullptr && m_pPreviewState->hWndBar != nullptr && ::IsWindow(m_pPreviewState->hWndBar)) {
        const int cyBar = std::min<int>(m_pPreviewState->cyBar, client.bottom - client.top);
        MoveWindow(m_pPreviewState->hWndBar, client.left, client.top, client.right - client.left, cyBar, TRUE);
        client.top += cyBar;
    }
    if (HWND hPane = GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        MoveWindow(hPane, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND hOldWnd)
{
    CWnd::OnSetFocus(hOldWnd);
    // The keyboard belongs to the view, not to the frame around it.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        ::SetFocus(m_pViewActive->m_hWnd);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (GetStyle() & FWS_ADDTOTITLE)
        OnUpdateFrameTitle(true);
}

void CFrameWnd::SendIdleUpdateCmdUI()
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, true);
}

void CFrameWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && pDoc != nullptr)
        UpdateFrameTitleForDocument(pDoc->GetTitle().c_str());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const char* pszDocName)
{
    std::string text;
    if (pszDocName == nullptr || *pszDocName == '\0')
        text = m_strTitle;
    else if (m_strTitle.empty())
        text = pszDocName;
    else
        text = std::string(pszDocName) + " - " + m_strTitle;
    // Setting an unchanged caption would flicker at every idle pass.
    if (GetWindowText() != text)
        SetWindowText(text.c_str());
}

bool CFrameWnd::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    // The view (and through it the document) first, then the frame, then the application.
    if (CView* pView = GetActiveView()) {
        if (pView->OnCmdMsg(nID, request, pCmdUI))
            return true;
    }
    if (CWnd::OnCmdMsg(nID, request, pCmdUI))
        return true;
    if (CWinApp* pApp = AfxGetApp())
        return pApp->OnCmdMsg(nID, request, pCmdUI);
    return false;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

bool CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel != nullptr && TranslateAcceleratorA(m_hWnd, hAccel, pMsg))
            return true;
    }
    return false;
}

void CFrameWnd::OnInitMenuPopup(HMENU hMenu, UINT nIndex, bool bSysMenu)
{
    Default();
    (void)nIndex;
    if (!bSysMenu)
        UpdateMenuCommandState(hMenu, this, true);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop(m_hWnd);
}

void CFrameWnd::OnSetPreviewMode(bool bPreview, CPrintPreviewState* pState)
{
    if (pState == nullptr)
        return;
    if (bPreview) {
        // The preview's keys stand in for the frame's own; the view steps aside, hidden and
        // renamed, so that the preview can take the main pane's id.
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(AFX_IDR_PREVIEW_ACCEL));
        if (HWND hPane = GetDlgItem(m_hWnd, static_cast<int>(pState->nIDMainPane))) {
            ::ShowWindow(hPane, SW_HIDE);
            ::SetWindowLongPtrA(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
        m_pPreviewState = pState;
        return;
    }
    // The table loaded from resources needs no freeing.
    m_hAccelTable = pState->hAccelTable;
    m_pPreviewState = nullptr;
    if (HWND hPane = GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
        ::SetWindowLongPtrA(hPane, GWLP_ID, static_cast<LONG_PTR>(pState->nIDMainPane));
        ::ShowWindow(hPane, SW_SHOW);
    }
    RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // While previewing, closing the window ends only the preview.
    if (m_pPreviewState != nullptr && m_pPreviewState->lpfnCloseProc != nullptr) {
        m_pPreviewState->lpfnCloseProc(this);
        return;
    }

    CView* pView = GetActiveView();
    CDocument* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDoc != nullptr && !pDoc->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The recovery steps and the save prompts; Cancel keeps the program running.
        if (pDoc == nullptr && !pApp->OnClosingMainWindow())
            return;
        pApp->CloseAllDocuments(false);
        DestroyWindow();
        return;
    }

    if (pDoc != nullptr && pDoc->m_bAutoDelete) {
        // The document's last window takes the document with it.
        bool bOtherFrame = false;
        for (CView* pEach : pDoc->GetViews()) {
            if (pEach->GetParentFrame() != this) {
                bOtherFrame = true;
                break;
            }
        }
        if (!bOtherFrame) {
            pDoc->OnCloseDocument();
            return;
        }
        pDoc->PreCloseFrame(this);
    }
    DestroyWindow();
}

bool CFrameWnd::OnQueryEndSession(LPARAM lLogoffFlags)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd != this)
        return CWnd::OnQueryEndSession(lLogoffFlags);
    if (lLogoffFlags & ENDSESSION_CLOSEAPP) {
        // The restart manager closes the program without prompts only when the text can go
        // somewhere: into auto-save copies. Without a handler the user is asked as at a log-off.
        CDataRecoveryHandler* pHandler = pApp->GetDataRecoveryHandler();
        const DWORD flags = pApp->m_dwRestartManagerSupportFlags;
        if ((flags & AFX_RESTART_MANAGER_SUPPORT_RESTART) == 0)
            return false;
        if (pHandler != nullptr && (flags & AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART) != 0)
            return true;
    }
    return pApp->SaveAllModified();
}

void CFrameWnd::OnEndSession(bool bEnding, LPARAM lLogoffFlags)
{
    CWinApp* pApp = AfxGetApp();
    if (!bEnding || pApp == nullptr || pApp->m_pMainWnd != this)
        return;
    CDataRecoveryHandler* pHandler = pApp->GetDataRecoveryHandler();
    if ((lLogoffFlags & ENDSESSION_CLOSEAPP) != 0 && pHandler != nullptr) {
        pHandler->SetShutdownByRestartManager(true);
        // Closed now, through the main window's own close, before the system may end the process:
        // everything is auto-saved and recorded there. The window and this object are gone after.
        SendMessage(WM_CLOSE);
        return;
    }
    pApp->CloseAllDocuments(true);
    pApp->ExitInstance();
}

void CFrameWnd::OnDestroy()
{
    // A preview still running when the window goes (its document closed, the program quit) ends
    // first, while the views it gives back still exist.
    if (m_pPreviewState != nullptr && m_pPreviewState->lpfnCloseProc != nullptr)
        m_pPreviewState->lpfnCloseProc(this);
    // A destroyed window takes its menu along; menus belong to the frame and the templates.
    if (GetMenu(m_hWnd) != nullptr)
        SetMenu(m_hWnd, nullptr);
    CWnd::OnDestroy();
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main window is gone: the message loop ends.
        pApp->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are created with new and live as long as their window; one whose window is
    // destroyed while LoadFrame creates it is deleted by LoadFrame when it reports the failure.
    if (!m_bLoading)
        delete this;
}
