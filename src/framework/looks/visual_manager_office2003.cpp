/*
 * Loads the Office 2003 colour table over the inherited Office XP one.
 */
#include "framework/looks/visual_manager_office2003.h"

CMFCVisualManagerOffice2003::CMFCVisualManagerOffice2003()
{
    LoadColourTable("OFFICE2003_IDX_STYLE");
}
