/*
 * Implements the base drawing style and the process-wide slot that holds whichever style is
 * current. GetInstance creates the base style on first use. SetDefaultManager swaps in another
 * style, resets the docking mode and refreshes the global system colours before calling the new
 * style's OnUpdateSystemColors. The painting methods take colours from GetGlobalData and mostly
 * paint through FillSolid, Draw3dRect and DrawLine, which share one per-colour brush cache.
 * Composite painters such as OnDrawMenuItem and OnDrawCustomizeButton call the virtual pieces, so
 * a derived style that overrides one piece changes every composite built from it.
 */
#include "framework/looks/visual_manager.h"

#include "framework/bars/docking_mode.h"
#include "framework/bars/toolbar_images.h"
#include "framework/looks/global_data.h"

namespace {

// A function-local static is created on first call, and the style it owns is destroyed at program
// exit.
std::unique_ptr<CMFCVisualManager>& CurrentManager()
{
    static std::unique_ptr<CMFCVisualManager> manager;
    return manager;
}

// A small filled triangle pointing down or right, as drop-down and submenu marks are drawn.
void DrawArrow(HDC hdc, POINT centre, bool bDown, COLORREF clr)
{
    // Each pass draws one row, two pixels shorter than the last. LineTo leaves out its end point,
    // so the rows are 7, 5, 3 and 1 pixels long, centred on centre. The old pen goes back into the
    // DC before the new one is deleted, because GDI does not delete an object still selected into
    // a DC.
    HPEN pen = CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    for (int i = 0; i < 4; ++i) {
        if (bDown) {
            MoveToEx(hdc, centre.x - 3 + i, centre.y - 1 + i, nullptr);
            LineTo(hdc, centre.x + 4 - i, centre.y - 1 + i);
        } else {
            MoveToEx(hdc, centre.x - 1 + i, centre.y - 3 + i, nullptr);
            LineTo(hdc, centre.x - 1 + i, centre.y + 4 - i);
        }
    }
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

}  // namespace

// GetAutoTabColors hands this list out by reference, so it stays valid as long as this style
// object lives.
CMFCVisualManager::CMFCVisualManager()
{
    // Pale, distinct colours, in the order tabs receive them.
    m_autoTabColors = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                       RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192)};
}

// The cached brushes are the only GDI objects kept between calls; pens made while drawing are
// deleted before their method returns.
CMFCVisualManager::~CMFCVisualManager()
{
    for (const CachedBrush& brush : m_brushes)
        DeleteObject(brush.hBrush);
}

// Builds the base style on first request. Unlike SetDefaultManager, it neither refreshes the
// global system colours nor touches the docking mode.
CMFCVisualManager* CMFCVisualManager::GetInstance()
{
    auto& manager = CurrentManager();
    if (!manager) {
        manager = std::make_unique<CMFCVisualManager>();
        manager->OnUpdateSystemColors();
    }
    return manager.get();
}

// The assignment destroys the previous style and frees its cached brushes. A pointer obtained
// earlier from GetInstance must not be used after this call.
void CMFCVisualManager::SetDefaultManager(std::unique_ptr<CMFCVisualManager> pManager)
{
    auto& manager = CurrentManager();
    manager = pManager ? std::move(pManager) : std::make_unique<CMFCVisualManager>();
    // A new style starts with standard docking; the caller selects smart docking after it.
    AfxSetDockingMode(DockingMode::Standard);
    // Global colours are refreshed before the style's hook runs, so anything the hook reads from
    // GetGlobalData is already current.
    GetGlobalData().UpdateSysColors();
    manager->OnUpdateSystemColors();
}

// Brushes are keyed by exact colour value, so a cached brush never paints the wrong colour.
// Clearing the cache drops brushes for colours no longer in use, so it does not grow with each
// colour change.
void CMFCVisualManager::OnUpdateSystemColors()
{
    for (const CachedBrush& brush : m_brushes)
        DeleteObject(brush.hBrush);
    m_brushes.clear();
}

