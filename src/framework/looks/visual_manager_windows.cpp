#include "framework/looks/visual_manager_windows.h"

bool CMFCVisualManagerWindows::m_b3DTabsXPTheme = false;

namespace {

// The Windows XP table: warm grey bars, Luna blue highlights and captions.
const StyleColours kWindowsXPColours = {
    .barLight = RGB(254, 254, 251), .barDark = RGB(227, 225, 210), .barBorder = RGB(181, 180, 168),
    .dockLight = RGB(236, 233, 216), .dockDark = RGB(236, 233, 216), .menuBarLight = RGB(236, 233, 216),
    .menuBarDark = RGB(236, 233, 216), .gripperDark = RGB(124, 123, 115), .gripperLight = RGB(255, 255, 255),
    .separatorDark = RGB(158, 157, 147), .separatorLight = RGB(255, 255, 255), .hotLight = RGB(255, 255, 255),
    .hotDark = RGB(225, 230, 246), .hotBorder = RGB(49, 106, 197), .pressedLight = RGB(193, 210, 238),
    .pressedDark = RGB(152, 181, 226), .pressedBorder = RGB(49, 106, 197), .checkedLight = RGB(225, 230, 246),
    .checkedDark = RGB(225, 230, 246), .checkedBorder = RGB(49, 106, 197), .buttonText = RGB(0, 0, 0),
    .buttonTextDisabled = RGB(141, 141, 141), .customizeLight = RGB(204, 202, 189),
    .customizeDark = RGB(158, 157, 147), .customizeMark = RGB(0, 0, 0), .menuBarText = RGB(0, 0, 0),
    .menuBarTextHot = RGB(255, 255, 255), .menuBarHotLight = RGB(49, 106, 197),
    .menuBarHotDark = RGB(49, 106, 197), .menuBarHotBorder = RGB(49, 106, 197),
    .menuBarOpenLight = RGB(49, 106, 197), .menuBarOpenDark = RGB(49, 106, 197),
    .menuBarOpenBorder = RGB(49, 106, 197), .menuFace = RGB(255, 255, 255),
    .menuMarginLight = RGB(255, 255, 255), .menuMarginDark = RGB(255, 255, 255),
    .menuMarginLine = RGB(255, 255, 255), .menuHighlightLight = RGB(49, 106, 197),
    .menuHighlightDark = RGB(49, 106, 197), .menuHighlightBorder = RGB(49, 106, 197), .menuText = RGB(0, 0, 0),
    .menuTextHighlight = RGB(255, 255, 255), .menuTextDisabled = RGB(141, 141, 141),
    .menuSeparator = RGB(172, 168, 153), .menuCheckFace = RGB(255, 255, 255),
    .menuCheckBorder = RGB(49, 106, 197), .menuCheckMark = RGB(0, 0, 0), .statusLight = RGB(236, 233, 216),
    .statusDark = RGB(236, 233, 216), .statusPaneBorder = RGB(165, 163, 151), .statusText = RGB(0, 0, 0),
    .statusTextDisabled = RGB(141, 141, 141), .gripDark = RGB(129, 128, 118), .gripLight = RGB(255, 255, 255),
    .tipLight = RGB(255, 255, 225), .tipDark = RGB(255, 255, 225), .tipBorder = RGB(0, 0, 0),
    .tipText = RGB(0, 0, 0), .tipDescription = RGB(76, 76, 76), .captionLight = RGB(10, 95, 216),
    .captionDark = RGB(2, 70, 200), .captionInactiveLight = RGB(108, 159, 231),
    .captionInactiveDark = RGB(103, 144, 222), .captionText = RGB(255, 255, 255),
    .captionTextInactive = RGB(166, 190, 235), .miniFrameBorder = RGB(2, 70, 200),
    .captionButtonHot = RGB(255, 255, 255), .guideLight = RGB(254, 254, 251), .guideDark = RGB(227, 225, 210),
    .guideBorder = RGB(49, 106, 197), .guideArrow = RGB(2, 70, 200), .guideHot = RGB(225, 230, 246),
    .previewFrame = RGB(49, 106, 197), .tabAreaLight = RGB(236, 233, 216), .tabAreaDark = RGB(236, 233, 216),
    .tabActiveLight = RGB(255, 255, 255), .tabActiveDark = RGB(252, 252, 254), .tabLight = RGB(254, 254, 254),
    .tabDark = RGB(225, 224, 215), .tabBorder = RGB(145, 155, 156), .tabText = RGB(51, 51, 51),
    .tabTextActive = RGB(0, 0, 0), .tabCloseHot = RGB(225, 230, 246),
    .tabAuto = {RGB(157, 185, 235), RGB(255, 213, 138), RGB(180, 220, 155), RGB(243, 166, 166), RGB(199, 179, 234), RGB(147, 209, 203), RGB(247, 190, 142), RGB(230, 179, 207)},
    .clientLight = RGB(111, 140, 200), .clientDark = RGB(58, 95, 174), .cornerRadius = 2, .glass = 0,
    .gripperShape = 1, .gripperSize = 8, .menuMargin = 22, .menuItemHeight = 0,
};

}  // namespace

CMFCVisualManagerWindows::CMFCVisualManagerWindows()
{
    SetColours(kWindowsXPColours);
}
