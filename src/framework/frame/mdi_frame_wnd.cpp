/*
 * Implements the base multiple-document frames. The main frame creates the MDICLIENT window,
 * passes default processing through DefFrameProc, and asks the client which document window is
 * active (WM_MDIGETACTIVE). It then sends commands, accelerators, titles and focus to that window
 * before handling them itself. A document window is created by sending WM_MDICREATE to the client:
 * the creation context rides in the MDI record's lParam and is unpacked again in OnCreate. The
 * window is destroyed through WM_MDIDESTROY. Activation comes back as WM_MDIACTIVATE, which
 * switches the main frame's menu between the document's shared menu and the frame's default menu.
 */
#include "framework/frame/mdi_frame_wnd.h"

#include "framework/app/trace.h"
#include "framework/app/win_app.h"
#include "framework/settings/workspace.h"
#include "framework/cmd/cmd_ui.h"
#include "core/document_names.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/res/framework_res.h"

namespace {

// The popup of a menu that lists the document windows: the one holding Window New.
HMENU FindWindowMenu(HMENU hMenu)
{
    // A null menu counts as empty, so the search ends at once with nullptr.
    const int count = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        HMENU hPopup = GetSubMenu(hMenu, i);
        if (hPopup == nullptr)
            continue;
        const int items = GetMenuItemCount(hPopup);
        for (int j = 0; j < items; ++j) {
            // Only the direct items of each top-level popup are checked; a Window New placed in a
            // deeper submenu is not found.
            if (GetMenuItemID(hPopup, j) == ID_WINDOW_NEW)
                return hPopup;
        }
    }
    return nullptr;
}

}  // namespace

// ---- CMDIFrameWnd ----

const CommandEntry CMDIFrameWnd::s_commandEntries[] = {
    CommandRow<&CMDIFrameWnd::OnWindowNew>(ID_WINDOW_NEW),
    UpdateRow<&CMDIFrameWnd::OnUpdateMDIWindowCmd>(ID_WINDOW_NEW),
};
DEFINE_COMMAND_TABLE(CMDIFrameWnd)

bool CMDIFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return false;
    // The main window starts where it was at the end of the last run.
    if (IsBecomingMainWindow(cs)) {
        if (CWorkspace* pWorkspace = AfxGetWorkspace())
            pWorkspace->ApplyWindowPlacementBeforeCreate(cs);
    }
    return true;
}

bool CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return false;
    // The main window takes the workspace state while it is being created.
    if (IsBecomingMainWindow()) {
        if (CWorkspace* pWorkspace = AfxGetWorkspace())
            pWorkspace->Load(this);
    }
    return true;
}

void CMDIFrameWnd::OnClose()
{
    // The layout is saved first, so that it is kept even when a save prompt is cancelled.
    CWinApp* pApp = AfxGetApp();
    // Only the application's main window saves, so closing any other CMDIFrameWnd leaves the
    // stored workspace and placement as they are.
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        if (CWorkspace* pWorkspace = pApp->GetWorkspace()) {
            pWorkspace->Save(this);
            pWorkspace->StoreWindowPlacement(m_hWnd);
        }
    }
    CFrameWnd::OnClose();
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    HMENU hMenu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    // With hMenuAlt null the frame's default menu is used. Nothing is sent when there is no client
    // or menu, or when that menu is already on the bar.
    if (m_hWndMDIClient == nullptr || hMenu == nullptr || GetMenu(m_hWnd) == hMenu)
        return;
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                   reinterpret_cast<LPARAM>(FindWindowMenu(hMenu)));
    // WM_MDISETMENU replaces the menu without repainting the menu bar, so it is redrawn here.
    DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::OnWindowNew()
{
    bool bMaximized = false;
    // bMaximized is set only when there is an active window and that window is maximized.
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive == nullptr)
        return;  // nothing to open a window on
    CDocument* pDoc = pActive->GetActiveDocument();
    if (pDoc == nullptr || pDoc->GetDocTemplate() == nullptr) {
        AfxTrace("Warning: No active document for WindowNew command.\n");
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // A maximized window is restored first, and the new one maximized in its place afterwards.
    if (bMaximized)
        ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pActive->m_hWnd), 0);
    CDocTemplate* pTemplate = pDoc->GetDocTemplate();
    // pActive is passed as the other frame of the same document, so the new window joins the
    // document's existing views.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
    if (pFrame == nullptr) {
        AfxTrace("Warning: failed to create new frame.\n");
        return;
    }
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
    // The old window's caption gained its number.
    RedrawWindow(pActive->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // Example: if the active window was maximized, it was restored above; the new frame is
    // created, initialized and now maximized, so one window is maximized again.
    if (bMaximized)
        ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pFrame->m_hWnd), 0);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