// A linear search over a vector that gains one brush per distinct colour painted. The cache owns
// every brush it returns, so callers fill or select with it but never delete it.
HBRUSH CMFCVisualManager::BrushOf(COLORREF clr)
{
    for (const CachedBrush& brush : m_brushes) {
        if (brush.clr == clr)
            return brush.hBrush;
    }
    HBRUSH hBrush = CreateSolidBrush(clr);
    m_brushes.push_back({clr, hBrush});
    return hBrush;
}

// FillRect covers the left and top edges but stops short of right and bottom. All rectangle
// arithmetic in this file relies on that rule.
void CMFCVisualManager::FillSolid(HDC hdc, RECT rect, COLORREF clr)
{
    FillRect(hdc, &rect, BrushOf(clr));
}

// Draws a one-pixel frame as four fills. Top and left use clrTopLeft and stop one pixel short;
// right and bottom use clrBottomRight over their full length. The top-right and bottom-left corner
// pixels therefore take the bottom-right colour. For a rect from 0,0 to 10,10, the top edge covers
// x 0 to 8 and the right edge is x 9 for y 0 to 9.
void CMFCVisualManager::Draw3dRect(HDC hdc, RECT rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return;
    FillSolid(hdc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, clrTopLeft);
    FillSolid(hdc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, clrTopLeft);
    FillSolid(hdc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, clrBottomRight);
    FillSolid(hdc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, clrBottomRight);
}

// Both end points are included and their order does not matter. DrawLine(0, 5, 3, 5) fills x 0 to
// 3 on row 5.
void CMFCVisualManager::DrawLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF clr)
{
    // Axis-parallel lines only, drawn as thin rectangles: no pen to create.
    RECT rect{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, (x1 < x2 ? x2 : x1) + 1, (y1 < y2 ? y2 : y1) + 1};
    FillSolid(hdc, rect, clr);
}

// ---- Bars ----

void CMFCVisualManager::OnFillBarBackground(HDC hdc, CBasePane*, RECT rectClient)
{
    FillSolid(hdc, rectClient, GetGlobalData().clrBtnFace);
}

void CMFCVisualManager::OnDrawPaneBorder(HDC hdc, CBasePane*, RECT& rect)
{
    // A raised edge, as classic docked bars have.
    const CGlobalData& g = GetGlobalData();
    Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnShadow);
    // The caller's rect shrinks by the one-pixel edge just drawn, so the caller can lay out the
    // pane's content inside it. This is why rect is passed by reference.
    InflateRect(&rect, -1, -1);
}

void CMFCVisualManager::OnDrawBarGripper(HDC hdc, RECT rectGripper, bool bHorz, CBasePane*)
{
    // Two raised ridges along the bar's short side.
    const CGlobalData& g = GetGlobalData();
    if (bHorz) {
        // Centres two 3-pixel ridges, six pixels in all. A gripper from x 0 to 10 gives x = 2,
        // with ridges at x 2 to 4 and 5 to 7, each inset two pixels at the ends.
        const int x = rectGripper.left + (rectGripper.right - rectGripper.left - 6) / 2;
        for (int i = 0; i < 2; ++i) {
            RECT ridge{x + i * 3, rectGripper.top + 2, x + i * 3 + 3, rectGripper.bottom - 2};
            Draw3dRect(hdc, ridge, g.clrBtnHilite, g.clrBtnShadow);
        }
    } else {
        const int y = rectGripper.top + (rectGripper.bottom - rectGripper.top - 6) / 2;
        for (int i = 0; i < 2; ++i) {
            RECT ridge{rectGripper.left + 2, y + i * 3, rectGripper.right - 2, y + i * 3 + 3};
            Draw3dRect(hdc, ridge, g.clrBtnHilite, g.clrBtnShadow);
        }
    }
}

