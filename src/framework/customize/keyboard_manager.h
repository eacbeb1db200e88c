// The keyboard shortcuts in force, as the keyboard page changes them: the main frame's table of
// keys, read, changed entry by entry and put back at once (menus, tooltips and the next key
// press see the new keys without a restart), or back to the frame's resource table.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CFrameWnd;

class CKeyboardManager {
public:
    // The entries of the table the frame uses now (its own, or the one loaded at start-up).
    static std::vector<ACCEL> GetKeys(const CFrameWnd& frame);
    // Puts a new table in force for the frame; the table made before by this call is destroyed.
    static bool SetKeys(CFrameWnd& frame, const std::vector<ACCEL>& keys);
    // The frame's table as its resources give it.
    static std::vector<ACCEL> GetResourceKeys(const CFrameWnd& frame);

    // The keys of a command, in table order, as labels ("Ctrl+Z", "Alt+Backspace").
    static std::vector<std::string> KeysOf(const std::vector<ACCEL>& keys, UINT nCmd);
    // The command a key is bound to, 0 for none.
    static UINT CommandOfKey(const std::vector<ACCEL>& keys, BYTE fVirt, WORD key);
    // Binds a key to a command, taking it from any command that had it.
    static void Assign(std::vector<ACCEL>& keys, BYTE fVirt, WORD key, UINT nCmd);
    // Removes the nth key of a command; false when it has no such key.
    static bool RemoveKey(std::vector<ACCEL>& keys, UINT nCmd, int nNth);

    static std::string KeyLabel(BYTE fVirt, WORD key);
};