bool CMDIFrameWnd::OnCreateClient(CREATESTRUCTA* pCreate, CCreateContext* pContext)
{
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = nullptr;
    // The client numbers its Window-menu items from 0xFF00, the range OnCommand recognizes. With
    // hWindowMenu null, no menu is listed until OnUpdateFrameMenu sends WM_MDISETMENU.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // Created with zero size; RecalcLayout gives the client its place.
    m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                      m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                      GetModuleHandleA(nullptr), &ccs);
    if (m_hWndMDIClient == nullptr) {
        OutputDebugStringA("could not create the MDI client window\n");
        return false;
    }
    return CFrameWnd::OnCreateClient(pCreate, pContext);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, msg, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    // WM_MDIGETACTIVE writes the maximized state into the BOOL whose address is passed in lParam.
    HWND hActive = m_hWndMDIClient != nullptr
                       ? reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                               reinterpret_cast<LPARAM>(&bMaximized)))
                       : nullptr;
    if (pbMaximized != nullptr)
        *pbMaximized = hActive != nullptr && bMaximized;
    // A handle with no CMDIChildWnd object behind it, including a null handle, yields nullptr.
    return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(hActive));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWnd) const
{
    // A null window is ignored rather than sent to the client.
    if (pWnd != nullptr)
        ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // With no active document window, the frame itself is the active frame.
    return pActive != nullptr ? static_cast<CFrameWnd*>(pActive) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    if (CMDIChildWnd* pActive = MDIGetActive())
        return pActive->GetActiveDocument();
    return CFrameWnd::GetActiveDocument();
}

bool CMDIFrameWnd::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    // The active document window and its chain first, then the main frame's own chain.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        // Example: a command the active window's chain handles never reaches the main frame's own
        // table.
        if (pActive->OnCmdMsg(nID, request, pCmdUI))
            return true;
    }
    return CFrameWnd::OnCmdMsg(nID, request, pCmdUI);
}

bool CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CFrameWnd::OnCommand(wParam, lParam))
        return true;
    // Window-menu entries of the document windows and system commands belong to the MDI client.
    const UINT nID = LOWORD(wParam);
    // Unhandled ids at or above 0xFF00 (e.g. 0xFF02, the third listed window) and messages
    // carrying a control handle in lParam return false, so they count as not handled. Every other
    // unhandled command id is reported as handled.
    return !(nID >= AFX_IDM_FIRST_MDICHILD || lParam != 0);
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator()
{
    // The active document window's accelerator table takes precedence; the frame's own table is
    // used when it has none.
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != nullptr && pActive->m_hAccelTable != nullptr)
        return pActive->m_hAccelTable;
    return m_hAccelTable;
}