void CMFCVisualManager::OnDrawSeparator(HDC hdc, CBasePane*, RECT rect, bool bHorz)
{
    const CGlobalData& g = GetGlobalData();
    if (bHorz) {
        // A horizontal bar gets a vertical etched line: a shadow column just left of centre and a
        // highlight column beside it. For a rect from x 0 to 8 these are columns 3 and 4, each
        // inset one pixel at both ends.
        const int x = (rect.left + rect.right) / 2 - 1;
        DrawLine(hdc, x, rect.top + 1, x, rect.bottom - 2, g.clrBtnShadow);
        DrawLine(hdc, x + 1, rect.top + 1, x + 1, rect.bottom - 2, g.clrBtnHilite);
    } else {
        const int y = (rect.top + rect.bottom) / 2 - 1;
        DrawLine(hdc, rect.left + 1, y, rect.right - 2, y, g.clrBtnShadow);
        DrawLine(hdc, rect.left + 1, y + 1, rect.right - 2, y + 1, g.clrBtnHilite);
    }
}

void CMFCVisualManager::OnFillDockingArea(HDC hdc, RECT rect)
{
    FillSolid(hdc, rect, GetGlobalData().clrBtnFace);
}

// ---- Toolbar buttons ----

void CMFCVisualManager::OnFillButtonInterior(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState)
{
    FillSolid(hdc, rect, GetGlobalData().clrBtnFace);
}

void CMFCVisualManager::OnDrawButtonBorder(HDC hdc, CMFCToolBarButton*, RECT rect, ButtonState state)
{
    // Flat buttons: a thin raised edge under the mouse, a sunken one while held.
    const CGlobalData& g = GetGlobalData();
    // Normal draws no edge, so an idle button shows only what OnFillButtonInterior painted. Hot
    // and Pressed swap the two edge colours to look raised or sunken.
    switch (state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Hot:
        Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnShadow);
        break;
    case ButtonState::Pressed:
        Draw3dRect(hdc, rect, g.clrBtnShadow, g.clrBtnHilite);
        break;
    }
}

void CMFCVisualManager::OnDrawCheckedButton(HDC hdc, CMFCToolBarButton*, RECT rect, bool bHot)
{
    // A checked button is sunken; away from the mouse its face is dithered lighter.
    const CGlobalData& g = GetGlobalData();
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    // Reads as bHot ? face : (light == face ? fixed grey : light). When the system light colour
    // equals the face colour, a fixed light grey is used instead, so a checked button away from
    // the mouse still differs from the face.
    FillSolid(hdc, inner, bHot ? g.clrBtnFace : g.clrBtnLight == g.clrBtnFace ? RGB(230, 230, 230) : g.clrBtnLight);
    Draw3dRect(hdc, rect, g.clrBtnShadow, g.clrBtnHilite);
}

void CMFCVisualManager::OnDrawButtonImage(HDC hdc, const CMFCToolBarImages& images, int iImage, POINT pt,
                                          bool bDisabled, ButtonState)
{
    if (bDisabled) {
        const CGlobalData& g = GetGlobalData();
        // A disabled image is drawn embossed in the highlight and shadow colours instead of its
        // own colours. The base style does not use the button state.
        images.DrawEmbossed(hdc, pt.x, pt.y, iImage, g.clrBtnHilite, g.clrBtnShadow);
    } else {
        images.Draw(hdc, pt.x, pt.y, iImage);
    }
}

COLORREF CMFCVisualManager::GetToolbarButtonTextColor(CMFCToolBarButton*, ButtonState, bool bDisabled)
{
    const CGlobalData& g = GetGlobalData();
    return bDisabled ? g.clrGrayedText : g.clrBtnText;
}

void CMFCVisualManager::OnDrawCustomizeButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state,
                                              bool bHorz, bool bHasHiddenButtons)
{
    // Fill and border go through the virtual hooks, so a derived style's toolbar-button look also
    // applies to the customize button.
    OnFillButtonInterior(hdc, pButton, rect, state);
    OnDrawButtonBorder(hdc, pButton, rect, state);
    const COLORREF clr = GetGlobalData().clrBtnText;
    // The mark moves by the pressed offset, the same shift GetPressedButtonOffset defines for a
    // pushed-in button.
    const SIZE offset = state == ButtonState::Pressed ? GetPressedButtonOffset() : SIZE{0, 0};
    const int cx = (rect.left + rect.right) / 2 + offset.cx;
    const int cy = (rect.top + rect.bottom) / 2 + offset.cy;
    if (bHorz) {
        // A short bar over a down arrow: "more buttons and options here".
        DrawLine(hdc, cx - 2, cy - 4, cx + 2, cy - 4, clr);
        DrawArrow(hdc, POINT{cx, cy}, true, clr);
        if (bHasHiddenButtons) {
            // A right-pointing arrow near the top shows that some buttons are hidden. The vertical
            // layout ignores bHasHiddenButtons and never draws this mark.
            DrawArrow(hdc, POINT{cx - 1, rect.top + 5}, false, clr);
        }
    } else {
        DrawLine(hdc, cx - 4, cy - 2, cx - 4, cy + 2, clr);
        DrawArrow(hdc, POINT{cx, cy}, false, clr);
    }
}

