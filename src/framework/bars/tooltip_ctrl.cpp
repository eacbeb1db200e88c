/*
 * Shows a one- or two-line tip in a topmost popup that never takes activation or mouse input. Show
 * stores the two strings, sizes the window through Measure with the same bold and regular fonts
 * Paint later draws with, keeps it inside the nearest monitor's work area, and shows it. Paint
 * draws only from the stored strings, so they must be set before the window repaints. Hide only
 * hides the window and leaves the strings in place.
 */
#include "framework/bars/tooltip_ctrl.h"

#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

namespace {

// Padding in pixels on every side of the text: Measure adds it twice to each dimension and Paint
// shrinks the client rectangle by it, so the two stay in step.
constexpr int kMargin = 4;
// Pixels between the tip line and the description line, used the same way by Measure and Paint.
constexpr int kLineGap = 2;

const char* RegisterToolTipClass()
{
    // CS_SAVEBITS lets the system put back what lay under the popup when it hides, instead of
    // making the windows beneath repaint.
    return AfxRegisterWndClass("AfxToolTip", CS_SAVEBITS);
}

}  // namespace

bool CMFCToolTipCtrl::Create(CWnd* pOwner)
{
    // The window starts with no size and hidden; Show gives it both. WS_EX_NOACTIVATE keeps it
    // from taking the focus.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, RegisterToolTipClass(), "", WS_POPUP,
                    RECT{0, 0, 0, 0}, pOwner != nullptr ? pOwner->m_hWnd : nullptr, 0);
}

SIZE CMFCToolTipCtrl::Measure(HDC hdc) const
{
    const CGlobalData& g = GetGlobalData();
    SIZE tip{0, 0};
    SIZE description{0, 0};
    // The DC's font is restored before returning, so the caller's DC comes back as it was given.
    HGDIOBJ old = SelectObject(hdc, g.fontBold);
    GetTextExtentPoint32A(hdc, m_strTip.c_str(), static_cast<int>(m_strTip.size()), &tip);
    if (!m_strDescription.empty()) {
        SelectObject(hdc, g.fontRegular);
        GetTextExtentPoint32A(hdc, m_strDescription.c_str(), static_cast<int>(m_strDescription.size()), &description);
    }
    SelectObject(hdc, old);
    // Width is the wider line and height starts with the tip line alone. Example: a tip of 80x16
    // and a description of 120x14 give 120+8 = 128 wide and 16+2+14+8 = 40 high.
    SIZE size{tip.cx > description.cx ? tip.cx : description.cx, tip.cy};
    if (!m_strDescription.empty())
        size.cy += kLineGap + description.cy;
    size.cx += 2 * kMargin;
    size.cy += 2 * kMargin;
    return size;
}

void CMFCToolTipCtrl::Show(const std::string& strTip, const std::string& strDescription, POINT ptScreen)
{
    if (m_hWnd == nullptr)
        return;
    if (strTip.empty()) {
        Hide();
        return;
    }
    m_strTip = strTip;
    // A description equal to the tip is dropped so the same text is not shown twice; Measure and
    // Paint then treat the tip as one line.
    m_strDescription = strDescription == strTip ? std::string() : strDescription;
    // The tip is also the window's text, for screen readers and other programs.
    SetWindowText(m_strTip.c_str());
    HDC hdc = GetDC(m_hWnd);
    const SIZE size = Measure(hdc);
    ReleaseDC(m_hWnd, hdc);

    // Keep the tip on the monitor's work area.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // The primary screen's size is used when the monitor's information cannot be had.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoA(MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST), &info))
        work = info.rcWork;
    int x = ptScreen.x;
    int y = ptScreen.y;
    // When the tip would cross the right edge, it slides left until its right edge meets the work
    // area's edge.
    if (x + size.cx > work.right)
        x = work.right - size.cx;
    // When the tip would cross the bottom, it is placed above the point instead, with 24 more
    // pixels between them, rather than slid up.
    if (y + size.cy > work.bottom)
        y = ptScreen.y - size.cy - 24;
    // Checked after the right-edge shift, so a tip wider than the work area keeps its left edge on
    // screen.
    if (x < work.left)
        x = work.left;
    SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The window may already have been visible with the old text, so it is made to repaint.
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMFCToolTipCtrl::Hide()
{
    // Does nothing before Create or when the tip is already hidden.
    if (m_hWnd != nullptr && IsWindowVisible())
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CMFCToolTipCtrl::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(m_hWnd, &client);
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    // The visual manager fills the whole background here, which is why WM_ERASEBKGND does no
    // erasing.
    pStyle->OnFillToolTip(hdc, client);
    COLORREF clrText = 0;
    COLORREF clrDescription = 0;
    COLORREF clrBorder = 0;
    pStyle->GetToolTipColors(clrText, clrDescription, clrBorder);
    const CGlobalData& g = GetGlobalData();
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ old = SelectObject(hdc, g.fontBold);
    SetTextColor(hdc, clrText);
    RECT line = client;
    InflateRect(&line, -kMargin, -kMargin);
    DrawTextA(hdc, m_strTip.c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    if (!m_strDescription.empty()) {
        SIZE tip{};
        // The second line starts one tip-line height plus kLineGap lower, as in Measure. The bold
        // font is still selected, so the height matches the one Measure got.
        GetTextExtentPoint32A(hdc, m_strTip.c_str(), static_cast<int>(m_strTip.size()), &tip);
        line.top += tip.cy + kLineGap;
        SelectObject(hdc, g.fontRegular);
        SetTextColor(hdc, clrDescription);
        DrawTextA(hdc, m_strDescription.c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    SelectObject(hdc, old);
    EndPaint(m_hWnd, &ps);
}

LRESULT CMFCToolTipCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero claims the background as erased; Paint fills it fully, which avoids a flash.
        return 1;
    case WM_NCHITTEST:
        // Mouse messages go to the window beneath, so a tip under the cursor does not take the
        // hover away from the button.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
