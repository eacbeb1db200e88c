#include "framework/tabs/mdi_client_area_wnd.h"

#include <windowsx.h>
#undef SubclassWindow  // a windowsx.h macro that would rename our member

#include <algorithm>

#include "framework/bars/popup_menu.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/tabs/group_ids.h"

namespace {

// Posted to the area to destroy the rows of vanished groups once no row is in a handler.
constexpr UINT WM_RETIRE_ROWS = WM_APP + 0x3E8;

}  // namespace

using tab_groups::IdOf;
using tab_groups::ToRect;
using tab_groups::WndOf;

CMDIClientAreaWnd::~CMDIClientAreaWnd()
{
    if (m_hWnd != nullptr)
        UnsubclassWindow();
}

CMDIClientAreaWnd* CMDIClientAreaWnd::FromClient(HWND hWndClient)
{
    return dynamic_cast<CMDIClientAreaWnd*>(CWnd::FromHandlePermanent(hWndClient));
}

bool CMDIClientAreaWnd::EnableTabs(CMDIFrameWnd* pFrame, const CMFCTabCtrl::Options& options, bool bGroups)
{
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr || m_hWnd != nullptr)
        return false;
    if (!SubclassWindow(pFrame->m_hWndMDIClient))
        return false;
    m_pFrame = pFrame;
    m_options = options;
    m_bGroups = bGroups;
    // Document windows without caption or border fill their group; the client scrolls nothing.
    DWORD style = GetStyle();
    style = (style | MDIS_ALLCHILDSTYLES | WS_CLIPCHILDREN) & ~(WS_HSCROLL | WS_VSCROLL);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    if (options.flatFrame)
        SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(GetExStyle() & ~WS_EX_CLIENTEDGE));
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Layout();
    return true;
}

// ---- Document windows ----

void CMDIClientAreaWnd::OnChildShown(HWND hWnd, bool bShown)
{
    if (bShown == m_groups.Contains(IdOf(hWnd)))
        return;
    if (bShown) {
        m_groups.Add(IdOf(hWnd));
        auto [face, bNew] = m_faces.try_emplace(hWnd);
        if (bNew)
            face->second.color = m_nextColor++;
        face->second.label = LabelOf(hWnd);
    } else {
        m_groups.Remove(IdOf(hWnd));
    }
    Layout();
    // A window that appears on a tab is the one the user works in next.
    if (bShown && reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) != hWnd)
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd));
}

bool CMDIClientAreaWnd::IsOutOfPlace(HWND hWnd, RECT& place) const
{
    if (m_hWnd == nullptr || !m_groups.Contains(IdOf(hWnd)))
        return false;
    place = PlaceJoining(IdOf(hWnd));
    const RECT current = CurrentPlace(hWnd);
    return place.right > place.left && place.bottom > place.top && !EqualRect(&current, &place);
}

RECT CMDIClientAreaWnd::CurrentPlace(HWND hWnd) const
{
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CMDIClientAreaWnd::OnChildActivated(HWND hWnd)
{
    if (!m_groups.Contains(IdOf(hWnd)))
        return;
    m_groups.Activate(IdOf(hWnd));
    UpdateTabs();
}

void CMDIClientAreaWnd::OnChildTextChanged(HWND hWnd)
{
    if (!m_groups.Contains(IdOf(hWnd)))
        return;
    m_faces[hWnd].label = LabelOf(hWnd);
    if (!m_bInLayout)
        UpdateTabs();
}

void CMDIClientAreaWnd::OnChildDestroyed(HWND hWnd)
{
    m_faces.erase(hWnd);
    if (!m_groups.Contains(IdOf(hWnd)))
        return;
    m_groups.Remove(IdOf(hWnd));
    Layout();
}

// ---- Queries ----

std::vector<HWND> CMDIClientAreaWnd::GetTabOrder() const
{
    std::vector<HWND> order;
    for (core::WindowId id : m_groups.TabOrder())
        order.push_back(WndOf(id));
    return order;
}

HWND CMDIClientAreaWnd::GetNextWindow(HWND hWnd, bool bForward) const
{
    return WndOf(m_groups.Next(IdOf(hWnd), bForward));
}

std::vector<HWND> CMDIClientAreaWnd::GetGroupWindows(int group) const
{
    std::vector<HWND> windows;
    if (group < 0 || group >= GetGroupCount())
        return windows;
    for (core::WindowId id : m_groups.Groups()[static_cast<size_t>(group)].windows)
        windows.push_back(WndOf(id));
    return windows;
}

CMFCTabCtrl* CMDIClientAreaWnd::GetTabCtrl(int group) const
{
    return group >= 0 && group < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(group)].get() : nullptr;
}

