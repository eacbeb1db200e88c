#include "framework/looks/visual_manager_windows7.h"

#include "framework/app/trace.h"
#include "framework/looks/style_resource.h"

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
    StyleColours colours = GetColours();
    std::string reason;
    if (LoadStyleColours(kStyleResource, colours, reason) == StyleResourceResult::Loaded) {
        SetColours(colours);
    } else {
        const std::string trace = std::string("Cannot load Style: ") + kStyleResource + "\r\n";
        AfxTrace(trace.c_str());
    }
}
