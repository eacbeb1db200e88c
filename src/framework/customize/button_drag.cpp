/*
 * Runs the modal drag loop used while customizing toolbars and menus. AfxTrackItemDrop holds the
 * mouse capture and pumps messages itself. On each move it asks TargetAt where the item would land
 * (first a menu shown for editing, then a toolbar under the cursor) and shows a marker there
 * through CDropMarker, and it returns that target when the left button goes up. AfxDropItem then
 * puts a command button or a menu button into the target. AfxDragToolbarButton and
 * AfxDragNewButton combine the two, for a bar's own button and for an item taken from the
 * Customize dialog.
 */
#include "framework/customize/button_drag.h"

#include "framework/bars/menu_bar.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"

namespace {

// The drop marker is shown on one bar at a time.
class CDropMarker {
public:
    void ShowOn(CMFCToolBar* pBar, int nMarker)
    {
        // The old bar's marker is cleared only while that bar still has a window, since the bar
        // may have been destroyed during the drag.
        if (m_pBar != pBar && m_pBar != nullptr && m_pBar->m_hWnd != nullptr)
            m_pBar->SetDropMarker(-1);
        m_pBar = pBar;
        if (m_pBar != nullptr) {
            m_pBar->SetDropMarker(nMarker);
            // The bar is painted at once, so the marker follows the mouse during the loop.
            UpdateWindow(m_pBar->m_hWnd);
        }
    }
    // Whichever bar holds the marker is cleared when AfxTrackItemDrop returns, on each of its exit
    // paths.
    ~CDropMarker() { ShowOn(nullptr, -1); }

private:
    CMFCToolBar* m_pBar = nullptr;
};

// The visible bar under a screen point, nullptr when none.
CMFCToolBar* ToolbarAt(POINT ptScreen)
{
    // The search walks up from the window under the point through its parents until it finds a
    // framework bar or reaches a top-level window. A bar that is not visible counts as no bar.
    for (HWND hWnd = WindowFromPoint(ptScreen); hWnd != nullptr; hWnd = GetParent(hWnd)) {
        if (auto* pBar = dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(hWnd)))
            return pBar->IsVisible() ? pBar : nullptr;
        if ((GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

// Where an item dropped at a screen point would go, with the marker there (the bar's marker is
// given back in nMarker).
ItemDropTarget TargetAt(POINT ptScreen, bool bMenu, int& nMarker)
{
    nMarker = -1;
    ItemDropTarget target;
    CMenuEditor& editor = CMenuEditor::Get();
    // A drop place in a menu open for editing is checked before any bar.
    if (const auto place = editor.TrackDrop(ptScreen)) {
        target.hMenu = place->hMenu;
        target.nMenuPosition = place->nPosition;
        return target;
    }
    CMFCToolBar* pBar = ToolbarAt(ptScreen);
    if (pBar == nullptr)
        return target;
    POINT client = ptScreen;
    ScreenToClient(pBar->m_hWnd, &client);
    if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar)) {
        // Resting on a menu's button shows that menu to drop into; the bar itself takes menus.
        if (const int nButton = pMenuBar->HitTest(client); nButton >= 0)
            pMenuBar->OpenMenuForEditing(nButton, false);
        // The menu bar takes only menus; a toolbar takes only commands, and only when
        // CanAcceptButtons allows it.
        target.bRefused = !bMenu;
    } else {
        target.bRefused = bMenu || !pBar->CanAcceptButtons();
    }
    // A refused target keeps pBar null, so the marker is cleared and the no-drop cursor shows.
    // IsNowhere is false for it, so a dragged toolbar button is not deleted.
    if (target.bRefused)
        return target;
    const core::DropPlace place = pBar->GetDropPlace(client);
    target.pBar = pBar;
    target.nIndex = place.index;
    nMarker = place.marker;
    return target;
}

}  // namespace

std::optional<ItemDropTarget> AfxTrackItemDrop(HWND hWndCapture, bool bMenu)
{
    // Taking the capture keeps mouse messages coming to this loop even when the cursor leaves
    // hWndCapture.
    SetCapture(hWndCapture);
    CDropMarker marker;
    CMenuEditor& editor = CMenuEditor::Get();
    const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR hNone = LoadCursor(nullptr, IDC_NO);
    std::optional<ItemDropTarget> result;
    bool bDone = false;
    // The loop also ends when another window takes the capture; result then stays nullopt and the
    // drag counts as cancelled.
    while (!bDone && GetCapture() == hWndCapture) {
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT is posted again, so the outer message loop still sees it after the drag is
            // cancelled.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            POINT pt{};
            // The target is found from the screen cursor position rather than from lParam, which
            // is relative to the capture window.
            GetCursorPos(&pt);
            int nMarker = -1;
            const ItemDropTarget target = TargetAt(pt, bMenu, nMarker);
            marker.ShowOn(target.pBar, nMarker);
            if (target.hMenu == nullptr)
                editor.HideDropLine();
            SetCursor(target.pBar != nullptr || target.hMenu != nullptr ? hArrow : hNone);
            // On button-up, the target computed for this last point becomes the result.
            if (msg.message == WM_LBUTTONUP) {
                result = target;
                bDone = true;
            }
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Escape and the right button end the loop with no result. Other keys are swallowed
            // rather than dispatched.
            if (msg.wParam == VK_ESCAPE)
                bDone = true;
            break;
        case WM_RBUTTONDOWN:
            bDone = true;
            break;
        default:
            DispatchMessageA(&msg);
            break;
        }
    }
    // The menu's drop line and the capture are cleaned up on every way out of the loop.
    editor.HideDropLine();
    if (GetCapture() == hWndCapture)
        ReleaseCapture();
    return result;
}

