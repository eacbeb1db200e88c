#include "framework/frame/mdi_child_wnd_ex.h"

#include "framework/app/win_app.h"
#include "framework/tabs/mdi_client_area_wnd.h"

namespace {

// Posted to itself when shown or hidden: while the main window is hidden (at start-up) the
// system only flips the window's visibility, after telling it, so it looks again afterwards.
constexpr UINT WM_CHECK_TAB_VISIBILITY = WM_APP + 0x3E9;

}  // namespace

HICON CMDIChildWndEx::GetFrameIcon() const
{
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, ICON_SMALL, 0));
}

bool CMDIChildWndEx::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd != nullptr ? pParentWnd : AfxGetApp()->m_pMainWnd);
    if (pMainFrame != nullptr && CMDIClientAreaWnd::FromClient(pMainFrame->m_hWndMDIClient) != nullptr) {
        const DWORD frameBits = dwDefaultStyle & 0xFFFF;  // the frame styles kept in the low word
        dwDefaultStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | frameBits;
    }
    return CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

bool CMDIChildWndEx::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return false;
    // Made anywhere else, the window is moved to its place when it is shown. Its view has the
    // text by then, and the edit control lays out all of it again whenever its size changes:
    // for the largest text that is a quarter of a second spent twice.
    const CMDIClientAreaWnd* pArea = CMDIClientAreaWnd::FromClient(cs.hwndParent);
    if (pArea != nullptr && cs.x == CW_USEDEFAULT && cs.cx == CW_USEDEFAULT) {
        const RECT place = pArea->GetPlaceForNewWindow();
        if (place.right > place.left && place.bottom > place.top) {
            cs.x = place.left;
            cs.y = place.top;
            cs.cx = place.right - place.left;
            cs.cy = place.bottom - place.top;
        }
    }
    return true;
}

CMDIClientAreaWnd* CMDIChildWndEx::GetTabbedArea() const
{
    return m_hWnd != nullptr ? CMDIClientAreaWnd::FromClient(::GetParent(m_hWnd)) : nullptr;
}

void CMDIChildWndEx::OnMDIActivate(bool bActivate, HWND hActivated, HWND hDeactivated)
{
    CMDIChildWnd::OnMDIActivate(bActivate, hActivated, hDeactivated);
    if (bActivate) {
        if (CMDIClientAreaWnd* pArea = GetTabbedArea())
            pArea->OnChildActivated(m_hWnd);
    }
}

LRESULT CMDIChildWndEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT: {
        const LRESULT result = CMDIChildWnd::WindowProc(msg, wParam, lParam);
        if (CMDIClientAreaWnd* pArea = GetTabbedArea())
            pArea->OnChildTextChanged(m_hWnd);
        return result;
    }
    case WM_WINDOWPOSCHANGING: {
        // Coming to the top of its group, a window that kept its size while it lay beneath
        // takes its place in the same step, so it is drawn once, at the right size.
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        CMDIClientAreaWnd* pArea = GetTabbedArea();
        RECT place{};
        if (pPos != nullptr && pArea != nullptr && (pPos->flags & SWP_NOZORDER) == 0 &&
            pPos->hwndInsertAfter == HWND_TOP && pArea->IsOutOfPlace(m_hWnd, place)) {
            pPos->x = place.left;
            pPos->y = place.top;
            pPos->cx = place.right - place.left;
            pPos->cy = place.bottom - place.top;
            pPos->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
        }
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = CMDIChildWnd::WindowProc(msg, wParam, lParam);
        const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pPos != nullptr && (pPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
            if (CMDIClientAreaWnd* pArea = GetTabbedArea())
                pArea->OnChildShown(m_hWnd, CanShowOnMDITabs());
        }
        return result;
    }
    case WM_SHOWWINDOW: {
        if (wParam != 0 && lParam == 0 && (GetStyle() & WS_VISIBLE) == 0) {
            // A window that appears on a tab comes out on top of its group, in the place the
            // group holds for it. Put there while still hidden, it is drawn once, not first
            // beneath the others, where it was made, and then again in its place.
            if (CMDIClientAreaWnd* pArea = GetTabbedArea()) {
                const RECT place = pArea->GetPlaceForShownWindow(m_hWnd);
                if (place.right > place.left && place.bottom > place.top)
                    ::SetWindowPos(m_hWnd, HWND_TOP, place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, SWP_NOACTIVATE | SWP_NOREDRAW);
            }
        }
        const LRESULT result = CMDIChildWnd::WindowProc(msg, wParam, lParam);
        PostMessage(WM_CHECK_TAB_VISIBILITY);
        // While the main window is hidden no change of position follows that would make the
        // window active, yet commands sent before any message is handled (printing from the
        // command line) go to the active window: a window shown is the active one at once.
        HWND hClient = ::GetParent(m_hWnd);
        if (wParam != 0 && GetTabbedArea() != nullptr && !::IsWindowVisible(hClient) &&
            reinterpret_cast<HWND>(::SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0)) != m_hWnd)
            ::SendMessageA(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return result;
    }
    case WM_CHECK_TAB_VISIBILITY:
        if (CMDIClientAreaWnd* pArea = GetTabbedArea())
            pArea->OnChildShown(m_hWnd, CanShowOnMDITabs());
        return 0;
    case WM_DESTROY:
        if (CMDIClientAreaWnd* pArea = GetTabbedArea())
            pArea->OnChildDestroyed(m_hWnd);
        break;
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(msg, wParam, lParam);
}
