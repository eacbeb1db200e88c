#include "framework/frame/mdi_frame_wnd_ex.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/frame_text.h"
#include "framework/app/trace.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/popup_menu.h"
#include "framework/bars/status_bar.h"
#include "framework/bars/toolbar.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/docview/document.h"
#include "framework/frame/mdi_child_wnd_ex.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/load_string.h"

namespace {

// The bar ids whose show and hide commands the frame takes: the toolbar, the status bar, the
// menu bar and the user toolbars.
constexpr UINT kFirstBarID = ID_VIEW_TOOLBAR;
constexpr UINT kLastBarID = IDW_USER_TOOLBAR_LAST;

// Whether a command is enabled now, as its route says.
class CEnabledProbe : public CCmdUI {
public:
    bool m_bEnabled = true;
    void Enable(bool bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = true;
    }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char*) override {}
};

}  // namespace

const CommandEntry CMDIFrameWndEx::s_commandEntries[] = {
    CommandExRow<&CMDIFrameWndEx::OnPaneCheck>(kFirstBarID, kLastBarID),
    UpdateRangeRow<&CMDIFrameWndEx::OnUpdatePaneMenu>(kFirstBarID, kLastBarID),
    UpdateRow<&CMDIFrameWndEx::OnUpdateKeyIndicator>(ID_INDICATOR_CAPS),
    UpdateRow<&CMDIFrameWndEx::OnUpdateKeyIndicator>(ID_INDICATOR_NUM),
    UpdateRow<&CMDIFrameWndEx::OnUpdateKeyIndicator>(ID_INDICATOR_SCRL),
    UpdateRow<&CMDIFrameWndEx::OnUpdateKeyIndicator>(ID_INDICATOR_KANA),
};
DEFINE_COMMAND_TABLE(CMDIFrameWndEx)

namespace {

// Mini-frames are raised once more a moment after the frame is first shown: under Wine the
// display server may stack the newly mapped frame above them after every raise made while it was
// being shown, so that floating bars restored at start-up were in front of the frame in the
// window order yet hidden behind it on the screen.
constexpr UINT_PTR kRaiseMiniFramesTimer = 0xE0F1;
// A new user toolbar is raised once more a moment after it was made: the dialog that asked for
// it (and lies over the screen's centre) comes back to the front after it.
constexpr UINT_PTR kRaiseNewToolbarTimer = 0xE0F2;
constexpr UINT kRaiseMiniFramesDelay = 300;

}  // namespace

bool CMDIFrameWndEx::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return false;
    // The frame paints only the docking area; its bars and the MDI client paint themselves.
    cs.style |= WS_CLIPCHILDREN;
    return true;
}

// ---- Bars ----

void CMDIFrameWndEx::OnPaneCreated(CBasePane* pPane)
{
    if (pPane == nullptr || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end())
        return;
    m_panes.push_back(pPane);
    // Docking panes take their place when docked; other bars sit outermost on their edge.
    m_dockManager.AddPane(pPane);
    if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pPane)) {
        // The menu bar replaces the window's own menu.
        m_pMenuBar = pMenuBar;
        m_pMenuBar->m_nPlaceholderID = m_nPanePlaceholderID;
        m_pMenuBar->m_pfnExpandPlaceholder = [this]() { return m_bPaneMenu ? CreatePaneMenu() : nullptr; };
        m_pMenuBar->m_pfnPreparePopup = [this](HMENU hPopup) { OnPreparePopupMenu(hPopup); };
        HMENU hMenu = CurrentMenu();
        if (GetMenu(m_hWnd) != nullptr)
            SetMenu(m_hWnd, nullptr);
        m_pMenuBar->CreateFromMenu(hMenu);
    }
}

void CMDIFrameWndEx::OnPaneDestroyed(CBasePane* pPane)
{
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pPane), m_panes.end());
    m_dockManager.RemovePane(pPane);
    if (pPane == m_pMenuBar)
        m_pMenuBar = nullptr;
}