// ---- Menu bar ----

void CMFCVisualManager::OnDrawMenuBarButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state)
{
    // The interior is always filled as Normal, so a menu bar item's face never changes; only its
    // border shows the hot or open state.
    OnFillButtonInterior(hdc, pButton, rect, ButtonState::Normal);
    OnDrawButtonBorder(hdc, pButton, rect, state);
}

COLORREF CMFCVisualManager::GetMenuBarButtonTextColor(ButtonState, bool bDisabled)
{
    const CGlobalData& g = GetGlobalData();
    return bDisabled ? g.clrGrayedText : g.clrMenuText;
}

// ---- Popup menus ----

int CMFCVisualManager::GetMenuItemHeight() const
{
    // Text height plus three pixels above and below, with a floor of 22. A 13-pixel font gives 19,
    // raised to 22; a 20-pixel font gives 26.
    const int text = GetGlobalData().nTextHeight + 6;
    return text > 22 ? text : 22;
}

void CMFCVisualManager::OnFillPopupMenuBackground(HDC hdc, RECT rect)
{
    FillSolid(hdc, rect, GetGlobalData().clrMenu);
}

void CMFCVisualManager::OnDrawPopupMenuImageMargin(HDC, RECT)
{
    // The classic look has no separate margin colour.
}

void CMFCVisualManager::OnDrawPopupMenuBorder(HDC hdc, RECT rect)
{
    // The classic raised edge of a Windows menu.
    DrawEdge(hdc, &rect, EDGE_RAISED, BF_RECT);
}

void CMFCVisualManager::OnHighlightMenuItem(HDC hdc, RECT rect, bool)
{
    FillSolid(hdc, rect, GetGlobalData().clrHilite);
}

void CMFCVisualManager::OnDrawMenuCheck(HDC hdc, RECT rectMargin, bool bRadio, bool bHighlighted, bool bDisabled)
{
    // The mark takes the item's text colour through the virtual GetMenuItemTextColor, so it always
    // matches the label.
    const COLORREF clr = GetMenuItemTextColor(bHighlighted, bDisabled);
    const int cx = (rectMargin.left + rectMargin.right) / 2;
    const int cy = (rectMargin.top + rectMargin.bottom) / 2;
    if (bRadio) {
        // A filled dot.
        HGDIOBJ oldBrush = SelectObject(hdc, BrushOf(clr));
        // With the null pen only the cached brush paints, so the dot has no outline. Both old
        // objects are restored before returning, because the brush stays in the cache for later
        // use.
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Ellipse(hdc, cx - 3, cy - 3, cx + 4, cy + 4);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
    } else {
        // A tick, two pixels thick.
        for (int i = 0; i < 3; ++i)
            DrawLine(hdc, cx - 3 + i, cy - 1 + i, cx - 3 + i, cy + 1 + i, clr);
        // After the short stroke of three columns, stepping down to the right from cx-3, the long
        // stroke rises over columns cx to cx+3. Every column is three pixels tall, which makes the
        // tick two pixels thick along its diagonals.
        for (int i = 0; i < 4; ++i)
            DrawLine(hdc, cx + i, cy + 1 - i, cx + i, cy + 3 - i, clr);
    }
}

