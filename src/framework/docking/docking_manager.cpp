/*
 * Keeps the place of every bar of one frame and moves bars between docked and floating. Each bar
 * is listed in m_panes. Docked panes are records in m_rows, keyed by control ID. Floating panes
 * map to the mini-frames this object owns. The last docked place and rectangle and the last
 * floating rectangle are kept per pane pointer, so that ToggleDocking and the saved layout can
 * send a pane back where it was. LayoutPanes keeps its slots, results and dock area, and
 * StandardTargetAt and GetClientAreaOnScreen hit-test a drag against them until the next layout.
 */
#include "framework/docking/docking_manager.h"

#include <algorithm>

#include "core/dock_rows.h"
#include "framework/bars/pane.h"
#include "framework/docking/dock_drag_tracker.h"
#include "framework/docking/pane_frame_wnd.h"
#include "framework/docking/smart_docking_guides.h"
#include "framework/frame/frame_wnd.h"

namespace {

// A pane asking for this much along its edge wants the whole row (the menu bar).
constexpr int kStretchLength = 32767;
// Where a pane floats when it never floated before: this far below and right of where it is.
constexpr int kFirstFloatOffset = 24;

// Rows on the top and bottom edges run horizontally, so a pane's length along its row is its width
// there and its height on the left and right edges.
bool IsHorizontalEdge(core::DockEdge edge)
{
    return edge == core::DockEdge::Top || edge == core::DockEdge::Bottom;
}

// The field-by-field conversions between the Win32 RECT and the core rectangle; neither changes a
// coordinate.
RECT ToRECT(const core::Rect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

core::Rect ToRect(const RECT& r)
{
    return core::Rect{r.left, r.top, r.right, r.bottom};
}

// The monitors and the work area a floating rectangle is checked against.
BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT pRect, LPARAM lParam)
{
    // With no device context, pRect is each monitor's rectangle in virtual-screen coordinates;
    // returning TRUE carries the enumeration on to the next monitor.
    reinterpret_cast<std::vector<core::Rect>*>(lParam)->push_back(ToRect(*pRect));
    return TRUE;
}

// Collects every monitor's rectangle and the work area of the monitor nearest the rectangle's
// top-left corner, then lets core::BringOntoWorkArea decide where the rectangle goes.
RECT OntoWorkArea(RECT rect)
{
    std::vector<core::Rect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    RECT work{};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const POINT corner{rect.left, rect.top};
    // MONITOR_DEFAULTTONEAREST still yields a monitor for a corner that is off every screen; only
    // when no monitor info comes back is the system work area used.
    if (HMONITOR hMonitor = MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST); hMonitor && GetMonitorInfoA(hMonitor, &info))
        work = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return ToRECT(core::BringOntoWorkArea(ToRect(rect), monitors, ToRect(work)));
}

}  // namespace

DWORD AfxAlignmentOfEdge(core::DockEdge edge)
{
    switch (edge) {
    case core::DockEdge::Top: return CBRS_ALIGN_TOP;
    case core::DockEdge::Bottom: return CBRS_ALIGN_BOTTOM;
    case core::DockEdge::Left: return CBRS_ALIGN_LEFT;
    case core::DockEdge::Right: return CBRS_ALIGN_RIGHT;
    }
    // Reached only for a value outside the four enumerators, which is then treated as the top
    // edge.
    return CBRS_ALIGN_TOP;
}

// The tests run in a fixed order, so a mask with several bits gives the first match:
// CBRS_ALIGN_ANY, or LEFT|BOTTOM, gives Top and Bottom respectively. A mask with none of the four
// bits gives no edge.
std::optional<core::DockEdge> AfxEdgeOfAlignment(DWORD dwAlignment)
{
    if (dwAlignment & CBRS_ALIGN_TOP)
        return core::DockEdge::Top;
    if (dwAlignment & CBRS_ALIGN_BOTTOM)
        return core::DockEdge::Bottom;
    if (dwAlignment & CBRS_ALIGN_LEFT)
        return core::DockEdge::Left;
    if (dwAlignment & CBRS_ALIGN_RIGHT)
        return core::DockEdge::Right;
    return std::nullopt;
}

