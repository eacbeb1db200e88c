/*
 * Maps the names in a style table to StyleColours members through one ordered key list. C keys
 * point at COLORREF members, N keys at int members, and eight TabAuto keys at slots of the tabAuto
 * array. StyleColoursFromTable walks that list and reads every key into a copy. It writes the copy
 * back only when all keys were found, so the caller's colours change fully or not at all.
 * MixColours blends two colours channel by channel.
 */
#include "framework/looks/style_colours.h"

#include "core/style_table.h"

namespace {

// A colour key has its colour member set, a null number member and index -1.
StyleColourKey C(const char* name, COLORREF StyleColours::*member)
{
    return StyleColourKey{name, member, nullptr, -1};
}

// A number key has only its number member set.
StyleColourKey N(const char* name, int StyleColours::*member)
{
    return StyleColourKey{name, nullptr, member, -1};
}

}  // namespace

const std::vector<StyleColourKey>& StyleColourKeys()
{
    using S = StyleColours;
    // Built once by the lambda on the first call; every later call returns the same vector.
    static const std::vector<StyleColourKey> keys = [] {
        std::vector<StyleColourKey> k = {
            C("BarLight", &S::barLight), C("BarDark", &S::barDark), C("BarBorder", &S::barBorder),
            C("DockLight", &S::dockLight), C("DockDark", &S::dockDark),
            C("MenuBarLight", &S::menuBarLight), C("MenuBarDark", &S::menuBarDark),
            C("GripperDark", &S::gripperDark), C("GripperLight", &S::gripperLight),
            C("SeparatorDark", &S::separatorDark), C("SeparatorLight", &S::separatorLight),
            C("HotLight", &S::hotLight), C("HotDark", &S::hotDark), C("HotBorder", &S::hotBorder),
            C("PressedLight", &S::pressedLight), C("PressedDark", &S::pressedDark),
            C("PressedBorder", &S::pressedBorder),
            C("CheckedLight", &S::checkedLight), C("CheckedDark", &S::checkedDark),
            C("CheckedBorder", &S::checkedBorder),
            C("ButtonText", &S::buttonText), C("ButtonTextDisabled", &S::buttonTextDisabled),
            C("CustomizeLight", &S::customizeLight), C("CustomizeDark", &S::customizeDark),
            C("CustomizeMark", &S::customizeMark),
            C("MenuBarText", &S::menuBarText), C("MenuBarTextHot", &S::menuBarTextHot),
            C("MenuBarHotLight", &S::menuBarHotLight), C("MenuBarHotDark", &S::menuBarHotDark),
            C("MenuBarHotBorder", &S::menuBarHotBorder),
            C("MenuBarOpenLight", &S::menuBarOpenLight), C("MenuBarOpenDark", &S::menuBarOpenDark),
            C("MenuBarOpenBorder", &S::menuBarOpenBorder),
            C("MenuFace", &S::menuFace),
            C("MenuMarginLight", &S::menuMarginLight), C("MenuMarginDark", &S::menuMarginDark),
            C("MenuMarginLine", &S::menuMarginLine),
            C("MenuHighlightLight", &S::menuHighlightLight), C("MenuHighlightDark", &S::menuHighlightDark),
            C("MenuHighlightBorder", &S::menuHighlightBorder),
            C("MenuText", &S::menuText), C("MenuTextHighlight", &S::menuTextHighlight),
            C("MenuTextDisabled", &S::menuTextDisabled), C("MenuSeparator", &S::menuSeparator),
            C("MenuCheckFace", &S::menuCheckFace), C("MenuCheckBorder", &S::menuCheckBorder),
            C("MenuCheckMark", &S::menuCheckMark),
            C("StatusLight", &S::statusLight), C("StatusDark", &S::statusDark),
            C("StatusPaneBorder", &S::statusPaneBorder), C("StatusText", &S::statusText),
            C("StatusTextDisabled", &S::statusTextDisabled),
            C("GripDark", &S::gripDark), C("GripLight", &S::gripLight),
            C("TipLight", &S::tipLight), C("TipDark", &S::tipDark), C("TipBorder", &S::tipBorder),
            C("TipText", &S::tipText), C("TipDescription", &S::tipDescription),
            C("CaptionLight", &S::captionLight), C("CaptionDark", &S::captionDark),
            C("CaptionInactiveLight", &S::captionInactiveLight), C("CaptionInactiveDark", &S::captionInactiveDark),
            C("CaptionText", &S::captionText), C("CaptionTextInactive", &S::captionTextInactive),
            C("MiniFrameBorder", &S::miniFrameBorder), C("CaptionButtonHot", &S::captionButtonHot),
            C("GuideLight", &S::guideLight), C("GuideDark", &S::guideDark), C("GuideBorder", &S::guideBorder),
            C("GuideArrow", &S::guideArrow), C("GuideHot", &S::guideHot), C("PreviewFrame", &S::previewFrame),
            C("TabAreaLight", &S::tabAreaLight), C("TabAreaDark", &S::tabAreaDark),
            C("TabActiveLight", &S::tabActiveLight), C("TabActiveDark", &S::tabActiveDark),
            C("TabLight", &S::tabLight), C("TabDark", &S::tabDark), C("TabBorder", &S::tabBorder),
            C("TabText", &S::tabText), C("TabTextActive", &S::tabTextActive), C("TabCloseHot", &S::tabCloseHot),
            C("ClientLight", &S::clientLight), C("ClientDark", &S::clientDark),
            N("CornerRadius", &S::cornerRadius), N("Glass", &S::glass), N("GripperShape", &S::gripperShape),
            N("GripperSize", &S::gripperSize), N("MenuMargin", &S::menuMargin),
            N("MenuItemHeight", &S::menuItemHeight),
        };
        static const char* const kAutoNames[8] = {"TabAuto1", "TabAuto2", "TabAuto3", "TabAuto4",
                                                  "TabAuto5", "TabAuto6", "TabAuto7", "TabAuto8"};
        // These keys carry no member pointer, only an index from 0 to 7 into tabAuto.
        for (int i = 0; i < 8; ++i)
            k.push_back(StyleColourKey{kAutoNames[i], nullptr, nullptr, i});
        return k;
    }();
    return keys;
}

