// The MDI frame's menus: the menu the menu bar shows, the bar menu (the list of bars and the
// customize command, on a right click in the docking area and in place of the View menu's
// placeholder), and the document windows listed at the end of the Window menu.
#include "framework/frame/mdi_frame_wnd_ex.h"

#include <string>
#include <vector>

#include "core/window_list.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/menu_tree.h"
#include "framework/bars/popup_menu.h"
#include "framework/bars/toolbar.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/frame/mdi_child_wnd_ex.h"

// ---- Menus ----

HMENU CMDIFrameWndEx::CurrentMenu()
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != nullptr && pActive->m_hMenuShared != nullptr)
        return pActive->m_hMenuShared;
    return m_hMenuDefault;
}

void CMDIFrameWndEx::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (m_pMenuBar == nullptr) {
        CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    HMENU hMenu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (m_pMenuBar->GetHMenu() != hMenu) {
        m_pMenuBar->CreateFromMenu(hMenu);
        RecalcLayout();
    }
}

void CMDIFrameWndEx::ShowMenuOnBar(HMENU hMenu)
{
    if (m_pMenuBar == nullptr)
        return;
    HMENU hShown = hMenu != nullptr ? hMenu : CurrentMenu();
    if (m_pMenuBar->GetHMenu() != hShown) {
        m_pMenuBar->CreateFromMenu(hShown);
        RecalcLayout();
    }
}

void CMDIFrameWndEx::EnablePaneMenu(bool bEnable, UINT nCustomizeCmd, const std::string& strCustomizeLabel,
                                    UINT nPlaceholderID, bool bToolbarsOnly)
{
    m_bPaneMenu = bEnable;
    m_nCustomizeCmd = nCustomizeCmd;
    m_strCustomizeLabel = strCustomizeLabel;
    m_nPanePlaceholderID = nPlaceholderID;
    m_bPaneMenuToolbarsOnly = bToolbarsOnly;
    if (m_pMenuBar != nullptr)
        m_pMenuBar->m_nPlaceholderID = nPlaceholderID;
}

HMENU CMDIFrameWndEx::CreatePaneMenu() const
{
    HMENU hMenu = CreatePopupMenu();
    int toolbars = 0;
    for (CBasePane* pPane : m_panes) {
        auto* pToolBar = dynamic_cast<CMFCToolBar*>(pPane);
        if (pToolBar == nullptr || pToolBar->m_hWnd == nullptr)
            continue;
        const std::string name = pToolBar->GetPaneName();
        if (name.empty())
            continue;
        AppendMenuA(hMenu, MF_STRING | (pToolBar->IsVisible() ? MF_CHECKED : MF_UNCHECKED), pToolBar->GetDlgCtrlID(),
                    name.c_str());
        ++toolbars;
    }
    int others = 0;
    if (!m_bPaneMenuToolbarsOnly) {
        for (CBasePane* pPane : m_panes) {
            // Docking panes other than toolbars; the status bar is not a docking pane.
            auto* pDocking = dynamic_cast<CPane*>(pPane);
            if (pDocking == nullptr || dynamic_cast<CMFCToolBar*>(pPane) != nullptr || pPane->m_hWnd == nullptr)
                continue;
            const std::string name = pPane->GetPaneName();
            if (name.empty())
                continue;
            if (others == 0 && toolbars > 0)
                AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(hMenu, MF_STRING | (pPane->IsVisible() ? MF_CHECKED : MF_UNCHECKED), pPane->GetDlgCtrlID(),
                        name.c_str());
            ++others;
        }
    }
    if (m_nCustomizeCmd != 0) {
        if (toolbars + others > 0)
            AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(hMenu, MF_STRING, m_nCustomizeCmd, m_strCustomizeLabel.c_str());
    }
    return hMenu;
}

void CMDIFrameWndEx::ShowPaneMenu(POINT ptScreen)
{
    if (!m_bPaneMenu || CMFCPopupMenu::IsTracking())
        return;
    HMENU hMenu = CreatePaneMenu();
    // The customize item is enabled by the route like any command.
    UpdateMenuCommandState(hMenu, this, true);
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, ptScreen.x, ptScreen.y, this);
    DestroyMenu(hMenu);
    if (nCmd != 0)
        SendMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
}

