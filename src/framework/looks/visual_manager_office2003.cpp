#include "framework/looks/visual_manager_office2003.h"

namespace {

// The Office 2003 table: saturated blue gradients, orange highlights, navy frames.
const StyleColours kOffice2003Colours = {
    .barLight = RGB(221, 236, 254), .barDark = RGB(129, 169, 226), .barBorder = RGB(103, 135, 180),
    .dockLight = RGB(158, 190, 245), .dockDark = RGB(196, 218, 250), .menuBarLight = RGB(158, 190, 245),
    .menuBarDark = RGB(196, 218, 250), .gripperDark = RGB(39, 65, 143), .gripperLight = RGB(255, 255, 255),
    .separatorDark = RGB(106, 140, 203), .separatorLight = RGB(255, 255, 255), .hotLight = RGB(255, 244, 204),
    .hotDark = RGB(255, 208, 138), .hotBorder = RGB(0, 0, 128), .pressedLight = RGB(254, 154, 92),
    .pressedDark = RGB(255, 210, 155), .pressedBorder = RGB(0, 0, 128), .checkedLight = RGB(255, 213, 158),
    .checkedDark = RGB(255, 192, 115), .checkedBorder = RGB(0, 0, 128), .buttonText = RGB(0, 0, 0),
    .buttonTextDisabled = RGB(141, 141, 141), .customizeLight = RGB(116, 152, 203),
    .customizeDark = RGB(90, 118, 158), .customizeMark = RGB(0, 0, 0), .menuBarText = RGB(0, 0, 0),
    .menuBarTextHot = RGB(0, 0, 0), .menuBarHotLight = RGB(255, 244, 204), .menuBarHotDark = RGB(255, 208, 138),
    .menuBarHotBorder = RGB(0, 0, 128), .menuBarOpenLight = RGB(227, 239, 255),
    .menuBarOpenDark = RGB(147, 182, 234), .menuBarOpenBorder = RGB(0, 40, 140), .menuFace = RGB(246, 246, 246),
    .menuMarginLight = RGB(227, 239, 255), .menuMarginDark = RGB(135, 173, 228),
    .menuMarginLine = RGB(121, 155, 205), .menuHighlightLight = RGB(255, 238, 194),
    .menuHighlightDark = RGB(255, 238, 194), .menuHighlightBorder = RGB(0, 0, 128), .menuText = RGB(0, 0, 0),
    .menuTextHighlight = RGB(0, 0, 0), .menuTextDisabled = RGB(141, 141, 141),
    .menuSeparator = RGB(106, 140, 203), .menuCheckFace = RGB(255, 213, 158), .menuCheckBorder = RGB(0, 0, 128),
    .menuCheckMark = RGB(0, 0, 0), .statusLight = RGB(158, 190, 245), .statusDark = RGB(106, 147, 220),
    .statusPaneBorder = RGB(74, 102, 154), .statusText = RGB(0, 0, 0), .statusTextDisabled = RGB(141, 141, 141),
    .gripDark = RGB(58, 80, 121), .gripLight = RGB(255, 255, 255), .tipLight = RGB(255, 255, 225),
    .tipDark = RGB(255, 243, 176), .tipBorder = RGB(0, 40, 140), .tipText = RGB(0, 0, 0),
    .tipDescription = RGB(76, 76, 76), .captionLight = RGB(63, 103, 176), .captionDark = RGB(36, 74, 158),
    .captionInactiveLight = RGB(139, 163, 207), .captionInactiveDark = RGB(123, 146, 196),
    .captionText = RGB(255, 255, 255), .captionTextInactive = RGB(178, 191, 221),
    .miniFrameBorder = RGB(36, 74, 158), .captionButtonHot = RGB(255, 244, 204),
    .guideLight = RGB(221, 236, 254), .guideDark = RGB(129, 169, 226), .guideBorder = RGB(0, 0, 128),
    .guideArrow = RGB(36, 74, 158), .guideHot = RGB(255, 208, 138), .previewFrame = RGB(0, 0, 128),
    .tabAreaLight = RGB(158, 190, 245), .tabAreaDark = RGB(196, 218, 250), .tabActiveLight = RGB(255, 255, 255),
    .tabActiveDark = RGB(227, 239, 255), .tabLight = RGB(196, 218, 250), .tabDark = RGB(140, 176, 236),
    .tabBorder = RGB(59, 95, 175), .tabText = RGB(51, 51, 51), .tabTextActive = RGB(0, 0, 0),
    .tabCloseHot = RGB(255, 208, 138),
    .tabAuto = {RGB(138, 178, 240), RGB(255, 201, 110), RGB(169, 214, 140), RGB(240, 140, 140), RGB(183, 156, 230), RGB(124, 200, 192), RGB(246, 174, 116), RGB(224, 155, 195)},
    .clientLight = RGB(139, 167, 214), .clientDark = RGB(92, 127, 184), .cornerRadius = 0, .glass = 0,
    .gripperShape = 1, .gripperSize = 8, .menuMargin = 24, .menuItemHeight = 0,
};

}  // namespace

CMFCVisualManagerOffice2003::CMFCVisualManagerOffice2003()
{
    SetColours(kOffice2003Colours);
}
