#include "support/tessaro_windows.h"

#include "support/checks.h"
#include "support/mouse.h"
#include "support/remote_windows.h"
#include "support/program.h"
#include "support/screen.h"

namespace e2e {

std::string MainTitle(const std::string& documentTitle)
{
    return documentTitle + " - Tessaro Editor";
}

HWND FindEditingSurface(HWND mainWindow)
{
    HWND child = ActiveDocumentWindow(mainWindow);
    if (child == nullptr) {
        HWND client = FindDescendant(mainWindow, "MDICLIENT");
        child = client != nullptr ? FindDescendant(client, "AfxWnd") : nullptr;
    }
    return child != nullptr ? FindDescendant(child, "TessaroText", 0xE900) : nullptr;
}

std::vector<HWND> DocumentWindows(HWND mainWindow)
{
    std::vector<HWND> windows;
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    for (HWND child = client != nullptr ? GetWindow(client, GW_CHILD) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The rows of tabs lie beside the document windows in the client; they have a class of
        // their own, the document windows the framework's.
        if (ClassOf(child) == "AfxWnd")
            windows.push_back(child);
    }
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

HWND StartAndWaitForMainWindow(Program& program, Checks& checks, const std::string& documentTitle,
                               const std::string& screenshots, const std::string& shotName)
{
    // The pointer rests in the screen's far corner, away from where the program's windows come
    // up: one a driver before left over a toolbar button would otherwise put that button's
    // prompt on the status bar as the program starts.
    MoveMouse(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    if (!checks.Check(program.Start(), "Tessaro.exe starts"))
        return nullptr;
    const std::string title = MainTitle(documentTitle);
    HWND main = program.WaitForMainWindow(title);
    if (!checks.Check(main != nullptr, "main window titled \"" + title + "\" appears")) {
        checks.Note("windows: " + program.DescribeWindows());
        SaveScreenshot(screenshots, shotName + "-no-window");
        return nullptr;
    }
    return main;
}

}  // namespace e2e
