/*
 * A scrollable grid control that shows every image of one toolbar image list and lets the user
 * pick one by mouse, wheel, scroll bar or keys. Layout is computed on every call from the client
 * size and the image size, so columns, visible rows and cell rectangles follow resizing without
 * stored state beyond the image list, the selected index and the top visible row. Selection
 * changes the user makes go through Choose, which notifies the parent with a WM_COMMAND carrying
 * kImageGridSelChange; a double-click on an image also sends kImageGridDblClk. SetSelected changes
 * the selection silently.
 */
#include "framework/customize/image_grid.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/bars/toolbar_images.h"

namespace {

// Room around each image, so that the choice and the focus show.
constexpr int kCellPad = 8;

}  // namespace

// A new image list clears the selection and scrolls to the top; the parent is not notified.
void CMFCImageGrid::SetImages(const CMFCToolBarImages* pImages)
{
    m_pImages = pImages;
    m_iSelected = -1;
    m_iTopRow = 0;
    // May be called before the window exists; the scroll bar and paint then wait for the window.
    if (m_hWnd != nullptr) {
        UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

int CMFCImageGrid::Rows() const
{
    // Ceiling division; e.g. 10 images in 4 columns take 3 rows.
    return (Count() + GetColumns() - 1) / GetColumns();
}

void CMFCImageGrid::UpdateScrollBar()
{
    // Shown only when some rows do not fit; the rows are counted again for the width it leaves.
    ::ShowScrollBar(m_hWnd, SB_VERT, Rows() > VisibleRows());
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, Rows() - 1);
    // A page of VisibleRows() lets the thumb reach Rows() - VisibleRows(), the limit ScrollTo
    // enforces.
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = m_iTopRow;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CMFCImageGrid::ScrollTo(int nTopRow)
{
    // The top row stays between 0 and the last row that still fills the view; e.g. 10 rows with 4
    // visible give at most 6.
    const int top = std::clamp(nTopRow, 0, std::max(0, Rows() - VisibleRows()));
    if (top == m_iTopRow)
        return;
    m_iTopRow = top;
    UpdateScrollBar();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CMFCImageGrid::Count() const
{
    return m_pImages != nullptr ? m_pImages->GetCount() : 0;
}

SIZE CMFCImageGrid::CellSize() const
{
    // Without images a 16x15 cell size keeps the layout defined.
    const SIZE image = m_pImages != nullptr ? m_pImages->GetImageSize() : SIZE{16, 15};
    return SIZE{image.cx + kCellPad, image.cy + kCellPad};
}

int CMFCImageGrid::GetColumns() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // At least one column, even in a client area narrower than one cell.
    return std::max<int>(1, (client.right - client.left) / CellSize().cx);
}

int CMFCImageGrid::VisibleRows() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return std::max<int>(1, (client.bottom - client.top) / CellSize().cy);
}

RECT CMFCImageGrid::GetCellRect(int iImage) const
{
    const SIZE cell = CellSize();
    const int columns = GetColumns();
    const int x = (iImage % columns) * cell.cx;
    // Relative to the top visible row, so rows scrolled above get negative y.
    const int y = (iImage / columns - m_iTopRow) * cell.cy;
    return RECT{x, y, x + cell.cx, y + cell.cy};
}

int CMFCImageGrid::HitTest(POINT pt) const
{
    const SIZE cell = CellSize();
    const int columns = GetColumns();
    // Points right of the last whole column hit nothing.
    if (pt.x < 0 || pt.y < 0 || pt.x >= columns * cell.cx)
        return -1;
    const int index = (pt.y / cell.cy + m_iTopRow) * columns + pt.x / cell.cx;
    // Cells past the last image in the final row hit nothing.
    return index < Count() ? index : -1;
}

void CMFCImageGrid::SetSelected(int iImage)
{
    // Anything outside the list clears the selection.
    m_iSelected = iImage >= 0 && iImage < Count() ? iImage : -1;
    EnsureVisible();
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMFCImageGrid::EnsureVisible()
{
    if (m_hWnd == nullptr || m_iSelected < 0)
        return;
    const int row = m_iSelected / GetColumns();
    // Scrolls just far enough: up so the row is on top, or down so it is the bottom visible row.
    if (row < m_iTopRow)
        ScrollTo(row);
    else if (row >= m_iTopRow + VisibleRows())
        ScrollTo(row - VisibleRows() + 1);
}

void CMFCImageGrid::Choose(int iImage)
{
    if (Count() == 0)
        return;
    // Out-of-range key targets clamp to the first or last image; e.g. Page Down near the end
    // chooses the last.
    iImage = std::clamp(iImage, 0, Count() - 1);
    // Choosing the image already selected sends no notification.
    if (iImage == m_iSelected)
        return;
    SetSelected(iImage);
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kImageGridSelChange),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CMFCImageGrid::Paint(HDC hdc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const bool bEnabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    FillRect(hdc, &client, GetSysColorBrush(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (m_pImages == nullptr)
        return;
    const SIZE image = m_pImages->GetImageSize();
    const int first = m_iTopRow * GetColumns();
    // One row more than fits is drawn, covering a partly visible row at the bottom.
    const int last = std::min(Count(), first + (VisibleRows() + 1) * GetColumns());
    for (int i = first; i < last; ++i) {
        const RECT cell = GetCellRect(i);
        if (i == m_iSelected) {
            RECT inner = cell;
            InflateRect(&inner, -1, -1);
            FillRect(hdc, &inner, GetSysColorBrush(bEnabled ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        }
        // The image is centred in its cell, leaving kCellPad around it for the highlight and
        // focus.
        const int x = cell.left + (cell.right - cell.left - image.cx) / 2;
        const int y = cell.top + (cell.bottom - cell.top - image.cy) / 2;
        if (bEnabled)
            m_pImages->Draw(hdc, x, y, i);
        else
            m_pImages->DrawEmbossed(hdc, x, y, i, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    if (::GetFocus() == m_hWnd) {
        // With nothing selected, the focus rectangle marks the first visible cell.
        RECT focus = GetCellRect(m_iSelected >= 0 ? m_iSelected : first);
        DrawFocusRect(hdc, &focus);
    }
}

LRESULT CMFCImageGrid::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        Paint(hdc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Enabling changes the background and image style, so the grid repaints.
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        ::SetFocus(m_hWnd);
        const int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit >= 0)
            Choose(hit);
        // The click has already chosen the image, so the parent reads the new selection on
        // double-click.
        if (msg == WM_LBUTTONDBLCLK && hit >= 0)
            ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kImageGridDblClk),
                           reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One row per wheel notch, away from the user scrolling up; e.g. a delta of 240 moves the
        // top row up by 2.
        ScrollTo(m_iTopRow - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    case WM_VSCROLL:
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(m_iTopRow - 1); break;
        case SB_LINEDOWN: ScrollTo(m_iTopRow + 1); break;
        case SB_PAGEUP: ScrollTo(m_iTopRow - VisibleRows()); break;
        case SB_PAGEDOWN: ScrollTo(m_iTopRow + VisibleRows()); break;
        case SB_TOP: ScrollTo(0); break;
        // ScrollTo clamps this to the last full page.
        case SB_BOTTOM: ScrollTo(Rows()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            // Track position is read during and at the end of a drag, the value the user is
            // dragging to.
            info.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(m_hWnd, SB_VERT, &info);
            ScrollTo(info.nTrackPos);
            break;
        }
        default: break;
        }
        return 0;
    case WM_KEYDOWN: {
        const int columns = GetColumns();
        const int current = m_iSelected;
        switch (wParam) {
        // With no selection, any arrow or page key selects the first image.
        case VK_LEFT: Choose(current < 0 ? 0 : current - 1); return 0;
        case VK_RIGHT: Choose(current < 0 ? 0 : current + 1); return 0;
        // Up and Down stay put at the top and bottom rows instead of clamping to an image in
        // another column.
        case VK_UP: Choose(current < 0 ? 0 : (current >= columns ? current - columns : current)); return 0;
        case VK_DOWN:
            Choose(current < 0 ? 0 : (current + columns < Count() ? current + columns : current));
            return 0;
        case VK_HOME: Choose(0); return 0;
        case VK_END: Choose(Count() - 1); return 0;
        // A page moves by all images shown at once, and Choose clamps it.
        case VK_PRIOR: Choose(current < 0 ? 0 : current - columns * VisibleRows()); return 0;
        case VK_NEXT: Choose(current < 0 ? 0 : current + columns * VisibleRows()); return 0;
        default: break;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
