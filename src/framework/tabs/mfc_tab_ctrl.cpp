/*
 * A row of tabs that lives in its own child window, paints itself and turns mouse input into
 * notices to its owner (CMFCTabCtrlOwner). The owner hands over the whole list of windows, labels
 * and colours through SetTabs each time. The row keeps the measured label widths of tabs it
 * already had and asks core::LayoutTabRow where every tab, scroll button and list button goes.
 * Painting, hit testing and the close and list buttons all read that stored layout (m_layout) and
 * the active index, so both must be refreshed together whenever the tabs, the options or the size
 * change. A press on a tab activates it first; moving on past the drag threshold then reorders
 * within the row or reports a drag out of it, and releasing, Escape or losing capture ends the
 * drag.
 */
#include "framework/tabs/mfc_tab_ctrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

namespace {

// The child-window id every row is created with.
constexpr UINT kTabCtrlID = 0xEA00;

// A class of its own: a row paints all of itself, and is told apart from document windows.
const char* RegisterTabRowClass()
{
    // CS_DBLCLKS makes a quick second click arrive as WM_LBUTTONDBLCLK, which WindowProc treats as
    // another press.
    return AfxRegisterWndClass("AfxTabRow", CS_DBLCLKS);
}

}  // namespace

const CMFCTabCtrl::StyleShape& CMFCTabCtrl::Shape(int style)
{
    static const StyleShape shapes[kStyleCount] = {
        {8, 2, 2, 0},   // 0 classic raised
        {6, 0, 0, 0},   // 1 flat
        {6, 1, 0, 0},   // 2 flat, separated
        {8, 0, 2, 0},   // 3 raised, no gaps
        {10, 1, 2, 0},  // 4 raised, taller
        {4, 0, 0, 0},   // 5 compact
        {10, 1, 2, 6},  // 6 rounded
        {10, 3, 2, 10}, // 7 rounded, separated
    };
    // The style is clamped, so an out-of-range style such as 9 gets the last entry and a negative
    // one the first; the table is never read past its ends.
    return shapes[std::clamp(style, 0, kStyleCount - 1)];
}

bool CMFCTabCtrl::Create(HWND hWndParent, CMFCTabCtrlOwner* pOwner, const Options& options)
{
    // Owner and options are stored before the window is created, so they are already in place for
    // any message the new window handles.
    m_pOwner = pOwner;
    m_options = options;
    return CreateEx(0, RegisterTabRowClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0},
                    hWndParent, kTabCtrlID);
}

void CMFCTabCtrl::SetOptions(const Options& options)
{
    m_options = options;
    // Every label is measured again and the row laid out anew, whatever part of the options
    // changed.
    MeasureLabels(true);
    Relayout();
}

int CMFCTabCtrl::GetBorderSize() const
{
    // A negative border size means the visual manager's own size; zero means no border at all.
    return m_options.borderSize >= 0 ? m_options.borderSize : CMFCVisualManager::GetInstance()->GetTabBorderSize();
}

int CMFCTabCtrl::GetRowHeight() const
{
    const StyleShape& shape = Shape(m_options.style);
    // Text height plus the style's extra height, raise and border: with text 16, extra 8, raise 2
    // and border 1 the row is 27 pixels tall.
    return GetGlobalData().nTextHeight + shape.extraHeight + shape.raise + GetBorderSize();
}

core::TabRowMetrics CMFCTabCtrl::Metrics() const
{
    // Sizes follow the text height, with floors for small fonts: text 10 gives a 12 close button,
    // 14 scroll button and 16 list button; text 16 gives 16, 18 and 20, with tabs from 96 to 384
    // wide.
    core::TabRowMetrics metrics;
    const int text = GetGlobalData().nTextHeight;
    metrics.padding = 8;
    metrics.closeButton = std::max(12, text);
    metrics.minTab = 6 * text;
    metrics.maxTab = 24 * text;
    metrics.scrollButton = std::max(14, text + 2);
    metrics.listButton = std::max(16, text + 4);
    return metrics;
}