RECT CMDIClientAreaWnd::GetGroupRect(int group) const
{
    core::TabGroups copy = m_groups;
    const auto places = copy.Layout(AreaPlace());
    return group >= 0 && group < static_cast<int>(places.size()) ? ToRect(places[static_cast<size_t>(group)]) : RECT{};
}

std::string CMDIClientAreaWnd::LabelOf(HWND hWnd)
{
    // The tab shows the window's caption, as the window itself would.
    char text[520] = "";
    ::GetWindowTextA(hWnd, text, static_cast<int>(sizeof(text)));
    return text;
}

core::GroupPlace CMDIClientAreaWnd::AreaPlace() const
{
    RECT client{};
    if (m_hWnd != nullptr)
        GetClientRect(m_hWnd, &client);
    return core::GroupPlace{client.left, client.top, client.right, client.bottom};
}

int CMDIClientAreaWnd::RowHeight() const
{
    if (!m_rows.empty())
        return m_rows.front()->GetRowHeight();
    CMFCTabCtrl probe;
    probe.SetOptions(m_options);
    return probe.GetRowHeight();
}

RECT CMDIClientAreaWnd::WindowsRect(const core::GroupPlace& place, int rowHeight) const
{
    return RECT{place.left, std::min(place.bottom, place.top + rowHeight), place.right, place.bottom};
}

RECT CMDIClientAreaWnd::GetPlaceForShownWindow(HWND hWnd) const
{
    return PlaceJoining(IdOf(hWnd));
}

RECT CMDIClientAreaWnd::GetPlaceForNewWindow() const
{
    // No window has this id: a window not yet made joins the groups under it.
    constexpr core::WindowId kNotYetMade = ~core::WindowId{0};
    return PlaceJoining(kNotYetMade);
}

RECT CMDIClientAreaWnd::PlaceJoining(core::WindowId id) const
{
    core::TabGroups after = m_groups;
    if (!after.Contains(id))
        after.Add(id);
    const std::vector<core::GroupPlace> places = after.Layout(AreaPlace());
    const int group = after.GroupOf(id);
    if (group < 0 || group >= static_cast<int>(places.size()))
        return RECT{};
    return WindowsRect(places[static_cast<size_t>(group)], RowHeight());
}

// ---- Layout ----

