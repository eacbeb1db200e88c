// The mouse, as a person uses it: moving, clicking and dragging through SendInput, in screen
// coordinates.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace e2e {

bool MoveMouse(POINT pt);
// A click of the left (or right) button at a point.
bool Click(POINT pt, bool bRight = false, bool bCtrl = false);
// Presses the left button at `from`, moves there in steps so the program sees a drag, releases at `to`.
bool Drag(POINT from, POINT to, int steps = 12);
// The same through waypoints: pressed at the first, moved in steps to each in turn (resting a
// moment at each), released at the last.
bool DragAlong(std::initializer_list<POINT> path, int steps = 12);

}  // namespace e2e
