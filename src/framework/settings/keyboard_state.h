// The main frame's keyboard shortcuts in the workspace store: value "Accelerators" of a
// keyboard key, 6-byte entries (flags, filler, key, command).
#pragma once

#include <windows.h>

#include <string>

// Writes the table's entries under the key; false when the table is empty or cannot be written.
bool AfxSaveKeyboardState(const std::string& keyPath, HACCEL hAccel);

// A new accelerator table from the saved entries (the caller destroys it), or nullptr when the
// key or value is missing, damaged or empty: the frame then keeps its own keys.
HACCEL AfxLoadKeyboardState(const std::string& keyPath);
