// The Office 2003 style: blue bars in strong gradients with dotted grippers, warm orange hot
// and pressed buttons framed in navy, a blue image column in the menus.
#pragma once

#include "framework/looks/visual_manager_office_xp.h"

class CMFCVisualManagerOffice2003 : public CMFCVisualManagerOfficeXP {
public:
    CMFCVisualManagerOffice2003();

    const char* GetStyleName() const override { return "Office 2003"; }
};
