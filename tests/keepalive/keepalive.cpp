// Keeps the Wine desktop alive for a whole test run: without a long-lived window process every
// GUI test would wait for the desktop to shut down after it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "tessaro-keepalive", WS_POPUP, 0, 0, 1, 1,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    MSG msg;
    while (hwnd && GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
