// The Office 2007 style in four colour schemes: blue, black, aqua and silver. Each scheme's
// colours and metrics are data, the resource "<PREFIX>IDX_OFFICE2007_STYLE" of type "STYLE_XML";
// the drawing is the shared one with rounded, glassy highlights.
#pragma once

#include "framework/looks/visual_manager_office2003.h"

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
public:
    // Scheme numbers: silver is 3 and aqua 2.
    enum Style { Office2007_Blue = 0, Office2007_Black = 1, Office2007_Aqua = 2, Office2007_Silver = 3 };

    // Takes the scheme chosen in this run; blue when none was chosen yet.
    CMFCVisualManagerOffice2007();

    const char* GetStyleName() const override;

    // Selects a scheme: nothing happens when it is the one loaded; a missing resource leaves the
    // previous scheme (debug trace "Cannot load Style: <name>"); otherwise the new scheme is
    // recorded and an Office 2007 style in use re-reads its colours.
    static void SetStyle(Style style);
    // The scheme loaded, or -1 when none was chosen yet in this run.
    static int GetLoadedStyle();
    // Forgets the loaded scheme (a new run, for tests).
    static void ResetStyle();

    // Re-reads the colours of the loaded scheme.
    void OnUpdateSystemColors() override;
};
