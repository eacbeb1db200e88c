// The context-menu service: popup menus registered by name and resource, shown at a point with
// their items enabled by the command route of the window they serve.
#pragma once

#include <windows.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/bar_state.h"

class CWnd;

class CContextMenuManager {
public:
    // Registers the first popup of menu resource nMenuResId under a name; a name given again
    // takes the new resource.
    bool AddMenu(const char* pszName, UINT nMenuResId);
    bool HasMenu(UINT nMenuResId) const;

    // Shows the popup of nMenuResId left-aligned at (x, y) in screen coordinates; (-1, -1) means
    // 5 pixels into pWnd's client area. With bOwnMessage the chosen command goes to pWnd's own
    // route, else to the main window. Returns the command chosen, 0 when none.
    UINT ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pWnd, bool bOwnMessage);

    // The registered menus by resource number, each with its name, for saving their state.
    std::map<UINT, std::string> GetMenus() const;
    // A registered menu's items as saved records (commands with their texts, separators): as
    // the resource has them until a saved state was taken. Empty for a menu not registered.
    std::vector<core::ToolbarButtonRecord> GetMenuRecords(UINT nMenuResId) const;
    // Takes a saved state for a registered menu: its items in the saved order, hidden ones left
    // out, with the user's texts. Only commands of the menu's own resource and separators are
    // taken; for anything else (or a menu not registered) nothing changes and the result is false.
    bool SetMenuRecords(UINT nMenuResId, std::span<const core::ToolbarButtonRecord> records);

    // Back to the menu's resource items.
    void ResetMenu(UINT nMenuResId) { m_savedItems.erase(nMenuResId); }

private:
    std::map<std::string, UINT> m_menus;
    std::map<UINT, std::vector<core::ToolbarButtonRecord>> m_savedItems;
};
