/*
 * Defines the shared 3-D tab flag, off at start, and loads this style's colour table.
 */
#include "framework/looks/visual_manager_windows.h"

bool CMFCVisualManagerWindows::m_b3DTabsXPTheme = false;

CMFCVisualManagerWindows::CMFCVisualManagerWindows()
{
    LoadColourTable("WINDOWSXP_IDX_STYLE");
}
