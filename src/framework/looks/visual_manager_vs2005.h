// The Visual Studio 2005 style: pale beige bars over a beige docking area, square light-blue
// hot buttons, a beige image column in the menus.
#pragma once

#include "framework/looks/visual_manager_office2003.h"

class CMFCVisualManagerVS2005 : public CMFCVisualManagerOffice2003 {
public:
    CMFCVisualManagerVS2005();

    const char* GetStyleName() const override { return "Visual Studio 2005"; }
};
