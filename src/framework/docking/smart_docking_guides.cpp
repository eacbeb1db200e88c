/*
 * Manages the four marker windows that show where a dragged pane can dock. Show asks
 * core::SmartDockGuides for the marker places around a screen rectangle, creates one
 * CDockingGuideWnd per place on first use, then positions each one and shows it topmost. m_places
 * and m_guides are paired by index, so every loop stops at the shorter of the two. Hit tests a
 * screen point against the stored places, lights only the matching marker and returns its edge;
 * Hide only hides the windows, so later calls to Show reuse them.
 */
#include "framework/docking/smart_docking_guides.h"

#include "framework/looks/visual_manager.h"
#include "framework/wnd/wnd.h"

namespace {

::DockEdge StyleEdge(core::DockEdge edge)
{
    // Maps a core edge onto the style's edge; any value outside the four cases yields Center.
    switch (edge) {
    case core::DockEdge::Top: return ::DockEdge::Top;
    case core::DockEdge::Bottom: return ::DockEdge::Bottom;
    case core::DockEdge::Left: return ::DockEdge::Left;
    case core::DockEdge::Right: return ::DockEdge::Right;
    }
    return ::DockEdge::Center;
}

const char* RegisterGuideClass()
{
    return AfxRegisterWndClass("AfxDockingGuide", 0);
}

}  // namespace

// One marker: a topmost popup that never takes the focus, painted by the visual style.
class CDockingGuideWnd : public CWnd {
public:
    explicit CDockingGuideWnd(core::DockEdge edge) : m_edge(edge) {}

    bool Create(HWND hOwner)
    {
        // Topmost, tool-window and no-activate styles keep the marker above the frame without
        // taking the focus; the kGuideSize square it starts at is replaced by Show's placement.
        return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, RegisterGuideClass(), "", WS_POPUP,
                        RECT{0, 0, CSmartDockingGuides::kGuideSize, CSmartDockingGuides::kGuideSize}, hOwner, 0);
    }
    void SetHot(bool bHot)
    {
        // Repaints only on a change, so Hit can set every marker on each mouse move at little
        // cost.
        if (bHot != m_bHot) {
            m_bHot = bHot;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
    }
    bool IsHot() const { return m_bHot; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(m_hWnd, &ps);
            RECT client{};
            GetClientRect(m_hWnd, &client);
            HDC hdcMem = CreateCompatibleDC(hdc);
            HBITMAP hBitmap = CreateCompatibleBitmap(hdc, client.right, client.bottom);
            HGDIOBJ oldBitmap = SelectObject(hdcMem, hBitmap);
            // Drawn off-screen and copied in one go, like the mini-frame's caption.
            CMFCVisualManager::GetInstance()->OnDrawDockingGuide(hdcMem, client, StyleEdge(m_edge), m_bHot);
            BitBlt(hdc, 0, 0, client.right, client.bottom, hdcMem, 0, 0, SRCCOPY);
            SelectObject(hdcMem, oldBitmap);
            DeleteObject(hBitmap);
            DeleteDC(hdcMem);
            EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // the drag keeps the mouse; the marker only shows
        default:
            break;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }

private:
    core::DockEdge m_edge;
    bool m_bHot = false;
};

CSmartDockingGuides::CSmartDockingGuides() = default;
CSmartDockingGuides::~CSmartDockingGuides() = default;

void CSmartDockingGuides::Show(HWND hOwner, RECT rectScreen)
{
    m_places = core::SmartDockGuides(core::Rect{rectScreen.left, rectScreen.top, rectScreen.right, rectScreen.bottom},
                                     kGuideSize, kGuideInset);
    // Markers are created on demand; a failed Create leaves the slot empty and skips it, and the
    // next Show tries again.
    for (size_t i = 0; i < m_places.size() && i < m_guides.size(); ++i) {
        auto& pGuide = m_guides[i];
        if (!pGuide) {
            pGuide = std::make_unique<CDockingGuideWnd>(m_places[i].edge);
            if (!pGuide->Create(hOwner)) {
                pGuide.reset();
                continue;
            }
        }
        const core::Rect& r = m_places[i].rect;
        // Each Show puts the marker back at the top of the topmost windows and sizes it from its
        // computed place.
        SetWindowPos(pGuide->m_hWnd, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(),
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // All markers start unlit; Hit lights one later.
        pGuide->SetHot(false);
    }
    m_bShown = true;
}

void CSmartDockingGuides::Hide()
{
    for (auto& pGuide : m_guides)
        if (pGuide && pGuide->m_hWnd != nullptr)
            pGuide->ShowWindow(SW_HIDE);
    m_bShown = false;
}

std::optional<core::DockEdge> CSmartDockingGuides::Hit(POINT ptScreen)
{
    // While hidden, no edge is hit, and the loop below then unlights every marker.
    const auto edge = m_bShown ? core::HitSmartDockGuide(m_places, ptScreen.x, ptScreen.y) : std::nullopt;
    for (size_t i = 0; i < m_places.size() && i < m_guides.size(); ++i)
        if (m_guides[i])
            m_guides[i]->SetHot(edge && *edge == m_places[i].edge);
    return edge;
}

HWND CSmartDockingGuides::GetGuideWindow(core::DockEdge edge) const
{
    for (size_t i = 0; i < m_places.size() && i < m_guides.size(); ++i)
        if (m_places[i].edge == edge && m_guides[i])
            return m_guides[i]->m_hWnd;
    return nullptr;
}
