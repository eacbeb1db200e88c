#include "framework/customize/button_drag.h"

#include <optional>

#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"

namespace {

// The drop marker is shown on one bar at a time.
class CDropMarker {
public:
    void ShowOn(CMFCToolBar* pBar, int nMarker)
    {
        if (m_pBar != pBar && m_pBar != nullptr && m_pBar->m_hWnd != nullptr)
            m_pBar->SetDropMarker(-1);
        m_pBar = pBar;
        if (m_pBar != nullptr) {
            m_pBar->SetDropMarker(nMarker);
            UpdateWindow(m_pBar->m_hWnd);
        }
    }
    ~CDropMarker() { ShowOn(nullptr, -1); }

private:
    CMFCToolBar* m_pBar = nullptr;
};

struct DropTarget {
    CMFCToolBar* pBar = nullptr;
    int nIndex = -1;
    int nMarker = -1;
};

DropTarget TargetAt(POINT ptScreen)
{
    DropTarget target;
    target.pBar = AfxToolbarForDrop(ptScreen);
    if (target.pBar != nullptr) {
        POINT client = ptScreen;
        ScreenToClient(target.pBar->m_hWnd, &client);
        const core::DropPlace place = target.pBar->GetDropPlace(client);
        target.nIndex = place.index;
        target.nMarker = place.marker;
    }
    return target;
}

// Follows the mouse until the left button goes up; the drop target then, or nothing when
// cancelled. bRemoving: what dropping outside every bar does to a moved button (the cursor
// says so).
std::optional<DropTarget> TrackDrop(HWND hWndCapture, bool bRemoving)
{
    SetCapture(hWndCapture);
    CDropMarker marker;
    HCURSOR hMove = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR hNone = LoadCursor(nullptr, IDC_NO);
    (void)bRemoving;
    std::optional<DropTarget> result;
    bool bDone = false;
    while (!bDone && GetCapture() == hWndCapture) {
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT pt{};
            GetCursorPos(&pt);
            const DropTarget target = TargetAt(pt);
            marker.ShowOn(target.pBar, target.nMarker);
            SetCursor(target.pBar != nullptr ? hMove : hNone);
            break;
        }
        case WM_LBUTTONUP: {
            POINT pt{};
            GetCursorPos(&pt);
            result = TargetAt(pt);
            bDone = true;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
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
    if (GetCapture() == hWndCapture)
        ReleaseCapture();
    return result;
}

}  // namespace

CMFCToolBar* AfxToolbarForDrop(POINT ptScreen)
{
    for (HWND hWnd = WindowFromPoint(ptScreen); hWnd != nullptr; hWnd = GetParent(hWnd)) {
        if (auto* pBar = dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(hWnd)))
            return pBar->CanAcceptButtons() && pBar->IsVisible() ? pBar : nullptr;
        if ((GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

ButtonDropResult AfxDragToolbarButton(CMFCToolBar* pSource, int nIndex)
{
    if (pSource == nullptr || pSource->GetButton(nIndex) == nullptr)
        return ButtonDropResult::Cancelled;
    const std::optional<DropTarget> target = TrackDrop(pSource->m_hWnd, true);
    if (!target || pSource->m_hWnd == nullptr || pSource->GetButton(nIndex) == nullptr)
        return ButtonDropResult::Cancelled;
    if (target->pBar == nullptr) {
        // Dropped where no bar takes it: the button goes.
        pSource->RemoveButton(nIndex);
        pSource->OnContentsChanged();
        return ButtonDropResult::Removed;
    }
    if (target->pBar == pSource) {
        const int to = core::IndexAfterMove(nIndex, target->nIndex);
        if (to < 0)
            return ButtonDropResult::Cancelled;
        auto pButton = pSource->GetButton(nIndex)->Clone();
        pSource->RemoveButton(nIndex);
        pSource->InsertButton(std::move(pButton), to);
        pSource->SetSelectedButton(to);
        pSource->OnContentsChanged();
        return ButtonDropResult::Moved;
    }
    auto pButton = pSource->GetButton(nIndex)->Clone();
    target->pBar->InsertButton(std::move(pButton), target->nIndex);
    pSource->RemoveButton(nIndex);
    target->pBar->SetSelectedButton(CMFCCommandCatalogue::Get().IsCustomizeMode() ? target->nIndex : -1);
    target->pBar->OnContentsChanged();
    pSource->OnContentsChanged();
    return ButtonDropResult::Moved;
}

ButtonDropResult AfxDragNewButton(HWND hWndCapture, std::unique_ptr<CMFCToolBarButton> pButton)
{
    if (!pButton)
        return ButtonDropResult::Cancelled;
    const std::optional<DropTarget> target = TrackDrop(hWndCapture, false);
    if (!target || target->pBar == nullptr)
        return ButtonDropResult::Cancelled;
    target->pBar->InsertButton(std::move(pButton), target->nIndex);
    target->pBar->SetSelectedButton(target->nIndex);
    target->pBar->OnContentsChanged();
    return ButtonDropResult::Added;
}
