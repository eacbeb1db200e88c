/*
 * Builds INPUT records for SendInput and pumps this thread's messages so the injected events reach
 * the program. ParkPointer uses both: it injects a move, pumps for 100 ms, then sets the cursor.
 */
#include "support/real_input.h"

#include <vector>

INPUT KeyEvent(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0u;
    return input;
}

INPUT MouseEvent(POINT pt, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates span 0 to 65535 across the primary screen: on a 1920-wide screen x 959
    // gives 959*65535/1919 = 32750; 64-bit math keeps the product from overflowing.
    input.mi.dx = static_cast<LONG>(pt.x * 65535LL / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(pt.y * 65535LL / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

void ParkPointer(bool (*pfnPreTranslate)(MSG*))
{
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 80, GetSystemMetrics(SM_CYSCREEN) - 24};
    SendInputs({MouseEvent(corner, 0)});
    PumpFor(100, pfnPreTranslate);
    // Placed directly after the pump, so the pointer ends exactly on the corner.
    SetCursorPos(corner.x, corner.y);
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void SendInputs(std::initializer_list<INPUT> inputs)
{
    std::vector<INPUT> all(inputs);
    SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT));
}

void PumpFor(DWORD ms, bool (*pfnPreTranslate)(MSG*))
{
    // Each pass drains the queue, then sleeps 10 ms, so the pump lasts at least ms.
    const DWORD until = GetTickCount() + ms;
    while (GetTickCount() < until) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (pfnPreTranslate == nullptr || !pfnPreTranslate(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        Sleep(10);
    }
}
