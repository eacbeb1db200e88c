// The colours and metrics of a drawn style, in one table per look. Every style reads its table
// from a "STYLE_XML" resource (framework/res/styles/*.style) whose keys are the names listed by
// StyleColourKeys().
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace core {
class StyleTable;
}

struct StyleColours {
    // Bars: background gradient (top to bottom), the line along a bar's edge, the frame's
    // docking area around the bars (left to right) and the menu bar's own background.
    COLORREF barLight, barDark, barBorder;
    COLORREF dockLight, dockDark;
    COLORREF menuBarLight, menuBarDark;
    COLORREF gripperDark, gripperLight;
    COLORREF separatorDark, separatorLight;

    // Toolbar buttons: under the mouse, held down, checked (each a gradient and a border).
    COLORREF hotLight, hotDark, hotBorder;
    COLORREF pressedLight, pressedDark, pressedBorder;
    COLORREF checkedLight, checkedDark, checkedBorder;
    COLORREF buttonText, buttonTextDisabled;
    COLORREF customizeLight, customizeDark, customizeMark;

    // Menu bar items: under the mouse, and with their menu open.
    COLORREF menuBarText, menuBarTextHot;
    COLORREF menuBarHotLight, menuBarHotDark, menuBarHotBorder;
    COLORREF menuBarOpenLight, menuBarOpenDark, menuBarOpenBorder;

    // Popup menus.
    COLORREF menuFace;
    COLORREF menuMarginLight, menuMarginDark, menuMarginLine;
    COLORREF menuHighlightLight, menuHighlightDark, menuHighlightBorder;
    COLORREF menuText, menuTextHighlight, menuTextDisabled;
    COLORREF menuSeparator;
    COLORREF menuCheckFace, menuCheckBorder, menuCheckMark;

    // Status bar and its size grip.
    COLORREF statusLight, statusDark, statusPaneBorder, statusText, statusTextDisabled;
    COLORREF gripDark, gripLight;

    // Tooltips.
    COLORREF tipLight, tipDark, tipBorder, tipText, tipDescription;

    // Mini-frames of floating bars.
    COLORREF captionLight, captionDark, captionInactiveLight, captionInactiveDark;
    COLORREF captionText, captionTextInactive, miniFrameBorder, captionButtonHot;

    // Docking guides and the preview of where a pane would go.
    COLORREF guideLight, guideDark, guideBorder, guideArrow, guideHot, previewFrame;

    // Document tabs, the area behind them and the colours automatic tab colouring hands out.
    COLORREF tabAreaLight, tabAreaDark;
    COLORREF tabActiveLight, tabActiveDark, tabLight, tabDark, tabBorder;
    COLORREF tabText, tabTextActive, tabCloseHot;
    COLORREF tabAuto[8];

    // The MDI client behind the document windows (top to bottom).
    COLORREF clientLight, clientDark;

    // Metrics and shapes.
    int cornerRadius;    // 0 square corners; 1 or 2 rounded buttons, highlights and tabs
    int glass;           // 1: highlights in two halves, a light upper and a deeper lower
    int gripperShape;    // 0 raised ridges, 1 rows of dots, 2 a dotted line
    int gripperSize;     // the width of a gripper across the bar
    int menuMargin;      // the image column of popup menus
    int menuItemHeight;  // 0: from the menu font
};

// A key of a style table and the member it fills.
struct StyleColourKey {
    const char* name;
    COLORREF StyleColours::*colour;  // null for a number
    int StyleColours::*number;       // null for a colour
    int index;                       // for tabAuto: which entry; else -1
};

const std::vector<StyleColourKey>& StyleColourKeys();

// Fills every member from a table that has every key of the right kind; on a missing or wrongly
// typed key leaves colours untouched and names the key in missingKey.
bool StyleColoursFromTable(const core::StyleTable& table, StyleColours& colours, std::string& missingKey);

// Colour helpers shared by the drawn styles.
COLORREF MixColours(COLORREF a, COLORREF b, int percentOfB);
