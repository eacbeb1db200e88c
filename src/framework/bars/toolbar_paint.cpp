// Laying a toolbar out along its edge and drawing it: the size it asks for, where each button
// goes, which button a point hits, and the buttons drawn by the visual style.
#include "framework/bars/toolbar.h"

#include <algorithm>

#include "framework/customize/command_catalogue.h"
#include "framework/looks/visual_manager.h"

namespace {

// The space a button takes beyond its image.
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 7;
constexpr int kCustomizeButtonWidth = 12;

}  // namespace

SIZE CMFCToolBar::GetButtonSize() const
{
    const int scale = CMFCCommandCatalogue::Get().Options().largeIcons ? 2 : 1;
    // With large icons each image is drawn at twice its size. Padding is added after scaling, so a
    // 16x15 image gives 23x22, or 39x37 with large icons.
    return SIZE{m_sizeImage.cx * scale + kButtonPadX, m_sizeImage.cy * scale + kButtonPadY};
}

// Length along the bar is the sum of every shown button's size. Thickness is the largest size
// across the bar, never less than one default button. The gripper (its size plus 2), the borders
// and 2 more pixels are added. With bStretch the length becomes 32767, so the bar asks for as much
// of its edge as it can get.
SIZE CMFCToolBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    const SIZE button = GetButtonSize();
    HDC hdc = GetDC(m_hWnd);
    int length = 0;
    int thickness = bHorz ? button.cy : button.cx;
    for (const auto& pButton : m_buttons) {
        if (pButton->IsHidden())
            continue;
        // Each button is pointed back at this bar before it measures itself.
        pButton->m_pToolBar = this;
        const SIZE size = pButton->OnCalculateSize(hdc, button, bHorz);
        length += bHorz ? size.cx : size.cy;
        thickness = std::max<int>(thickness, bHorz ? size.cy : size.cx);
    }
    // A bar without buttons keeps room for a few, so that buttons can be dropped on it.
    if (length == 0 && !StretchesAlongEdge())
        length = 3 * (bHorz ? button.cx : button.cy);
    if (m_pCustomizeButton) {
        const SIZE size = m_pCustomizeButton->OnCalculateSize(hdc, button, bHorz);
        length += bHorz ? size.cx : size.cy;
    }
    ReleaseDC(m_hWnd, hdc);

    const int gripper = HasGripper() ? CMFCVisualManager::GetInstance()->GetGripperSize() + 2 : 0;
    length += gripper;
    if (bHorz) {
        SIZE size{length + m_cxLeftBorder + m_cxRightBorder + 2, thickness + m_cyTopBorder + m_cyBottomBorder + 2};
        if (bStretch)
            size.cx = 32767;
        return size;
    }
    SIZE size{thickness + m_cxLeftBorder + m_cxRightBorder + 2, length + m_cyTopBorder + m_cyBottomBorder + 2};
    if (bStretch)
        size.cy = 32767;
    return size;
}

