// The Windows XP style: light bars rising to a warm grey, rounded blue-framed hot buttons,
// plain white menus with a solid blue highlight. Choosing it also turns on 3-D tabs drawn in
// the system theme for the rest of the run, which the styles derived from it honour too.
#pragma once

#include "framework/looks/visual_manager_office_xp.h"

class CMFCVisualManagerWindows : public CMFCVisualManagerOfficeXP {
public:
    CMFCVisualManagerWindows();

    const char* GetStyleName() const override { return "Windows XP"; }

    // Off at start; once on, it stays on whatever style follows.
    static bool m_b3DTabsXPTheme;

protected:
    bool DrawsRaisedTabs() const override { return m_b3DTabsXPTheme; }
};