CDockingManager::CDockingManager(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CDockingManager::~CDockingManager()
{
    // Floating panes go back to the frame before their mini-frames go, so that each pane is
    // destroyed with the frame as its own object expects.
    for (auto& [pPane, floating] : m_floating) {
        // Skipped when the pane has no window or the frame's window is already gone, since there
        // is no parent to return it to.
        if (pPane->m_hWnd != nullptr && m_pFrame->m_hWnd != nullptr && IsWindow(m_pFrame->m_hWnd))
            SetParent(pPane->m_hWnd, m_pFrame->m_hWnd);
    }
    // Clearing the map deletes every owned mini-frame object.
    m_floating.clear();
}

void CDockingManager::AddPane(CBasePane* pPane)
{
    // Null and repeated adds are ignored, so each bar is listed once, in the order it was first
    // added.
    if (pPane == nullptr || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end())
        return;
    m_panes.push_back(pPane);
}

void CDockingManager::RemovePane(CBasePane* pPane)
{
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pPane), m_panes.end());
    // The row record is found by control ID, which needs the window; a bar whose window is already
    // gone keeps any record it had in m_rows.
    if (pPane != nullptr && pPane->m_hWnd != nullptr)
        core::RemoveFromRows(m_rows, static_cast<uint16_t>(pPane->GetDlgCtrlID()));
    if (const auto it = m_floating.find(pPane); it != m_floating.end()) {
        // The pane is being destroyed inside its mini-frame; the mini-frame goes after it.
        CPaneFrameWnd* pMiniFrame = it->second.pMiniFrame.release();
        pMiniFrame->ReleasePane();
        pMiniFrame->DeleteWhenDestroyed();
        pMiniFrame->PostMessage(WM_CLOSE);
        m_floating.erase(it);
    }
    // A later pane created at the same address would otherwise inherit this pane's remembered
    // places.
    m_recentDocked.erase(pPane);
    m_recentFloat.erase(pPane);
    m_recentDockedRect.erase(pPane);
}

// Linear search; the first bar with a window and a matching control ID wins, and nullptr means
// none.
CBasePane* CDockingManager::PaneByID(uint16_t nID) const
{
    for (CBasePane* pPane : m_panes)
        if (pPane->m_hWnd != nullptr && pPane->GetDlgCtrlID() == nID)
            return pPane;
    return nullptr;
}

// With dwEdge 0 the edge is chosen. The start is the pane's current alignment, replaced by its
// enabled alignment when it has one, then masked by the frame's enabled edges when any are set.
// For example, a pane enabling LEFT|RIGHT in a frame enabling all edges gives Left. An empty
// result falls back to Top.
core::DockEdge CDockingManager::EdgeForAlignment(const CBasePane* pPane, DWORD dwEdge) const
{
    if (dwEdge == 0) {
        DWORD allowed = pPane->GetCurrentAlignment();
        if (const auto* pDocking = dynamic_cast<const CPane*>(pPane); pDocking && pDocking->GetEnabledAlignment() != 0)
            allowed = pDocking->GetEnabledAlignment();
        if (m_dwEnabledAlignment != 0)
            allowed &= m_dwEnabledAlignment;
        dwEdge = allowed;
    }
    return AfxEdgeOfAlignment(dwEdge).value_or(core::DockEdge::Top);
}

bool CDockingManager::CanDockAt(const CPane* pPane, core::DockEdge edge) const
{
    const DWORD bit = AfxAlignmentOfEdge(edge);
    // Both the pane and the frame must allow the edge; a frame that enabled no edges refuses every
    // one here, whereas EdgeForAlignment treats that as no restriction.
    return pPane != nullptr && pPane->CanDockAt(bit) && (m_dwEnabledAlignment & bit) != 0;
}

