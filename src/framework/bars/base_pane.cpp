#include "framework/bars/base_pane.h"

#include "framework/frame/frame_wnd.h"
#include "framework/looks/visual_manager.h"

const char* AfxRegisterPaneClass()
{
    return AfxRegisterWndClass("AfxPane", CS_DBLCLKS);
}

bool CBasePane::CreatePane(CWnd* pParentWnd, DWORD dwWindowStyle, DWORD dwBarStyle, UINT nID, const char* pszTitle)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr)
        return false;
    m_dwStyle = dwBarStyle;
    if (!CreateEx(0, AfxRegisterPaneClass(), pszTitle != nullptr ? pszTitle : "",
                  dwWindowStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 0, 0}, pParentWnd->m_hWnd,
                  nID))
        return false;
    // The frame keeps a list of its bars for its layout, its idle updates and its bar menu.
    pParentWnd->SendMessage(WM_AFX_PANECREATED, 0, reinterpret_cast<LPARAM>(this));
    return true;
}

void CBasePane::SetPaneAlignment(DWORD dwAlignment)
{
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
}

bool CBasePane::IsHorizontal() const
{
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    return align == 0 || (align & CBRS_ORIENT_HORZ) != 0;
}

SIZE CBasePane::CalcFixedLayout(bool, bool)
{
    return SIZE{0, 0};
}

bool CBasePane::IsVisible() const
{
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

void CBasePane::ShowPane(bool bShow, bool bDelay, bool)
{
    if (m_hWnd == nullptr || IsVisible() == bShow)
        return;
    ::ShowWindow(m_hWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!bDelay) {
        // A floating bar's frame is its mini-frame's owner: it shows or hides the mini-frame.
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->RecalcLayout();
    }
}

void CBasePane::OnUpdateCmdUI(CFrameWnd*, bool)
{
}

CFrameWnd* CBasePane::GetDockSiteFrameWnd() const
{
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(GetParent()))
        return pFrame;
    return GetTopLevelFrame();  // floating: the frame that owns the mini-frame
}

CFrameWnd* CBasePane::GetTopLevelFrame() const
{
    HWND hRoot = m_hWnd != nullptr ? GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    // A floating bar's mini-frame is owned by the frame the bar belongs to.
    if (hRoot != nullptr && GetWindow(hRoot, GW_OWNER) != nullptr && dynamic_cast<CFrameWnd*>(FromHandlePermanent(hRoot)) == nullptr)
        hRoot = GetWindow(hRoot, GW_OWNER);
    return dynamic_cast<CFrameWnd*>(FromHandlePermanent(hRoot));
}

void CBasePane::InvalidatePart(const RECT* pRect)
{
    if (m_hWnd == nullptr)
        return;
    ++m_nInvalidateCount;
    InvalidateRect(m_hWnd, pRect, FALSE);
}

void CBasePane::DoPaint(HDC hdc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(hdc, this, client);
}

void CBasePane::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width > 0 && height > 0) {
        // Everything is drawn off-screen and copied in one go: resizing does not flicker.
        HDC hdcMem = CreateCompatibleDC(hdc);
        HBITMAP hBitmap = CreateCompatibleBitmap(hdc, width, height);
        HGDIOBJ oldBitmap = SelectObject(hdcMem, hBitmap);
        DoPaint(hdcMem);
        m_pszDrawnBy = CMFCVisualManager::GetInstance()->GetStyleName();
        ++m_nPaintCount;
        BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, hdcMem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        SelectObject(hdcMem, oldBitmap);
        DeleteObject(hBitmap);
        DeleteDC(hdcMem);
    }
    EndPaint(m_hWnd, &ps);
}

void CBasePane::OnContextMenu(HWND, POINT point)
{
    // The frame shows its bar menu for a click on any of its bars.
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

LRESULT CBasePane::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painted with everything else in WM_PAINT
    case WM_DESTROY:
        if (HWND hParent = ::GetParent(m_hWnd))
            ::SendMessageA(hParent, WM_AFX_PANEDESTROYED, 0, reinterpret_cast<LPARAM>(this));
        break;
    case WM_IDLEUPDATECMDUI:
        if (IsVisible()) {
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                OnUpdateCmdUI(pFrame, wParam != 0);
        }
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