core::TabRowInput CMFCTabCtrl::RowInput() const
{
    core::TabRowInput input;
    for (const Tab& tab : m_tabs)
        input.labelWidths.push_back(std::max(0, tab.labelWidth) + Shape(m_options.style).gap);
    input.active = m_iActive;
    RECT client{};
    if (m_hWnd != nullptr)
        GetClientRect(m_hWnd, &client);
    // Without a window the row is laid out as zero wide.
    input.rowWidth = client.right;
    input.firstVisible = m_firstVisible;
    input.closeOnActive = m_options.closeOnActive;
    input.listButton = m_options.documentList;
    input.keepActiveInView = m_bKeepActiveInView;
    return input;
}

void CMFCTabCtrl::MeasureLabels(bool bAll)
{
    // Nothing is measured without a window, and with bAll false only when some tab still has width
    // -1; widths left at -1 are measured by the next call once the window exists.
    if (m_hWnd == nullptr ||
        (!bAll && std::none_of(m_tabs.begin(), m_tabs.end(), [](const Tab& tab) { return tab.labelWidth < 0; })))
        return;
    HDC hdc = GetDC(m_hWnd);
    // The active tab's label is bold; every tab is measured so, so activating one moves nothing.
    HGDIOBJ old = SelectObject(hdc, GetGlobalData().fontBold);
    for (Tab& tab : m_tabs) {
        if (!bAll && tab.labelWidth >= 0)
            continue;
        SIZE size{};
        GetTextExtentPoint32A(hdc, tab.label.c_str(), static_cast<int>(tab.label.size()), &size);
        tab.labelWidth = size.cx;
    }
    SelectObject(hdc, old);
    ReleaseDC(m_hWnd, hdc);
}

void CMFCTabCtrl::Relayout()
{
    m_layout = core::LayoutTabRow(RowInput(), Metrics());
    // The layout may move the first visible tab, for instance to keep the active one in view, so
    // its choice is taken back.
    m_firstVisible = m_layout.firstVisible;
    if (m_hWnd != nullptr)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMFCTabCtrl::SetTabs(const std::vector<HWND>& windows, const std::vector<std::string>& labels,
                          const std::vector<int>& colors, HWND hActive)
{
    // Labels or colours missing at the end of their lists default to an empty label and colour 0;
    // every width starts at -1, meaning unmeasured.
    std::vector<Tab> tabs(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        tabs[i].hWnd = windows[i];
        tabs[i].label = i < labels.size() ? labels[i] : std::string();
        tabs[i].color = i < colors.size() ? colors[i] : 0;
        tabs[i].labelWidth = -1;
    }
    // Measured widths of unchanged labels are kept, wherever their tabs went: measuring a
    // hundred labels again because one tab opened would be wasted work.
    bool bSameTabs = tabs.size() == m_tabs.size();
    std::unordered_map<HWND, const Tab*> previous;
    previous.reserve(m_tabs.size());
    for (const Tab& tab : m_tabs)
        previous.emplace(tab.hWnd, &tab);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const auto was = previous.find(tabs[i].hWnd);
        if (was != previous.end() && was->second->label == tabs[i].label)
            tabs[i].labelWidth = was->second->labelWidth;
        // Once the sizes differ bSameTabs is already false and the && stops before m_tabs[i] is
        // read, so the old list is never indexed past its end.
        bSameTabs = bSameTabs && tabs[i].hWnd == m_tabs[i].hWnd && tabs[i].label == m_tabs[i].label &&
                    tabs[i].color == m_tabs[i].color;
    }
    const int oldActive = m_iActive;
    // Taken before m_tabs, m_layout and m_iActive change, because PlaceRect reads all three.
    const RECT oldActiveRect = m_hWnd != nullptr ? PlaceRect(oldActive) : RECT{};
    const core::TabRowLayout oldLayout = m_layout;

    m_tabs = std::move(tabs);
    // Compared before m_iActive is reset; a new active window ends any scrolling the user did, so
    // the layout brings it back into view.
    if (hActive != GetActiveWnd())
        m_bKeepActiveInView = true;
    // When hActive is not among the windows no tab is active; if it appears twice the last match
    // wins.
    m_iActive = -1;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].hWnd == hActive)
            m_iActive = static_cast<int>(i);
    }
    // Only new tabs and tabs whose label changed are measured, since the rest kept their widths
    // above.
    MeasureLabels(false);
    m_layout = core::LayoutTabRow(RowInput(), Metrics());
    m_firstVisible = m_layout.firstVisible;
    if (m_hWnd == nullptr)
        return;
    // The same tabs in the same places: at most the old and the new active tab look different.
    if (bSameTabs && SamePlaces(oldLayout, m_layout)) {
        if (oldActive != m_iActive) {
            InvalidateRect(m_hWnd, &oldActiveRect, FALSE);
            const RECT newActiveRect = PlaceRect(m_iActive);
            InvalidateRect(m_hWnd, &newActiveRect, FALSE);
        }
        return;
    }
    // Anything else, a changed tab, colour or place, repaints the whole row.
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CMFCTabCtrl::SamePlaces(const core::TabRowLayout& a, const core::TabRowLayout& b)
{
    // Every field that decides where something is painted is compared; equal layouts mean no tab,
    // button or scroll arrow moved.
    if (a.tabs.size() != b.tabs.size() || a.firstVisible != b.firstVisible || a.scrolling != b.scrolling ||
        a.canScrollLeft != b.canScrollLeft || a.canScrollRight != b.canScrollRight || a.scrollLeftX != b.scrollLeftX ||
        a.listButtonX != b.listButtonX || a.tabsRight != b.tabsRight)
        return false;
    for (size_t i = 0; i < a.tabs.size(); ++i) {
        const core::TabPlace& x = a.tabs[i];
        const core::TabPlace& y = b.tabs[i];
        if (x.left != y.left || x.width != y.width || x.visible != y.visible || x.truncated != y.truncated)
            return false;
    }
    return true;
}