CBasePane* CMDIFrameWndEx::GetPane(UINT nID) const
{
    for (CBasePane* pPane : m_panes) {
        if (pPane->m_hWnd != nullptr && pPane->GetDlgCtrlID() == nID)
            return pPane;
    }
    return nullptr;
}

bool CMDIFrameWndEx::ShowPane(UINT nID, bool bShow)
{
    CBasePane* pPane = GetPane(nID);
    if (pPane == nullptr)
        return false;
    pPane->ShowPane(bShow, false, false);
    return true;
}

CMFCStatusBar* CMDIFrameWndEx::GetStatusBar() const
{
    return dynamic_cast<CMFCStatusBar*>(GetPane(ID_VIEW_STATUS_BAR));
}

void CMDIFrameWndEx::RecalcLayout()
{
    if (m_hWnd == nullptr || m_hWndMDIClient == nullptr || DeferLayout())
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The bars in their rows around the edges; the document windows get what they leave.
    RECT rest = m_dockManager.LayoutPanes(client);
    RECT current{};
    GetWindowRect(m_hWndMDIClient, &current);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&current), 2);
    if (!EqualRect(&current, &rest))
        SetWindowPos(m_hWndMDIClient, nullptr, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // The docking area (the rows' empty ends) is the frame's own to paint.
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CMDIFrameWndEx::IsInDockingArea(POINT pt) const
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    if (!PtInRect(&client, pt))
        return false;
    RECT mdi{};
    GetWindowRect(m_hWndMDIClient, &mdi);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&mdi), 2);
    return !PtInRect(&mdi, pt);
}

// ---- Lock keys ----

void CMDIFrameWndEx::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int key = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: key = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: key = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: key = VK_SCROLL; break;
    case ID_INDICATOR_KANA: key = VK_KANA; break;
    default: break;
    }
    // The low bit of the key state is the toggle.
    pCmdUI->Enable(key != 0 && (GetKeyState(key) & 1) != 0);
}

// ---- User toolbars, tabs, the window-manager dialog ----

void CMDIFrameWndEx::InitUserToolbars(CMFCToolBarImages* pImages, UINT nFirstID, UINT nLastID)
{
    m_pUserToolbarImages = pImages;
    m_nFirstUserToolbarID = nFirstID;
    m_nLastUserToolbarID = nLastID;
}

CMFCToolBar* CMDIFrameWndEx::GetUserToolBarByIndex(int nIndex) const
{
    if (nIndex < 0 || m_nFirstUserToolbarID == 0 || m_nFirstUserToolbarID + static_cast<UINT>(nIndex) > m_nLastUserToolbarID)
        return nullptr;
    return dynamic_cast<CMFCToolBar*>(GetPane(m_nFirstUserToolbarID + static_cast<UINT>(nIndex)));
}

void CMDIFrameWndEx::EnableMDITabbedGroups(bool bEnable, const CMDITabInfo& params)
{
    m_bTabbedMDI = bEnable;
    m_bTabbedGroups = bEnable;
    m_mdiTabParams = params;
    if (bEnable && !m_wndClientArea.AreTabsEnabled())
        m_wndClientArea.EnableTabs(this, TabOptionsFrom(params), true);
}

void CMDIFrameWndEx::EnableWindowsDialog(UINT nCommandID, const std::string& strMenuText, bool bShowAlways,
                                         bool bShowHelpButton)
{
    m_nWindowsDialogCmd = nCommandID;
    m_strWindowsDialogText = strMenuText;
    m_bWindowsDialogAlways = bShowAlways;
    m_bWindowsDialogHelp = bShowHelpButton;
}

// ---- Commands ----