bool CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TranslateMDISysAccel turns the MDI keys such as Ctrl+F4 and Ctrl+F6 into commands for the
    // active child; it is tried only for key messages while a child is active.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWndMDIClient != nullptr &&
        MDIGetActive() != nullptr && TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return true;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::RecalcLayout()
{
    // The client is not moved while layout is deferred, before the client exists, or after the
    // window is gone.
    if (m_hWnd == nullptr || m_hWndMDIClient == nullptr || DeferLayout())
        return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Here the client fills the whole client rectangle; a derived frame that shows bars has its
    // own RecalcLayout.
    MoveWindow(m_hWndMDIClient, client.left, client.top, client.right - client.left, client.bottom - client.top,
               TRUE);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not DefFrameProc: the layout decides where the MDI client goes.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CMDIFrameWnd::OnSetFocus(HWND hOldWnd)
{
    CWnd::OnSetFocus(hOldWnd);
    // Focus that reaches the frame is passed on to the active document window.
    if (CMDIChildWnd* pActive = MDIGetActive())
        ::SetFocus(pActive->m_hWnd);
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    if (CMDIChildWnd* pActive = MDIGetActive())
        pActive->OnUpdateFrameTitle(bAddToTitle);
}

// ---- CMDIChildWnd ----

bool CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Without an explicit parent the application's main window is used. It must be a CMDIFrameWnd
    // with a client, or the load fails.
    CMDIFrameWnd* pMainFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd != nullptr ? pParentWnd : AfxGetApp()->m_pMainWnd);
    if (pMainFrame == nullptr || pMainFrame->m_hWndMDIClient == nullptr)
        return EndLoad(false);
    LoadFrameResources(nIDResource, false);

    // The window's class, place and style pass through PreCreateWindow on their way into the MDI
    // creation record.
    CREATESTRUCTA cs{};
    cs.lpszClass = AfxRegisterFrameClass();
    cs.lpszName = m_strTitle.c_str();
    cs.hInstance = GetModuleHandleA(nullptr);
    // CW_USEDEFAULT lets the MDI client pick the place, unless PreCreateWindow replaces these
    // values, as CMDIChildWndEx does inside a tabbed area.
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.style = static_cast<LONG>(dwDefaultStyle);
    cs.hwndParent = pMainFrame->m_hWndMDIClient;
    if (!PreCreateWindow(cs))
        return EndLoad(false);

    MDICREATESTRUCTA mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // These bits are cleared from the style before it goes into the MDI record.
    mcs.style = static_cast<DWORD>(cs.style) & ~(WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    // The creation context is carried here and taken out again in OnCreate.
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);

    HWND hWnd = nullptr;
    BeginLoad();
    {
        CWndCreateScope scope(this);
        hWnd = reinterpret_cast<HWND>(::SendMessageA(pMainFrame->m_hWndMDIClient, WM_MDICREATE, 0,
                                                     reinterpret_cast<LPARAM>(&mcs)));
    }
    if (hWnd == nullptr)
        OutputDebugStringA("could not create a document window\n");
    return EndLoad(hWnd != nullptr);
}

int CMDIChildWnd::OnCreate(CREATESTRUCTA* pCreate)
{
    // The creation context travels inside the MDI creation record.
    auto* pMdiCreate = static_cast<MDICREATESTRUCTA*>(pCreate->lpCreateParams);
    // A copy is passed on, so the record the system gave is left unchanged. An MDI child's
    // lpCreateParams points to the MDICREATESTRUCT, whose lParam holds the context.
    CREATESTRUCTA cs = *pCreate;
    cs.lpCreateParams = pMdiCreate != nullptr ? reinterpret_cast<void*>(pMdiCreate->lParam) : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

bool CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return false;
    HWND hClient = ::GetParent(m_hWnd);
    // A window that has no parent is destroyed directly.
    if (hClient == nullptr)
        return CFrameWnd::DestroyWindow();
    ::SendMessageA(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    // True is returned once the request has been sent to the client.
    return true;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(m_hWnd, msg, wParam, lParam);
}

LRESULT CMDIChildWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MDIACTIVATE) {
        // For an MDI child, wParam is the window losing activation and lParam the one gaining it.
        // The message is handled here and not passed to the base procedure.
        OnMDIActivate(reinterpret_cast<HWND>(lParam) == m_hWnd, reinterpret_cast<HWND>(lParam),
                      reinterpret_cast<HWND>(wParam));
        return 0;
    }
    return CFrameWnd::WindowProc(msg, wParam, lParam);
}

void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CFrameWnd::ActivateFrame(nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(bool bActivate, HWND hActivated, HWND)
{
    Default();
    // The main window shows the document menu while a document window is active, its own
    // menu once none is.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // Example: when activation moves from A to B, A (inactive, with B in hActivated) leaves the
    // menu alone and B sets its own. When the last window closes, hActivated is null and the
    // frame's menu returns.
    if (pFrame != nullptr && (bActivate || hActivated == nullptr))
        pFrame->OnUpdateFrameMenu(bActivate ? m_hMenuShared : nullptr);
    if (bActivate && m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr && IsMainWindowShown(m_hWnd))
        ::SetFocus(m_pViewActive->m_hWnd);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hClient = ::GetParent(m_hWnd);
    // The parent is the MDI client; the client's parent is the main frame.
    return hClient != nullptr ? dynamic_cast<CMDIFrameWnd*>(FromHandlePermanent(::GetParent(hClient))) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    const std::string text =
        (bAddToTitle && pDoc != nullptr) ? core::WindowCaption(pDoc->GetTitle(), m_nWindow) : m_strTitle;
    // The caption is only set when it changes, which avoids needless WM_SETTEXT messages; a tabbed
    // window relabels its tab on each one.
    if (GetWindowText() != text)
        SetWindowText(text.c_str());
}

bool CMDIChildWnd::PreTranslateMessage(MSG*)
{
    // The main frame translates keys for its active document window.
    return false;
}
