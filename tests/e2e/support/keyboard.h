// The keyboard, as a person uses it: bringing a window to the foreground with the focus, typing
// text and pressing chords through SendInput.
#pragma once

#include <windows.h>

#include <string>

#include "support/wait.h"

namespace e2e {

// Makes `hwnd`'s top-level window the foreground window and gives `hwnd` the keyboard focus;
// true when both are confirmed.
bool FocusWindow(HWND hwnd, DWORD timeoutMs = kDefaultTimeoutMs);
HWND FocusOf(HWND anyWindowOfThread);

// Types as a person would, key by key through SendInput: '\t' is Tab, '\n' is Enter; other
// characters go through the keyboard layout (with Shift, Ctrl, Alt as it says); a character the
// layout has no key for is sent as a VK_PACKET character. False when the input was refused.
bool TypeText(const std::string& text);

// Presses one key or chord and releases it: "Enter", "Tab", "Esc", "Ctrl+Z", "Ctrl+Shift+S",
// "Alt+F", "F1", "Del", "Home", "Left", ... Letters and digits name their keys.
bool PressKeys(const std::string& chord);

}  // namespace e2e
