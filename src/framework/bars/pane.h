// A docking pane: a bar that sits on an edge of its frame, or floats, with a gripper to drag it
// by. The docking machinery moves panes between edges and mini-frames; the pane itself knows
// the edges it may dock on, its gripper and its borders.
#pragma once

#include "framework/bars/base_pane.h"

class CPane : public CBasePane {
public:
    CPane() = default;

    // The edges the pane may dock on (CBRS_ALIGN_ bits).
    void EnableDocking(DWORD dwAlignment) { m_dwDockingAlignment = dwAlignment & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dwDockingAlignment; }
    bool CanDockAt(DWORD dwEdge) const { return (m_dwDockingAlignment & dwEdge) != 0; }

    bool IsFloating() const { return m_bFloating; }
    void SetFloating(bool bFloating) { m_bFloating = bFloating; }

    // Borders inside the pane's window, around its content.
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    // The gripper: shown when the pane has CBRS_GRIPPER and is docked.
    bool HasGripper() const { return (m_dwStyle & CBRS_GRIPPER) != 0 && !m_bFloating; }
    RECT GetGripperRect() const;
    // The client area without gripper and borders.
    RECT GetContentRect() const;

protected:
    void DoPaint(HDC hdc) override;
    // The gripper: pressing it starts a drag (which floats and docks the pane), a double-click
    // floats a docked pane at its last floating place.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Space taken by the gripper along the pane's length.
    int GripperExtent() const;

    DWORD m_dwDockingAlignment = 0;
    bool m_bFloating = false;
};