void CDockingManager::DockPane(CBasePane* pPane, DWORD dwEdge)
{
    if (pPane == nullptr || pPane->m_hWnd == nullptr)
        return;
    const core::DockEdge edge = EdgeForAlignment(pPane, dwEdge);
    auto* pDocking = dynamic_cast<CPane*>(pPane);
    // A bar that is not a docking pane gets no row record; LayoutPanes places it among the fixed
    // bars by its alignment alone.
    if (pDocking == nullptr) {
        // Not a docking pane: it only takes the edge, outermost.
        pPane->SetPaneAlignment(AfxAlignmentOfEdge(edge));
        RecalcFrame();
        return;
    }
    // The pane leaves its old row first, so NextRowOf picks a new row without counting the place
    // it is about to vacate.
    core::RemoveFromRows(m_rows, static_cast<uint16_t>(pPane->GetDlgCtrlID()));
    const core::DockTarget target{edge, core::NextRowOf(m_rows, edge), 0, true};
    // Bypasses the edge checks: the program places its bars where it wants them.
    if (m_floating.count(pPane) != 0)
        Undock(pDocking);
    pDocking->SetPaneAlignment(AfxAlignmentOfEdge(edge));
    pDocking->SetFloating(false);
    core::PlaceInRows(m_rows, {static_cast<uint16_t>(pPane->GetDlgCtrlID()), target.edge, target.nRow, 0}, true);
    RecalcFrame();
}

// Refuses, and leaves the pane where it was, when the pane or the frame does not allow the target
// edge.
bool CDockingManager::DockPaneAt(CPane* pPane, const core::DockTarget& target)
{
    if (pPane == nullptr || pPane->m_hWnd == nullptr || !CanDockAt(pPane, target.edge))
        return false;
    if (m_floating.count(pPane) != 0)
        Undock(pPane);
    pPane->SetFloating(false);
    pPane->SetPaneAlignment(AfxAlignmentOfEdge(target.edge));
    core::PlaceInRows(m_rows, {static_cast<uint16_t>(pPane->GetDlgCtrlID()), target.edge, target.nRow, target.nOffset},
                      target.newRow);
    // Shown without activation after it is back in the frame, and only when the pane reports
    // itself visible.
    if (pPane->IsVisible())
        ::ShowWindow(pPane->m_hWnd, SW_SHOWNOACTIVATE);
    RecalcFrame();
    return true;
}

// Takes a floating pane out of its mini-frame and back into the frame.
void CDockingManager::Undock(CPane* pPane)
{
    // The entry leaves the map before anything else, so IsFloating is already false for the pane
    // while it is being moved.
    const auto it = m_floating.find(pPane);
    if (it == m_floating.end())
        return;
    std::unique_ptr<CPaneFrameWnd> pMiniFrame = std::move(it->second.pMiniFrame);
    m_floating.erase(it);
    RECT rect{};
    GetWindowRect(pMiniFrame->m_hWnd, &rect);
    // The mini-frame's last screen rectangle becomes the pane's last floating place, which
    // ToggleDocking floats it back to.
    m_recentFloat[pPane] = rect;
    // The pane is released and reparented to the frame before the mini-frame window is destroyed;
    // otherwise it would be destroyed with its parent as a child. The mini-frame object is deleted
    // when pMiniFrame goes out of scope, and the caller recalculates the layout.
    pMiniFrame->ReleasePane();
    SetParent(pPane->m_hWnd, m_pFrame->m_hWnd);
    pMiniFrame->DestroyWindow();
}

void CDockingManager::FloatPane(CPane* pPane, RECT rectScreen)
{
    if (pPane == nullptr || pPane->m_hWnd == nullptr)
        return;
    const uint16_t nID = static_cast<uint16_t>(pPane->GetDlgCtrlID());
    // Saved before RemoveFromRows, because GetRecentDockedRect reports the live rectangle only
    // while IsDocked still finds the pane in m_rows.
    if (const auto place = GetDockedPlace(pPane)) {
        m_recentDocked[pPane] = *place;
        m_recentDockedRect[pPane] = GetRecentDockedRect(pPane);
    }
    core::RemoveFromRows(m_rows, nID);

    // Read before the pane is floated, so the mini-frame is shown only for a pane that was
    // visible.
    const bool bVisible = pPane->IsVisible();
    // Creates an empty entry for a pane floating for the first time; a pane already floating
    // reuses its mini-frame.
    auto& floating = m_floating[pPane];
    // A floating bar lies horizontally, without a gripper: its caption is the handle.
    pPane->SetFloating(true);
    pPane->SetPaneAlignment(CBRS_ALIGN_TOP);
    if (!floating.pMiniFrame) {
        floating.pMiniFrame = std::make_unique<CPaneFrameWnd>();
        if (!floating.pMiniFrame->Create(m_pFrame, pPane, rectScreen)) {
            // When the mini-frame cannot be created the entry goes, and the pane docks in a new
            // row on the edge it last docked on, so it is never left in neither state.
            m_floating.erase(pPane);
            pPane->SetFloating(false);
            DockPane(pPane, AfxAlignmentOfEdge(GetRecentDocked(pPane).edge));
            return;
        }
    } else {
        floating.pMiniFrame->MoveTo(POINT{rectScreen.left, rectScreen.top});
        floating.pMiniFrame->SizeToPane();
    }
    // While the frame is hidden (a layout loaded at start-up), the mini-frame waits for it.
    if (bVisible && IsWindowVisible(m_pFrame->m_hWnd))
        floating.pMiniFrame->ShowFitted();
    RECT rect{};
    GetWindowRect(floating.pMiniFrame->m_hWnd, &rect);
    // The mini-frame's actual rectangle is recorded; it can differ from rectScreen, whose size is
    // not used.
    m_recentFloat[pPane] = rect;
    RecalcFrame();
}

