#include "framework/looks/visual_manager_vs2008.h"

namespace {

// The Visual Studio 2008 table: blue-grey bars, slate docking area, glassy yellow highlights.
const StyleColours kVS2008Colours = {
    .barLight = RGB(250, 250, 253), .barDark = RGB(196, 203, 219), .barBorder = RGB(156, 162, 175),
    .dockLight = RGB(159, 173, 198), .dockDark = RGB(200, 209, 226), .menuBarLight = RGB(233, 236, 242),
    .menuBarDark = RGB(203, 211, 226), .gripperDark = RGB(107, 111, 120), .gripperLight = RGB(255, 255, 255),
    .separatorDark = RGB(137, 142, 153), .separatorLight = RGB(255, 255, 255), .hotLight = RGB(255, 252, 244),
    .hotDark = RGB(255, 232, 166), .hotBorder = RGB(229, 195, 101), .pressedLight = RGB(255, 232, 166),
    .pressedDark = RGB(255, 210, 107), .pressedBorder = RGB(194, 158, 63), .checkedLight = RGB(255, 241, 200),
    .checkedDark = RGB(255, 227, 162), .checkedBorder = RGB(194, 163, 86), .buttonText = RGB(0, 0, 0),
    .buttonTextDisabled = RGB(141, 141, 141), .customizeLight = RGB(176, 182, 197),
    .customizeDark = RGB(137, 142, 153), .customizeMark = RGB(0, 0, 0), .menuBarText = RGB(0, 0, 0),
    .menuBarTextHot = RGB(0, 0, 0), .menuBarHotLight = RGB(255, 252, 244), .menuBarHotDark = RGB(255, 232, 166),
    .menuBarHotBorder = RGB(229, 195, 101), .menuBarOpenLight = RGB(255, 255, 255),
    .menuBarOpenDark = RGB(230, 234, 243), .menuBarOpenBorder = RGB(133, 146, 181),
    .menuFace = RGB(246, 246, 246), .menuMarginLight = RGB(241, 242, 247), .menuMarginDark = RGB(214, 219, 233),
    .menuMarginLine = RGB(192, 197, 209), .menuHighlightLight = RGB(255, 251, 237),
    .menuHighlightDark = RGB(255, 231, 162), .menuHighlightBorder = RGB(229, 195, 101),
    .menuText = RGB(0, 0, 0), .menuTextHighlight = RGB(0, 0, 0), .menuTextDisabled = RGB(141, 141, 141),
    .menuSeparator = RGB(197, 202, 217), .menuCheckFace = RGB(255, 241, 200),
    .menuCheckBorder = RGB(194, 163, 86), .menuCheckMark = RGB(0, 0, 0), .statusLight = RGB(212, 218, 230),
    .statusDark = RGB(183, 193, 214), .statusPaneBorder = RGB(128, 135, 149), .statusText = RGB(0, 0, 0),
    .statusTextDisabled = RGB(141, 141, 141), .gripDark = RGB(100, 106, 117), .gripLight = RGB(255, 255, 255),
    .tipLight = RGB(255, 255, 255), .tipDark = RGB(233, 236, 245), .tipBorder = RGB(118, 118, 118),
    .tipText = RGB(0, 0, 0), .tipDescription = RGB(76, 76, 76), .captionLight = RGB(93, 123, 179),
    .captionDark = RGB(61, 90, 143), .captionInactiveLight = RGB(157, 175, 209),
    .captionInactiveDark = RGB(138, 156, 187), .captionText = RGB(255, 255, 255),
    .captionTextInactive = RGB(187, 197, 215), .miniFrameBorder = RGB(61, 90, 143),
    .captionButtonHot = RGB(255, 252, 244), .guideLight = RGB(250, 250, 253), .guideDark = RGB(196, 203, 219),
    .guideBorder = RGB(229, 195, 101), .guideArrow = RGB(61, 90, 143), .guideHot = RGB(255, 232, 166),
    .previewFrame = RGB(229, 195, 101), .tabAreaLight = RGB(159, 173, 198), .tabAreaDark = RGB(200, 209, 226),
    .tabActiveLight = RGB(255, 255, 255), .tabActiveDark = RGB(252, 252, 254), .tabLight = RGB(238, 241, 247),
    .tabDark = RGB(198, 206, 223), .tabBorder = RGB(133, 146, 181), .tabText = RGB(51, 51, 51),
    .tabTextActive = RGB(0, 0, 0), .tabCloseHot = RGB(255, 232, 166),
    .tabAuto = {RGB(159, 184, 228), RGB(252, 214, 125), RGB(174, 212, 154), RGB(236, 160, 160), RGB(191, 169, 230), RGB(143, 205, 197), RGB(244, 184, 131), RGB(226, 168, 200)},
    .clientLight = RGB(171, 184, 206), .clientDark = RGB(132, 149, 179), .cornerRadius = 2, .glass = 1,
    .gripperShape = 1, .gripperSize = 7, .menuMargin = 25, .menuItemHeight = 0,
};

}  // namespace

CMFCVisualManagerVS2008::CMFCVisualManagerVS2008()
{
    SetColours(kVS2008Colours);
}