void CMFCVisualManager::OnDrawMenuImageFrame(HDC hdc, RECT rectImage, bool)
{
    const CGlobalData& g = GetGlobalData();
    // Grown by two pixels on each side, so the sunken frame surrounds the image instead of
    // covering its edge pixels.
    InflateRect(&rectImage, 2, 2);
    Draw3dRect(hdc, rectImage, g.clrBtnShadow, g.clrBtnHilite);
}

void CMFCVisualManager::OnDrawMenuItemSeparator(HDC hdc, RECT rect)
{
    const CGlobalData& g = GetGlobalData();
    // The same etched pair as a bar separator: a shadow row just above centre with a highlight row
    // under it.
    const int y = (rect.top + rect.bottom) / 2 - 1;
    DrawLine(hdc, rect.left + 1, y, rect.right - 2, y, g.clrBtnShadow);
    DrawLine(hdc, rect.left + 1, y + 1, rect.right - 2, y + 1, g.clrBtnHilite);
}

COLORREF CMFCVisualManager::GetMenuItemTextColor(bool bHighlighted, bool bDisabled)
{
    const CGlobalData& g = GetGlobalData();
    // Disabled is checked first, so a disabled item stays grey even when highlighted.
    if (bDisabled)
        return g.clrGrayedText;
    return bHighlighted ? g.clrTextHilite : g.clrMenuText;
}