HWND CMFCTabCtrl::GetTabWnd(int index) const
{
    // Out-of-range indexes, including -1 for no active tab, give nullptr.
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].hWnd : nullptr;
}

std::string CMFCTabCtrl::GetTabLabel(int index) const
{
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].label : std::string();
}

HWND CMFCTabCtrl::GetActiveWnd() const
{
    return GetTabWnd(m_iActive);
}

RECT CMFCTabCtrl::PlaceRect(int index) const
{
    // An out-of-range or scrolled-away tab gets an empty rectangle, which painting and the query
    // messages treat as not shown.
    if (index < 0 || index >= static_cast<int>(m_layout.tabs.size()) || !m_layout.tabs[static_cast<size_t>(index)].visible)
        return RECT{};
    const core::TabPlace& place = m_layout.tabs[static_cast<size_t>(index)];
    const StyleShape& shape = Shape(m_options.style);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The gap is cut from the right: a tab at 100 that is 90 wide with gap 2 covers 100 to 188.
    RECT rect{place.left, 0, place.left + place.width - shape.gap, client.bottom};
    if (index != m_iActive) {
        // The active tab reaches down across the border to its window; the others stop above it.
        rect.top += shape.raise;
        rect.bottom -= GetBorderSize();
    }
    return rect;
}

RECT CMFCTabCtrl::GetTabRect(int index) const
{
    return PlaceRect(index);
}

RECT CMFCTabCtrl::GetCloseButtonRect() const
{
    // A zero-width span means the row shows no close button now.
    const core::Span span = core::CloseButtonSpan(m_layout, RowInput(), Metrics());
    if (span.width == 0)
        return RECT{};
    RECT tab = PlaceRect(m_iActive);
    // Centred on the active tab: a tab from 2 to 24 with a 14-pixel button puts its top at 2 + (22
    // - 14) / 2 = 6.
    const int top = tab.top + (tab.bottom - tab.top - span.width) / 2;
    // Shifted left by the gap, as PlaceRect trims the gap from each tab's right edge.
    return RECT{span.left - Shape(m_options.style).gap, top, span.left + span.width - Shape(m_options.style).gap,
                top + span.width};
}

RECT CMFCTabCtrl::GetListButtonRect() const
{
    // A negative position means the layout left no room or no list button.
    if (m_layout.listButtonX < 0)
        return RECT{};
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int size = Metrics().listButton;
    const int top = (client.bottom - size) / 2;
    // One pixel is kept clear on each side horizontally; the button is centred vertically in the
    // row.
    return RECT{m_layout.listButtonX + 1, top, m_layout.listButtonX + size - 1, top + size};
}

