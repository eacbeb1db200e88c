/*
 * Keeps one Office 2007 colour scheme per process in a function-local static, shared by every
 * instance and by the static scheme methods. SetStyle reads a scheme's resource over the previous
 * colours and refreshes the current manager when it is an Office 2007 one. Constructors and
 * OnUpdateSystemColors apply the stored colours.
 */
#include "framework/looks/visual_manager_office2007.h"

#include "core/look_table.h"
#include "framework/app/trace.h"
#include "framework/looks/style_resource.h"

namespace {

struct LoadedScheme {
    int nStyle = -1;  // none chosen yet
    StyleColours colours{};
};

LoadedScheme& Loaded()
{
    static LoadedScheme scheme;
    return scheme;
}

}  // namespace

CMFCVisualManagerOffice2007::CMFCVisualManagerOffice2007()
{
    // Blue is loaded only when no scheme was chosen yet; the stored colours then replace those the
    // base constructors loaded.
    if (Loaded().nStyle < 0)
        SetStyle(Office2007_Blue);
    SetColours(Loaded().colours);
}

const char* CMFCVisualManagerOffice2007::GetStyleName() const
{
    // Any other value, including -1, reports blue.
    switch (Loaded().nStyle) {
    case Office2007_Black: return "Office 2007 (Black)";
    case Office2007_Aqua: return "Office 2007 (Aqua)";
    case Office2007_Silver: return "Office 2007 (Silver)";
    default: return "Office 2007 (Blue)";
    }
}

void CMFCVisualManagerOffice2007::SetStyle(Style style)
{
    LoadedScheme& loaded = Loaded();
    if (loaded.nStyle == style)
        return;
    const std::string name = core::Office2007SchemeResourceName(style);
    // The scheme is read over the previous scheme's colours; a failed load, or an empty resource
    // name, keeps those colours.
    StyleColours colours = loaded.colours;
    std::string reason;
    if (name.empty() || LoadStyleColours(name.c_str(), colours, reason) != StyleResourceResult::Loaded) {
        const std::string trace = "Cannot load Style: " + name + "\r\n";
        AfxTrace(trace.c_str());
        return;
    }
    // The previous scheme's table is replaced; a style in use takes the new colours at once.
    loaded.nStyle = style;
    loaded.colours = colours;
    if (auto* pStyle = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance()))
        pStyle->OnUpdateSystemColors();
}

int CMFCVisualManagerOffice2007::GetLoadedStyle()
{
    return Loaded().nStyle;
}

void CMFCVisualManagerOffice2007::ResetStyle()
{
    Loaded() = LoadedScheme{};
}

void CMFCVisualManagerOffice2007::OnUpdateSystemColors()
{
    CMFCVisualManagerOffice2003::OnUpdateSystemColors();
    SetColours(Loaded().colours);
}
