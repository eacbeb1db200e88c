// The smart-docking guides: while a pane is dragged with smart docking on, four markers, one
// at the middle of each edge of the frame's client area, each a small topmost popup window
// drawn by the visual style. The one under the mouse is lit; dropping there docks the pane on
// that edge.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/dock_layout.h"

class CDockingGuideWnd;

class CSmartDockingGuides {
public:
    CSmartDockingGuides();
    ~CSmartDockingGuides();
    CSmartDockingGuides(const CSmartDockingGuides&) = delete;
    CSmartDockingGuides& operator=(const CSmartDockingGuides&) = delete;

    // Shows the guides around rectScreen (the client area, screen coordinates), owned by hOwner.
    void Show(HWND hOwner, RECT rectScreen);
    void Hide();
    bool IsShown() const { return m_bShown; }
    // The guide under a point (screen), lit; the others unlit.
    std::optional<core::DockEdge> Hit(POINT ptScreen);
    // The marker windows, for tests (nullptr before the first Show).
    HWND GetGuideWindow(core::DockEdge edge) const;

    // Side of a marker, and its distance from the client area's edge.
    static constexpr int kGuideSize = 32;
    static constexpr int kGuideInset = 8;

private:
    std::array<std::unique_ptr<CDockingGuideWnd>, 4> m_guides;
    std::vector<core::DockGuide> m_places;
    bool m_bShown = false;
};
