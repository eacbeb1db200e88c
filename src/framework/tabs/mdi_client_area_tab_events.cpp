// What the rows of tabs report to the tabbed client area: a tab chosen, closed or moved along
// its row, a tab dragged out to another group or a new one (with the place it would go shown
// while it is dragged), and the menus of a tab and of the document list button.
#include "framework/tabs/mdi_client_area_wnd.h"

#include <string>
#include <vector>

#include "framework/bars/popup_menu.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/tabs/group_ids.h"

using tab_groups::IdOf;
using tab_groups::ToRect;

// ---- What the rows report ----

void CMDIClientAreaWnd::OnTabActivate(CMFCTabCtrl*, HWND hWnd)
{
    Activate(hWnd);
}

void CMDIClientAreaWnd::OnTabCloseButton(CMFCTabCtrl*, HWND hWnd)
{
    // The window's normal close: a modified document's last window asks to save it first.
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
}

void CMDIClientAreaWnd::OnTabReordered(CMFCTabCtrl*, HWND hWnd, int newIndex)
{
    m_groups.Reorder(IdOf(hWnd), newIndex);
    UpdateTabs();
}

CMDIClientAreaWnd::DropTarget CMDIClientAreaWnd::FindDropTarget(HWND hWnd, POINT pt) const
{
    DropTarget target;
    const int own = m_groups.GroupOf(IdOf(hWnd));
    core::TabGroups copy = m_groups;
    const std::vector<core::GroupPlace> places = copy.Layout(AreaPlace());
    const int rowHeight = RowHeight();
    for (size_t g = 0; g < places.size(); ++g) {
        const RECT place = ToRect(places[g]);
        if (!PtInRect(&place, pt))
            continue;
        if (static_cast<int>(g) != own) {
            // Another group: the tab joins it, where it was dropped on the row or at the end.
            target.kind = DropTarget::Kind::Group;
            target.group = static_cast<int>(g);
            if (pt.y < place.top + rowHeight && g < m_rows.size()) {
                POINT inRow{pt.x - place.left, pt.y - place.top};
                target.index = m_rows[g]->TabFromPoint(inRow);
            }
            target.feedback = place;
            return target;
        }
        if (!m_bGroups)
            return target;
        // Its own group: the right or bottom part of the windows' space makes a new group there.
        const int width = place.right - place.left;
        const int height = place.bottom - place.top - rowHeight;
        if (pt.x >= place.left + width * 2 / 3 &&
            m_groups.CanMoveToNewGroup(IdOf(hWnd), core::GroupSplit::Vertical)) {
            target.kind = DropTarget::Kind::NewVertical;
            target.feedback = RECT{place.left + width / 2, place.top, place.right, place.bottom};
        } else if (pt.y >= place.top + rowHeight + height * 2 / 3 &&
                   m_groups.CanMoveToNewGroup(IdOf(hWnd), core::GroupSplit::Horizontal)) {
            target.kind = DropTarget::Kind::NewHorizontal;
            target.feedback = RECT{place.left, place.top + (place.bottom - place.top) / 2, place.right, place.bottom};
        }
        return target;
    }
    return target;
}

void CMDIClientAreaWnd::ShowDropFeedback(const RECT* pRect)
{
    // A frame drawn by inversion over everything, so drawing it again takes it away.
    auto draw = [this](const RECT& rect) {
        RECT screen = rect;
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
        HDC hdc = GetDC(nullptr);
        for (int i = 0; i < 3; ++i) {
            DrawFocusRect(hdc, &screen);
            InflateRect(&screen, -1, -1);
        }
        ReleaseDC(nullptr, hdc);
    };
    if (m_bFeedback && (pRect == nullptr || !EqualRect(pRect, &m_feedback)))
        draw(m_feedback);
    if (pRect != nullptr && (!m_bFeedback || !EqualRect(pRect, &m_feedback)))
        draw(*pRect);
    m_bFeedback = pRect != nullptr;
    if (pRect != nullptr)
        m_feedback = *pRect;
}

