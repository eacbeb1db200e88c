/*
 * Lays out a docking pane's client area and handles its gripper. The gripper is a strip at the
 * start of the pane's length, on the left of a horizontal pane and along the top of a vertical
 * one, sized by the visual manager. The content rect is what remains inside the borders and beside
 * the gripper. Painting draws the gripper after the base pane, and presses on the gripper go to
 * the frame's docking manager.
 */
#include "framework/bars/pane.h"

#include <windowsx.h>

#include "framework/docking/docking_manager.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/visual_manager.h"

void CPane::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

int CPane::GripperExtent() const
{
    // The gripper size plus 2, for the 1-pixel inset on each side, e.g. a size of 6 gives 8. Zero
    // without a gripper.
    return HasGripper() ? CMFCVisualManager::GetInstance()->GetGripperSize() + 2 : 0;
}

RECT CPane::GetGripperRect() const
{
    RECT client{};
    if (m_hWnd != nullptr)
        GetClientRect(m_hWnd, &client);
    // The client rect is read first, but without a gripper an empty rect is returned.
    if (!HasGripper())
        return RECT{0, 0, 0, 0};
    const int extent = CMFCVisualManager::GetInstance()->GetGripperSize();
    // A horizontal pane gets a strip as wide as the gripper size along its left edge, inset 1
    // pixel; a vertical pane gets the same strip along its top.
    if (IsHorizontal())
        return RECT{client.left + 1, client.top + 1, client.left + 1 + extent, client.bottom - 1};
    return RECT{client.left + 1, client.top + 1, client.right - 1, client.top + 1 + extent};
}

RECT CPane::GetContentRect() const
{
    RECT rect{};
    if (m_hWnd != nullptr)
        GetClientRect(m_hWnd, &rect);
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    // The gripper is taken off after the borders, on the same side GetGripperRect uses.
    if (IsHorizontal())
        rect.left += GripperExtent();
    else
        rect.top += GripperExtent();
    return rect;
}

void CPane::DoPaint(HDC hdc)
{
    CBasePane::DoPaint(hdc);
    if (HasGripper())
        CMFCVisualManager::GetInstance()->OnDrawBarGripper(hdc, GetGripperRect(), IsHorizontal(), this);
}

LRESULT CPane::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && HasGripper()) {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT gripper = GetGripperRect();
        // The whole short side of the bar holds on, not only the drawn ridges.
        InflateRect(&gripper, 1, 1);
        CFrameWnd* pFrame = GetTopLevelFrame();
        CDockingManager* pManager = pFrame != nullptr ? pFrame->GetDockingManager() : nullptr;
        // Only a pane allowed to dock somewhere reacts; any other click goes on to the base pane.
        if (PtInRect(&gripper, pt) && pManager != nullptr && m_dwDockingAlignment != 0) {
            if (msg == WM_LBUTTONDBLCLK) {
                pManager->ToggleDocking(this);
            } else {
                POINT screen = pt;
                // TrackDrag takes screen coordinates, while the message's point is relative to the
                // client area.
                ClientToScreen(m_hWnd, &screen);
                pManager->TrackDrag(this, screen);
            }
            // Returning here keeps the press from the base pane.
            return 0;
        }
    }
    return CBasePane::WindowProc(msg, wParam, lParam);
}
