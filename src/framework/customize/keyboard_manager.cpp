/*
 * Reads, edits and installs the main frame's accelerator table as a plain vector of ACCEL entries.
 * GetKeys or GetResourceKeys copy a table out; KeysOf, CommandOfKey, Assign and RemoveKey work on
 * that copy; SetKeys builds a new table from it and makes it the frame's. Only virtual-key entries
 * count as keys in the lookups and edits. The table SetKeys made last is kept in a file-wide
 * handle, so the next SetKeys can destroy it.
 */
#include "framework/customize/keyboard_manager.h"

#include <algorithm>

#include "core/command_prompt.h"
#include "framework/frame/frame_wnd.h"

namespace {

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

// The table this manager made last, destroyed when the next replaces it.
HACCEL g_hMadeTable = nullptr;

// The first call, with no buffer, returns the entry count; the second fills the vector. A null
// handle, or a failing count, gives an empty vector.
std::vector<ACCEL> EntriesOf(HACCEL hAccel)
{
    const int count = hAccel != nullptr ? CopyAcceleratorTableA(hAccel, nullptr, 0) : 0;
    std::vector<ACCEL> keys(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        CopyAcceleratorTableA(hAccel, keys.data(), count);
    return keys;
}

// Only the Shift, Ctrl and Alt bits are compared, so other flag bits do not stop a match. For
// example, FVIRTKEY|FCONTROL with 'Z' matches fVirt FCONTROL and key 'Z'.
bool SameKey(const ACCEL& accel, BYTE fVirt, WORD key)
{
    return accel.key == key && (accel.fVirt & kModifiers) == (fVirt & kModifiers) && (accel.fVirt & FVIRTKEY) != 0;
}

}  // namespace

std::vector<ACCEL> CKeyboardManager::GetKeys(const CFrameWnd& frame)
{
    return EntriesOf(frame.m_hAccelTable);
}

std::vector<ACCEL> CKeyboardManager::GetResourceKeys(const CFrameWnd& frame)
{
    HACCEL hAccel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(frame.m_nIDHelp));
    return EntriesOf(hAccel);
}

bool CKeyboardManager::SetKeys(CFrameWnd& frame, const std::vector<ACCEL>& keys)
{
    // A table needs at least one entry; with none, a key no keyboard has stands for "nothing".
    std::vector<ACCEL> table = keys;
    if (table.empty())
        table.push_back(ACCEL{FVIRTKEY, 0xFE, 0xFFFF});
    HACCEL hAccel = CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
    if (hAccel == nullptr)
        return false;
    // The frame gets the new table before the old one is destroyed, so it never holds a destroyed
    // handle. A table loaded from resources is never destroyed here; only tables this function
    // made are.
    frame.m_hAccelTable = hAccel;
    if (g_hMadeTable != nullptr)
        DestroyAcceleratorTable(g_hMadeTable);
    g_hMadeTable = hAccel;
    return true;
}

std::string CKeyboardManager::KeyLabel(BYTE fVirt, WORD key)
{
    core::AcceleratorKey label;
    label.virtualKey = key;
    label.ctrl = (fVirt & FCONTROL) != 0;
    label.shift = (fVirt & FSHIFT) != 0;
    label.alt = (fVirt & FALT) != 0;
    return core::KeyLabel(label);
}

std::vector<std::string> CKeyboardManager::KeysOf(const std::vector<ACCEL>& keys, UINT nCmd)
{
    std::vector<std::string> labels;
    for (const ACCEL& accel : keys) {
        if (accel.cmd == nCmd && (accel.fVirt & FVIRTKEY) != 0)
            labels.push_back(KeyLabel(accel.fVirt, accel.key));
    }
    return labels;
}

UINT CKeyboardManager::CommandOfKey(const std::vector<ACCEL>& keys, BYTE fVirt, WORD key)
{
    for (const ACCEL& accel : keys) {
        if (SameKey(accel, fVirt, key))
            return accel.cmd;
    }
    return 0;
}

void CKeyboardManager::Assign(std::vector<ACCEL>& keys, BYTE fVirt, WORD key, UINT nCmd)
{
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const ACCEL& accel) { return SameKey(accel, fVirt, key); }),
               keys.end());
    keys.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | (fVirt & kModifiers)), key, static_cast<WORD>(nCmd)});
}

// nNth counts from zero over the command's virtual-key entries in table order, the same order
// KeysOf lists them in. The n++ runs only for such entries. Example: if the command's keys sit at
// indexes 2 and 5, nNth 1 erases index 5.
bool CKeyboardManager::RemoveKey(std::vector<ACCEL>& keys, UINT nCmd, int nNth)
{
    int n = 0;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->cmd == nCmd && (it->fVirt & FVIRTKEY) != 0 && n++ == nNth) {
            keys.erase(it);
            return true;
        }
    }
    return false;
}