void CMDIClientAreaWnd::Layout()
{
    if (m_hWnd == nullptr || m_bInLayout)
        return;
    m_bInLayout = true;
    const size_t groups = m_groups.Groups().size();
    while (m_rows.size() < groups) {
        auto row = std::make_unique<CMFCTabCtrl>();
        row->Create(m_hWnd, this, m_options);
        m_rows.push_back(std::move(row));
    }
    if (m_rows.size() > groups) {
        // A row may be in one of its own handlers right now: hide it, destroy it later.
        for (size_t i = groups; i < m_rows.size(); ++i) {
            ::ShowWindow(m_rows[i]->m_hWnd, SW_HIDE);
            m_retired.push_back(std::move(m_rows[i]));
        }
        m_rows.resize(groups);
        PostMessage(WM_RETIRE_ROWS);
    }

    const std::vector<core::GroupPlace> places = m_groups.Layout(AreaPlace());
    const int rowHeight = RowHeight();
    // A text view lays its whole text out again at every change of its size: for a large text
    // that is a noticeable pause per window. So in a lone group only the window on top follows
    // the area at once; those beneath it keep their size until they come to the top (the
    // document window then takes its place on the way up, see CMDIChildWndEx). Beneath the top
    // window and inside the area's clipping they cannot be seen. With several groups a window
    // of the wrong size could show in a neighbour's place, so all of them follow.
    const bool bLoneGroup = groups == 1;
    size_t windows = m_groups.WindowCount();
    HDWP hdwp = BeginDeferWindowPos(static_cast<int>(windows + groups));
    for (size_t g = 0; g < groups; ++g) {
        const core::GroupPlace& place = places[g];
        const RECT wanted = WindowsRect(place, rowHeight);
        CMFCTabCtrl* pRow = m_rows[g].get();
        // Rows and windows never overlap: a row keeps its place in the stacking order, so the
        // windows' order alone tells which one is on top.
        if (hdwp != nullptr)
            hdwp = DeferWindowPos(hdwp, pRow->m_hWnd, nullptr, place.left, place.top, place.right - place.left,
                                  wanted.top - place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const core::TabGroup& group = m_groups.Groups()[g];
        for (core::WindowId id : group.windows) {
            HWND hWnd = WndOf(id);
            const RECT current = CurrentPlace(hWnd);
            if (EqualRect(&current, &wanted) || hdwp == nullptr)
                continue;
            if (bLoneGroup && id != group.active && current.left == wanted.left && current.top == wanted.top)
                continue;
            hdwp = DeferWindowPos(hdwp, hWnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                                  wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (hdwp != nullptr)
        EndDeferWindowPos(hdwp);
    m_bInLayout = false;
    UpdateTabs();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMDIClientAreaWnd::UpdateTabs()
{
    for (size_t g = 0; g < m_rows.size() && g < m_groups.Groups().size(); ++g) {
        const core::TabGroup& group = m_groups.Groups()[g];
        std::vector<HWND> windows;
        std::vector<std::string> labels;
        std::vector<int> colors;
        for (core::WindowId id : group.windows) {
            const auto face = m_faces.find(WndOf(id));
            windows.push_back(WndOf(id));
            labels.push_back(face != m_faces.end() ? face->second.label : std::string());
            colors.push_back(face != m_faces.end() ? face->second.color : 0);
        }
        m_rows[g]->SetTabs(windows, labels, colors, WndOf(group.active));
    }
    BringGroupWindowsToTop();
}

void CMDIClientAreaWnd::BringGroupWindowsToTop()
{
    // Each group shows the window of its active tab; the others lie beneath it. A window that
    // is on top already is left alone: raising it again would repaint it for nothing.
    // A window raised takes its place on the way up (CMDIChildWndEx); one already on top that
    // kept an old size while it lay beneath (see Layout) takes it here.
    const std::vector<core::TabGroup>& groups = m_groups.Groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        HWND hTop = WndOf(groups[g].active);
        if (hTop == nullptr)
            continue;
        if (!IsTopOfGroup(hTop, static_cast<int>(g))) {
            SetWindowPos(hTop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            continue;
        }
        RECT place{};
        if (IsOutOfPlace(hTop, place))
            SetWindowPos(hTop, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CMDIClientAreaWnd::IsTopOfGroup(HWND hWnd, int group) const
{
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr && h != hWnd; h = GetWindow(h, GW_HWNDNEXT)) {
        if (m_groups.GroupOf(IdOf(h)) == group)
            return false;
    }
    return true;
}

void CMDIClientAreaWnd::RetireSpareRows()
{
    for (auto& row : m_retired) {
        if (row->m_hWnd != nullptr)
            ::DestroyWindow(row->m_hWnd);
    }
    m_retired.clear();
}

void CMDIClientAreaWnd::Activate(HWND hWnd)
{
    if (hWnd == nullptr)
        return;
    if (reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) == hWnd) {
        // Already active: a group's row may still show another tab on top.
        m_groups.Activate(IdOf(hWnd));
        UpdateTabs();
        return;
    }
    SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd));
}

// ---- Groups ----

bool CMDIClientAreaWnd::MoveToNewGroup(HWND hWnd, bool bVertical)
{
    if (!m_bGroups ||
        !m_groups.MoveToNewGroup(IdOf(hWnd), bVertical ? core::GroupSplit::Vertical : core::GroupSplit::Horizontal))
        return false;
    Layout();
    Activate(hWnd);
    return true;
}

bool CMDIClientAreaWnd::MoveToNextGroup(HWND hWnd, bool bNext)
{
    if (!(bNext ? m_groups.MoveToNext(IdOf(hWnd)) : m_groups.MoveToPrevious(IdOf(hWnd))))
        return false;
    Layout();
    Activate(hWnd);
    return true;
}

bool CMDIClientAreaWnd::MoveToGroup(HWND hWnd, int group, int index)
{
    if (!m_groups.MoveToGroup(IdOf(hWnd), group, index))
        return false;
    Layout();
    Activate(hWnd);
    return true;
}

// ---- Messages ----

LRESULT CMDIClientAreaWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
        Layout();
        return result;
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_hWnd, &client);
        HDC hdc = reinterpret_cast<HDC>(wParam);
        if (!CMFCVisualManager::GetInstance()->OnEraseMDIClientArea(hdc, client))
            FillRect(hdc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
        return 1;
    }
    case WM_MDIDESTROY: {
        // The tab order decides which window follows a closed one, not the system's stacking.
        HWND hClosing = reinterpret_cast<HWND>(wParam);
        if (m_groups.Contains(IdOf(hClosing))) {
            const HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
            const core::WindowId next = m_groups.Remove(IdOf(hClosing));
            Layout();
            if (hActive == hClosing && next != 0)
                SendMessage(WM_MDIACTIVATE, static_cast<WPARAM>(next));
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    case WM_MDINEXT: {
        // Ctrl+Tab, Ctrl+F6 and the like go through the tabs in their order.
        HWND hFrom = wParam != 0 ? reinterpret_cast<HWND>(wParam) : reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
        HWND hNext = GetNextWindow(hFrom, lParam == 0);
        if (hNext != nullptr && hNext != hFrom)
            SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hNext));
        return 0;
    }
    case WM_MDICASCADE:
    case WM_MDITILE:
    case WM_MDIICONARRANGE:
        // Tabbed windows are not arranged.
        return 0;
    case WM_RETIRE_ROWS:
        RetireSpareRows();
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT && m_groups.Groups().size() > 1) {
            POINT pt{};
            GetCursorPos(&pt);
            ScreenToClient(m_hWnd, &pt);
            if (m_groups.SplitterAt(AreaPlace(), pt.x, pt.y) >= 0) {
                SetCursor(LoadCursor(nullptr, m_groups.Split() == core::GroupSplit::Vertical ? IDC_SIZEWE : IDC_SIZENS));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONDOWN: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_iSplitter = m_groups.SplitterAt(AreaPlace(), pt.x, pt.y);
        if (m_iSplitter >= 0) {
            SetCapture(m_hWnd);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_iSplitter >= 0 && GetCapture() == m_hWnd) {
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m_groups.MoveSplitter(AreaPlace(), m_iSplitter,
                                  m_groups.Split() == core::GroupSplit::Vertical ? pt.x : pt.y);
            Layout();
            UpdateWindow(m_hWnd);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_iSplitter >= 0) {
            m_iSplitter = -1;
            if (msg == WM_LBUTTONUP && GetCapture() == m_hWnd)
                ReleaseCapture();
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
        for (auto& row : m_rows)
            row->SetOptions(m_options);
        Layout();
        return result;
    }
    case WM_NCDESTROY:
        RetireSpareRows();
        m_rows.clear();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
