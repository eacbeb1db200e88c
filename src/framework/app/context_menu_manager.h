// The context-menu service: popup menus registered by name and resource, shown at a point with
// their items enabled by the command route of the window they serve. The service owns each
// menu as the user arranged it, which the customization dialog changes in place.
#pragma once

#include <windows.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/bar_state.h"
#include "framework/bars/menu_tree.h"

class CWnd;

class CContextMenuManager {
public:
    CContextMenuManager() = default;
    ~CContextMenuManager();
    CContextMenuManager(const CContextMenuManager&) = delete;
    CContextMenuManager& operator=(const CContextMenuManager&) = delete;

    // Registers the first popup of menu resource nMenuResId under a name; a name given again
    // takes the new resource. The menu starts as its resource has it.
    bool AddMenu(const char* pszName, UINT nMenuResId);
    bool HasMenu(UINT nMenuResId) const;

    // Shows the menu of nMenuResId as arranged, left-aligned at (x, y) in screen coordinates;
    // (-1, -1) means 5 pixels into pWnd's client area. With bOwnMessage the chosen command goes
    // to pWnd's own route, else to the main window. Returns the command chosen, 0 when none.
    UINT ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pWnd, bool bOwnMessage);

    // The menu of nMenuResId itself, for changing it in place; nullptr for a menu not
    // registered. It stays the service's.
    HMENU GetMenuForEditing(UINT nMenuResId) const;

    // The registered menus by resource number, each with its name, for saving their state.
    std::map<UINT, std::string> GetMenus() const;
    // A registered menu's items as a tree (see AfxMenuTreeOf): what is saved at exit. Empty for
    // a menu not registered.
    std::vector<core::MenuTreeRecord> GetMenuRecords(UINT nMenuResId) const;
    // Rebuilds a registered menu's items from a saved tree, in place: commands isCommand refuses
    // (no test: every command is taken) are skipped one by one, a popup's subtree with it;
    // hidden items stay in the menu, not shown. False (and nothing changes) for a menu not
    // registered or records that are not a tree.
    bool SetMenuRecords(UINT nMenuResId, std::span<const core::MenuTreeRecord> records,
                        const MenuCommandTest& isCommand = {});

    // Back to the menu's resource items.
    void ResetMenu(UINT nMenuResId);

private:
    struct Menu {
        std::string name;
        HMENU hMenu = nullptr;   // the loaded menu, destroyed with the service
        HMENU hPopup = nullptr;  // its first popup: the menu shown
    };
    const Menu* Find(UINT nMenuResId) const;

    std::map<UINT, Menu> m_menus;
};