int CMFCTabCtrl::TabFromPoint(POINT pt) const
{
    const core::TabHit hit = core::HitTestTabRow(m_layout, RowInput(), Metrics(), pt.x);
    // Only x is tested, and a hit on the close button counts as its tab.
    return hit.part == core::TabPart::Tab || hit.part == core::TabPart::CloseButton ? hit.index : -1;
}

void CMFCTabCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdcWindow = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Drawn off screen first, so switching tabs does not flicker.
    HDC hdc = CreateCompatibleDC(hdcWindow);
    HBITMAP hBitmap = CreateCompatibleBitmap(hdcWindow, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(hdc, hBitmap);

    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    // The background is drawn over the whole client area, which is why WM_ERASEBKGND does nothing.
    pStyle->OnEraseTabsArea(hdc, client);
    const std::vector<COLORREF>& colors = pStyle->GetAutoTabColors();
    const StyleShape& shape = Shape(m_options.style);
    const RECT close = GetCloseButtonRect();
    auto drawTab = [&](int i) {
        const RECT rect = PlaceRect(i);
        RECT shown{};
        if (rect.right <= rect.left || !IntersectRect(&shown, &rect, &ps.rcPaint))
            return;  // not shown, or outside what needs painting
        const Tab& tab = m_tabs[static_cast<size_t>(i)];
        // Colour indexes wrap around the palette: index 7 with five colours gives colour 2; an
        // empty palette gives the button face colour.
        const COLORREF color = colors.empty() ? GetGlobalData().clrBtnFace : colors[static_cast<size_t>(tab.color) % colors.size()];
        HRGN hRgn = nullptr;
        if (shape.radius > 0) {
            // Rounded tops: the style paints a plain tab, clipped to the rounded outline.
            hRgn = CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + shape.radius * 2,
                                      shape.radius * 2, shape.radius * 2);
            SelectClipRgn(hdc, hRgn);
        }
        int cxClose = 0;
        if (i == m_iActive && close.right > close.left)
            cxClose = rect.right - close.left;
        pStyle->OnDrawTab(hdc, rect, tab.label, i == m_iActive, color, m_options.autoColor, cxClose);
        if (hRgn != nullptr) {
            SelectClipRgn(hdc, nullptr);
            DeleteObject(hRgn);
        }
    };
    // Inactive tabs are drawn first and the active one last, so its taller shape, which reaches
    // over the border, lies over its neighbours.
    for (int i = 0; i < GetTabCount(); ++i) {
        if (i != m_iActive)
            drawTab(i);
    }
    if (m_iActive >= 0) {
        drawTab(m_iActive);
        if (close.right > close.left)
            pStyle->OnDrawTabCloseButton(hdc, close, m_hotPart == core::TabPart::CloseButton, m_bClosePressed);
    }
    if (m_layout.scrolling) {
        const int size = Metrics().scrollButton;
        const int top = (client.bottom - size) / 2;
        // Scroll buttons sit side by side from scrollLeftX; a button that cannot scroll is drawn
        // disabled.
        DrawArrowButton(hdc, RECT{m_layout.scrollLeftX, top, m_layout.scrollLeftX + size, top + size}, 0,
                        m_layout.canScrollLeft, m_hotPart == core::TabPart::ScrollLeft);
        DrawArrowButton(hdc, RECT{m_layout.scrollLeftX + size, top, m_layout.scrollLeftX + 2 * size, top + size}, 1,
                        m_layout.canScrollRight, m_hotPart == core::TabPart::ScrollRight);
    }
    if (m_options.documentList)
        DrawArrowButton(hdc, GetListButtonRect(), 2, true, m_hotPart == core::TabPart::ListButton);

    // The whole finished picture is copied in one step; only the invalid part is drawn to the
    // screen.
    BitBlt(hdcWindow, 0, 0, client.right, client.bottom, hdc, 0, 0, SRCCOPY);
    SelectObject(hdc, oldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    EndPaint(m_hWnd, &ps);
}