bool CMDIFrameWndEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (lParam == 0 && nID != 0) {
        CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
        // While the program is being customized, menus, buttons and keys carry nothing out;
        // only the bars can still be shown and hidden.
        if (catalogue.IsCustomizeMode() && !(nID >= kFirstBarID && nID <= kLastBarID))
            return true;
        // Each command chosen from a menu, a button or a key counts for personalized menus.
        CEnabledProbe state;
        state.m_nID = nID;
        state.DoUpdate(this, true);
        if (state.m_bEnabled)
            catalogue.AddUsage(nID);
    }
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD && m_pMenuBar != nullptr) {
        // A numbered item of the Window menu: that window becomes the active one.
        const size_t index = nID - AFX_IDM_FIRST_MDICHILD;
        if (index < m_windowList.size() && ::IsWindow(m_windowList[index])) {
            HWND hWnd = m_windowList[index];
            if (IsIconic(hWnd))
                ::ShowWindow(hWnd, SW_RESTORE);
            ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        }
        return true;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// ---- Status bar message ----

void CMDIFrameWndEx::SetMessageText(const char* pszText)
{
    if (CMFCStatusBar* pStatus = GetStatusBar())
        pStatus->SetPaneText(0, pszText);
}

void CMDIFrameWndEx::SetMessageText(UINT nID)
{
    m_nIDLastMessage = nID;
    // A print preview's page indicator stands where the idle text would.
    if (nID == AFX_IDS_IDLEMESSAGE) {
        CMDIChildWnd* pActive = MDIGetActive();
        const CPrintPreviewState* pPreview = pActive != nullptr ? pActive->GetPreviewState() : nullptr;
        if (pPreview != nullptr && !pPreview->strPageIndicator.empty()) {
            SetMessageText(pPreview->strPageIndicator.c_str());
            return;
        }
    }
    std::string prompt;
    if (nID != 0) {
        std::string text;
        if (AfxLoadString(nID, text)) {
            prompt = core::SplitCommandPrompt(text).status;
        } else {
            char trace[64];
            std::snprintf(trace, sizeof(trace), "Warning: no message line prompt for ID 0x%04X.\n", nID);
            AfxTrace(trace);
        }
    }
    SetMessageText(prompt.c_str());
}

void CMDIFrameWndEx::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu)
{
    core::MenuHighlight item;
    item.id = nItemID;
    item.menuClosed = nFlags == 0xFFFF && hMenu == nullptr;
    item.isPopup = !item.menuClosed && (nFlags & MF_POPUP) != 0;
    item.isSeparator = !item.menuClosed && (nFlags & MF_SEPARATOR) != 0;
    CMDIChildWnd* pActive = MDIGetActive();
    const bool bPreview = m_bInPrintPreview || (pActive != nullptr && pActive->IsInPreviewMode());
    SetMessageText(core::PromptStringForMenuItem(item, bPreview));
}

