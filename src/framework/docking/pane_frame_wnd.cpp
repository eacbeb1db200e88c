/*
 * Hosts a floating pane in a small popup tool window owned by the dock site. Create sizes the
 * window from the pane's fixed layout plus borders and caption, then makes the pane its child, and
 * PlacePane keeps the pane filling the area below the caption after each resize. Painting goes
 * through the visual manager into an off-screen bitmap, and the caption and close-button
 * rectangles computed here serve both painting and hit testing. A press on the caption hands the
 * drag or the docking toggle to the frame's docking manager. The close button tracks a press with
 * mouse capture and the m_bClosePressed/m_bCloseHot pair until the release.
 */
#include "framework/docking/pane_frame_wnd.h"

#include "framework/bars/pane.h"
#include "framework/docking/docking_manager.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

#include <windowsx.h>

namespace {

const char* RegisterMiniFrameClass()
{
    return AfxRegisterWndClass("AfxMiniFrame", CS_DBLCLKS);
}

// Walks from the pane to its top-level frame and then to that frame's docking manager; a null at
// either step yields null, and callers then skip the drag or the toggle.
CDockingManager* ManagerOf(CPane* pPane)
{
    CFrameWnd* pFrame = pPane != nullptr ? pPane->GetTopLevelFrame() : nullptr;
    return pFrame != nullptr ? pFrame->GetDockingManager() : nullptr;
}

}  // namespace

bool CPaneFrameWnd::Create(CFrameWnd* pDockSite, CPane* pPane, RECT rectScreen)
{
    // A null dock site or a pane without a window is refused, since the pane's window is
    // reparented below.
    if (pDockSite == nullptr || pPane == nullptr || pPane->m_hWnd == nullptr)
        return false;
    // Made at its final size at once: every move or resize of a top-level window is a round of
    // messages and a request to the display server.
    const SIZE size = SizeForPane(*pPane);
    // Only the top-left corner of rectScreen is used; the size comes from the pane. E.g. a 200x24
    // pane with a caption height of 18 gives a 206x48 window when kBorder is 3.
    const RECT rect{rectScreen.left, rectScreen.top, rectScreen.left + size.cx, rectScreen.top + size.cy};
    if (!CreateEx(WS_EX_TOOLWINDOW, RegisterMiniFrameClass(), pPane->GetPaneName().c_str(),
                  WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pDockSite->m_hWnd, 0))
        return false;
    // m_pPane is set before PlacePane, which returns early while it is null.
    m_pPane = pPane;
    // The pane becomes a child of the mini-frame, so it moves and hides with it.
    SetParent(pPane->m_hWnd, m_hWnd);
    PlacePane();
    return true;
}

RECT CPaneFrameWnd::GetCaptionRect() const
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int height = CMFCVisualManager::GetInstance()->GetMiniFrameCaptionHeight();
    // The caption is a strip inset by kBorder at the top, left and right, as tall as the style's
    // caption height; a 206-wide client with height 18 gives {3,3,203,21}.
    return RECT{client.left + kBorder, client.top + kBorder, client.right - kBorder, client.top + kBorder + height};
}

RECT CPaneFrameWnd::GetCloseButtonRect() const
{
    const RECT caption = GetCaptionRect();
    const int size = caption.bottom - caption.top - 2;
    // A square 2 pixels shorter than the caption, 1 pixel in from its right, top and bottom;
    // caption {3,3,203,21} gives size 16 and {186,4,202,20}.
    return RECT{caption.right - size - 1, caption.top + 1, caption.right - 1, caption.bottom - 1};
}

SIZE CPaneFrameWnd::SizeForPane(CPane& pane)
{
    const SIZE size = pane.CalcFixedLayout(false, true);
    const int caption = CMFCVisualManager::GetInstance()->GetMiniFrameCaptionHeight();
    // Two borders are added to each dimension, and the caption height to the height, around the
    // pane's fixed layout size.
    return SIZE{size.cx + 2 * kBorder, size.cy + caption + 2 * kBorder};
}