bool StyleColoursFromTable(const core::StyleTable& table, StyleColours& colours, std::string& missingKey)
{
    // Read into a copy first: a table missing one key changes nothing.
    StyleColours read = colours;
    // The first key missing in list order is the one reported; missingKey is written only on
    // failure.
    for (const StyleColourKey& key : StyleColourKeys()) {
        // A key with a number member is read as a number; any other key is read as a colour.
        if (key.number != nullptr) {
            const std::optional<int> number = table.Number(key.name);
            if (!number) {
                missingKey = key.name;
                return false;
            }
            read.*key.number = *number;
            continue;
        }
        const std::optional<uint32_t> rgb = table.Colour(key.name);
        if (!rgb) {
            missingKey = key.name;
            return false;
        }
        // The table gives 0xRRGGBB while COLORREF keeps red in the low byte, so the bytes are
        // regrouped: 0x336699 becomes RGB(0x33, 0x66, 0x99), stored as 0x996633.
        const COLORREF clr = RGB((*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
        // A non-negative index marks a TabAuto key.
        if (key.index >= 0)
            read.tabAuto[key.index] = clr;
        else
            read.*key.colour = clr;
    }
    // Reached only when every key was found.
    colours = read;
    return true;
}

// A weighted integer average per channel, truncated. A percentOfB of 0 gives a and 100 gives b;
// with red 200 in a, 100 in b and 25 percent, red is (200*75 + 100*25)/100 = 175.
COLORREF MixColours(COLORREF a, COLORREF b, int percentOfB)
{
    auto mix = [percentOfB](int x, int y) { return (x * (100 - percentOfB) + y * percentOfB) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
