/*
 * Runs one mouse drag of a pane in its own message loop. Run captures the mouse on the pane, or on
 * its mini-frame if it floats. It feeds moves to OnMove and the left-button release to OnDrop, and
 * it stops on release, Esc, the right button, or lost capture. OnMove starts dragging only past
 * the system drag threshold, floats a docked pane, and moves the mini-frame so the grabbed point
 * stays under the mouse. OnDrop lets core::DecideDrop choose from the smart-guide hit or the
 * standard target whether and where the pane docks. The guides are hidden however the loop ends,
 * unless the frame window is gone.
 */
#include "framework/docking/dock_drag_tracker.h"

#include <algorithm>

#include "core/dock_rows.h"
#include "framework/bars/docking_mode.h"
#include "framework/bars/pane.h"
#include "framework/frame/frame_wnd.h"
#include "framework/docking/docking_manager.h"
#include "framework/docking/pane_frame_wnd.h"
#include "framework/docking/smart_docking_guides.h"
#include "framework/looks/visual_manager.h"

#include <windowsx.h>

CDockDragTracker::CDockDragTracker(CDockingManager& manager, CPane* pPane, POINT ptStart)
    : m_manager(manager), m_pPane(pPane), m_ptStart(ptStart)
{
}

HWND CDockDragTracker::FloatingWindow() const
{
    // A pane the manager has no mini-frame for is treated as docked.
    CPaneFrameWnd* pMiniFrame = m_manager.GetMiniFrame(m_pPane);
    return pMiniFrame != nullptr ? pMiniFrame->m_hWnd : nullptr;
}

bool CDockDragTracker::IsSmart() const
{
    // The mode is read at each call, so each move and the drop use the mode current at that
    // moment.
    return AfxGetDockingMode() == DockingMode::Smart;
}

void CDockDragTracker::Run()
{
    if (m_pPane == nullptr || m_pPane->m_hWnd == nullptr)
        return;
    if (HWND hMiniFrame = FloatingWindow()) {
        RECT rect{};
        GetWindowRect(hMiniFrame, &rect);
        // For a floating pane the grab is the mouse offset from the mini-frame's top-left. For
        // example, a start at (500,300) on a frame at (450,280) gives (50,20).
        m_grab = POINT{m_ptStart.x - rect.left, m_ptStart.y - rect.top};
        m_hCapture = hMiniFrame;
    } else {
        m_hCapture = m_pPane->m_hWnd;
    }
    SetCapture(m_hCapture);
    // Whatever is dispatched meanwhile may close the frame, and the manager and pane with it.
    const HWND hFrame = m_manager.GetDockSite()->m_hWnd;

    for (;;) {
        MSG msg;
        // GetMessageA returns 0 on WM_QUIT, which this loop took from the queue.
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the loop above ours ends too
            break;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            // Mouse coordinates are relative to msg.hwnd's client area. They are converted to
            // screen coordinates to compare with window rectangles.
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.hwnd != nullptr)
                ClientToScreen(msg.hwnd, &pt);
            if (msg.message == WM_MOUSEMOVE) {
                OnMove(pt);
                continue;
            }
            if (msg.message == WM_LBUTTONUP) {
                OnDrop(pt);
                break;
            }
            // The right button ends the drag without OnDrop, so nothing is docked and a pane
            // already floated stays floating.
            if (msg.message == WM_RBUTTONDOWN)
                break;
            continue;
        }
        // Keys are swallowed so no accelerator or menu fires during the drag; Esc ends it like the
        // right button.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_CHAR || msg.message == WM_SYSKEYUP ||
            msg.message == WM_SYSCHAR)
            continue;
        // Other messages, such as paints and timers, are dispatched normally.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (!IsWindow(hFrame))
            return;
        // Checked after dispatch because a dispatched message can take the capture or destroy the
        // pane.
        if (GetCapture() != m_hCapture || m_pPane->m_hWnd == nullptr)
            break;  // something else took the mouse: the drag is over
    }
    if (GetCapture() == m_hCapture)
        ReleaseCapture();
    m_manager.GetSmartGuides().Hide();
}

void CDockDragTracker::OnMove(POINT pt)
{
    if (!m_bDragging) {
        // Nothing happens until the mouse passes SM_CXDRAG/SM_CYDRAG from the start, so a plain
        // click on the gripper does not float the pane.
        if (!core::IsPastDragThreshold(pt.x - m_ptStart.x, pt.y - m_ptStart.y, GetSystemMetrics(SM_CXDRAG),
                                       GetSystemMetrics(SM_CYDRAG)))
            return;
        m_bDragging = true;
        if (FloatingWindow() == nullptr) {
            // Off the gripper into a mini-frame held by its caption where the gripper was held.
            RECT pane{};
            GetWindowRect(m_pPane->m_hWnd, &pane);
            const int caption = CMFCVisualManager::GetInstance()->GetMiniFrameCaptionHeight();
            // The grab point is the mouse's x offset within the pane plus 3, and the middle of the
            // caption in height. For example, a start 40 pixels in with a 20-pixel caption gives
            // (43,13).
            m_grab = POINT{std::max<long>(0, m_ptStart.x - pane.left) + 3, 3 + caption / 2};
            // The rectangle's top-left is set so that the grab point lands under the mouse.
            m_manager.FloatPane(m_pPane, RECT{pt.x - m_grab.x, pt.y - m_grab.y, pt.x, pt.y});
            if (HWND hMiniFrame = FloatingWindow()) {
                m_hCapture = hMiniFrame;
                // The capture moves to the new mini-frame, and the loop's capture check follows
                // m_hCapture.
                SetCapture(m_hCapture);
            }
        }
    }
    if (HWND hMiniFrame = FloatingWindow())
        SetWindowPos(hMiniFrame, nullptr, pt.x - m_grab.x, pt.y - m_grab.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsSmart()) {
        CSmartDockingGuides& guides = m_manager.GetSmartGuides();
        // The guides are shown over the dock site's client area on the first smart move, then
        // hit-tested on every move.
        if (!guides.IsShown())
            guides.Show(m_manager.GetDockSite()->m_hWnd, m_manager.GetClientAreaOnScreen());
        guides.Hit(pt);
    }
}

void CDockDragTracker::OnDrop(POINT pt)
{
    // A click that never passed the threshold docks nothing.
    if (!m_bDragging)
        return;
    // The final position is applied first so the mini-frame and guides match the drop point.
    OnMove(pt);
    const bool smart = IsSmart();
    std::optional<core::DockEdge> guide;
    std::optional<core::DockTarget> standard;
    if (smart) {
        guide = m_manager.GetSmartGuides().Hit(pt);
    } else if ((standard = m_manager.StandardTargetAt(pt))) {
        // The pane's start goes where the mini-frame's start is, not under the mouse.
        const bool bHorz = standard->edge == core::DockEdge::Top || standard->edge == core::DockEdge::Bottom;
        // The target offset is shifted by the grab so the pane starts where the mini-frame starts,
        // clamped at 0. For example, a top-edge offset of 120 with grab.x 43 gives 77.
        standard->nOffset = std::max<int32_t>(0, standard->nOffset - (bHorz ? m_grab.x : m_grab.y));
    }
    m_manager.GetSmartGuides().Hide();
    // DecideDrop weighs the guide hit or the standard target against the current docked layout and
    // may decline, leaving the pane floating.
    const core::DropDecision drop = core::DecideDrop(smart, guide, standard, m_manager.GetLayout().docked);
    if (drop.dock)
        m_manager.DockPaneAt(m_pPane, drop.target);
}
