#include "framework/looks/visual_manager_vs2005.h"

namespace {

// The Visual Studio 2005 table: beige bars, light blue highlights framed in blue.
const StyleColours kVS2005Colours = {
    .barLight = RGB(250, 249, 245), .barDark = RGB(216, 211, 195), .barBorder = RGB(172, 168, 156),
    .dockLight = RGB(229, 226, 216), .dockDark = RGB(246, 245, 240), .menuBarLight = RGB(229, 226, 216),
    .menuBarDark = RGB(246, 245, 240), .gripperDark = RGB(118, 116, 107), .gripperLight = RGB(255, 255, 255),
    .separatorDark = RGB(151, 147, 136), .separatorLight = RGB(255, 255, 255), .hotLight = RGB(193, 210, 238),
    .hotDark = RGB(193, 210, 238), .hotBorder = RGB(49, 106, 197), .pressedLight = RGB(152, 181, 226),
    .pressedDark = RGB(152, 181, 226), .pressedBorder = RGB(75, 75, 111), .checkedLight = RGB(225, 230, 246),
    .checkedDark = RGB(225, 230, 246), .checkedBorder = RGB(49, 106, 197), .buttonText = RGB(0, 0, 0),
    .buttonTextDisabled = RGB(141, 141, 141), .customizeLight = RGB(194, 189, 175),
    .customizeDark = RGB(151, 147, 136), .customizeMark = RGB(0, 0, 0), .menuBarText = RGB(0, 0, 0),
    .menuBarTextHot = RGB(0, 0, 0), .menuBarHotLight = RGB(193, 210, 238), .menuBarHotDark = RGB(193, 210, 238),
    .menuBarHotBorder = RGB(49, 106, 197), .menuBarOpenLight = RGB(252, 252, 249),
    .menuBarOpenDark = RGB(230, 227, 214), .menuBarOpenBorder = RGB(138, 134, 122),
    .menuFace = RGB(252, 252, 249), .menuMarginLight = RGB(254, 254, 251), .menuMarginDark = RGB(196, 195, 172),
    .menuMarginLine = RGB(176, 175, 154), .menuHighlightLight = RGB(193, 210, 238),
    .menuHighlightDark = RGB(193, 210, 238), .menuHighlightBorder = RGB(49, 106, 197), .menuText = RGB(0, 0, 0),
    .menuTextHighlight = RGB(0, 0, 0), .menuTextDisabled = RGB(141, 141, 141),
    .menuSeparator = RGB(197, 194, 184), .menuCheckFace = RGB(225, 230, 246),
    .menuCheckBorder = RGB(49, 106, 197), .menuCheckMark = RGB(0, 0, 0), .statusLight = RGB(229, 226, 216),
    .statusDark = RGB(229, 226, 216), .statusPaneBorder = RGB(160, 158, 151), .statusText = RGB(0, 0, 0),
    .statusTextDisabled = RGB(141, 141, 141), .gripDark = RGB(125, 124, 118), .gripLight = RGB(255, 255, 255),
    .tipLight = RGB(255, 255, 225), .tipDark = RGB(255, 255, 225), .tipBorder = RGB(118, 118, 118),
    .tipText = RGB(0, 0, 0), .tipDescription = RGB(76, 76, 76), .captionLight = RGB(108, 141, 198),
    .captionDark = RGB(61, 92, 153), .captionInactiveLight = RGB(166, 186, 220),
    .captionInactiveDark = RGB(138, 157, 193), .captionText = RGB(255, 255, 255),
    .captionTextInactive = RGB(187, 197, 219), .miniFrameBorder = RGB(61, 92, 153),
    .captionButtonHot = RGB(193, 210, 238), .guideLight = RGB(250, 249, 245), .guideDark = RGB(216, 211, 195),
    .guideBorder = RGB(49, 106, 197), .guideArrow = RGB(61, 92, 153), .guideHot = RGB(193, 210, 238),
    .previewFrame = RGB(49, 106, 197), .tabAreaLight = RGB(229, 226, 216), .tabAreaDark = RGB(246, 245, 240),
    .tabActiveLight = RGB(255, 255, 255), .tabActiveDark = RGB(255, 255, 255), .tabLight = RGB(246, 245, 240),
    .tabDark = RGB(222, 219, 207), .tabBorder = RGB(172, 168, 153), .tabText = RGB(51, 51, 51),
    .tabTextActive = RGB(0, 0, 0), .tabCloseHot = RGB(193, 210, 238),
    .tabAuto = {RGB(169, 193, 232), RGB(245, 211, 142), RGB(187, 216, 164), RGB(233, 175, 175), RGB(203, 188, 228), RGB(162, 210, 204), RGB(239, 196, 158), RGB(221, 182, 204)},
    .clientLight = RGB(182, 179, 166), .clientDark = RGB(141, 137, 123), .cornerRadius = 0, .glass = 0,
    .gripperShape = 1, .gripperSize = 7, .menuMargin = 24, .menuItemHeight = 0,
};

}  // namespace

CMFCVisualManagerVS2005::CMFCVisualManagerVS2005()
{
    SetColours(kVS2005Colours);
}
