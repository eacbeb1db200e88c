// The multiple-document main frame with bars: it lays its bars out around the MDI client,
// shows its menu in a menu bar, keeps the status bar's message (command prompts while menus
// are open and the mouse rests on buttons, the idle text otherwise), shows and hides bars by
// their ids, offers the bar menu, and holds the settings its bars, tabs and dialogs use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bars/bar_styles.h"
#include "framework/docking/docking_manager.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "framework/frame/mdi_tab_info.h"
#include "framework/tabs/mdi_client_area_wnd.h"

class CBasePane;
class CMFCMenuBar;
class CMFCStatusBar;
class CMFCToolBar;
class CMFCToolBarImages;

// The registered message "TOOLBAR_CREATE": the customization dialog asks the main frame for a
// new user toolbar, its name in lParam; the result is the toolbar, or 0.
UINT AfxCreateToolbarMessage();

class CMDIFrameWndEx : public CMDIFrameWnd {
public:
    CMDIFrameWndEx();
    ~CMDIFrameWndEx() override;

    // ---- Bars ----
    // The docking manager places the bars: rows along the edges, or floating mini-frames.
    CDockingManager* GetDockingManager() override { return &m_dockManager; }
    // The edges bars may dock on.
    void EnableDocking(DWORD dwDockStyle) { m_dockManager.EnableDocking(dwDockStyle); }
    DWORD GetEnabledDocking() const { return m_dockManager.GetEnabledAlignment(); }
    // Docks a bar on the edge its style names, in a new row inside the bars docked there
    // before (the first bar docked on an edge is the outermost one).
    void DockPane(CBasePane* pBar, DWORD dwEdge = 0) { m_dockManager.DockPane(pBar, dwEdge); }
    // The edges docking panes may auto-hide on.
    void EnableAutoHidePanes(DWORD dwDockStyle) { m_dockManager.EnableAutoHidePanes(dwDockStyle); }
    DWORD GetAutoHideAlignment() const { return m_dockManager.GetAutoHideAlignment(); }
    // The frame's bars, in creation order.
    const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
    CBasePane* GetPane(UINT nID) const;
    CMFCMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // Shows or hides the bar with this control id; false when there is none.
    bool ShowPane(UINT nID, bool bShow);

    // ---- The bar menu ----
    // Right-clicking a bar or the docking area, and the View menu's placeholder, show the list
    // of bars followed by the customize command.
    void EnablePaneMenu(bool bEnable, UINT nCustomizeCmd, const std::string& strCustomizeLabel,
                        UINT nPlaceholderID, bool bToolbarsOnly = false);
    // The bar list as a new popup menu (the caller destroys it): toolbars by title, checked when
    // shown; after a separator the other docking panes; then a separator and the customize item.
    HMENU CreatePaneMenu() const;
    UINT GetPanePlaceholderID() const { return m_nPanePlaceholderID; }
    // Shows the bar menu at a screen point and carries out the choice.
    void ShowPaneMenu(POINT ptScreen);

    // ---- User toolbars ----
    void InitUserToolbars(CMFCToolBarImages* pImages, UINT nFirstID, UINT nLastID);
    // The user toolbar of slot nIndex (0-9), or nullptr when the slot is empty.
    CMFCToolBar* GetUserToolBarByIndex(int nIndex) const;
    UINT GetFirstUserToolbarID() const { return m_nFirstUserToolbarID; }
    UINT GetLastUserToolbarID() const { return m_nLastUserToolbarID; }
    // Makes the user toolbar with control id nID (a free slot) under a name: the Standard
    // toolbar's kind and style, docking on every edge, not yet placed. nullptr when it failed.
    CMFCToolBar* CreateUserToolbar(UINT nID, const std::string& strName);
    // A new user toolbar ("TOOLBAR_CREATE", the name in lParam): the first free slot, floating
    // at the centre of the screen; the eleventh is refused with a message. Returns the toolbar
    // (as LRESULT), or 0.
    virtual LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    // Deletes a user toolbar, docked, floating or hidden: no window and no saved state of it
    // stays. False for a bar that is not a user toolbar of this frame.
    bool DeleteToolBar(CMFCToolBar* pToolBar);
    bool IsUserToolbar(const CBasePane* pPane) const;
    // A bar's buttons changed (customization): its mini-frame fits it again, the frame lays out.
    void OnToolbarContentsChanged(CMFCToolBar* pToolBar);