void CMDIFrameWndEx::OnIdleUpdateCmdUI()
{
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    // The first idle moment shows the idle text.
    if (m_nIDLastMessage == static_cast<UINT>(-1) && GetStatusBar() != nullptr)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CMDIFrameWndEx::SendIdleUpdateCmdUI()
{
    // A copy: an update handler may create or destroy a bar.
    const std::vector<CBasePane*> panes = m_panes;
    for (CBasePane* pPane : panes) {
        if (std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end() && pPane->m_hWnd != nullptr)
            ::SendMessageA(pPane->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    // The toolbar of a print preview lives in its document window, not among the frame's bars.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        const CPrintPreviewState* pPreview = pActive->GetPreviewState();
        if (pPreview != nullptr && pPreview->hWndBar != nullptr)
            ::EnumChildWindows(
                pPreview->hWndBar,
                [](HWND hWnd, LPARAM) {
                    ::SendMessageA(hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
                    return TRUE;
                },
                0);
    }
}

void CMDIFrameWndEx::OnUpdateFrameTitle(bool bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) {
        CMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    bool bMaximized = false;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    core::MainTitleInput input;
    input.appTitle = m_strTitle;
    input.hasActiveWindow = pActive != nullptr;
    input.activeWindowMaximized = bMaximized;
    input.documentNameFirst = (GetStyle() & FWS_PREFIXTITLE) != 0;
    if (pActive != nullptr) {
        CDocument* pDoc = CFrameWnd::GetActiveDocument();
        if (pDoc == nullptr)
            pDoc = pActive->GetActiveDocument();
        if (pDoc != nullptr && bAddToTitle) {
            input.documentTitle = pDoc->GetTitle();
            input.windowNumber = pActive->m_nWindow;
            input.windowCount = pActive->m_nWindow > 0 ? 2 : 1;
        }
        input.activeWindowCaption = pActive->GetWindowText();
    }
    const std::string title = core::MainFrameTitle(input);
    if (GetWindowText() != title)
        SetWindowText(title.c_str());
    if (pActive != nullptr)
        pActive->OnUpdateFrameTitle(bAddToTitle);
}

// ---- Keyboard ----

bool CMDIFrameWndEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->wParam == VK_MENU) {
        if (pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_KEYDOWN)
            CMFCCommandCatalogue::Get().SetAltHeld(true);
        else if (pMsg->message == WM_SYSKEYUP || pMsg->message == WM_KEYUP)
            CMFCCommandCatalogue::Get().SetAltHeld(false);
    }
    if (TranslateTabKeys(pMsg))
        return true;
    // Alt, F10 and Alt with a letter go to the menu bar, which runs its menus from the keyboard.
    if (m_pMenuBar != nullptr && m_pMenuBar->IsVisible() && m_pMenuBar->PreTranslateFrameMessage(*pMsg))
        return true;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

// ---- Messages ----

// Each raise restacks every shown mini-frame on the display: several asked before the first is
// done (a frame coming to the front is moved and activated) are one.
void CMDIFrameWndEx::PostRaiseMiniFrames()
{
    if (m_bRaisePosted)
        return;
    m_bRaisePosted = true;
    PostMessage(WM_AFX_RAISEMINIFRAMES);
}

std::vector<HWND> CMDIFrameWndEx::GetShownOwnedDialogs() const
{
    struct Search {
        HWND hOwner;
        std::vector<HWND> found;
    } search{m_hWnd, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            char className[16] = {};
            ::GetClassNameA(hWnd, className, sizeof(className));
            if (::GetWindow(hWnd, GW_OWNER) == pSearch->hOwner && ::IsWindowVisible(hWnd) &&
                std::string_view(className) == "#32770")
                pSearch->found.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CMDIFrameWndEx::RaiseOwnedDialogs() const
{
    // Through the topmost band and back: the one move that lands a window above every normal
    // window on every platform we run on.
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    for (HWND hDialog : GetShownOwnedDialogs()) {
        ::SetWindowPos(hDialog, HWND_TOPMOST, 0, 0, 0, 0, flags);
        ::SetWindowPos(hDialog, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    }
}

bool CMDIFrameWndEx::HasWindowsToKeepAbove() const
{
    return m_dockManager.HasFloatingPanes() || !GetShownOwnedDialogs().empty();
}

void CMDIFrameWndEx::TabVisibleDocumentWindows()
{
    CMDIClientAreaWnd* pArea = CMDIClientAreaWnd::FromClient(m_hWndMDIClient);
    if (pArea == nullptr)
        return;
    // Laying out may add rows of tabs to the client: the windows are listed first.
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    for (HWND hChild : children) {
        if (auto* pChild = dynamic_cast<CMDIChildWndEx*>(CWnd::FromHandlePermanent(hChild)))
            pArea->OnChildShown(hChild, pChild->CanShowOnMDITabs());
    }
}

LRESULT CMDIFrameWndEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Items of the style-drawn popup menus are measured and drawn by the menu being shown.
    if (CMFCPopupMenu::HandleOwnerMessage(msg, wParam, lParam, &result))
        return result;
    if (msg == AfxCreateToolbarMessage()) {
        const LRESULT lres = OnToolbarCreateNew(wParam, lParam);
        if (lres != 0)
            SetTimer(m_hWnd, kRaiseNewToolbarTimer, kRaiseMiniFramesDelay, nullptr);
        return lres;
    }

    switch (msg) {
    case WM_AFX_PANECREATED:
        OnPaneCreated(reinterpret_cast<CBasePane*>(lParam));
        return 0;
    case WM_AFX_PANEDESTROYED:
        OnPaneDestroyed(reinterpret_cast<CBasePane*>(lParam));
        return 0;
    case WM_SETMESSAGESTRING:
        if (lParam != 0)
            SetMessageText(reinterpret_cast<const char*>(lParam));
        else
            SetMessageText(static_cast<UINT>(wParam));
        return 0;
    case WM_POPMESSAGESTRING:
        if (!CMFCPopupMenu::IsTracking())
            SetMessageText(AFX_IDS_IDLEMESSAGE);
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_hWnd, &client);
        CMFCVisualManager::GetInstance()->OnFillDockingArea(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        GetGlobalData().UpdateSysColors();
        if (msg == WM_SETTINGCHANGE)
            GetGlobalData().UpdateFonts();
        CMFCVisualManager::GetInstance()->OnUpdateSystemColors();
        RecalcLayout();
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        break;
    case WM_WINDOWPOSCHANGED: {
        // Floating bars' mini-frames show and hide with the frame.
        const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        const LRESULT result = CMDIFrameWnd::WindowProc(msg, wParam, lParam);
        if (pPos != nullptr && (pPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
            RecalcLayout();
        // They stay above the frame when it comes to the front (after the system is done
        // ordering the windows, which it may do after this notice).
        if (pPos != nullptr && (pPos->flags & (SWP_NOZORDER | SWP_SHOWWINDOW)) != SWP_NOZORDER &&
            HasWindowsToKeepAbove())
            PostRaiseMiniFrames();
        if (pPos != nullptr && (pPos->flags & SWP_SHOWWINDOW) != 0 && m_dockManager.HasFloatingPanes())
            SetTimer(m_hWnd, kRaiseMiniFramesTimer, kRaiseMiniFramesDelay, nullptr);
        return result;
    }
    case WM_TIMER:
        if (wParam == kRaiseNewToolbarTimer) {
            KillTimer(m_hWnd, kRaiseNewToolbarTimer);
            m_dockManager.RaiseMiniFrames();
            return 0;
        }
        if (wParam == kRaiseMiniFramesTimer) {
            KillTimer(m_hWnd, kRaiseMiniFramesTimer);
            SendMessage(WM_AFX_RAISEMINIFRAMES);
            return 0;
        }
        break;
    case WM_AFX_RAISEMINIFRAMES:
        m_bRaisePosted = false;
        // Only while this frame is the active one: a frame sent behind other windows keeps its
        // mini-frames with it.
        if (::GetActiveWindow() == m_hWnd) {
            m_dockManager.RaiseMiniFrames();
            RaiseOwnedDialogs();
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HasWindowsToKeepAbove())
            PostRaiseMiniFrames();
        break;
    case WM_ACTIVATEAPP:
        if (wParam == FALSE && m_pMenuBar != nullptr)
            m_pMenuBar->LeaveKeyboardMode();
        // An Alt let go in another program is never seen here.
        if (wParam == FALSE)
            CMFCCommandCatalogue::Get().SetAltHeld(false);
        break;
    case WM_SHOWWINDOW:
        // Document windows shown while this frame was hidden (the first document at start-up)
        // only learn that they are visible from a message they post themselves; their tabs are
        // laid out now instead, so the frame appears with them in place rather than laying the
        // tabbed area out and painting it a second time right after.
        if (wParam != 0 && lParam == 0)
            TabVisibleDocumentWindows();
        break;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(msg, wParam, lParam);
}
