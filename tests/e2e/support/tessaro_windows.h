// Where Tessaro keeps its windows: the main window's title, the MDI document windows and the
// active document's editing surface.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Tessaro's windows: the main window's title for a document, and the active document's editing
// surface (the text view, id 0xE900, in the MDI child inside MDICLIENT).
std::string MainTitle(const std::string& documentTitle);
HWND FindEditingSurface(HWND mainWindow);
// The document windows (the MDI children of class "AfxWnd", not the rows of tabs beside them)
// and the active one, asked of MDICLIENT.
std::vector<HWND> DocumentWindows(HWND mainWindow);
HWND ActiveDocumentWindow(HWND mainWindow);

class Checks;
class Program;
// Starts the program, the pointer resting in a corner of the screen, and waits for its main
// window showing documentTitle; on failure records it, lists the program's windows, saves
// "<shotName>-no-window" and returns nullptr.
HWND StartAndWaitForMainWindow(Program& program, Checks& checks, const std::string& documentTitle,
                               const std::string& screenshots, const std::string& shotName);

}  // namespace e2e