void CDockingManager::ToggleDocking(CPane* pPane)
{
    if (pPane == nullptr)
        return;
    if (IsFloating(pPane)) {
        // A floating pane has no row record, so this is the remembered place, or the top-edge
        // default.
        const core::DockedPaneRecord recent = GetRecentDocked(pPane);
        // Back into its old row when that row still exists, else into a new row there.
        const bool rowExists = std::any_of(m_rows.begin(), m_rows.end(), [&](const core::DockedPaneRecord& p) {
            return p.edge == recent.edge && p.nRow == recent.nRow;
        });
        core::DockTarget target{recent.edge, recent.nRow, recent.nOffset, !rowExists};
        // A vanished row is recreated no further out than NextRowOf allows: with a remembered row
        // 3 and NextRowOf giving 1, the pane goes into a new row 1.
        if (!rowExists)
            target.nRow = std::min(recent.nRow, core::NextRowOf(m_rows, recent.edge));
        if (!DockPaneAt(pPane, target))
            DockPane(pPane);
        return;
    }
    FloatPane(pPane, GetRecentFloatRect(pPane));
}

bool CDockingManager::IsDocked(const CBasePane* pPane) const
{
    return GetDockedPlace(pPane).has_value();
}

bool CDockingManager::IsFloating(const CBasePane* pPane) const
{
    // The keys are non-const pointers; the cast only serves the lookup and changes nothing.
    return m_floating.count(const_cast<CBasePane*>(pPane)) != 0;
}

CPaneFrameWnd* CDockingManager::GetMiniFrame(const CBasePane* pPane) const
{
    const auto it = m_floating.find(const_cast<CBasePane*>(pPane));
    return it != m_floating.end() ? it->second.pMiniFrame.get() : nullptr;
}

std::optional<core::DockedPaneRecord> CDockingManager::GetDockedPlace(const CBasePane* pPane) const
{
    if (pPane == nullptr || pPane->m_hWnd == nullptr)
        return std::nullopt;
    const auto nID = static_cast<uint16_t>(pPane->GetDlgCtrlID());
    for (const core::DockedPaneRecord& place : m_rows)
        if (place.nID == nID)
            return place;
    return std::nullopt;
}

// Falls back from the current place, to the remembered one, to a new row on the top edge at offset
// 0 (ID 0 when the pane has no window).
core::DockedPaneRecord CDockingManager::GetRecentDocked(const CBasePane* pPane) const
{
    if (const auto place = GetDockedPlace(pPane))
        return *place;
    if (const auto it = m_recentDocked.find(const_cast<CBasePane*>(pPane)); it != m_recentDocked.end())
        return it->second;
    const uint16_t nID = pPane != nullptr && pPane->m_hWnd != nullptr ? static_cast<uint16_t>(pPane->GetDlgCtrlID()) : uint16_t{0};
    return core::DockedPaneRecord{nID, core::DockEdge::Top, core::NextRowOf(m_rows, core::DockEdge::Top), 0};
}

