/*
 * Feeds keystrokes through SendInput to whatever window holds the foreground. FocusWindow first
 * brings the target's top-level window forward and moves focus inside it, using thread-input
 * attachment when a plain request does not take. TypeText then turns each character into the chord
 * the current layout needs, or a Unicode packet when no key produces it, and PressKeys parses
 * names such as "Ctrl+S" into modifiers plus one key. Each chord goes out in one SendInput call,
 * modifiers down first and up last.
 */
#include "support/keyboard.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "support/checks.h"

namespace e2e {

namespace {

DWORD ThreadOf(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr);
}

bool IsExtendedKey(WORD vk)
{
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_APPS: case VK_LWIN: case VK_RWIN:
        return true;
    default:
        return false;
    }
}

// Fills both virtual key and scan code; the extended flag keeps navigation keys from being read as
// their numpad twins.
INPUT KeyInput(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0u);
    return input;
}

// Modifiers go down in order, the key is pressed and released, modifiers come up in reverse.
bool SendChord(const std::vector<WORD>& modifiers, WORD vk)
{
    std::vector<INPUT> inputs;
    for (WORD m : modifiers)
        inputs.push_back(KeyInput(m, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        inputs.push_back(KeyInput(*it, true));
    // A count below the number of events means the injection failed, for instance when input is
    // blocked.
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size();
}

// A character without a key: one VK_PACKET press carrying its UTF-16 code.
bool SendCharacter(char ch)
{
    wchar_t wide = 0;
    // One ANSI byte must convert to exactly one UTF-16 unit, or nothing is sent.
    if (MultiByteToWideChar(CP_ACP, 0, &ch, 1, &wide, 1) != 1)
        return false;
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wScan = static_cast<WORD>(wide);
        inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0u);
    }
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A key by its name; 0 when unknown.
WORD KeyByName(const std::string& name)
{
    struct Named { const char* name; WORD vk; };
    // Names compare after lowering the case; "capslock" toggles the lock state, which stays set
    // after the chord.
    static const Named kKeys[] = {
        {"enter", VK_RETURN}, {"return", VK_RETURN}, {"tab", VK_TAB}, {"esc", VK_ESCAPE},
        {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"del", VK_DELETE},
        {"delete", VK_DELETE}, {"ins", VK_INSERT}, {"insert", VK_INSERT}, {"home", VK_HOME},
        {"end", VK_END}, {"pgup", VK_PRIOR}, {"pageup", VK_PRIOR}, {"pgdn", VK_NEXT},
        {"pagedown", VK_NEXT}, {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP},
        {"down", VK_DOWN}, {"apps", VK_APPS}, {"capslock", VK_CAPITAL},
    };
    const std::string lower = Lower(name);
    for (const Named& k : kKeys)
        if (lower == k.name)
            return k.vk;
    // "f12" gives VK_F1 + 11; numbers outside 1 to 24 fall through to the checks below.
    if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
        const int n = std::atoi(lower.c_str() + 1);
        if (n >= 1 && n <= 24)
            return static_cast<WORD>(VK_F1 + n - 1);
    }
    // Letters and digits map to their uppercase ASCII code; other single characters use the
    // layout's key with its shift bits dropped.
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalnum(c))
            return static_cast<WORD>(std::toupper(c));
        const SHORT scan = VkKeyScanA(static_cast<char>(c));
        if (scan != -1)
            return static_cast<WORD>(LOBYTE(scan));
    }
    return 0;
}

}  // namespace

HWND FocusOf(HWND anyWindowOfThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(ThreadOf(anyWindowOfThread), &info))
        return nullptr;
    return info.hwndFocus;
}

// The three waits get half the timeout each, so the call can take up to one and a half times
// `timeoutMs`.
bool FocusWindow(HWND hwnd, DWORD timeoutMs)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top == nullptr)
        return false;
    const DWORD self = GetCurrentThreadId();
    const DWORD target = ThreadOf(top);

    if (GetForegroundWindow() != top) {
        SetForegroundWindow(top);
        if (!WaitUntil([&] { return GetForegroundWindow() == top; }, timeoutMs / 2)) {
            // Windows refuses a foreground change to a process that did not get the last input;
            // sharing the input state with the target lifts that.
            Log("SetForegroundWindow alone did not take: retrying with attached input");
            AttachThreadInput(self, target, TRUE);
            SetForegroundWindow(top);
            BringWindowToTop(top);
            AttachThreadInput(self, target, FALSE);
            if (!WaitUntil([&] { return GetForegroundWindow() == top; }, timeoutMs / 2))
                return false;
        }
    }
    // A top-level target needs only to be foreground; a child also needs the owning thread's
    // focus.
    if (hwnd == top || FocusOf(top) == hwnd)
        return true;
    // SetFocus works only on the caller's own input queue: borrow the target's.
    Log("focus was on another window: moving it with attached input");
    AttachThreadInput(self, target, TRUE);
    SetFocus(hwnd);
    AttachThreadInput(self, target, FALSE);
    return WaitUntil([&] { return FocusOf(top) == hwnd; }, timeoutMs / 2);
}

// Stops at the first failed send; everything before it has already been typed.
bool TypeText(const std::string& text)
{
    for (const char ch : text) {
        if (ch == '\t') {
            if (!SendChord({}, VK_TAB))
                return false;
            continue;
        }
        if (ch == '\n') {
            if (!SendChord({}, VK_RETURN))
                return false;
            continue;
        }
        const SHORT scan = VkKeyScanA(ch);
        if (scan == -1) {
            // Wine's layout under Xvfb has no key for some characters ('(' and ')' sit on keypad
            // keycodes it does not map): send the character itself, as an IME would.
            if (!SendCharacter(ch))
                return false;
            continue;
        }
        std::vector<WORD> modifiers;
        // Bits 1, 2 and 4 of the high byte ask for Shift, Ctrl and Alt, pressed in that order.
        const BYTE shiftState = HIBYTE(scan);
        if (shiftState & 1)
            modifiers.push_back(VK_SHIFT);
        if (shiftState & 2)
            modifiers.push_back(VK_CONTROL);
        if (shiftState & 4)
            modifiers.push_back(VK_MENU);
        if (!SendChord(modifiers, LOBYTE(scan)))
            return false;
    }
    return true;
}

bool PressKeys(const std::string& chord)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // "Ctrl++" names the plus key: a '+' right after a separator is a key, not a separator.
    for (size_t i = 0; i < chord.size(); ++i) {
        // A '+' directly after a separator is kept as the key, so "Ctrl++" yields {"Ctrl","+"}.
        if (chord[i] == '+' && i > start) {
            parts.push_back(chord.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(chord.substr(start));

    std::vector<WORD> modifiers;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string m = Lower(parts[i]);
        if (m == "ctrl" || m == "control")
            modifiers.push_back(VK_CONTROL);
        else if (m == "shift")
            modifiers.push_back(VK_SHIFT);
        else if (m == "alt")
            modifiers.push_back(VK_MENU);
        else if (m == "win")
            modifiers.push_back(VK_LWIN);
        else {
            Log("unknown modifier in \"" + chord + "\"");
            return false;
        }
    }
    // The last part is always the key; an empty or unknown name fails without sending input.
    const WORD vk = KeyByName(parts.back());
    if (vk == 0) {
        Log("unknown key in \"" + chord + "\"");
        return false;
    }
    return SendChord(modifiers, vk);
}

}  // namespace e2e
