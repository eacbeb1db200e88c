// The Windows 7 style: white bars fading to pale blue, pale glassy blue highlights, light grey
// menus. Its colours and metrics are data, the resource "WINDOWS7_IDX_STYLE" of type "STYLE_XML".
#pragma once

#include "framework/looks/visual_manager_windows.h"

class CMFCVisualManagerWindows7 : public CMFCVisualManagerWindows {
public:
    CMFCVisualManagerWindows7();

    const char* GetStyleName() const override { return "Windows 7"; }
    // Re-reads the table.
    void OnUpdateSystemColors() override;
};