bool AfxDropItem(const ItemDropTarget& target, std::unique_ptr<CMFCToolBarButton> pItem)
{
    if (!pItem || target.bRefused)
        return false;
    auto* pMenuItem = dynamic_cast<CMFCToolBarMenuButton*>(pItem.get());
    if (target.hMenu != nullptr) {
        const CMenuEditor::DropPlace place{target.hMenu, target.nMenuPosition};
        if (pMenuItem == nullptr)
            return CMenuEditor::Get().InsertCommand(place, pItem->m_nID, pItem->m_strText);
        // A menu item with no popup gets a new empty one. That popup is destroyed again if the
        // insertion fails, while an existing popup is left to its item.
        const bool bNew = pMenuItem->m_hPopup == nullptr;
        HMENU hPopup = bNew ? CreatePopupMenu() : pMenuItem->m_hPopup;
        if (CMenuEditor::Get().InsertSubmenu(place, pMenuItem->m_strText, hPopup))
            return true;
        if (bNew)
            DestroyMenu(hPopup);
        return false;
    }
    if (target.pBar == nullptr)
        return false;
    if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(target.pBar)) {
        if (pMenuItem == nullptr)
            return false;
        const bool bNew = pMenuItem->m_hPopup == nullptr;
        HMENU hPopup = bNew ? CreatePopupMenu() : pMenuItem->m_hPopup;
        if (pMenuBar->InsertPopup(target.nIndex, pMenuItem->m_strText, hPopup))
            return true;
        if (bNew)
            DestroyMenu(hPopup);
        return false;
    }
    // A toolbar takes no menu buttons, and none at all when CanAcceptButtons says no.
    if (pMenuItem != nullptr || !target.pBar->CanAcceptButtons())
        return false;
    const int nIndex = target.nIndex;
    target.pBar->InsertButton(std::move(pItem), nIndex);
    // The new button stays selected only while customizing.
    target.pBar->SetSelectedButton(CMFCCommandCatalogue::Get().IsCustomizeMode() ? nIndex : -1);
    target.pBar->OnContentsChanged();
    return true;
}

ButtonDropResult AfxDragToolbarButton(CMFCToolBar* pSource, int nIndex)
{
    if (pSource == nullptr || pSource->GetButton(nIndex) == nullptr)
        return ButtonDropResult::Cancelled;
    const std::optional<ItemDropTarget> target = AfxTrackItemDrop(pSource->m_hWnd, false);
    // The source is checked again after the loop, because messages dispatched during the drag may
    // have destroyed the bar or removed the button.
    if (!target || target->bRefused || pSource->m_hWnd == nullptr || pSource->GetButton(nIndex) == nullptr)
        return ButtonDropResult::Cancelled;
    if (target->IsNowhere()) {
        // Dropped where nothing takes it: the button goes.
        pSource->RemoveButton(nIndex);
        pSource->OnContentsChanged();
        return ButtonDropResult::Removed;
    }
    if (target->pBar == pSource) {
        // A negative result from IndexAfterMove is treated as no move.
        const int to = core::IndexAfterMove(nIndex, target->nIndex);
        if (to < 0)
            return ButtonDropResult::Cancelled;
        // The button is cloned before RemoveButton, so the copy survives the removal and is
        // inserted at the new index.
        auto pButton = pSource->GetButton(nIndex)->Clone();
        pSource->RemoveButton(nIndex);
        pSource->InsertButton(std::move(pButton), to);
        pSource->SetSelectedButton(to);
        pSource->OnContentsChanged();
        return ButtonDropResult::Moved;
    }
    // The copy is dropped first, and the source button is removed only when the drop succeeds, so
    // a failed drop leaves the source bar unchanged.
    if (!AfxDropItem(*target, pSource->GetButton(nIndex)->Clone()))
        return ButtonDropResult::Cancelled;
    pSource->RemoveButton(nIndex);
    pSource->SetSelectedButton(-1);
    pSource->OnContentsChanged();
    return ButtonDropResult::Moved;
}

ButtonDropResult AfxDragNewButton(HWND hWndCapture, std::unique_ptr<CMFCToolBarButton> pButton)
{
    if (!pButton)
        return ButtonDropResult::Cancelled;
    // Whether the new item opens a menu decides which targets may take it during tracking.
    const bool bMenu = pButton->OpensMenu();
    const std::optional<ItemDropTarget> target = AfxTrackItemDrop(hWndCapture, bMenu);
    if (!target || !AfxDropItem(*target, std::move(pButton)))
        return ButtonDropResult::Cancelled;
    return ButtonDropResult::Added;
}
