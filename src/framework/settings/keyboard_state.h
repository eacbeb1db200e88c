// The main frame's keyboard shortcuts in the workspace store: value "Accelerators" of a
// keyboard key, 6-byte entries (flags, filler, key, command).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// Writes the table's entries under the key; false when the table is empty or cannot be written.
bool AfxSaveKeyboardState(const std::string& keyPath, HACCEL hAccel);

// A new accelerator table from the saved entries (the caller destroys it), or nullptr when the
// key or value is missing, damaged or empty: the frame then keeps its own keys.
// Entries for a command isCommand does not know, or for a key that is no key, are skipped one
// by one (core::UsableKeyMap).
HACCEL AfxLoadKeyboardState(const std::string& keyPath, const std::function<bool(uint16_t)>& isCommand);