void CMFCVisualManager::OnDrawMenuItemText(HDC hdc, RECT rectText, const MenuItemLook& item)
{
    const CGlobalData& g = GetGlobalData();
    // The previous font is restored at the end. The background mode and text colour set here stay
    // on the DC.
    HGDIOBJ oldFont = SelectObject(hdc, g.fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    // DT_HIDEPREFIX still treats & as a mnemonic marker and hides only the underline. The
    // accelerator text uses DT_NOPREFIX, so an & in it is drawn literally.
    const UINT prefix = item.noAccelPrefix ? DT_HIDEPREFIX : 0;
    auto draw = [&](COLORREF clr, RECT rect) {
        SetTextColor(hdc, clr);
        DrawTextA(hdc, item.text.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
        if (!item.accel.empty())
            DrawTextA(hdc, item.accel.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    };
    // The light copy is drawn first and offset by one pixel, so the grey text lands on top of it.
    // A highlighted disabled item skips the copy and is drawn once in grey.
    if (item.disabled && !item.highlighted) {
        // Classic grayed text: etched, a light copy one pixel down and right.
        RECT shifted = rectText;
        OffsetRect(&shifted, 1, 1);
        draw(g.clrBtnHilite, shifted);
    }
    draw(GetMenuItemTextColor(item.highlighted, item.disabled), rectText);
    SelectObject(hdc, oldFont);
}

void CMFCVisualManager::OnDrawMenuArrow(HDC hdc, RECT rect, bool bHighlighted, bool bDisabled)
{
    DrawArrow(hdc, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, false,
              GetMenuItemTextColor(bHighlighted, bDisabled));
}

void CMFCVisualManager::OnDrawMenuItem(HDC hdc, RECT rect, const MenuItemLook& item)
{
    // Paint order matters. The highlight comes after the margin so it covers the margin column,
    // and the mark and text come last so they sit on top.
    OnFillPopupMenuBackground(hdc, rect);
    RECT margin{rect.left, rect.top, rect.left + GetMenuImageMargin(), rect.bottom};
    OnDrawPopupMenuImageMargin(hdc, margin);
    if (item.highlighted)
        OnHighlightMenuItem(hdc, rect, item.disabled);
    // A checked item that has an image gets no tick or dot here.
    if (item.checked && !item.hasImage)
        OnDrawMenuCheck(hdc, margin, item.radio, item.highlighted, item.disabled);
    // Text runs from six pixels past the margin to 18 pixels short of the right edge, clear of the
    // arrow box at right-16 to right-4. With the 24-pixel margin and an item from x 0 to 200, text
    // spans x 30 to 182.
    RECT text{margin.right + 6, rect.top, rect.right - 18, rect.bottom};
    OnDrawMenuItemText(hdc, text, item);
    if (item.popup)
        OnDrawMenuArrow(hdc, RECT{rect.right - 16, rect.top, rect.right - 4, rect.bottom}, item.highlighted,
                        item.disabled);
}

// ---- Status bar ----

void CMFCVisualManager::OnFillStatusBarBackground(HDC hdc, CMFCStatusBar*, RECT rect)
{
    FillSolid(hdc, rect, GetGlobalData().clrBtnFace);
}

void CMFCVisualManager::OnDrawStatusBarPaneBorder(HDC hdc, CMFCStatusBar*, RECT rectPane, UINT, UINT nStyle)
{
    constexpr UINT kNoBorders = 0x0100;  // SBPS_NOBORDERS
    constexpr UINT kPopout = 0x0200;     // SBPS_POPOUT
    // No-borders is tested first, so it wins over popout. A pane with neither flag gets a sunken
    // edge.
    if (nStyle & kNoBorders)
        return;
    const CGlobalData& g = GetGlobalData();
    if (nStyle & kPopout)
        Draw3dRect(hdc, rectPane, g.clrBtnHilite, g.clrBtnShadow);
    else
        Draw3dRect(hdc, rectPane, g.clrBtnShadow, g.clrBtnHilite);
}

void CMFCVisualManager::OnDrawStatusBarSizeBox(HDC hdc, CMFCStatusBar*, RECT rect)
{
    // Three diagonal ridges in the corner.
    const CGlobalData& g = GetGlobalData();
    HPEN shadow = CreatePen(PS_SOLID, 1, g.clrBtnShadow);
    HPEN light = CreatePen(PS_SOLID, 1, g.clrBtnHilite);
    HGDIOBJ old = SelectObject(hdc, shadow);
    // Draws three ridges, 4, 8 and 12 pixels in from the corner, each running from the bottom edge
    // to the right edge. A ridge is two shadow diagonals side by side with one highlight diagonal
    // just outside them. For d = 4, the shadow lines start at right-4 and right-3 on the bottom
    // row.
    for (int i = 0; i < 3; ++i) {
        const int d = 4 + i * 4;
        for (int k = 0; k < 2; ++k) {
            MoveToEx(hdc, rect.right - d + k, rect.bottom - 1, nullptr);
            LineTo(hdc, rect.right, rect.bottom - d - 1 + k);
        }
        // The pen switches to light for one line and back to shadow for the next ridge. The
        // original pen is restored before both pens are deleted.
        SelectObject(hdc, light);
        MoveToEx(hdc, rect.right - d - 1, rect.bottom - 1, nullptr);
        LineTo(hdc, rect.right, rect.bottom - d - 2);
        SelectObject(hdc, shadow);
    }
    SelectObject(hdc, old);
    DeleteObject(shadow);
    DeleteObject(light);
}

COLORREF CMFCVisualManager::GetStatusBarPaneTextColor(CMFCStatusBar*, bool bEnabled)
{
    const CGlobalData& g = GetGlobalData();
    return bEnabled ? g.clrBtnText : g.clrGrayedText;
}

// ---- Tooltips ----

void CMFCVisualManager::OnFillToolTip(HDC hdc, RECT rect)
{
    const CGlobalData& g = GetGlobalData();
    FillSolid(hdc, rect, g.clrInfoBk);
    // Using the text colour on all four sides gives a flat one-pixel frame.
    Draw3dRect(hdc, rect, g.clrInfoText, g.clrInfoText);
}

void CMFCVisualManager::GetToolTipColors(COLORREF& clrText, COLORREF& clrDescription, COLORREF& clrBorder)
{
    const CGlobalData& g = GetGlobalData();
    clrText = g.clrInfoText;
    clrDescription = g.clrInfoText;
    clrBorder = g.clrInfoText;
}

// ---- Mini-frames ----

int CMFCVisualManager::GetMiniFrameCaptionHeight() const
{
    return GetSystemMetrics(SM_CYSMCAPTION);
}

void CMFCVisualManager::OnFillMiniFrameCaption(HDC hdc, RECT rectCaption, bool bActive)
{
    const CGlobalData& g = GetGlobalData();
    FillSolid(hdc, rectCaption, bActive ? g.clrActiveCaption : g.clrInactiveCaption);
}

COLORREF CMFCVisualManager::GetMiniFrameCaptionTextColor(bool bActive)
{
    const CGlobalData& g = GetGlobalData();
    return bActive ? g.clrCaptionText : g.clrInactiveCaptionText;
}

void CMFCVisualManager::OnDrawMiniFrameBorder(HDC hdc, RECT rectBorder, bool)
{
    const CGlobalData& g = GetGlobalData();
    // Two nested edges: light and dark shadow on the outside, then highlight and shadow one pixel
    // in.
    Draw3dRect(hdc, rectBorder, g.clrBtnLight, g.clrBtnDkShadow);
    InflateRect(&rectBorder, -1, -1);
    Draw3dRect(hdc, rectBorder, g.clrBtnHilite, g.clrBtnShadow);
}

void CMFCVisualManager::OnDrawCaptionButton(HDC hdc, RECT rect, bool bHot, bool bPressed, bool)
{
    const CGlobalData& g = GetGlobalData();
    FillSolid(hdc, rect, g.clrBtnFace);
    // Pressed wins over hot. Unlike a flat toolbar button, an idle caption button still gets a
    // raised edge with the dark shadow.
    if (bPressed)
        Draw3dRect(hdc, rect, g.clrBtnShadow, g.clrBtnHilite);
    else if (bHot)
        Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnShadow);
    else
        Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnDkShadow);
    // The close cross.
    const int cx = (rect.left + rect.right) / 2 + (bPressed ? 1 : 0);
    const int cy = (rect.top + rect.bottom) / 2 + (bPressed ? 1 : 0);
    // Each step fills two pixels on each diagonal, so the cross is 7 rows tall and 8 pixels wide,
    // from cx-3 to cx+4. Pressing shifts it one pixel down and right.
    for (int i = -3; i <= 3; ++i) {
        DrawLine(hdc, cx + i, cy + i, cx + i + 1, cy + i, g.clrBtnText);
        DrawLine(hdc, cx + i, cy - i, cx + i + 1, cy - i, g.clrBtnText);
    }
}

// ---- Docking ----

void CMFCVisualManager::OnDrawDockingGuide(HDC hdc, RECT rect, DockEdge edge, bool bHot)
{
    const CGlobalData& g = GetGlobalData();
    FillSolid(hdc, rect, bHot ? g.clrHilite : g.clrBtnFace);
    Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnDkShadow);
    const COLORREF clr = bHot ? g.clrTextHilite : g.clrBtnText;
    RECT inner = rect;
    // The inner window is inset by a quarter of the guide's size on each side. A 32-pixel guide
    // gets a 16-pixel inner square from 8 to 24.
    InflateRect(&inner, -(rect.right - rect.left) / 4, -(rect.bottom - rect.top) / 4);
    // The guide shows a small window with the strip where the pane would go.
    Draw3dRect(hdc, inner, clr, clr);
    RECT strip = inner;
    // The strip takes a third of the inner box on the named edge, and Center fills the whole box.
    // In a 16-pixel box a Left strip is 5 pixels wide.
    switch (edge) {
    case DockEdge::Left: strip.right = strip.left + (inner.right - inner.left) / 3; break;
    case DockEdge::Right: strip.left = strip.right - (inner.right - inner.left) / 3; break;
    case DockEdge::Top: strip.bottom = strip.top + (inner.bottom - inner.top) / 3; break;
    case DockEdge::Bottom: strip.top = strip.bottom - (inner.bottom - inner.top) / 3; break;
    case DockEdge::Center: break;
    }
    FillSolid(hdc, strip, clr);
}

