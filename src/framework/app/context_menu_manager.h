// The context-menu service: popup menus registered by name and resource, shown at a point with
// their items enabled by the command route of the window they serve.
#pragma once

#include <windows.h>

#include <map>
#include <string>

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

private:
    std::map<std::string, UINT> m_menus;
};
