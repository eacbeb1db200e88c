#include "support/mouse.h"

namespace e2e {

namespace {

// A button event that carries its own place on the screen: under load the pointer moved by
// SetCursorPos can still be seen at its old place by the time the button goes down, and a click
// then lands on whatever was there.
bool SendAt(POINT pt, DWORD flags)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((pt.x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((pt.y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof(input)) == 1;
}

bool SendKey(WORD vk, bool bUp)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    return SendInput(1, &input, sizeof(input)) == 1;
}

}  // namespace

bool MoveMouse(POINT pt)
{
    // SetCursorPos puts the pointer there; a relative move of nothing makes the window see it.
    if (!SetCursorPos(pt.x, pt.y))
        return false;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    const bool ok = SendInput(1, &input, sizeof(input)) == 1;
    Sleep(30);
    return ok;
}

bool Click(POINT pt, bool bRight, bool bCtrl)
{
    bool ok = MoveMouse(pt);
    if (bCtrl)
        ok = SendKey(VK_CONTROL, false) && ok;
    ok = SendAt(pt, bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = SendAt(pt, bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP) && ok;
    if (bCtrl)
        ok = SendKey(VK_CONTROL, true) && ok;
    Sleep(100);
    return ok;
}

bool Drag(POINT from, POINT to, int steps)
{
    // Every event carries its place, so the press, each step and the drop land where they are
    // meant however late the system takes them.
    bool ok = MoveMouse(from);
    ok = SendAt(from, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(50);
    for (int i = 1; i <= steps; ++i) {
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        ok = SendAt(at, 0) && ok;
        Sleep(30);
    }
    Sleep(50);
    ok = SendAt(to, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(150);
    return ok;
}

bool DragAlong(std::initializer_list<POINT> path, int steps)
{
    if (path.size() < 2)
        return false;
    const POINT* points = path.begin();
    bool ok = MoveMouse(points[0]);
    ok = SendAt(points[0], MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(50);
    for (size_t leg = 1; leg < path.size(); ++leg) {
        const POINT from = points[leg - 1];
        const POINT to = points[leg];
        for (int i = 1; i <= steps; ++i) {
            ok = SendAt(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, 0) && ok;
            Sleep(30);
        }
        Sleep(300);
    }
    ok = SendAt(points[path.size() - 1], MOUSEEVENTF_LEFTUP) && ok;
    Sleep(150);
    return ok;
}

}  // namespace e2e