// DrawFocusRect inverts pixels, so a second call with the same rect removes the preview.
void CMFCVisualManager::OnDrawDockingPreview(HDC hdc, RECT rect)
{
    // The classic drag rectangle: an inverted frame.
    DrawFocusRect(hdc, &rect);
}

// ---- Tabs ----

const std::vector<COLORREF>& CMFCVisualManager::GetAutoTabColors() const
{
    // The eight colours set in the constructor, valid as long as this style object lives.
    return m_autoTabColors;
}

void CMFCVisualManager::OnEraseTabsArea(HDC hdc, RECT rect)
{
    FillSolid(hdc, rect, GetGlobalData().clrBtnFace);
}

COLORREF CMFCVisualManager::GetTabTextColor(bool)
{
    return GetGlobalData().clrBtnText;
}

void CMFCVisualManager::OnDrawTab(HDC hdc, RECT rectTab, const std::string& label, bool bActive, COLORREF clrAuto,
                                  bool bAutoColor, int cxCloseButton)
{
    const CGlobalData& g = GetGlobalData();
    // An auto colour overrides both states. Otherwise the active tab takes the window colour and
    // the others take the face colour.
    FillSolid(hdc, rectTab, bAutoColor ? clrAuto : (bActive ? g.clrWindow : g.clrBtnFace));
    Draw3dRect(hdc, rectTab, g.clrBtnHilite, g.clrBtnDkShadow);
    // The active label is drawn in bold, and the previous font is restored afterwards.
    HGDIOBJ oldFont = SelectObject(hdc, bActive ? g.fontBold : g.fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetTabTextColor(bActive));
    RECT text = rectTab;
    // The close-button room is removed first, then four pixels on each side. A tab from 0 to 100
    // with a 16-pixel button centres its label in 4 to 80, cut with an ellipsis if too long.
    text.right -= cxCloseButton;
    InflateRect(&text, -4, 0);
    DrawTextA(hdc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, oldFont);
}