// Falls back from the live mini-frame, to the remembered rectangle, to the pane's own window moved
// 24 pixels right and down. A pane at (100,50)-(400,80) gives (124,74)-(424,104); with no window
// the result is the empty (24,24,24,24).
RECT CDockingManager::GetRecentFloatRect(const CBasePane* pPane) const
{
    if (const CPaneFrameWnd* pMiniFrame = GetMiniFrame(pPane)) {
        RECT rect{};
        GetWindowRect(pMiniFrame->m_hWnd, &rect);
        return rect;
    }
    if (const auto it = m_recentFloat.find(const_cast<CBasePane*>(pPane)); it != m_recentFloat.end())
        return it->second;
    RECT rect{};
    if (pPane != nullptr && pPane->m_hWnd != nullptr)
        GetWindowRect(pPane->m_hWnd, &rect);
    OffsetRect(&rect, kFirstFloatOffset, kFirstFloatOffset);
    return rect;
}

RECT CDockingManager::GetRecentDockedRect(const CBasePane* pPane) const
{
    if (pPane != nullptr && pPane->m_hWnd != nullptr && IsDocked(pPane)) {
        RECT rect{};
        GetWindowRect(pPane->m_hWnd, &rect);
        // Two points, so the whole rectangle is mapped from the screen to the frame's client
        // coordinates.
        MapWindowPoints(nullptr, m_pFrame->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    const auto it = m_recentDockedRect.find(const_cast<CBasePane*>(pPane));
    return it != m_recentDockedRect.end() ? it->second : RECT{0, 0, 0, 0};
}

void CDockingManager::SetRecentFloatRect(CBasePane* pPane, RECT rectScreen)
{
    // Unlike the rectangles FloatPane and Undock record from real windows, a given one is first
    // brought onto a monitor's work area.
    m_recentFloat[pPane] = OntoWorkArea(rectScreen);
}

void CDockingManager::RecalcFrame()
{
    // Nothing happens before the frame's window exists.
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr)
        m_pFrame->RecalcLayout();
}

// Lays out in two passes: the bars that do not dock first, each in a row of its own numbered in
// creation order, then the docked rows inside the area those leave.
RECT CDockingManager::LayoutPanes(RECT rectClient)
{
    // Bars that do not dock (the status bar) are outermost on their edges.
    std::vector<core::DockSlot> fixed;
    std::vector<CBasePane*> fixedPanes;
    for (CBasePane* pPane : m_panes) {
        if (pPane->m_hWnd == nullptr || !pPane->IsVisible() || dynamic_cast<CPane*>(pPane) != nullptr)
            continue;
        const auto edge = AfxEdgeOfAlignment(pPane->GetCurrentAlignment());
        if (!edge)
            continue;
        const SIZE size = pPane->CalcFixedLayout(false, IsHorizontalEdge(*edge));
        const int along = IsHorizontalEdge(*edge) ? size.cx : size.cy;
        const int across = IsHorizontalEdge(*edge) ? size.cy : size.cx;
        fixed.push_back({static_cast<uint16_t>(pPane->GetDlgCtrlID()), *edge, static_cast<uint16_t>(fixed.size()), 0,
                         along, across, false});
        fixedPanes.push_back(pPane);
    }
    // The docked rows are laid out inside this remainder, and a drag hit-tests against it.
    const core::DockLayoutResult fixedLayout = core::LayoutDockRows(ToRect(rectClient), fixed);
    m_dockArea = fixedLayout.remaining;

    // The docking panes in their rows inside them.
    m_slots.clear();
    std::vector<CBasePane*> slotPanes;
    for (const core::DockedPaneRecord& place : m_rows) {
        CBasePane* pPane = PaneByID(place.nID);
        if (pPane == nullptr || !pPane->IsVisible())
            continue;
        const bool bHorz = IsHorizontalEdge(place.edge);
        const SIZE size = pPane->CalcFixedLayout(false, bHorz);
        int along = bHorz ? size.cx : size.cy;
        const int across = bHorz ? size.cy : size.cx;
        // A pane asking for 32767 or more along its edge gets a length of 0 and the stretch flag,
        // so the layout gives it the rest of its row.
        const bool stretch = along >= kStretchLength;
        if (stretch)
            along = 0;  // takes what its row leaves
        m_slots.push_back({place.nID, place.edge, place.nRow, place.nOffset, static_cast<int32_t>(along), static_cast<int32_t>(across), stretch});
        slotPanes.push_back(pPane);
    }
    // The results are read back by index below: panes[i] is taken as the place of the i-th slot
    // passed in, matching fixedPanes and slotPanes.
    m_layout = core::LayoutDockRows(m_dockArea, m_slots);

    std::vector<std::pair<HWND, RECT>> places;
    for (size_t i = 0; i < fixedPanes.size(); ++i)
        places.emplace_back(fixedPanes[i]->m_hWnd, ToRECT(fixedLayout.panes[i].rect));
    for (size_t i = 0; i < slotPanes.size(); ++i)
        places.emplace_back(slotPanes[i]->m_hWnd, ToRECT(m_layout.panes[i].rect));

    // All bars move in one step, so the frame is not repainted between them.
    HDWP hdwp = BeginDeferWindowPos(static_cast<int>(places.size()));
    for (const auto& [hWnd, rect] : places) {
        RECT current{};
        GetWindowRect(hWnd, &current);
        MapWindowPoints(nullptr, m_pFrame->m_hWnd, reinterpret_cast<POINT*>(&current), 2);
        // Both rectangles are compared in frame-client coordinates; a bar already in place is not
        // moved.
        if (EqualRect(&current, &rect))
            continue;
        // Once a deferral step fails and the handle is null, the remaining moves are skipped and
        // EndDeferWindowPos is not called.
        if (hdwp != nullptr)
            hdwp = DeferWindowPos(hdwp, hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hdwp != nullptr)
        EndDeferWindowPos(hdwp);

    // A mini-frame is shown exactly while its pane is, and fits its pane.
    for (auto& [pPane, floating] : m_floating) {
        CPaneFrameWnd* pMiniFrame = floating.pMiniFrame.get();
        if (pMiniFrame == nullptr || pMiniFrame->m_hWnd == nullptr)
            continue;
        // A mini-frame follows two conditions: the pane is visible and the frame itself is shown.
        const bool bShow = pPane->IsVisible() && IsWindowVisible(m_pFrame->m_hWnd);
        if (bShow && !pMiniFrame->IsWindowVisible()) {
            // Above the frame, as a tool window of it.
            pMiniFrame->ShowFitted();
        } else if (bShow) {
            pMiniFrame->SizeToPane();
            InvalidateRect(pMiniFrame->m_hWnd, nullptr, FALSE);  // the style may have changed
        } else if (pMiniFrame->IsWindowVisible()) {
            pMiniFrame->ShowWindow(SW_HIDE);
        }
    }
    // The space left inside the docked rows, in frame-client coordinates, which is what the
    // frame's view receives.
    return ToRECT(m_layout.remaining);
}

void CDockingManager::RedrawMiniFrames()
{
    for (auto& [pPane, floating] : m_floating) {
        CPaneFrameWnd* pMiniFrame = floating.pMiniFrame.get();
        if (pMiniFrame == nullptr || pMiniFrame->m_hWnd == nullptr)
            continue;
        pMiniFrame->SizeToPane();
        // Resized first, then redrawn at once, including its non-client area and every child
        // window.
        RedrawWindow(pMiniFrame->m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

void CDockingManager::RaiseMiniFrames()
{
    for (auto& [pPane, floating] : m_floating) {
        CPaneFrameWnd* pMiniFrame = floating.pMiniFrame.get();
        // Hidden mini-frames are skipped and stay hidden.
        if (pMiniFrame == nullptr || pMiniFrame->m_hWnd == nullptr || !pMiniFrame->IsWindowVisible())
            continue;
        // Through the topmost band and back: the one move that lands it above every normal
        // window, its frame included, on every platform we run on.
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(pMiniFrame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(pMiniFrame->m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        // What was covered until now is drawn (not every platform repaints after a reorder).
        RedrawWindow(pMiniFrame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    }
}

RECT CDockingManager::GetClientAreaOnScreen() const
{
    // This is the remainder from the most recent LayoutPanes, mapped to the screen; it does not
    // change until the next layout.
    RECT rect = ToRECT(m_layout.remaining);
    MapWindowPoints(m_pFrame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::optional<core::DockTarget> CDockingManager::StandardTargetAt(POINT ptScreen) const
{
    POINT pt = ptScreen;
    // The stored dock area, slots and results are in frame-client coordinates, so the point is
    // mapped into them.
    ScreenToClient(m_pFrame->m_hWnd, &pt);
    // Close enough to an inner edge to start a new row there: a third of a toolbar.
    constexpr int kNewRowZone = 12;
    return core::FindStandardDockTarget(m_dockArea, m_slots, m_layout, pt.x, pt.y, kNewRowZone);
}

CSmartDockingGuides& CDockingManager::GetSmartGuides()
{
    // Made on the first call; later calls return the same object, which this manager owns.
    if (!m_pGuides)
        m_pGuides = std::make_unique<CSmartDockingGuides>();
    return *m_pGuides;
}

void CDockingManager::TrackDrag(CPane* pPane, POINT ptScreen)
{
    CDockDragTracker tracker(*this, pPane, ptScreen);
    // Run returns only when the drag is over, so the tracker lives no longer than the drag.
    tracker.Run();
}

core::DockingLayout CDockingManager::GetLayout() const
{
    core::DockingLayout layout;
    // Docked records are copied as they are.
    layout.docked = m_rows;
    for (const auto& [pPane, floating] : m_floating) {
        if (pPane->m_hWnd == nullptr || floating.pMiniFrame == nullptr)
            continue;
        core::FloatingPaneRecord record;
        record.nID = static_cast<uint16_t>(pPane->GetDlgCtrlID());
        RECT rect{};
        GetWindowRect(floating.pMiniFrame->m_hWnd, &rect);
        record.rect = ToRect(rect);
        record.lastDocked = GetRecentDocked(pPane);
        // The ID is forced to this pane's, whatever the remembered record carried.
        record.lastDocked.nID = record.nID;
        layout.floating.push_back(record);
    }
    return layout;
}

void CDockingManager::SetLayout(const core::DockingLayout& layout)
{
    // Every pane the layout names leaves its place first, so the rows it describes are not
    // renumbered under it while they are rebuilt.
    const auto named = [&](uint16_t nID) {
        return std::any_of(layout.docked.begin(), layout.docked.end(), [&](const auto& p) { return p.nID == nID; }) ||
               std::any_of(layout.floating.begin(), layout.floating.end(), [&](const auto& p) { return p.nID == nID; });
    };
    std::vector<CPane*> unplaced;
    for (const core::DockedPaneRecord& place : m_rows)
        if (named(place.nID))
            if (auto* pPane = dynamic_cast<CPane*>(PaneByID(place.nID)))
                unplaced.push_back(pPane);
    // Every pane named anywhere in the layout leaves m_rows before any record is added. Panes that
    // were docked are kept in unplaced until the layout gives them a place.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&](const auto& p) { return named(p.nID); }), m_rows.end());
    for (const core::DockedPaneRecord& place : layout.docked) {
        auto* pPane = dynamic_cast<CPane*>(PaneByID(place.nID));
        // A record for a missing pane or a disallowed edge is skipped. A pane that was docked
        // stays in unplaced; a floating one stays floating.
        if (pPane == nullptr || !CanDockAt(pPane, place.edge))
            continue;
        unplaced.erase(std::remove(unplaced.begin(), unplaced.end(), pPane), unplaced.end());
        if (m_floating.count(pPane) != 0)
            Undock(pPane);
        pPane->SetFloating(false);
        pPane->SetPaneAlignment(AfxAlignmentOfEdge(place.edge));
        m_rows.push_back(place);
    }
    // The records are appended as saved, then handed to core::CompactRows.
    core::CompactRows(m_rows);
    for (const core::FloatingPaneRecord& record : layout.floating) {
        auto* pPane = dynamic_cast<CPane*>(PaneByID(record.nID));
        if (pPane == nullptr)
            continue;
        unplaced.erase(std::remove(unplaced.begin(), unplaced.end(), pPane), unplaced.end());
        // A remembered row outside the range the core allows is ignored.
        if (record.lastDocked.nRow < core::kMostDockRows)
            m_recentDocked[pPane] = record.lastDocked;
        // The pane is no longer in m_rows, so FloatPane finds no docked place and keeps the
        // remembered record stored just above.
        FloatPane(pPane, OntoWorkArea(ToRECT(record.rect)));
    }
    // A pane the layout could not put anywhere goes back to the edge it prefers.
    for (CPane* pPane : unplaced)
        DockPane(pPane);
    RecalcFrame();
}
