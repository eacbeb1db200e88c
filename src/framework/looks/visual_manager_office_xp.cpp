/*
 * Paints the Office XP look of bars, buttons, menus, status bar, tooltips, mini-frames, docking
 * guides, tabs and the MDI client from the one StyleColours table in m_colours. The constructor
 * fills that table with LoadColourTable, which reads into a copy and hands it to SetColours only
 * when the load succeeds, so a failed load leaves the colours in force. Each public hook picks
 * entries from the table and passes them to shared helpers: FillGradient for gradients, FillFace
 * for highlight faces (plain or glass), DrawFrame for one-pixel frames with cut corners, and
 * DrawHighlight, which combines a face and a frame. SetColours also keeps the auto tab colour list
 * in step with the table.
 */
#include "framework/looks/visual_manager_office_xp.h"

#include <string>

#include "framework/app/trace.h"
#include "framework/bars/base_pane.h"
#include "framework/bars/toolbar_images.h"
#include "framework/looks/global_data.h"
#include "framework/looks/style_resource.h"

CMFCVisualManagerOfficeXP::CMFCVisualManagerOfficeXP()
{
    LoadColourTable("OFFICEXP_IDX_STYLE");
}

// The auto colour list is rebuilt from the fixed tabAuto array, so it always holds exactly that
// array's entries, and GetAutoTabColors hands out this copy.
void CMFCVisualManagerOfficeXP::SetColours(const StyleColours& colours)
{
    m_colours = colours;
    m_autoColours.assign(std::begin(colours.tabAuto), std::end(colours.tabAuto));
}

// Starting from a copy of the table in force means the named table is read over the colours
// already there; the 2003 constructor relies on this to read its table over the XP one. On any
// result other than Loaded the copy is dropped, m_colours is untouched and false is returned. The
// reason text is not part of the trace.
bool CMFCVisualManagerOfficeXP::LoadColourTable(const char* pszName)
{
    StyleColours colours = m_colours;
    std::string reason;
    if (LoadStyleColours(pszName, colours, reason) != StyleResourceResult::Loaded) {
        const std::string trace = std::string("Cannot load Style: ") + pszName + "\r\n";
        AfxTrace(trace.c_str());
        return false;
    }
    SetColours(colours);
    return true;
}

// ---- Drawing helpers ----

