// The state of one user-interface item (menu item, button, pane) for one command, set by the
// command's update handler. The same query serves menus, toolbars and status panes.
#pragma once

#include <windows.h>

class CCmdTarget;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    unsigned m_nID = 0;
    unsigned m_nIndex = 0;         // position of the item in its menu or bar
    HMENU m_hMenu = nullptr;       // the menu holding the item, for menu items
    HMENU m_hSubMenu = nullptr;    // set when the item opens a popup
    bool m_bContinueRouting = false;
    bool m_bEnableChanged = false;

    virtual void Enable(bool bOn = true);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(bool bOn = true);
    virtual void SetText(const char* pszText);
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the route starting at pTarget; with no update handler anywhere, the item is enabled
    // exactly when some command handler would take it. System commands are left alone.
    bool DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler);
};

// Brings every item of a popup menu up to date through the route starting at pTarget.
void UpdateMenuCommandState(HMENU hMenu, CCmdTarget* pTarget, bool bDisableIfNoHandler);
