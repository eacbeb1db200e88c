// The customization side of a toolbar: where a dropped button goes and the marker that shows
// it, the button chosen for editing, text labels, and the presses that drag buttons.
#include "framework/bars/toolbar.h"

#include "framework/customize/button_context_menu.h"
#include "framework/customize/button_drag.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/mdi_frame_wnd_ex.h"

void CMFCToolBar::DrawCustomization(HDC hdc, bool bHorz)
{
    // Customization: the chosen button framed, and where a dragged button would go.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    if (const CMFCToolBarButton* pSelected = GetButton(m_iSelected); pSelected != nullptr && pSelected->m_bVisibleOnBar) {
        HBRUSH hBrush = CreateSolidBrush(ink);
        RECT frame = pSelected->m_rect;
        FrameRect(hdc, &frame, hBrush);
        InflateRect(&frame, -1, -1);
        FrameRect(hdc, &frame, hBrush);
        DeleteObject(hBrush);
    }
    if (m_nDropMarker >= 0) {
        RECT content = GetContentRect();
        HBRUSH hBrush = CreateSolidBrush(ink);
        // An I-beam across the bar: a bar two pixels thick with short serifs at both ends.
        if (bHorz) {
            const int x = m_nDropMarker;
            RECT stem{x - 1, content.top + 2, x + 1, content.bottom - 2};
            RECT top{x - 3, content.top + 2, x + 3, content.top + 4};
            RECT bottom{x - 3, content.bottom - 4, x + 3, content.bottom - 2};
            FillRect(hdc, &stem, hBrush);
            FillRect(hdc, &top, hBrush);
            FillRect(hdc, &bottom, hBrush);
        } else {
            const int y = m_nDropMarker;
            RECT stem{content.left + 2, y - 1, content.right - 2, y + 1};
            RECT left{content.left + 2, y - 3, content.left + 4, y + 3};
            RECT right{content.right - 4, y - 3, content.right - 2, y + 3};
            FillRect(hdc, &stem, hBrush);
            FillRect(hdc, &left, hBrush);
            FillRect(hdc, &right, hBrush);
        }
        DeleteObject(hBrush);
    }
}

core::DropPlace CMFCToolBar::GetDropPlace(POINT pt) const
{
    const bool bHorz = IsHorizontal();
    std::vector<core::PlacedButton> placed;
    for (const auto& pButton : m_buttons) {
        core::PlacedButton place;
        place.begin = bHorz ? pButton->m_rect.left : pButton->m_rect.top;
        place.end = bHorz ? pButton->m_rect.right : pButton->m_rect.bottom;
        place.onBar = !pButton->IsHidden() && pButton->m_bVisibleOnBar;
        placed.push_back(place);
    }
    RECT content = GetContentRect();
    InflateRect(&content, -1, -1);
    return core::DropPlaceAt(placed, bHorz ? pt.x : pt.y, bHorz ? content.left : content.top);
}

void CMFCToolBar::SetDropMarker(int nMarker)
{
    if (nMarker == m_nDropMarker)
        return;
    m_nDropMarker = nMarker;
    InvalidatePart(nullptr);
}

void CMFCToolBar::SetSelectedButton(int nIndex)
{
    if (nIndex == m_iSelected)
        return;
    m_iSelected = nIndex;
    InvalidatePart(nullptr);
}

void CMFCToolBar::SetTextLabels(bool bOn)
{
    if (bOn == m_bTextLabels)
        return;
    m_bTextLabels = bOn;
    OnContentsChanged();
}

void CMFCToolBar::OnContentsChanged()
{
    AdjustLayout();
    if (CFrameWnd* pFrame = GetDockSiteFrameWnd()) {
        if (auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(pFrame))
            pFrameEx->OnToolbarContentsChanged(this);
        else
            pFrame->RecalcLayout();
    }
}

void CMFCToolBar::OnCustomizeButtonDown(int nIndex, POINT ptClient)
{
    SetSelectedButton(nIndex);
    POINT screen = ptClient;
    ClientToScreen(m_hWnd, &screen);
    // Only a real drag moves the button; a click only chooses it.
    if (!DragDetect(m_hWnd, screen))
        return;
    AfxDragToolbarButton(this, nIndex);
}

void CMFCToolBar::OnCustomizeContextMenu(int nIndex, POINT ptScreen)
{
    // The menu and the dialogs it opens cover the button: no tooltip stays over them.
    SetHot(-1);
    m_toolTip.Hide();
    SetSelectedButton(nIndex);
    AfxShowButtonContextMenu(this, nIndex, ptScreen);
}