    // ---- Document tabs and the window-manager dialog (settings their services read) ----
    // Turns the client area into tab groups with these parameters (once the client exists).
    void EnableMDITabbedGroups(bool bEnable, const CMDITabInfo& params);
    CMDIClientAreaWnd& GetMDIClientAreaWnd() { return m_wndClientArea; }
    // The document windows in the order the Window menu and the dialog list them: the tabs' order.
    std::vector<HWND> GetDocumentWindows() const;
    // The window-manager dialog, modal.
    void ShowWindowsDialog();
    bool AreMDITabs() const { return m_bTabbedMDI; }
    bool IsMDITabbedGroups() const { return m_bTabbedGroups; }
    const CMDITabInfo& GetMDITabParams() const { return m_mdiTabParams; }
    void EnableWindowsDialog(UINT nCommandID, const std::string& strMenuText, bool bShowAlways,
                             bool bShowHelpButton);
    UINT GetWindowsDialogCommand() const { return m_nWindowsDialogCmd; }
    const std::string& GetWindowsDialogText() const { return m_strWindowsDialogText; }
    bool IsWindowsDialogShownAlways() const { return m_bWindowsDialogAlways; }
    bool HasWindowsDialogHelp() const { return m_bWindowsDialogHelp; }

    // ---- The Window menu ----
    // Before a popup opens: a popup holding a window command (57648-57663) gets the numbered
    // list of document windows below a separator, then the window-manager item.
    virtual void OnPreparePopupMenu(HMENU hPopup);

    // ---- Status bar message ----
    // Shows the status prompt of a command (the idle text for 57345, an empty text for 0).
    void SetMessageText(UINT nID);
    void SetMessageText(const char* pszText);
    UINT GetLastMessageID() const { return m_nIDLastMessage; }
    // While print preview is shown, the system menu's Close item has its own prompt.
    bool m_bInPrintPreview = false;

    // ---- Overrides ----
    void RecalcLayout() override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // The menu bar shows hMenu (one of the frame's menus, chosen while customizing); nullptr:
    // the menu of the active window again.
    void ShowMenuOnBar(HMENU hMenu);
    void OnUpdateFrameTitle(bool bAddToTitle) override;
    void OnIdleUpdateCmdUI() override;
    // Only the frame's bars, docked or floating, show commands: they alone get the update (a
    // walk over every descendant costs far more than the update itself, and would miss the bars
    // in mini-frames, which are not descendants).
    void SendIdleUpdateCmdUI() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    // Bar commands: the bar with the id is shown or hidden (ids without a bar go on along the
    // route); the item is checked while the bar is shown.
    bool OnPaneCheck(unsigned nID);
    void OnUpdatePaneMenu(CCmdUI* pCmdUI);
    // The Caps Lock, Num Lock, Scroll Lock and Kana indicators: enabled while the key is on.
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    DECLARE_COMMAND_TABLE(CMDIFrameWndEx)

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Puts on tabs the document windows that became visible while the frame was hidden.
    void TabVisibleDocumentWindows();
    // Asks for the mini-frames to be raised above the frame once the messages waiting now are
    // handled (unless a raise is asked already).
    void PostRaiseMiniFrames();
    // Windows keeps the frame's own dialogs (Customize, Find) above it; not every platform we
    // run on does when the frame is clicked: these bring them back on top.
    std::vector<HWND> GetShownOwnedDialogs() const;
    void RaiseOwnedDialogs() const;
    // Whether a change of the frame's place in the window order may have covered its floating
    // bars or dialogs.
    bool HasWindowsToKeepAbove() const;
    void OnContextMenu(HWND hWnd, POINT point) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    CMFCStatusBar* GetStatusBar() const;

private:
    void OnPaneCreated(CBasePane* pPane);
    void OnPaneDestroyed(CBasePane* pPane);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu);
    // The part of the client area the bars leave between them (their rows' empty ends).
    bool IsInDockingArea(POINT ptClient) const;
    HMENU CurrentMenu();
    static CMFCTabCtrl::Options TabOptionsFrom(const CMDITabInfo& params);
    // Ctrl+Tab, Ctrl+F6 (with Shift: backwards) and Ctrl+F4 among tabbed windows.
    bool TranslateTabKeys(const MSG* pMsg);

    std::vector<CBasePane*> m_panes;
    CMFCMenuBar* m_pMenuBar = nullptr;
    CDockingManager m_dockManager;
    // A raise of the mini-frames is posted and not yet done.
    bool m_bRaisePosted = false;

    bool m_bPaneMenu = false;
    bool m_bPaneMenuToolbarsOnly = false;
    UINT m_nCustomizeCmd = 0;
    std::string m_strCustomizeLabel;
    UINT m_nPanePlaceholderID = 0;

    CMFCToolBarImages* m_pUserToolbarImages = nullptr;
    std::vector<std::unique_ptr<CMFCToolBar>> m_userToolbars;
    UINT m_nFirstUserToolbarID = 0;
    UINT m_nLastUserToolbarID = 0;

    bool m_bTabbedMDI = false;
    bool m_bTabbedGroups = false;
    CMDITabInfo m_mdiTabParams;
    CMDIClientAreaWnd m_wndClientArea;
    UINT m_nWindowsDialogCmd = 0;
    std::string m_strWindowsDialogText;
    bool m_bWindowsDialogAlways = false;
    bool m_bWindowsDialogHelp = true;

    std::vector<HWND> m_windowList;  // the document windows the Window menu listed, in order
    UINT m_nIDLastMessage = static_cast<UINT>(-1);
};
