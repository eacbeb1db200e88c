// Drives a modal dialog from inside its own message loop, as a person would: each step runs on
// a thread timer while the dialog's loop dispatches it, one step per tick. Keys are posted to the
// control with the focus, so the dialog manager sees them as it sees typing (Tab, arrows, Enter,
// Escape). Each step waits until a dialog the script did not find open at its start shows and
// takes input. Once the steps are done, any such dialog still open is cancelled, so a test never
// hangs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ModalScript {
public:
    explicit ModalScript(std::vector<std::function<void()>> steps);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Whether every step ran (a step that never ran means the dialog did not come).
    bool Finished() const;
    // How many dialogs were still open after the last step and had to be cancelled.
    int Cancelled() const;
};

// The dialog of this thread with the given caption, or nullptr.
HWND FindDialog(const char* pszCaption);
// The window with the keyboard focus in this thread.
HWND Focus();
// A key pressed and let go at the focus.
void PressKey(WORD vk);
// Characters typed at the focus.
void TypeText(const std::string& text);
// A click (or a press, moves and a release) at client points of a window.
void ClickAt(HWND hWnd, POINT pt, bool bRight = false);
void DragAcross(HWND hWnd, const std::vector<POINT>& points);
// The control id of the focus.
int FocusId();
