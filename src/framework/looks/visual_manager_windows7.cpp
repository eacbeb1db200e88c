#include "framework/looks/visual_manager_windows7.h"

namespace {

constexpr const char* kStyleResource = "WINDOWS7_IDX_STYLE";

}  // namespace

CMFCVisualManagerWindows7::CMFCVisualManagerWindows7()
{
    OnUpdateSystemColors();
}

void CMFCVisualManagerWindows7::OnUpdateSystemColors()
{
    CMFCVisualManagerWindows::OnUpdateSystemColors();
    // Without its table the style keeps the Windows XP colours it started from.
    LoadColourTable(kStyleResource);
}