// Places every button inside the content rectangle shrunk by one pixel on each side. The customize
// button is cut off the far end first, so the other buttons never overlap it.
void CMFCToolBar::AdjustLayout()
{
    if (m_hWnd == nullptr)
        return;
    const bool bHorz = IsHorizontal();
    RECT content = GetContentRect();
    InflateRect(&content, -1, -1);
    const SIZE button = GetButtonSize();
    HDC hdc = GetDC(m_hWnd);

    // The customize button keeps its place at the far end.
    RECT customize{};
    if (m_pCustomizeButton) {
        const SIZE size = m_pCustomizeButton->OnCalculateSize(hdc, button, bHorz);
        if (bHorz) {
            customize = RECT{content.right - size.cx, content.top, content.right, content.bottom};
            content.right = customize.left;
        } else {
            customize = RECT{content.left, content.bottom - size.cy, content.right, content.bottom};
            content.bottom = customize.top;
        }
        m_pCustomizeButton->m_rect = customize;
    }

    // Along the bar the buttons follow one another; across it each takes its own size.
    std::vector<core::ButtonSlot> slots;
    std::vector<SIZE> sizes;
    for (const auto& pButton : m_buttons) {
        pButton->m_pToolBar = this;
        const SIZE size = pButton->IsHidden() ? SIZE{0, 0} : pButton->OnCalculateSize(hdc, button, bHorz);
        sizes.push_back(size);
        slots.push_back(core::ButtonSlot{bHorz ? size.cx : size.cy, pButton->IsHidden(), pButton->IsSeparator()});
    }
    // Each button's length along the bar goes to LayoutButtonRow, which gives back its begin and
    // end and whether it fits. Any button that does not fit is marked off the bar and sets the
    // customize button's hidden-buttons flag.
    const auto placed = core::LayoutButtonRow(slots, bHorz ? content.left : content.top,
                                              bHorz ? content.right : content.bottom);
    bool bHidden = false;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CMFCToolBarButton& b = *m_buttons[i];
        if (b.IsHidden()) {
            // Hidden buttons get an empty rectangle, which InvalidateButton skips.
            b.m_rect = RECT{0, 0, 0, 0};
            b.m_bVisibleOnBar = false;
            continue;
        }
        if (bHorz)
            b.m_rect = RECT{placed[i].begin, content.top, placed[i].end, content.top + sizes[i].cy};
        else
            b.m_rect = RECT{content.left, placed[i].begin, content.left + sizes[i].cx, placed[i].end};
        b.m_bVisibleOnBar = placed[i].onBar;
        bHidden = bHidden || !placed[i].onBar;
    }
    if (m_pCustomizeButton)
        m_pCustomizeButton->m_bHasHiddenButtons = bHidden;
    ReleaseDC(m_hWnd, hdc);
    // The whole bar is repainted after a layout.
    InvalidatePart(nullptr);
}

// -2 means the customize button; an index with no button gives an empty rectangle.
RECT CMFCToolBar::ButtonRect(int iIndex) const
{
    if (iIndex == -2 && m_pCustomizeButton)
        return m_pCustomizeButton->m_rect;
    const CMFCToolBarButton* pButton = GetButton(iIndex);
    return pButton != nullptr ? pButton->m_rect : RECT{0, 0, 0, 0};
}

// -1 (nothing) and buttons with empty rectangles repaint nothing.
void CMFCToolBar::InvalidateButton(int iIndex)
{
    if (iIndex == -1)
        return;
    RECT rect = ButtonRect(iIndex);
    if (!IsRectEmpty(&rect))
        InvalidatePart(&rect);
}

// The customize button is tested first and gives -2. Hidden buttons, separators and buttons that
// did not fit are never hit, and -1 means no button.
int CMFCToolBar::HitTest(POINT pt) const
{
    if (m_pCustomizeButton && PtInRect(&m_pCustomizeButton->m_rect, pt))
        return -2;
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
        if (!button.IsHidden() && !button.IsSeparator() && button.m_bVisibleOnBar && PtInRect(&button.m_rect, pt))
            return i;
    }
    return -1;
}

void CMFCToolBar::DoPaint(HDC hdc)
{
    CPane::DoPaint(hdc);
    const bool bHorz = IsHorizontal();
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
        if (button.IsHidden() || !button.m_bVisibleOnBar)
            continue;
        // A button is drawn lit whenever it is m_iHot. It is drawn pressed only while the mouse is
        // still over it.
        button.OnDraw(hdc, this, i == m_iHot, i == m_iPressed && (m_iHot == m_iPressed), bHorz);
    }
    if (m_pCustomizeButton)
        m_pCustomizeButton->OnDraw(hdc, this, m_iHot == -2, m_iPressed == -2, bHorz);

    // Customization marks are drawn last, over the buttons.
    DrawCustomization(hdc, bHorz);
}

// ---- CMFCCustomizeButton ----

SIZE CMFCCustomizeButton::OnCalculateSize(HDC, SIZE sizeDefault, bool bHorz)
{
    // 12 pixels along the bar and the full default thickness across it.
    return bHorz ? SIZE{kCustomizeButtonWidth, sizeDefault.cy} : SIZE{sizeDefault.cx, kCustomizeButtonWidth};
}

void CMFCCustomizeButton::OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz)
{
    (void)pToolBar;
    // Pressed wins over lit.
    ButtonState state = bPressed ? ButtonState::Pressed : (bHot ? ButtonState::Hot : ButtonState::Normal);
    CMFCVisualManager::GetInstance()->OnDrawCustomizeButton(hdc, this, m_rect, state, bHorz, m_bHasHiddenButtons);
}
