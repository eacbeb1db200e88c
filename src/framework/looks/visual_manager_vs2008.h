// The Visual Studio 2008 style: blue-grey bars over a slate docking area, rounded glassy
// yellow highlights, a lavender image column in the menus.
#pragma once

#include "framework/looks/visual_manager_vs2005.h"

class CMFCVisualManagerVS2008 : public CMFCVisualManagerVS2005 {
public:
    CMFCVisualManagerVS2008();

    const char* GetStyleName() const override { return "Visual Studio 2008"; }
};