void CMFCTabCtrl::DrawArrowButton(HDC hdc, RECT rect, int direction, bool bEnabled, bool bHot)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    // Direction 0 is scroll left, 1 scroll right, anything else the list button; a disabled button
    // is never drawn hot.
    const TabRowButton which =
        direction == 0 ? TabRowButton::ScrollLeft : direction == 1 ? TabRowButton::ScrollRight : TabRowButton::DocumentList;
    pStyle->OnDrawTabRowButton(hdc, rect, which, bHot && bEnabled, false, !bEnabled);
}

// ---- Mouse ----

void CMFCTabCtrl::OnLButtonDown(POINT pt)
{
    // Presses are routed by the part of the row under x.
    const core::TabHit hit = core::HitTestTabRow(m_layout, RowInput(), Metrics(), pt.x);
    switch (hit.part) {
    case core::TabPart::ScrollLeft:
    case core::TabPart::ScrollRight:
        // Scrolling is the user's choice: the active tab may leave the view until it changes.
        m_firstVisible = std::max(0, m_firstVisible + (hit.part == core::TabPart::ScrollLeft ? -1 : 1));
        m_bKeepActiveInView = false;
        Relayout();
        return;
    case core::TabPart::ListButton: {
        RECT rect = GetListButtonRect();
        // The owner gets the button's bottom-right corner in screen coordinates.
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        if (m_pOwner != nullptr)
            m_pOwner->OnDocumentListButton(this, POINT{rect.right, rect.bottom});
        return;
    }
    case core::TabPart::CloseButton:
        m_bClosePressed = true;
        // Capture lets a release outside the row still reach OnLButtonUp, which closes only if the
        // release lies on the button.
        SetCapture(m_hWnd);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    case core::TabPart::Tab: {
        HWND hWnd = GetTabWnd(hit.index);
        // Activated first: activation moves the focus about, and the drag must not start
        // before that has settled.
        if (m_pOwner != nullptr && hWnd != nullptr)
            m_pOwner->OnTabActivate(this, hWnd);
        m_iPressed = -1;
        // The index is looked up again by window, since activation may already have called SetTabs
        // and moved the tab; if it is gone nothing is pressed and no drag can start.
        for (int i = 0; i < GetTabCount(); ++i) {
            if (GetTabWnd(i) == hWnd)
                m_iPressed = i;
        }
        m_ptDown = pt;
        m_bDragging = false;
        m_bOutside = false;
        if (m_iPressed >= 0)
            SetCapture(m_hWnd);
        return;
    }
    default:
        return;
    }
}

void CMFCTabCtrl::OnMouseMove(POINT pt)
{
    // With nothing pressed, only the hovered part is tracked; TME_LEAVE is asked for whenever it
    // changes, so WM_MOUSELEAVE clears it.
    if (m_iPressed < 0 && !m_bClosePressed) {
        const core::TabPart part = core::HitTestTabRow(m_layout, RowInput(), Metrics(), pt.x).part;
        if (part != m_hotPart) {
            m_hotPart = part;
            InvalidateRect(m_hWnd, nullptr, FALSE);
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            TrackMouseEvent(&track);
        }
        return;
    }
    if (m_bClosePressed || m_iPressed < 0 || GetCapture() != m_hWnd)
        return;
    // A drag starts only once the mouse leaves the system drag rectangle; after that it stays a
    // drag until it ends.
    if (!m_bDragging && std::abs(pt.x - m_ptDown.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pt.y - m_ptDown.y) < GetSystemMetrics(SM_CYDRAG))
        return;
    m_bDragging = true;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The row counts 4 pixels of slack above and below, none at the sides.
    const bool bInRow = pt.y >= client.top - 4 && pt.y < client.bottom + 4 && pt.x >= client.left && pt.x < client.right;
    HWND hDragged = GetTabWnd(m_iPressed);
    if (bInRow) {
        if (m_bOutside && m_pOwner != nullptr) {
            POINT screen = pt;
            ClientToScreen(m_hWnd, &screen);
            // Coming back into the row after leaving it cancels the drag-out, so the owner can
            // drop what it showed for it.
            m_pOwner->OnTabDragOut(this, hDragged, screen, false, true);
        }
        m_bOutside = false;
        if (!m_options.enableSwap)
            return;
        const int target = core::DragTargetIndex(m_layout, m_iPressed, pt.x);
        if (target != m_iPressed && target >= 0) {
            // m_iPressed follows the dragged tab to its target, so later moves compare against its
            // new index.
            m_iPressed = target;
            if (m_pOwner != nullptr)
                m_pOwner->OnTabReordered(this, hDragged, target);
        }
        return;
    }
    m_bOutside = true;
    if (m_pOwner != nullptr) {
        POINT screen = pt;
        ClientToScreen(m_hWnd, &screen);
        m_pOwner->OnTabDragOut(this, hDragged, screen, false, false);
    }
}

