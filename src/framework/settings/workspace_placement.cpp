// The main window's placement in the workspace: stored in screen coordinates under
// "WindowPlacement", applied before the main window is created and again once its bars are back.
#include "framework/settings/workspace.h"

#include "core/window_placement.h"
#include "framework/app/win_app_ex.h"
#include "framework/settings/settings_store.h"

namespace {

constexpr char kPlacementKey[] = "WindowPlacement";

// The work area of the monitor nearest a point, or the primary one.
RECT WorkAreaNear(POINT pt)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HMONITOR hMonitor = MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST); hMonitor && GetMonitorInfoA(hMonitor, &info))
        return info.rcWork;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace

bool CWorkspace::StoreWindowPlacement(HWND hWnd)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (hWnd == nullptr || !GetWindowPlacement(hWnd, &wp))
        return false;
    wp.showCmd = IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The placement is relative to the work area; the store keeps screen coordinates.
    const RECT work = WorkAreaNear(POINT{wp.rcNormalPosition.left, wp.rcNormalPosition.top});
    OffsetRect(&wp.rcNormalPosition, work.left, work.top);

    CSettingsStore store(false, false);
    if (!store.CreateKey(GetRegSectionPath(kPlacementKey).c_str()))
        return false;
    return store.Write("MainWindowRect", wp.rcNormalPosition) && store.Write("Flags", static_cast<int>(wp.flags)) &&
           store.Write("ShowCmd", static_cast<int>(wp.showCmd));
}

bool CWorkspace::LoadWindowPlacement(RECT& rectNormal, int& nFlags, int& nShowCmd) const
{
    CSettingsStore store(false, true);
    return store.Open(GetRegSectionPath(kPlacementKey).c_str()) && store.Read("MainWindowRect", rectNormal) &&
           store.Read("Flags", nFlags) && store.Read("ShowCmd", nShowCmd);
}

void CWorkspace::ApplyWindowPlacementBeforeCreate(CREATESTRUCTA& cs)
{
    RECT saved{};
    int flags = 0;
    int showCmd = 0;
    if (!LoadWindowPlacement(saved, flags, showCmd))
        return;
    const RECT work = WorkAreaNear(POINT{saved.left, saved.top});
    const core::InitialPlacement placed = core::ComputeInitialPlacement(
        {{saved.left, saved.top, saved.right, saved.bottom}, flags, showCmd},
        {work.left, work.top, work.right, work.bottom}, m_app.m_nCmdShow);
    m_app.m_nCmdShow = placed.showCmd;
    // Made maximized, though still hidden: documents opened before the first show are laid out
    // in the size they will be seen in (an edit control lays a large text out anew at every
    // change of size), and the show itself changes no size.
    if (placed.showCmd == SW_SHOWMAXIMIZED)
        cs.style |= WS_MAXIMIZE;
    if (placed.useSavedRect) {
        cs.x = placed.rect.left;
        cs.y = placed.rect.top;
        cs.cx = placed.rect.Width();
        cs.cy = placed.rect.Height();
    }
}

bool CWorkspace::ReloadWindowPlacement(HWND hWnd)
{
    RECT saved{};
    int flags = 0;
    int showCmd = 0;
    if (hWnd == nullptr || !LoadWindowPlacement(saved, flags, showCmd))
        return false;
    // The same rule as before creation: a damaged rectangle, or one on a monitor that has gone,
    // leaves the window where creation put it instead of squeezing it into a corner.
    const RECT work = WorkAreaNear(POINT{saved.left, saved.top});
    const auto placed =
        core::PlaceSavedRect({saved.left, saved.top, saved.right, saved.bottom},
                                {work.left, work.top, work.right, work.bottom});
    if (!placed)
        return false;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.flags = static_cast<UINT>(flags);
    wp.showCmd = static_cast<UINT>(showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // The platform takes the normal rectangle relative to the work area.
    wp.rcNormalPosition = RECT{placed->left - work.left, placed->top - work.top, placed->right - work.left,
                               placed->bottom - work.top};
    // Still hidden while the frame is being created: only the placement is set here; the first
    // show uses the application's show state.
    if (!IsWindowVisible(hWnd))
        wp.showCmd = SW_HIDE;
    return SetWindowPlacement(hWnd, &wp) != FALSE;
}
