/*
 * Constructs the style by loading its colour table from its named resource.
 */
#include "framework/looks/visual_manager_vs2008.h"

CMFCVisualManagerVS2008::CMFCVisualManagerVS2008()
{
    LoadColourTable("VS2008_IDX_STYLE");
}
