#include "support/tessaro_windows.h"

#include "support/inspect.h"

namespace e2e {

std::string MainTitle(const std::string& documentTitle)
{
    return documentTitle + " - Tessaro Editor";
}

HWND FindEditingSurface(HWND mainWindow)
{
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    HWND child = client != nullptr ? FindDescendant(client, "TessaroWnd") : nullptr;
    return child != nullptr ? FindDescendant(child, "EDIT", 0xE900) : nullptr;
}

std::vector<HWND> DocumentWindows(HWND mainWindow)
{
    std::vector<HWND> windows;
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    for (HWND child = client != nullptr ? GetWindow(client, GW_CHILD) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

HWND ActiveDocumentWindow(HWND mainWindow)
{
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    DWORD_PTR active = 0;
    if (client == nullptr ||
        !SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &active))
        return nullptr;
    return reinterpret_cast<HWND>(active);
}

}  // namespace e2e
