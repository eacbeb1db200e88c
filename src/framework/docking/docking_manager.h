// The docking manager of a frame: where each bar of the frame is. Bars that are docking panes
// sit in rows along the four edges (the first docked on an edge is the outermost) or float in a
// mini-frame of their own; other bars aligned to an edge (the status bar) stay outermost there.
// The frame asks it to lay the bars out around the client area; panes ask it to float, dock,
// and to follow a drag of their gripper or caption.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/bar_state.h"
#include "core/dock_layout.h"

class CBasePane;
class CFrameWnd;
class CPane;
class CPaneFrameWnd;
class CSmartDockingGuides;

class CDockingManager {
public:
    explicit CDockingManager(CFrameWnd* pFrame);
    ~CDockingManager();
    CDockingManager(const CDockingManager&) = delete;
    CDockingManager& operator=(const CDockingManager&) = delete;

    CFrameWnd* GetDockSite() const { return m_pFrame; }

    // The edges panes may dock on, and auto-hide on.
    void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment & 0xF000; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    void EnableAutoHidePanes(DWORD dwAlignment) { m_dwAutoHideAlignment = dwAlignment & 0xF000; }
    DWORD GetAutoHideAlignment() const { return m_dwAutoHideAlignment; }

    // A bar of the frame was created or is going away.
    void AddPane(CBasePane* pPane);
    void RemovePane(CBasePane* pPane);
    // Every bar of the frame, in creation order.
    const std::vector<CBasePane*>& GetPanes() const { return m_panes; }

    // Docks a pane in a new row on the edge (CBRS_ALIGN_ bit; 0: the first edge both the pane
    // and the frame allow, top first), inside the rows docked there before.
    void DockPane(CBasePane* pPane, DWORD dwEdge = 0);
    // Docks a pane at a place in the rows (a docked pane moves, a floating one leaves its
    // mini-frame). False when the pane or the frame does not allow that edge.
    bool DockPaneAt(CPane* pPane, const core::DockTarget& target);
    // Floats a pane in its own mini-frame, whose window rectangle is rectScreen (its size is the
    // pane's own; only the corner counts).
    void FloatPane(CPane* pPane, RECT rectScreen);
    // Double-click on a gripper or caption: a docked pane floats at its last floating place, a
    // floating one docks at its last docked place.
    void ToggleDocking(CPane* pPane);

    bool IsDocked(const CBasePane* pPane) const;
    bool IsFloating(const CBasePane* pPane) const;
    CPaneFrameWnd* GetMiniFrame(const CBasePane* pPane) const;
    // The place of a docked pane (nothing for a floating or unknown one).
    std::optional<core::DockedPaneRecord> GetDockedPlace(const CBasePane* pPane) const;
    // Where a pane last was docked and last floated (screen), whatever it is now.
    core::DockedPaneRecord GetRecentDocked(const CBasePane* pPane) const;
    RECT GetRecentFloatRect(const CBasePane* pPane) const;
    // The pane's window rectangle in the frame's client area, docked now or when it last was.
    RECT GetRecentDockedRect(const CBasePane* pPane) const;
    // What a saved layout remembers of a pane's earlier places (the double-click goes there).
    void SetRecentDocked(CBasePane* pPane, const core::DockedPaneRecord& place) { m_recentDocked[pPane] = place; }
    void SetRecentFloatRect(CBasePane* pPane, RECT rectScreen);

    // Lays the bars out in the frame's client rectangle and returns what they leave. Windows
    // move in one deferred step; mini-frames follow their panes' visibility.
    RECT LayoutPanes(RECT rectClient);
    // Puts the shown mini-frames above the frame again (after the frame came to the front).
    void RaiseMiniFrames();
    bool HasFloatingPanes() const { return !m_floating.empty(); }
    // Draws every mini-frame and its pane again (a new look): they are not the frame's children.
    void RedrawMiniFrames();

    // Follows a drag that began with the left button down at ptScreen on the gripper of a
    // docked pane or the caption of a mini-frame, until the button goes up (or Esc, or the
    // capture is lost). Returns when the drag is over.
    void TrackDrag(CPane* pPane, POINT ptScreen);

    // ---- What a drag consults ----
    // The docking target under a point (screen) with standard docking, if any.
    std::optional<core::DockTarget> StandardTargetAt(POINT ptScreen) const;
    // The area of the client rectangle the bars leave, in screen coordinates (the guides sit on
    // its edges).
    RECT GetClientAreaOnScreen() const;
    bool CanDockAt(const CPane* pPane, core::DockEdge edge) const;
    // The guides smart docking shows while a pane is dragged (made on first use).
    CSmartDockingGuides& GetSmartGuides();

    // ---- The saved layout ----
    core::DockingLayout GetLayout() const;
    // Puts the panes the layout names (and this frame has) where it says; floating rectangles
    // are first brought onto a monitor's work area. Panes it does not name stay where they are.
    void SetLayout(const core::DockingLayout& layout);

private:
    struct Floating {
        std::unique_ptr<CPaneFrameWnd> pMiniFrame;
    };
    CBasePane* PaneByID(uint16_t nID) const;
    void Undock(CPane* pPane);
    void RecalcFrame();
    core::DockEdge EdgeForAlignment(const CBasePane* pPane, DWORD dwEdge) const;

    CFrameWnd* m_pFrame;
    DWORD m_dwEnabledAlignment = 0;
    DWORD m_dwAutoHideAlignment = 0;
    std::vector<CBasePane*> m_panes;               // every bar of the frame, in creation order
    std::vector<core::DockedPaneRecord> m_rows;    // the docked panes' places
    std::map<CBasePane*, Floating> m_floating;     // the floating panes and their mini-frames
    std::map<CBasePane*, core::DockedPaneRecord> m_recentDocked;
    std::map<CBasePane*, RECT> m_recentFloat;
    std::map<CBasePane*, RECT> m_recentDockedRect;
    // The last layout: the slots and where they went, for hit-testing a drag.
    std::vector<core::DockSlot> m_slots;
    core::DockLayoutResult m_layout;
    core::Rect m_dockArea;  // the client rectangle less the fixed bars
    std::unique_ptr<CSmartDockingGuides> m_pGuides;
};

// Converts between the bars' alignment bits and edges.
DWORD AfxAlignmentOfEdge(core::DockEdge edge);
std::optional<core::DockEdge> AfxEdgeOfAlignment(DWORD dwAlignment);