void CMDIClientAreaWnd::OnTabDragOut(CMFCTabCtrl*, HWND hWnd, POINT ptScreen, bool bDrop, bool bCancel)
{
    POINT pt = ptScreen;
    ScreenToClient(m_hWnd, &pt);
    const DropTarget target = bCancel ? DropTarget{} : FindDropTarget(hWnd, pt);
    if (!bDrop) {
        ShowDropFeedback(target.kind == DropTarget::Kind::None ? nullptr : &target.feedback);
        return;
    }
    ShowDropFeedback(nullptr);
    switch (target.kind) {
    case DropTarget::Kind::Group:
        MoveToGroup(hWnd, target.group, target.index);
        break;
    case DropTarget::Kind::NewVertical:
        MoveToNewGroup(hWnd, true);
        break;
    case DropTarget::Kind::NewHorizontal:
        MoveToNewGroup(hWnd, false);
        break;
    default:
        break;
    }
}

void CMDIClientAreaWnd::ShowTabMenu(HWND hWnd, POINT ptScreen)
{
    if (!m_groups.Contains(IdOf(hWnd)))
        return;
    const core::WindowId id = IdOf(hWnd);
    HMENU hMenu = CreatePopupMenu();
    auto add = [&](UINT nCmd, UINT nString, bool bEnabled) {
        AppendMenuA(hMenu, MF_STRING | (bEnabled ? MF_ENABLED : MF_GRAYED), nCmd, AfxLoadString(nString).c_str());
    };
    if (m_bGroups) {
        add(kNewHorizontalGroup, AFX_IDS_NEW_HORZ_TAB_GROUP, m_groups.CanMoveToNewGroup(id, core::GroupSplit::Horizontal));
        add(kNewVerticalGroup, AFX_IDS_NEW_VERT_TAB_GROUP, m_groups.CanMoveToNewGroup(id, core::GroupSplit::Vertical));
        add(kMoveToNextGroup, AFX_IDS_MOVE_TO_NEXT_TAB_GROUP, m_groups.CanMoveToNext(id));
        add(kMoveToPreviousGroup, AFX_IDS_MOVE_TO_PREV_TAB_GROUP, m_groups.CanMoveToPrevious(id));
        AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    }
    add(kCloseWindow, AFX_IDS_CLOSE_TAB, true);
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, ptScreen.x, ptScreen.y, m_pFrame);
    DestroyMenu(hMenu);
    switch (nCmd) {
    case kNewHorizontalGroup: MoveToNewGroup(hWnd, false); break;
    case kNewVerticalGroup: MoveToNewGroup(hWnd, true); break;
    case kMoveToNextGroup: MoveToNextGroup(hWnd, true); break;
    case kMoveToPreviousGroup: MoveToNextGroup(hWnd, false); break;
    case kCloseWindow: ::SendMessageA(hWnd, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

void CMDIClientAreaWnd::OnTabContextMenu(CMFCTabCtrl*, HWND hWnd, POINT ptScreen)
{
    ShowTabMenu(hWnd, ptScreen);
}

void CMDIClientAreaWnd::ShowDocumentList(POINT ptScreen)
{
    const std::vector<HWND> windows = GetTabOrder();
    if (windows.empty())
        return;
    HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
    HMENU hMenu = CreatePopupMenu();
    for (size_t i = 0; i < windows.size(); ++i) {
        std::string label;
        for (char ch : LabelOf(windows[i])) {
            label += ch;
            if (ch == '&')
                label += '&';  // shown as typed, not as a mnemonic
        }
        AppendMenuA(hMenu, MF_STRING | (windows[i] == hActive ? MF_CHECKED : 0), static_cast<UINT>(i + 1), label.c_str());
    }
    CMFCPopupMenu::TrackOptions options;
    options.nFlags = TPM_RIGHTALIGN | TPM_TOPALIGN;
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, ptScreen.x, ptScreen.y, m_pFrame, options);
    DestroyMenu(hMenu);
    if (nCmd >= 1 && nCmd <= windows.size() && IsWindow(windows[nCmd - 1]))
        Activate(windows[nCmd - 1]);
}

void CMDIClientAreaWnd::OnDocumentListButton(CMFCTabCtrl*, POINT ptScreen)
{
    ShowDocumentList(ptScreen);
}