void CMFCVisualManager::OnDrawTabCloseButton(HDC hdc, RECT rect, bool bHot, bool bPressed)
{
    // Reuses the caption button's face and cross, always passing true for bActive.
    OnDrawCaptionButton(hdc, rect, bHot, bPressed, true);
}

// ---- MDI client ----

void CMFCVisualManager::OnDrawTabRowButton(HDC hdc, RECT rect, TabRowButton button, bool bHot, bool bPressed,
                                           bool bDisabled)
{
    const CGlobalData& g = GetGlobalData();
    FillSolid(hdc, rect, g.clrBtnFace);
    // Pressed wins over hot. An idle button gets no edge, unlike a caption button.
    if (bPressed)
        Draw3dRect(hdc, rect, g.clrBtnShadow, g.clrBtnHilite);
    else if (bHot)
        Draw3dRect(hdc, rect, g.clrBtnHilite, g.clrBtnShadow);
    // A small solid triangle: left, right, or down for the list.
    const COLORREF clr = bDisabled ? g.clrGrayedText : g.clrBtnText;
    const int cx = (rect.left + rect.right) / 2 + (bPressed ? 1 : 0);
    const int cy = (rect.top + rect.bottom) / 2 + (bPressed ? 1 : 0);
    POINT points[3];
    // Each triangle is 9 pixels across and 4 deep, shifted like the other content when pressed.
    // DocumentList falls to the default, a down-pointing triangle.
    switch (button) {
    case TabRowButton::ScrollLeft:
        points[0] = {cx + 2, cy - 4}; points[1] = {cx + 2, cy + 4}; points[2] = {cx - 2, cy};
        break;
    case TabRowButton::ScrollRight:
        points[0] = {cx - 2, cy - 4}; points[1] = {cx - 2, cy + 4}; points[2] = {cx + 2, cy};
        break;
    default:
        points[0] = {cx - 4, cy - 2}; points[1] = {cx + 4, cy - 2}; points[2] = {cx, cy + 2};
        break;
    }
    // Pen and brush share the glyph colour, so outline and fill match. The pen is deleted here,
    // while the brush belongs to the cache and is not.
    HPEN hPen = CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ oldPen = SelectObject(hdc, hPen);
    HGDIOBJ oldBrush = SelectObject(hdc, BrushOf(clr));
    Polygon(hdc, points, 3);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(hPen);
}

COLORREF CMFCVisualManager::GetPrintPreviewBackgroundColor()
{
    // Read straight from the system rather than from GetGlobalData.
    return ::GetSysColor(COLOR_APPWORKSPACE);
}

bool CMFCVisualManager::OnEraseMDIClientArea(HDC, RECT)
{
    return false;
}