void CMFCTabCtrl::EndDrag(bool bCancel, POINT pt)
{
    const int pressed = m_iPressed;
    // A drop is reported only for a drag that was outside the row when it ended; one ending inside
    // has nothing more to report.
    const bool bOutside = m_bOutside && m_bDragging;
    // State is reset before the owner is called, so the row has nothing left to do after that
    // call.
    m_iPressed = -1;
    m_bDragging = false;
    m_bOutside = false;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    if (bOutside && m_pOwner != nullptr) {
        POINT screen = pt;
        ClientToScreen(m_hWnd, &screen);
        // Last: the drop may move this row's window elsewhere, or destroy this row.
        m_pOwner->OnTabDragOut(this, GetTabWnd(pressed), screen, !bCancel, bCancel);
    }
}

void CMFCTabCtrl::OnLButtonUp(POINT pt)
{
    if (m_bClosePressed) {
        m_bClosePressed = false;
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        // Recomputed at release: only a release still on the button of the active tab closes it.
        const RECT close = GetCloseButtonRect();
        HWND hWnd = GetActiveWnd();
        if (PtInRect(&close, pt) && hWnd != nullptr && m_pOwner != nullptr)
            m_pOwner->OnTabCloseButton(this, hWnd);
        return;
    }
    if (m_iPressed >= 0)
        EndDrag(false, pt);
}

LRESULT CMFCTabCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_ERASEBKGND:
        // Nothing is erased, since OnPaint covers the whole row.
        return 1;
    case WM_TABROW_GETCOUNT:
        return GetTabCount();
    case WM_TABROW_GETTABWND:
        return reinterpret_cast<LRESULT>(GetTabWnd(static_cast<int>(wParam)));
    case WM_TABROW_GETTABSPAN: {
        const RECT rect = GetTabRect(static_cast<int>(wParam));
        // The tab's left and right edges packed into one result, left in the low word; 0 when the
        // tab is not shown.
        return rect.right > rect.left ? MAKELRESULT(rect.left, rect.right) : 0;
    }
    case WM_TABROW_GETACTIVE:
        return m_iActive;
    case WM_TABROW_GETCLOSESPAN: {
        const RECT rect = GetCloseButtonRect();
        return rect.right > rect.left ? MAKELRESULT(rect.left, rect.right) : 0;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SIZE:
        Relayout();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(pt);
        return 0;
    case WM_MOUSELEAVE:
        if (m_hotPart != core::TabPart::None) {
            m_hotPart = core::TabPart::None;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // Capture passing to the row itself changes nothing and is left to CWnd.
        if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == m_hWnd)
            break;
        // Anything else taking the capture or cancelling the mode drops a close press and cancels
        // a drag at the cursor's position.
        m_bClosePressed = false;
        if (m_iPressed >= 0) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(m_hWnd, &cursor);
            EndDrag(true, cursor);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_iPressed >= 0) {
            // Escape cancels the drag; the point is unused by the owner only if the drag never
            // left the row, otherwise it receives the row's origin.
            EndDrag(true, POINT{});
            return 0;
        }
        break;
    case WM_RBUTTONUP: {
        // A right-click on a tab or its close button activates that tab before its menu is shown;
        // elsewhere it does nothing.
        const int index = TabFromPoint(pt);
        if (index >= 0 && m_pOwner != nullptr) {
            POINT screen = pt;
            ClientToScreen(m_hWnd, &screen);
            HWND hWnd = GetTabWnd(index);
            m_pOwner->OnTabActivate(this, hWnd);
            m_pOwner->OnTabContextMenu(this, hWnd, screen);
        }
        return 0;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