void CMFCVisualManagerOfficeXP::FillGradient(HDC hdc, RECT rect, COLORREF from, COLORREF to, bool bVertical)
{
    // An empty or inverted rectangle paints nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // Equal ends need no gradient, so a solid fill is used instead.
    if (from == to) {
        FillSolid(hdc, rect, from);
        return;
    }
    // GradientFill takes 16-bit channels, so each 8-bit channel is shifted into the high byte: red
    // 0xFF becomes 0xFF00 and 0x80 becomes 0x8000. Alpha is left at 0.
    TRIVERTEX vertex[2] = {
        {rect.left, rect.top, static_cast<COLOR16>(GetRValue(from) << 8), static_cast<COLOR16>(GetGValue(from) << 8),
         static_cast<COLOR16>(GetBValue(from) << 8), 0},
        {rect.right, rect.bottom, static_cast<COLOR16>(GetRValue(to) << 8), static_cast<COLOR16>(GetGValue(to) << 8),
         static_cast<COLOR16>(GetBValue(to) << 8), 0},
    };
    // One rectangle spans vertex 0 (top-left, the from colour) to vertex 1 (bottom-right, the to
    // colour); the mode decides whether the colour changes downward or across.
    GRADIENT_RECT gradient{0, 1};
    GradientFill(hdc, vertex, 2, &gradient, 1, bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void CMFCVisualManagerOfficeXP::FillFace(HDC hdc, RECT rect, COLORREF light, COLORREF dark)
{
    // Without glass, the face is a single gradient from light to dark.
    if (!m_colours.glass) {
        FillGradient(hdc, rect, light, dark);
        return;
    }
    // Glass: the upper half fades from the light colour, the lower half rises from the deep one.
    const int middle = rect.top + (rect.bottom - rect.top) * 2 / 5;
    FillGradient(hdc, RECT{rect.left, rect.top, rect.right, middle}, light, MixColours(light, dark, 35));
    FillGradient(hdc, RECT{rect.left, middle, rect.right, rect.bottom}, dark, MixColours(dark, light, 50));
}

void CMFCVisualManagerOfficeXP::DrawFrame(HDC hdc, RECT rect, COLORREF clr)
{
    // Frames too small for two corners are skipped: with radius 2, the rectangle must be wider and
    // taller than 4 pixels.
    const int r = m_colours.cornerRadius;
    if (rect.right - rect.left <= 2 * r || rect.bottom - rect.top <= 2 * r)
        return;
    // Each edge is shortened by r at both ends to leave the corners open; with r 2, left 0 and
    // right 20, the top line runs from x 2 to x 17.
    DrawLine(hdc, rect.left + r, rect.top, rect.right - 1 - r, rect.top, clr);
    DrawLine(hdc, rect.left + r, rect.bottom - 1, rect.right - 1 - r, rect.bottom - 1, clr);
    DrawLine(hdc, rect.left, rect.top + r, rect.left, rect.bottom - 1 - r, clr);
    DrawLine(hdc, rect.right - 1, rect.top + r, rect.right - 1, rect.bottom - 1 - r, clr);
    // Below radius 2 no corner pixels are added; the added points sit one pixel in from both edges
    // at each corner.
    if (r >= 2) {
        // The rounded corners' middle pixels.
        DrawLine(hdc, rect.left + 1, rect.top + 1, rect.left + 1, rect.top + 1, clr);
        DrawLine(hdc, rect.right - 2, rect.top + 1, rect.right - 2, rect.top + 1, clr);
        DrawLine(hdc, rect.left + 1, rect.bottom - 2, rect.left + 1, rect.bottom - 2, clr);
        DrawLine(hdc, rect.right - 2, rect.bottom - 2, rect.right - 2, rect.bottom - 2, clr);
    }
}

void CMFCVisualManagerOfficeXP::DrawHighlight(HDC hdc, RECT rect, COLORREF light, COLORREF dark, COLORREF border)
{
    // The face is inset one pixel so it lies inside the one-pixel frame, which is drawn on the
    // full rectangle.
    RECT face = rect;
    InflateRect(&face, -1, -1);
    FillFace(hdc, face, light, dark);
    DrawFrame(hdc, rect, border);
}

void CMFCVisualManagerOfficeXP::DrawArrowMark(HDC hdc, POINT centre, bool bDown, COLORREF clr)
{
    // Four strokes, each one pixel shorter at both ends. Pointing down, they are rows y-1 to y+2,
    // narrowing from x-3..x+3 to the single point x, so the tip lies below the centre. Otherwise
    // they are columns x-1 to x+2 narrowing to a tip at x+2, so the arrow points right.
    for (int i = 0; i < 4; ++i) {
        if (bDown)
            DrawLine(hdc, centre.x - 3 + i, centre.y - 1 + i, centre.x + 3 - i, centre.y - 1 + i, clr);
        else
            DrawLine(hdc, centre.x - 1 + i, centre.y - 3 + i, centre.x - 1 + i, centre.y + 3 - i, clr);
    }
}

// ---- Bars ----

void CMFCVisualManagerOfficeXP::OnFillBarBackground(HDC hdc, CBasePane* pBar, RECT rectClient)
{
    // Menu bars take their own gradient and no edge line; a null bar is painted as a toolbar.
    if (pBar != nullptr && pBar->IsMenuBar()) {
        FillGradient(hdc, rectClient, m_colours.menuBarLight, m_colours.menuBarDark);
        return;
    }
    FillGradient(hdc, rectClient, m_colours.barLight, m_colours.barDark);
    // A line along the lower edge sets the toolbar off from what lies below it.
    DrawLine(hdc, rectClient.left, rectClient.bottom - 1, rectClient.right - 1, rectClient.bottom - 1,
             m_colours.barBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawPaneBorder(HDC, CBasePane*, RECT&)
{
    // Flat bars: the background carries the edge line.
}

void CMFCVisualManagerOfficeXP::OnDrawBarGripper(HDC hdc, RECT rect, bool bHorz, CBasePane*)
{
    const StyleColours& c = m_colours;
    // Shape 0 leaves the gripper to the base manager's drawing.
    if (c.gripperShape == 0) {
        CMFCVisualManager::OnDrawBarGripper(hdc, rect, bHorz, nullptr);
        return;
    }
    // Along the bar's short side: a dotted line (shape 2) or a row of raised dots (shape 1).
    const int step = c.gripperShape == 1 ? 4 : 2;
    if (bHorz) {
        // A horizontal bar gets a column of marks centred across the gripper, kept 3 pixels from
        // each end. For top 0, bottom 20 and shape 1, marks start at y 3, 7, 11 and 15; the next,
        // 19, would end past 17.
        const int x = (rect.left + rect.right) / 2 - 1;
        for (int y = rect.top + 3; y + 2 <= rect.bottom - 3; y += step) {
            // The light square, offset one pixel down and right, is painted first so the dark mark
            // covers all but its lower-right edge, which gives the raised look; shape 2 draws only
            // a dark 2 by 1 dash.
            if (c.gripperShape == 1)
                FillSolid(hdc, RECT{x + 1, y + 1, x + 3, y + 3}, c.gripperLight);
            FillSolid(hdc, RECT{x, y, x + 2, y + (c.gripperShape == 1 ? 2 : 1)}, c.gripperDark);
        }
    } else {
        // A vertical bar mirrors this with a row of marks along x, the dash for shape 2 being 1
        // wide by 2 tall.
        const int y = (rect.top + rect.bottom) / 2 - 1;
        for (int x = rect.left + 3; x + 2 <= rect.right - 3; x += step) {
            if (c.gripperShape == 1)
                FillSolid(hdc, RECT{x + 1, y + 1, x + 3, y + 3}, c.gripperLight);
            FillSolid(hdc, RECT{x, y, x + (c.gripperShape == 1 ? 2 : 1), y + 2}, c.gripperDark);
        }
    }
}

void CMFCVisualManagerOfficeXP::OnDrawSeparator(HDC hdc, CBasePane*, RECT rect, bool bHorz)
{
    // A dark line with a light one beside it, offset by one pixel along their length, makes the
    // etched groove; both lines stay 3 to 4 pixels from the ends.
    if (bHorz) {
        const int x = (rect.left + rect.right) / 2 - 1;
        DrawLine(hdc, x, rect.top + 3, x, rect.bottom - 4, m_colours.separatorDark);
        DrawLine(hdc, x + 1, rect.top + 4, x + 1, rect.bottom - 3, m_colours.separatorLight);
    } else {
        const int y = (rect.top + rect.bottom) / 2 - 1;
        DrawLine(hdc, rect.left + 3, y, rect.right - 4, y, m_colours.separatorDark);
        DrawLine(hdc, rect.left + 4, y + 1, rect.right - 3, y + 1, m_colours.separatorLight);
    }
}

void CMFCVisualManagerOfficeXP::OnFillDockingArea(HDC hdc, RECT rect)
{
    // The docking area's gradient runs left to right.
    FillGradient(hdc, rect, m_colours.dockLight, m_colours.dockDark, false);
}

// ---- Toolbar buttons ----

void CMFCVisualManagerOfficeXP::OnFillButtonInterior(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState state)
{
    // The face is inset by one to leave the outer ring to OnDrawButtonBorder's frame; any state
    // other than Hot or Pressed paints nothing here.
    RECT face = rect;
    InflateRect(&face, -1, -1);
    if (state == ButtonState::Hot)
        FillFace(hdc, face, m_colours.hotLight, m_colours.hotDark);
    else if (state == ButtonState::Pressed)
        FillFace(hdc, face, m_colours.pressedLight, m_colours.pressedDark);
    // A button at rest shows the bar's own background.
}

void CMFCVisualManagerOfficeXP::OnDrawButtonBorder(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState state)
{
    // States other than Hot and Pressed get no frame.
    if (state == ButtonState::Hot)
        DrawFrame(hdc, rect, m_colours.hotBorder);
    else if (state == ButtonState::Pressed)
        DrawFrame(hdc, rect, m_colours.pressedBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawCheckedButton(HDC hdc, CMFCToolBarButton*, RECT rect, bool bHot)
{
    // A checked button under the mouse uses the pressed colours instead of the checked ones.
    if (bHot)
        DrawHighlight(hdc, rect, m_colours.pressedLight, m_colours.pressedDark, m_colours.pressedBorder);
    else
        DrawHighlight(hdc, rect, m_colours.checkedLight, m_colours.checkedDark, m_colours.checkedBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawButtonImage(HDC hdc, const CMFCToolBarImages& images, int iImage, POINT pt,
                                                  bool bDisabled, ButtonState)
{
    // Disabled images are embossed with the same colour passed for both colour arguments; the
    // button state never changes the image.
    if (bDisabled)
        images.DrawEmbossed(hdc, pt.x, pt.y, iImage, m_colours.buttonTextDisabled, m_colours.buttonTextDisabled);
    else
        images.Draw(hdc, pt.x, pt.y, iImage);
}

COLORREF CMFCVisualManagerOfficeXP::GetToolbarButtonTextColor(CMFCToolBarButton*, ButtonState, bool bDisabled)
{
    return bDisabled ? m_colours.buttonTextDisabled : m_colours.buttonText;
}

void CMFCVisualManagerOfficeXP::OnDrawCustomizeButton(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState state,
                                                      bool bHorz, bool bHasHiddenButtons)
{
    const StyleColours& c = m_colours;
    // A button at rest is filled with the customize gradient. Because bVertical is !bHorz, the
    // gradient runs across on a horizontal bar and downward on a vertical one.
    if (state == ButtonState::Hot)
        DrawHighlight(hdc, rect, c.hotLight, c.hotDark, c.hotBorder);
    else if (state == ButtonState::Pressed)
        DrawHighlight(hdc, rect, c.pressedLight, c.pressedDark, c.pressedBorder);
    else
        FillGradient(hdc, rect, c.customizeLight, c.customizeDark, !bHorz);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // On a horizontal bar, a short bar sits above a down arrow below the centre. When buttons are
    // hidden, two right-pointing arrows are added side by side near the top.
    if (bHorz) {
        DrawLine(hdc, cx - 2, cy + 2, cx + 2, cy + 2, c.customizeMark);
        DrawArrowMark(hdc, POINT{cx, cy + 5}, true, c.customizeMark);
        if (bHasHiddenButtons) {
            DrawArrowMark(hdc, POINT{cx - 2, rect.top + 6}, false, c.customizeMark);
            DrawArrowMark(hdc, POINT{cx + 2, rect.top + 6}, false, c.customizeMark);
        }
    } else {
        // On a vertical bar, the short bar stands upright right of centre with a right-pointing
        // arrow beside it.
        DrawLine(hdc, cx + 2, cy - 2, cx + 2, cy + 2, c.customizeMark);
        DrawArrowMark(hdc, POINT{cx + 5, cy}, false, c.customizeMark);
    }
}

// ---- Menu bar ----

void CMFCVisualManagerOfficeXP::OnDrawMenuBarButton(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState state)
{
    const StyleColours& c = m_colours;
    // Any state other than Hot or Pressed draws nothing.
    if (state == ButtonState::Hot)
        DrawHighlight(hdc, rect, c.menuBarHotLight, c.menuBarHotDark, c.menuBarHotBorder);
    else if (state == ButtonState::Pressed)
        DrawHighlight(hdc, rect, c.menuBarOpenLight, c.menuBarOpenDark, c.menuBarOpenBorder);
}

COLORREF CMFCVisualManagerOfficeXP::GetMenuBarButtonTextColor(ButtonState state, bool bDisabled)
{
    if (bDisabled)
        return m_colours.menuTextDisabled;
    // Any enabled state other than Normal, such as Hot or Pressed, uses the hot text colour.
    return state == ButtonState::Normal ? m_colours.menuBarText : m_colours.menuBarTextHot;
}

// ---- Popup menus ----

int CMFCVisualManagerOfficeXP::GetMenuItemHeight() const
{
    // A table height of 0 or less falls back to the base manager's item height.
    return m_colours.menuItemHeight > 0 ? m_colours.menuItemHeight : CMFCVisualManager::GetMenuItemHeight();
}

void CMFCVisualManagerOfficeXP::OnFillPopupMenuBackground(HDC hdc, RECT rect)
{
    FillSolid(hdc, rect, m_colours.menuFace);
}

void CMFCVisualManagerOfficeXP::OnDrawPopupMenuImageMargin(HDC hdc, RECT rect)
{
    // The image column fades left to right and is closed by a line down its right edge.
    FillGradient(hdc, rect, m_colours.menuMarginLight, m_colours.menuMarginDark, false);
    DrawLine(hdc, rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1, m_colours.menuMarginLine);
}

void CMFCVisualManagerOfficeXP::OnDrawPopupMenuBorder(HDC hdc, RECT rect)
{
    // A flat frame in the highlight's border colour, the menu's face inside it.
    DrawFrame(hdc, rect, m_colours.menuHighlightBorder);
}

void CMFCVisualManagerOfficeXP::OnHighlightMenuItem(HDC hdc, RECT rect, bool bDisabled)
{
    const StyleColours& c = m_colours;
    // Narrows the highlight by one pixel at each side while keeping its full height.
    InflateRect(&rect, -1, 0);
    // A disabled item gets only the frame, with no face.
    if (bDisabled)
        DrawFrame(hdc, rect, c.menuHighlightBorder);
    else
        DrawHighlight(hdc, rect, c.menuHighlightLight, c.menuHighlightDark, c.menuHighlightBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawMenuCheck(HDC hdc, RECT rectMargin, bool bRadio, bool, bool bDisabled)
{
    const StyleColours& c = m_colours;
    // The mark sits on a small framed square in the image column.
    const int cx = (rectMargin.left + rectMargin.right) / 2;
    const int cy = (rectMargin.top + rectMargin.bottom) / 2;
    // An 18 by 18 box centred on the image column; its face uses the same colour at both ends, so
    // without glass it is flat.
    RECT box{cx - 9, cy - 9, cx + 9, cy + 9};
    DrawHighlight(hdc, box, c.menuCheckFace, c.menuCheckFace, c.menuCheckBorder);
    const COLORREF mark = bDisabled ? c.menuTextDisabled : c.menuCheckMark;
    // The radio dot is two overlapping rectangles, one 5 wide by 7 tall and one 7 wide by 5 tall,
    // which form a blob with cut corners around the centre.
    if (bRadio) {
        FillSolid(hdc, RECT{cx - 2, cy - 3, cx + 3, cy + 4}, mark);
        FillSolid(hdc, RECT{cx - 3, cy - 2, cx + 4, cy + 3}, mark);
    } else {
        // The tick is three downward-stepping strokes from x-3 to x-1, then four rising strokes
        // from x to x+3, so its lowest point falls just right of centre.
        for (int i = 0; i < 3; ++i)
            DrawLine(hdc, cx - 3 + i, cy - 1 + i, cx - 3 + i, cy + 1 + i, mark);
        for (int i = 0; i < 4; ++i)
            DrawLine(hdc, cx + i, cy + 1 - i, cx + i, cy + 3 - i, mark);
    }
}

void CMFCVisualManagerOfficeXP::OnDrawMenuImageFrame(HDC hdc, RECT rectImage, bool)
{
    // The rectangle is grown by 2 pixels on each side so the frame surrounds the image instead of
    // lying on it.
    InflateRect(&rectImage, 2, 2);
    DrawFrame(hdc, rectImage, m_colours.menuCheckBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawMenuItemSeparator(HDC hdc, RECT rect)
{
    const int y = (rect.top + rect.bottom) / 2;
    // The line starts 4 pixels in from the left and stops 2 pixels short of the right edge.
    DrawLine(hdc, rect.left + 4, y, rect.right - 2, y, m_colours.menuSeparator);
}

void CMFCVisualManagerOfficeXP::OnDrawMenuItemText(HDC hdc, RECT rectText, const MenuItemLook& item)
{
    // The regular font is selected for both strings and the old font is restored at the end; the
    // background mode and text colour stay changed.
    HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetMenuItemTextColor(item.highlighted, item.disabled));
    // DT_HIDEPREFIX still treats '&' as a mnemonic marker but hides its underline.
    const UINT prefix = item.noAccelPrefix ? DT_HIDEPREFIX : 0;
    DrawTextA(hdc, item.text.c_str(), -1, &rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    // The accelerator is drawn right-aligned in the same rectangle as the label, with DT_NOPREFIX
    // so any '&' in it shows as written.
    if (!item.accel.empty())
        DrawTextA(hdc, item.accel.c_str(), -1, &rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
}

COLORREF CMFCVisualManagerOfficeXP::GetMenuItemTextColor(bool bHighlighted, bool bDisabled)
{
    // Disabled takes precedence over highlighted.
    if (bDisabled)
        return m_colours.menuTextDisabled;
    return bHighlighted ? m_colours.menuTextHighlight : m_colours.menuText;
}

// ---- Status bar ----

void CMFCVisualManagerOfficeXP::OnFillStatusBarBackground(HDC hdc, CMFCStatusBar*, RECT rect)
{
    FillGradient(hdc, rect, m_colours.statusLight, m_colours.statusDark);
    // A line along the top edge sets the status bar off from what lies above it.
    DrawLine(hdc, rect.left, rect.top, rect.right - 1, rect.top, m_colours.barBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawStatusBarPaneBorder(HDC hdc, CMFCStatusBar*, RECT rectPane, UINT, UINT nStyle)
{
    constexpr UINT kNoBorders = 0x0100;  // SBPS_NOBORDERS
    if (nStyle & kNoBorders)
        return;
    // Panes are parted by a thin line on their right.
    DrawLine(hdc, rectPane.right - 1, rectPane.top + 2, rectPane.right - 1, rectPane.bottom - 3,
             m_colours.statusPaneBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawStatusBarSizeBox(HDC hdc, CMFCStatusBar*, RECT rect)
{
    // A triangle of square dots in the corner: three on the bottom row, two above, one on top.
    for (int row = 0; row < 3; ++row) {
        for (int col = row; col < 3; ++col) {
            // Dots are 4 pixels apart. With right 100 and bottom 50, the bottom row sits at y 46
            // with x 88, 92 and 96, the next row at y 42 with x 92 and 96, and the top dot at x
            // 96, y 38.
            const int x = rect.right - 4 - (2 - col) * 4;
            const int y = rect.bottom - 4 - row * 4;
            // Light goes first, then dark one pixel up and left over it, so each dot shows a light
            // lower-right edge.
            FillSolid(hdc, RECT{x + 1, y + 1, x + 3, y + 3}, m_colours.gripLight);
            FillSolid(hdc, RECT{x, y, x + 2, y + 2}, m_colours.gripDark);
        }
    }
}

COLORREF CMFCVisualManagerOfficeXP::GetStatusBarPaneTextColor(CMFCStatusBar*, bool bEnabled)
{
    return bEnabled ? m_colours.statusText : m_colours.statusTextDisabled;
}

// ---- Tooltips ----

void CMFCVisualManagerOfficeXP::OnFillToolTip(HDC hdc, RECT rect)
{
    FillGradient(hdc, rect, m_colours.tipLight, m_colours.tipDark);
    // The border uses one colour for both sides, so the frame is flat.
    Draw3dRect(hdc, rect, m_colours.tipBorder, m_colours.tipBorder);
}

void CMFCVisualManagerOfficeXP::GetToolTipColors(COLORREF& clrText, COLORREF& clrDescription, COLORREF& clrBorder)
{
    clrText = m_colours.tipText;
    clrDescription = m_colours.tipDescription;
    clrBorder = m_colours.tipBorder;
}

// ---- Mini-frames ----

void CMFCVisualManagerOfficeXP::OnFillMiniFrameCaption(HDC hdc, RECT rectCaption, bool bActive)
{
    // Only an active caption can take the glass face; an inactive caption gets a plain gradient.
    if (bActive)
        FillFace(hdc, rectCaption, m_colours.captionLight, m_colours.captionDark);
    else
        FillGradient(hdc, rectCaption, m_colours.captionInactiveLight, m_colours.captionInactiveDark);
}

COLORREF CMFCVisualManagerOfficeXP::GetMiniFrameCaptionTextColor(bool bActive)
{
    return bActive ? m_colours.captionText : m_colours.captionTextInactive;
}

void CMFCVisualManagerOfficeXP::OnDrawMiniFrameBorder(HDC hdc, RECT rectBorder, bool)
{
    // Three nested one-pixel rings in one colour, each inset by one, make a flat 3-pixel border;
    // the inside is not painted.
    for (int i = 0; i < 3; ++i) {
        Draw3dRect(hdc, rectBorder, m_colours.miniFrameBorder, m_colours.miniFrameBorder);
        InflateRect(&rectBorder, -1, -1);
    }
}

void CMFCVisualManagerOfficeXP::OnDrawCaptionButton(HDC hdc, RECT rect, bool bHot, bool bPressed, bool bActive)
{
    // Pressed is checked before hot, so a pressed button under the mouse shows as pressed; a
    // button that is neither gets no face.
    if (bPressed)
        DrawHighlight(hdc, rect, m_colours.pressedLight, m_colours.pressedDark, m_colours.pressedBorder);
    else if (bHot)
        DrawHighlight(hdc, rect, m_colours.captionButtonHot, m_colours.captionButtonHot, m_colours.hotBorder);
    // The glyph uses the button text colour on a highlighted face, and otherwise the caption text
    // colour for the frame's active state.
    const COLORREF clr = bHot || bPressed ? m_colours.buttonText
                                          : (bActive ? m_colours.captionText : m_colours.captionTextInactive);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // The X is drawn as short horizontal steps along both diagonals, seven rows from -3 to +3
    // around the centre.
    for (int i = -3; i <= 3; ++i) {
        DrawLine(hdc, cx + i, cy + i, cx + i + 1, cy + i, clr);
        DrawLine(hdc, cx + i, cy - i, cx + i + 1, cy - i, clr);
    }
}

// ---- Docking ----

void CMFCVisualManagerOfficeXP::OnDrawDockingGuide(HDC hdc, RECT rect, DockEdge edge, bool bHot)
{
    const StyleColours& c = m_colours;
    // A hot guide gets a flat face in guideHot.
    if (bHot)
        DrawHighlight(hdc, rect, c.guideHot, c.guideHot, c.guideBorder);
    else
        DrawHighlight(hdc, rect, c.guideLight, c.guideDark, c.guideBorder);
    // An arrow pointing to the edge the pane would dock on; the centre guide shows a square.
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Each arrow is five strokes widening from a tip two pixels from the centre. For Left the tip
    // is at x-2, so it points left; Right, Top and Bottom mirror it toward their own edge.
    switch (edge) {
    case DockEdge::Left:
        for (int i = 0; i < 5; ++i) DrawLine(hdc, centre.x - 2 + i, centre.y - i, centre.x - 2 + i, centre.y + i, c.guideArrow);
        break;
    case DockEdge::Right:
        for (int i = 0; i < 5; ++i) DrawLine(hdc, centre.x + 2 - i, centre.y - i, centre.x + 2 - i, centre.y + i, c.guideArrow);
        break;
    case DockEdge::Top:
        for (int i = 0; i < 5; ++i) DrawLine(hdc, centre.x - i, centre.y - 2 + i, centre.x + i, centre.y - 2 + i, c.guideArrow);
        break;
    case DockEdge::Bottom:
        for (int i = 0; i < 5; ++i) DrawLine(hdc, centre.x - i, centre.y + 2 - i, centre.x + i, centre.y + 2 - i, c.guideArrow);
        break;
    case DockEdge::Center:
        // The centre guide's square runs from centre-5 to centre+6 on both axes.
        FillSolid(hdc, RECT{centre.x - 5, centre.y - 5, centre.x + 6, centre.y + 6}, c.guideArrow);
        break;
    }
}

void CMFCVisualManagerOfficeXP::OnDrawDockingPreview(HDC hdc, RECT rect)
{
    // This is the same flat 3-pixel frame as the mini-frame border, in the preview colour; the
    // inside is left as it was.
    for (int i = 0; i < 3; ++i) {
        Draw3dRect(hdc, rect, m_colours.previewFrame, m_colours.previewFrame);
        InflateRect(&rect, -1, -1);
    }
}

// ---- Tabs ----

void CMFCVisualManagerOfficeXP::OnEraseTabsArea(HDC hdc, RECT rect)
{
    FillGradient(hdc, rect, m_colours.tabAreaLight, m_colours.tabAreaDark);
}

COLORREF CMFCVisualManagerOfficeXP::GetTabTextColor(bool bActive)
{
    return bActive ? m_colours.tabTextActive : m_colours.tabText;
}

void CMFCVisualManagerOfficeXP::OnDrawTab(HDC hdc, RECT rectTab, const std::string& label, bool bActive,
                                          COLORREF clrAuto, bool bAutoColor, int cxCloseButton)
{
    const StyleColours& c = m_colours;
    COLORREF light = bActive ? c.tabActiveLight : c.tabLight;
    COLORREF dark = bActive ? c.tabActiveDark : c.tabDark;
    // An auto colour replaces the table's tab colours: both ends are mixed from clrAuto and white,
    // except the active tab's dark end, which is clrAuto itself.
    if (bAutoColor) {
        // The tab's own colour, paler when it is not the active one.
        light = MixColours(clrAuto, RGB(255, 255, 255), bActive ? 40 : 60);
        dark = bActive ? clrAuto : MixColours(clrAuto, RGB(255, 255, 255), 30);
    }
    RECT face = rectTab;
    if (!bActive)
        face.top += 2;  // inactive tabs stand a little lower
    // Raised tabs get a gradient whose light end is mixed further with white, a white top-left
    // edge and a tabBorder bottom-right edge. An active tab also gets a hotBorder line across its
    // top.
    if (DrawsRaisedTabs()) {
        // 3-D tabs: a light top edge and a shadowed right edge around a rising face.
        FillGradient(hdc, face, MixColours(light, RGB(255, 255, 255), 50), dark);
        Draw3dRect(hdc, face, RGB(255, 255, 255), c.tabBorder);
        if (bActive)
            DrawLine(hdc, face.left + 1, face.top, face.right - 2, face.top, c.hotBorder);
    } else {
        FillFace(hdc, face, light, dark);
        // The frame rectangle reaches one row below the face, so its lower line falls at
        // face.bottom, just under the tab, and its sides run one row further.
        DrawFrame(hdc, RECT{face.left, face.top, face.right, face.bottom + 1}, c.tabBorder);
    }
    // Active tab text is bold, and the old font is restored after drawing.
    HGDIOBJ oldFont = SelectObject(hdc, bActive ? GetGlobalData().fontBold : GetGlobalData().fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetTabTextColor(bActive));
    RECT text = face;
    // The close button's width is taken off the right before a 4-pixel inset on both sides. Long
    // labels end in an ellipsis, and '&' is not treated as a prefix.
    text.right -= cxCloseButton;
    InflateRect(&text, -4, 0);
    DrawTextA(hdc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, oldFont);
}

void CMFCVisualManagerOfficeXP::OnDrawTabCloseButton(HDC hdc, RECT rect, bool bHot, bool bPressed)
{
    // The face follows the caption button's rules, with tabCloseHot as the hot face.
    if (bPressed)
        DrawHighlight(hdc, rect, m_colours.pressedLight, m_colours.pressedDark, m_colours.pressedBorder);
    else if (bHot)
        DrawHighlight(hdc, rect, m_colours.tabCloseHot, m_colours.tabCloseHot, m_colours.hotBorder);
    // The X always uses the active tab's text colour, whatever the state.
    const COLORREF clr = m_colours.tabTextActive;
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    for (int i = -3; i <= 3; ++i) {
        DrawLine(hdc, cx + i, cy + i, cx + i + 1, cy + i, clr);
        DrawLine(hdc, cx + i, cy - i, cx + i + 1, cy - i, clr);
    }
}

// ---- MDI client ----

COLORREF CMFCVisualManagerOfficeXP::GetPrintPreviewBackgroundColor()
{
    // The darker end of the style's workspace gradient.
    return m_colours.clientDark;
}

bool CMFCVisualManagerOfficeXP::OnEraseMDIClientArea(HDC hdc, RECT rect)
{
    // Returns true once the whole area is painted with the client gradient.
    FillGradient(hdc, rect, m_colours.clientLight, m_colours.clientDark);
    return true;
}
