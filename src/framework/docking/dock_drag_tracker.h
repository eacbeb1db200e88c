// One drag of a pane by its gripper or its mini-frame's caption: the mouse is held until the
// button goes up. A docked pane floats once the mouse leaves the drag threshold; the mini-frame
// follows the mouse; with smart docking the guides show and the one under the mouse is lit.
// At the drop the pane docks where the docking mode says, or stays floating. Esc, the right
// button or a lost capture end the drag where the pane is.
#pragma once

#include <windows.h>

class CDockingManager;
class CPane;

class CDockDragTracker {
public:
    CDockDragTracker(CDockingManager& manager, CPane* pPane, POINT ptStart);
    // Runs the drag to its end, dispatching everything but mouse and key input meanwhile.
    void Run();

private:
    void OnMove(POINT ptScreen);
    void OnDrop(POINT ptScreen);
    HWND FloatingWindow() const;
    bool IsSmart() const;

    CDockingManager& m_manager;
    CPane* m_pPane;
    POINT m_ptStart;
    POINT m_grab{};  // the mouse's place in the mini-frame
    HWND m_hCapture = nullptr;
    bool m_bDragging = false;
};