void CPaneFrameWnd::SizeToPane()
{
    if (m_hWnd == nullptr || m_pPane == nullptr)
        return;
    const SIZE size = SizeForPane(*m_pPane);
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // The window is resized only when its size differs, which avoids a needless SetWindowPos;
    // PlacePane still runs so the pane keeps tracking the client area.
    if (window.right - window.left != size.cx || window.bottom - window.top != size.cy)
        SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlacePane();
}

void CPaneFrameWnd::ShowFitted()
{
    if (m_hWnd == nullptr || m_pPane == nullptr)
        return;
    const SIZE size = SizeForPane(*m_pPane);
    // Sized, put above its owner and shown in one step: each step is a round of messages and a
    // request to the display server.
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Runs after the frame is shown, so the visibility test in PlacePane sees a visible frame and
    // shows a hidden pane.
    PlacePane();
}

void CPaneFrameWnd::MoveTo(POINT ptScreen)
{
    // Only the position changes; the size, the z-order and the activation stay as they are.
    SetWindowPos(m_hWnd, nullptr, ptScreen.x, ptScreen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneFrameWnd::PlacePane()
{
    if (m_pPane == nullptr || m_pPane->m_hWnd == nullptr)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const RECT caption = GetCaptionRect();
    // The pane's target area, in client coordinates: from the caption's bottom down to the bottom
    // border, kBorder in from each side.
    const RECT place{kBorder, caption.bottom, client.right - kBorder, client.bottom - kBorder};
    RECT current{};
    GetWindowRect(m_pPane->m_hWnd, &current);
    // The pane's screen rectangle is mapped into this window's client coordinates so it can be
    // compared with place; the pane is moved only when the two differ.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&current), 2);
    if (!EqualRect(&current, &place))
        SetWindowPos(m_pPane->m_hWnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // A pane that is hidden while its frame is visible is shown without activation, so a visible
    // frame does not stay empty.
    if (!m_pPane->IsVisible() && IsWindowVisible())
        ::ShowWindow(m_pPane->m_hWnd, SW_SHOWNOACTIVATE);
}

void CPaneFrameWnd::Draw(HDC hdc, RECT client)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    const bool bActive = true;  // a tool window's caption keeps its look; the frame holds the focus
    RECT back = client;
    // Layers are drawn in order: the bar background over the whole client, then the border, the
    // caption fill, the title and finally the close button.
    pStyle->OnFillBarBackground(hdc, m_pPane, back);
    pStyle->OnDrawMiniFrameBorder(hdc, client, bActive);
    const RECT caption = GetCaptionRect();
    pStyle->OnFillMiniFrameCaption(hdc, caption, bActive);

    RECT text = caption;
    text.left += 4;
    // The title stops 2 pixels before the close button, so a long title ends in an ellipsis
    // instead of running under the button.
    text.right = GetCloseButtonRect().left - 2;
    HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, pStyle->GetMiniFrameCaptionTextColor(bActive));
    const std::string title = GetWindowText();
    DrawTextA(hdc, title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(hdc, oldFont);

    const RECT close = GetCloseButtonRect();
    pStyle->OnDrawCaptionButton(hdc, close, m_bCloseHot, m_bClosePressed, bActive);
    // The cross of the close button, in the caption's text colour.
    HPEN hPen = CreatePen(PS_SOLID, 1, pStyle->GetMiniFrameCaptionTextColor(bActive));
    HGDIOBJ oldPen = SelectObject(hdc, hPen);
    const int inset = 4;
    // Two passes, offset by one pixel, draw each diagonal two pixels wide; inset keeps the cross 4
    // pixels inside the button.
    for (int i = 0; i < 2; ++i) {
        MoveToEx(hdc, close.left + inset + i, close.top + inset, nullptr);
        LineTo(hdc, close.right - inset + i, close.bottom - inset);
        MoveToEx(hdc, close.right - inset - 1 + i, close.top + inset, nullptr);
        LineTo(hdc, close.left + inset - 1 + i, close.bottom - inset);
    }
    // The pen is selected out of the DC before it is deleted.
    SelectObject(hdc, oldPen);
    DeleteObject(hPen);
}

void CPaneFrameWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // A zero-sized client would give an empty bitmap, so drawing is skipped, but BeginPaint and
    // EndPaint still validate the update region.
    if (client.right > 0 && client.bottom > 0) {
        // Drawn off-screen and copied in one go, so moving and repainting do not flicker.
        HDC hdcMem = CreateCompatibleDC(hdc);
        HBITMAP hBitmap = CreateCompatibleBitmap(hdc, client.right, client.bottom);
        HGDIOBJ oldBitmap = SelectObject(hdcMem, hBitmap);
        Draw(hdcMem, client);
        BitBlt(hdc, 0, 0, client.right, client.bottom, hdcMem, 0, 0, SRCCOPY);
        SelectObject(hdcMem, oldBitmap);
        DeleteObject(hBitmap);
        DeleteDC(hdcMem);
    }
    EndPaint(m_hWnd, &ps);
}

LRESULT CPaneFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased; OnPaint covers the whole client anyway, so nothing
        // flashes first.
        return 1;
    case WM_SIZE:
        PlacePane();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_MOUSEACTIVATE:
        // Clicking a floating bar leaves the keyboard focus where it was.
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
        RECT close = GetCloseButtonRect();
        // The close button is tested before the caption because it lies inside it; capturing the
        // mouse lets the release be seen even outside the window.
        if (PtInRect(&close, pt)) {
            m_bClosePressed = true;
            SetCapture(m_hWnd);
            InvalidateRect(m_hWnd, &close, FALSE);
            return 0;
        }
        RECT caption = GetCaptionRect();
        if (PtInRect(&caption, pt) && m_pPane != nullptr) {
            if (CDockingManager* pManager = ManagerOf(m_pPane)) {
                POINT screen = pt;
                ClientToScreen(m_hWnd, &screen);
                // The docking manager runs the drag from this screen point.
                pManager->TrackDrag(m_pPane, screen);
            }
            return 0;
        }
        break;
    }
    case WM_LBUTTONDBLCLK: {
        RECT caption = GetCaptionRect();
        RECT close = GetCloseButtonRect();
        // A double-click on the close button is excluded, so it never toggles the docking.
        if (PtInRect(&caption, pt) && !PtInRect(&close, pt) && m_pPane != nullptr) {
            if (CDockingManager* pManager = ManagerOf(m_pPane))
                pManager->ToggleDocking(m_pPane);  // this window is gone afterwards
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        // Hot tracking applies only while a press is held: the button lights when the pointer is
        // back over it and unlights when it leaves, repainting only the button.
        if (m_bClosePressed) {
            RECT close = GetCloseButtonRect();
            const bool hot = PtInRect(&close, pt) != FALSE;
            if (hot != m_bCloseHot) {
                m_bCloseHot = hot;
                InvalidateRect(m_hWnd, &close, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bClosePressed) {
            m_bClosePressed = false;
            ReleaseCapture();
            RECT close = GetCloseButtonRect();
            InvalidateRect(m_hWnd, &close, FALSE);
            // The pane is hidden only if the release lands on the button; releasing elsewhere
            // cancels the press.
            if (PtInRect(&close, pt) && m_pPane != nullptr)
                m_pPane->ShowPane(false, false, false);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // When capture is lost in any other way the press is dropped, so later moves and releases
        // are ignored.
        m_bClosePressed = false;
        break;
    case WM_CLOSE:
        // While a pane is held, closing hides the pane and keeps this window.
        if (m_pPane != nullptr) {
            m_pPane->ShowPane(false, false, false);
            return 0;
        }
        DestroyWindow();  // let go of its pane: nothing left to show
        return 0;
    case WM_CONTEXTMENU:
        // The caption offers the frame's bar menu, as the bar itself does.
        if (HWND hOwner = GetWindow(m_hWnd, GW_OWNER))
            ::SendMessageA(hOwner, WM_CONTEXTMENU, m_pPane != nullptr ? reinterpret_cast<WPARAM>(m_pPane->m_hWnd) : wParam,
                           lParam);
        return 0;
    case WM_AFX_PANEDESTROYED:
    case WM_AFX_PANECREATED:
    case WM_SETMESSAGESTRING:
    case WM_POPMESSAGESTRING:
        // The pane's messages for its frame.
        if (HWND hOwner = GetWindow(m_hWnd, GW_OWNER))
            return ::SendMessageA(hOwner, msg, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
