/*
 * Constructs the style by loading its colour table from its named resource.
 */
#include "framework/looks/visual_manager_vs2005.h"

CMFCVisualManagerVS2005::CMFCVisualManagerVS2005()
{
    LoadColourTable("VS2005_IDX_STYLE");
}