void CMDIFrameWndEx::OnContextMenu(HWND hWnd, POINT point)
{
    // Clicks in the document windows are theirs.
    if (hWnd == m_hWndMDIClient || (hWnd != nullptr && IsChild(m_hWndMDIClient, hWnd))) {
        Default();
        return;
    }
    POINT screen = point;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the top-left corner of the bar or the frame.
        RECT rect{};
        GetWindowRect(hWnd != nullptr ? hWnd : m_hWnd, &rect);
        screen = POINT{rect.left + 5, rect.top + 5};
    }
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    const bool bOnBar = hWnd != nullptr && hWnd != m_hWnd && dynamic_cast<CBasePane*>(FromHandlePermanent(hWnd));
    if (bOnBar || (hWnd == m_hWnd && IsInDockingArea(client))) {
        ShowPaneMenu(screen);
        return;
    }
    Default();
}

bool CMDIFrameWndEx::OnPaneCheck(unsigned nID)
{
    CBasePane* pPane = GetPane(nID);
    if (pPane == nullptr)
        return false;  // not a bar of this frame: the route goes on
    pPane->ShowPane(!pPane->IsVisible(), false, false);
    return true;
}

void CMDIFrameWndEx::OnUpdatePaneMenu(CCmdUI* pCmdUI)
{
    CBasePane* pPane = GetPane(pCmdUI->m_nID);
    if (pPane == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pPane->IsVisible() ? 1 : 0);
}

// ---- The Window menu ----

namespace {

// An item of the window list, marked as the program's so that it is never taken for one the
// user put there.
void AppendRunTimeItem(HMENU hPopup, UINT nFlags, UINT_PTR nID, const char* pszText)
{
    AppendMenuA(hPopup, nFlags, nID, pszText);
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = kRunTimeMenuItem;
    SetMenuItemInfoA(hPopup, static_cast<UINT>(GetMenuItemCount(hPopup) - 1), TRUE, &info);
}

}  // namespace

void CMDIFrameWndEx::OnPreparePopupMenu(HMENU hPopup)
{
    // What an earlier opening appended goes first; what the user put in the menu stays, even
    // after the window commands.
    for (int i = GetMenuItemCount(hPopup) - 1; i >= 0; --i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (GetMenuItemInfoA(hPopup, static_cast<UINT>(i), TRUE, &info) && info.dwItemData == kRunTimeMenuItem)
            DeleteMenu(hPopup, static_cast<UINT>(i), MF_BYPOSITION);
    }
    // Only the popup with the window commands lists the windows.
    bool bWindowMenu = false;
    for (int i = 0; i < GetMenuItemCount(hPopup) && !bWindowMenu; ++i) {
        const UINT id = GetMenuItemID(hPopup, i);
        bWindowMenu = id >= ID_WINDOW_NEW && id <= ID_WINDOW_NEW + 15;
    }
    if (!bWindowMenu)
        return;
    // The document windows in the tabs' order (in the order they were made without tabs).
    m_windowList = GetDocumentWindows();
    CMDIChildWnd* pActive = MDIGetActive();
    std::vector<std::string> captions;
    int active = -1;
    for (HWND h : m_windowList) {
        if (pActive != nullptr && h == pActive->m_hWnd)
            active = static_cast<int>(captions.size());
        char caption[516] = {};
        ::GetWindowTextA(h, caption, sizeof(caption));
        captions.emplace_back(caption);
    }
    const auto items = core::WindowListItems(captions, active);
    std::vector<HWND> listed;
    if (!items.empty() || (m_nWindowsDialogCmd != 0 && m_bWindowsDialogAlways))
        AppendRunTimeItem(hPopup, MF_SEPARATOR, 0, nullptr);
    for (const auto& item : items) {
        AppendRunTimeItem(hPopup, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                          AFX_IDM_FIRST_MDICHILD + listed.size(), item.text.c_str());
        listed.push_back(m_windowList[static_cast<size_t>(item.window)]);
    }
    m_windowList = std::move(listed);
    if (m_nWindowsDialogCmd != 0 && (m_bWindowsDialogAlways || !items.empty())) {
        AppendRunTimeItem(hPopup, MF_STRING, m_nWindowsDialogCmd, m_strWindowsDialogText.c_str());
        // Enabled as its route says, like every item.
        CCmdUI state;
        state.m_hMenu = hPopup;
        state.m_nIndex = static_cast<unsigned>(GetMenuItemCount(hPopup) - 1);
        state.m_nID = m_nWindowsDialogCmd;
        state.DoUpdate(this, true);
    }
}
