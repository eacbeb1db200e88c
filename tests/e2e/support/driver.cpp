/*
 * Drives a separate GUI process from outside for end-to-end tests. Program starts one process,
 * finds its visible top-level windows and dialogs by enumerating every top-level window and
 * keeping those of its process id, and closes or kills it. Free functions inspect child controls,
 * move focus, inject keystrokes through SendInput, capture the virtual screen to a .bmp, use the
 * clipboard and print PASS/FAIL lines through Checks. Most waits go through WaitUntil, which polls
 * a condition every 20 ms until a deadline, and cross-process text reads use SendMessageTimeout.
 * Keystrokes reach whichever window is foreground, so FocusWindow has to succeed before TypeText
 * or PressKeys mean anything.
 */
#include "support/driver.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace e2e {

namespace {

// Poll interval of WaitUntil: a 1000 ms wait tests its condition roughly 50 times before giving
// up, more if Sleep runs long.
constexpr DWORD kPollMs = 20;
// A cross-process message must not hang the driver when the program does.
constexpr UINT kMessageTimeoutMs = 10000;

// State handed to the EnumWindows callback through its LPARAM; `found` stays null when no window
// matches.
struct WindowSearch {
    DWORD processId = 0;
    const std::string* title = nullptr;
    HWND found = nullptr;
};

std::string ClassOf(HWND hwnd)
{
    // GetClassNameA truncates to fit the buffer; on failure the zeroed buffer yields an empty
    // string, which matches none of the class names compared against later.
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// Titles of top-level windows are read without sending a message, so a busy program cannot block it.
std::string TitleOf(HWND hwnd)
{
    // Titles longer than the buffer are cut, so an exact comparison with a longer expected title
    // fails.
    char title[512] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    return title;
}

DWORD ThreadOf(HWND hwnd)
{
    // Only the creating thread's id is wanted, so the process id out-parameter is null; an invalid
    // window gives 0.
    return GetWindowThreadProcessId(hwnd, nullptr);
}

// Flushed at once so driver lines stay in order with the PASS/FAIL lines that Checks also flushes.
void Log(const std::string& text)
{
    std::printf("  [driver] %s\n", text.c_str());
    std::fflush(stdout);
}

// A visible dialog window of process `processId`, titled `*title` unless `title` is null.
HWND FindDialogTitled(DWORD processId, const std::string* title)
{
    // The search state rides in LPARAM because the callback must be a captureless lambda to
    // convert to an enumeration procedure.
    struct Search { DWORD pid; const std::string* title; HWND found; } search{processId, title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            // Skips windows of other processes, hidden ones and anything not of the standard
            // dialog class "#32770"; returning TRUE continues the enumeration.
            if (pid != s->pid || !IsWindowVisible(hwnd) || ClassOf(hwnd) != "#32770")
                return TRUE;
            if (s->title != nullptr && TitleOf(hwnd) != *s->title)
                return TRUE;
            s->found = hwnd;
            // FALSE stops at the first match, so with several matching dialogs the first one
            // enumerated wins.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Navigation and right-hand keys share scan codes with numpad keys; the extended flag tells them
// apart, so VK_LEFT without it could be read as numpad 4.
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

INPUT KeyInput(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is filled in as well as the virtual key for receivers that read it;
    // MapVirtualKeyA gives 0 when the layout has no mapping.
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
    // One SendInput call injects the whole sequence so no other input lands between its events; a
    // count below the size, including 0 when input is blocked, is reported as failure.
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size();
}

// A character without a key: one VK_PACKET press carrying its UTF-16 code.
bool SendCharacter(char ch)
{
    wchar_t wide = 0;
    // Converts a single ANSI byte; a byte that does not convert on its own, such as a multibyte
    // lead byte, makes the function return false before anything is sent.
    if (MultiByteToWideChar(CP_ACP, 0, &ch, 1, &wide, 1) != 1)
        return false;
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the character travels in wScan and wVk stays 0 from the zero
        // initialisation.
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
    // Names are matched after lowering the case, so "Enter" and "ENTER" both hit; several aliases
    // map to the same key.
    static const Named kKeys[] = {
        {"enter", VK_RETURN}, {"return", VK_RETURN}, {"tab", VK_TAB}, {"esc", VK_ESCAPE},
        {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"del", VK_DELETE},
        {"delete", VK_DELETE}, {"ins", VK_INSERT}, {"insert", VK_INSERT}, {"home", VK_HOME},
        {"end", VK_END}, {"pgup", VK_PRIOR}, {"pageup", VK_PRIOR}, {"pgdn", VK_NEXT},
        {"pagedown", VK_NEXT}, {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP},
        {"down", VK_DOWN}, {"apps", VK_APPS},
    };
    const std::string lower = Lower(name);
    for (const Named& k : kKeys)
        if (lower == k.name)
            return k.vk;
    // "f5" gives atoi("5") = 5 and VK_F1 + 4, the F5 key; "f0" and "f25" fall out of range and
    // continue below; atoi stops at the first non-digit, so "f5x" is also F5.
    if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
        const int n = std::atoi(lower.c_str() + 1);
        if (n >= 1 && n <= 24)
            return static_cast<WORD>(VK_F1 + n - 1);
    }
    // A single letter or digit has a virtual-key code equal to its uppercase ASCII code, so "a"
    // gives 0x41; other characters are looked up in the current layout and the shift bits in the
    // high byte are dropped, so only the bare key is pressed.
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalnum(c))
            return static_cast<WORD>(std::toupper(c));
        const SHORT scan = VkKeyScanA(static_cast<char>(c));
        if (scan != -1)
            return static_cast<WORD>(LOBYTE(scan));
    }
    // Reached for empty names, unknown words and characters the layout cannot produce.
    return 0;
}

}  // namespace

// "/tmp/a b" becomes "Z:\tmp\a b"; empty, relative and drive-letter paths come back unchanged.
std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string result = "Z:" + path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

// The condition runs at least once, even with a timeout of 0, and is tested once more after the
// last sleep before the deadline check; GetTickCount64 does not wrap, so long runs do not break
// the deadline.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kPollMs);
    }
}

// ---- Program ----

Program::Program(std::string exePath) : m_exePath(WindowsPath(exePath)) {}

// A process still alive is killed first so the test does not leave it behind, then both handles
// from CreateProcess are released.
Program::~Program()
{
    if (Running()) {
        Log("the program was still running at the end: ended");
        Kill();
    }
    if (m_info.hThread != nullptr)
        CloseHandle(m_info.hThread);
    if (m_info.hProcess != nullptr)
        CloseHandle(m_info.hProcess);
}

bool Program::Start(const std::string& arguments)
{
    // A successful start blocks any later Start, even after the process has exited; a failed start
    // resets m_info, so Start may be tried again.
    if (m_info.hProcess != nullptr)
        return false;  // one run per Program
    // The executable is quoted so spaces in its path do not split it; arguments are appended as
    // given, so the caller quotes them.
    std::string commandLine = "\"" + m_exePath + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    // CreateProcessA takes a writable command-line buffer, so a null-terminated copy is passed
    // instead of c_str().
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    Log("starting " + commandLine);
    // A null application name makes the first quoted token the executable; FALSE means no handles
    // are inherited; m_info receives both handles and both ids.
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info)) {
        Log("CreateProcess failed, error " + std::to_string(GetLastError()));
        // Clears whatever a failed call left, so Running and the destructor treat the Program as
        // never started.
        m_info = {};
        return false;
    }
    return true;
}

bool Program::Running() const
{
    // A zero-timeout wait on the process handle answers WAIT_TIMEOUT only while the process is
    // alive; a failed wait also counts as not running.
    return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

HWND Program::FindMainWindow(const std::string& title) const
{
    // Unlike dialogs, main windows are matched by exact visible title, whatever their class.
    WindowSearch search{m_info.dwProcessId, &title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<WindowSearch*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != s->processId || !IsWindowVisible(hwnd) || TitleOf(hwnd) != *s->title)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::WaitForMainWindow(const std::string& title, DWORD timeoutMs) const
{
    HWND found = nullptr;
    // Also stops when the process has ended, so a crash at start-up returns null at once instead
    // of after the whole timeout; `found` keeps the last search result.
    WaitUntil([&] { return (found = FindMainWindow(title)) != nullptr || !Running(); }, timeoutMs);
    return found;
}

std::string Program::DescribeWindows() const
{
    DWORD code = 0;
    // Once the process has ended its windows are gone, so its exit code is the useful report.
    if (m_info.hProcess != nullptr && !Running() && GetExitCodeProcess(m_info.hProcess, &code))
        return "the process has ended, exit code " + std::to_string(code);
    struct Collect { DWORD pid; std::string text; } collect{m_info.dwProcessId, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<Collect*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != c->pid || !IsWindowVisible(hwnd))
                return TRUE;
            // Each visible window adds text such as `[#32770 "Error" saying "..."] `; the class is
            // read twice, once for the text and once for the test.
            c->text += "[" + ClassOf(hwnd) + " \"" + TitleOf(hwnd) + "\"";
            // A message box says what it wants in its static children.
            if (ClassOf(hwnd) == "#32770")
                c->text += " saying \"" + DialogText(hwnd) + "\"";
            c->text += "] ";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    // An empty collection would otherwise log as nothing at all.
    return collect.text.empty() ? std::string("no visible windows") : collect.text;
}

std::optional<DWORD> Program::WaitForExit(DWORD timeoutMs)
{
    // Empty when never started, when the timeout passes or when the wait fails; WAIT_OBJECT_0 only
    // comes once the process has exited.
    if (m_info.hProcess == nullptr || WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(m_info.hProcess, &code))
        return std::nullopt;
    return code;
}

HWND Program::FindDialog() const
{
    return FindDialogTitled(m_info.dwProcessId, nullptr);
}

HWND Program::FindDialog(const std::string& title) const
{
    return FindDialogTitled(m_info.dwProcessId, &title);
}

HWND Program::WaitForDialog(const std::string& title, DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindDialog(title)) != nullptr || !Running(); }, timeoutMs);
    return found;
}

// Posting queues WM_CLOSE without waiting, so a hung program cannot block the driver; whether it
// really closes shows only through WaitForExit.
bool Program::PostClose(HWND mainWindow)
{
    if (PostMessageA(mainWindow, WM_CLOSE, 0, 0))
        return true;
    Log("WM_CLOSE could not be posted, error " + std::to_string(GetLastError()));
    return false;
}

std::optional<DWORD> Program::CloseAndWait(HWND mainWindow, DWORD timeoutMs)
{
    // The result of PostClose is not needed: the exit wait decides, and on a timeout the window
    // list shows, for instance, a dialog still open.
    PostClose(mainWindow);
    const std::optional<DWORD> code = WaitForExit(timeoutMs);
    if (!code)
        Log("still running after WM_CLOSE; its windows: " + DescribeWindows());
    return code;
}

void Program::Kill()
{
    if (!Running())
        return;
    // The process ends with exit code 255; waiting for it keeps the handles from being closed
    // while it is still going down.
    TerminateProcess(m_info.hProcess, 255);
    WaitForSingleObject(m_info.hProcess, kDefaultTimeoutMs);
}

// ---- windows ----

HWND FindDescendant(HWND parent, const char* className, int id)
{
    // Classes compare case-insensitively, so "EDIT" finds "Edit"; a negative id accepts any
    // control id; the first match in enumeration order is returned.
    struct Search { const char* cls; int id; HWND found; } search{className, id, nullptr};
    // EnumChildWindows walks every depth, parents before their children.
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (lstrcmpiA(ClassOf(hwnd).c_str(), s->cls) != 0)
                return TRUE;
            if (s->id >= 0 && GetDlgCtrlID(hwnd) != s->id)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Visible, non-empty Static children are joined with newlines in enumeration order; a Static that
// shows only an icon has no text and is skipped.
std::string DialogText(HWND dialog)
{
    std::string text;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            auto* t = reinterpret_cast<std::string*>(param);
            if (ClassOf(child) == "Static" && IsWindowVisible(child)) {
                const std::string line = WindowText(child);
                if (!line.empty())
                    *t += (t->empty() ? "" : "\n") + line;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// Tries the file-name combo box, first as the extended combo class and then as the plain one,
// taking the Edit inside it; otherwise falls back to a bare Edit with its own id; null when none
// is found.
HWND FindFileNameBox(HWND fileDialog)
{
    constexpr int kFileNameCombo = 0x47C;  // cmb13
    constexpr int kFileNameEdit = 0x480;   // edt1
    for (const char* comboClass : {"ComboBoxEx32", "ComboBox"}) {
        if (HWND combo = FindDescendant(fileDialog, comboClass, kFileNameCombo))
            if (HWND edit = FindDescendant(combo, "Edit"))
                return edit;
    }
    return FindDescendant(fileDialog, "Edit", kFileNameEdit);
}

// Reads text in two timed round trips; a timeout or failure in either returns an empty string, the
// same as an empty control.
std::string WindowText(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &length))
        return {};
    // One extra character for the terminator WM_GETTEXT always writes.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                             kMessageTimeoutMs, &copied))
        return {};
    // WM_GETTEXT reports characters copied without the terminator: with length 5 the buffer holds
    // 6 and copied is 5, giving 5; if the text grew in between, the copy is cut to the buffer and
    // the terminator is dropped.
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

// The text must equal `expected` exactly, byte for byte.
bool WaitForText(HWND hwnd, const std::string& expected, DWORD timeoutMs)
{
    return WaitUntil([&] { return WindowText(hwnd) == expected; }, timeoutMs);
}

// GetGUIThreadInfo reports the focus of the thread that owns the window, which the driver cannot
// read with GetFocus; it is null when that thread has no focused window.
HWND FocusOf(HWND anyWindowOfThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(ThreadOf(anyWindowOfThread), &info))
        return nullptr;
    return info.hwndFocus;
}

// Each of the up to three waits gets half the timeout, so with 3000 ms the call can take about
// 4500 ms before giving up.
bool FocusWindow(HWND hwnd, DWORD timeoutMs)
{
    // Focus can only move inside a foreground top-level window, so that root window is brought
    // forward first.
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
            // Attached only for the two calls and detached right after, so the driver's input
            // state is not left tied to the target thread.
            AttachThreadInput(self, target, TRUE);
            SetForegroundWindow(top);
            BringWindowToTop(top);
            AttachThreadInput(self, target, FALSE);
            if (!WaitUntil([&] { return GetForegroundWindow() == top; }, timeoutMs / 2))
                return false;
        }
    }
    // When `hwnd` is the top-level window itself, being foreground is enough.
    if (hwnd == top || FocusOf(top) == hwnd)
        return true;
    // SetFocus works only on the caller's own input queue: borrow the target's.
    Log("focus was on another window: moving it with attached input");
    AttachThreadInput(self, target, TRUE);
    SetFocus(hwnd);
    AttachThreadInput(self, target, FALSE);
    return WaitUntil([&] { return FocusOf(top) == hwnd; }, timeoutMs / 2);
}

// ---- keyboard ----

bool TypeText(const std::string& text)
{
    // Characters are sent one by one and the first failure stops the loop; characters already sent
    // stay typed.
    for (const char ch : text) {
        // Tab and newline get plain Tab and Enter presses instead of what the layout lookup would
        // return for these control characters; '\r' is not treated specially.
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
        // High-byte bits: 1 Shift, 2 Ctrl, 4 Alt; 'A' on a US layout gives 0x0141, so Shift goes
        // down, the 0x41 key is pressed and released, and Shift comes up.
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

// "Ctrl+Shift+S" splits into {"Ctrl","Shift","S"}: every part but the last is a modifier, the last
// a key name.
bool PressKeys(const std::string& chord)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // "Ctrl++" names the plus key: a '+' right after a separator is a key, not a separator.
    for (size_t i = 0; i < chord.size(); ++i) {
        // For "Ctrl++", the '+' at index 4 ends "Ctrl" and sets start to 5; the '+' at index 5
        // fails i > start, so the last part is "+". An empty chord leaves one empty part, which
        // fails as an unknown key.
        if (chord[i] == '+' && i > start) {
            parts.push_back(chord.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(chord.substr(start));

    std::vector<WORD> modifiers;
    // Modifiers are case-insensitive, and an unknown one fails before any input is sent.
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
    const WORD vk = KeyByName(parts.back());
    if (vk == 0) {
        Log("unknown key in \"" + chord + "\"");
        return false;
    }
    return SendChord(modifiers, vk);
}

// ---- screenshots ----

bool SaveScreenshot(const std::string& dir, const std::string& name)
{
    // The virtual screen spans all monitors, and its origin can be negative when a monitor sits
    // left of or above the primary.
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width <= 0 || height <= 0)
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a .bmp file stores its rows
    info.bmiHeader.biPlanes = 1;
    // 24 bits are three bytes per pixel, with no palette to write.
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    // A DIB section gives `bits`, a direct pointer to the pixels, which are later written to the
    // file as they stand.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap != nullptr && bits != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT also captures layered windows; GdiFlush makes sure the copy is finished
        // before `bits` is read.
        ok = BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT) != FALSE;
        GdiFlush();
        SelectObject(memory, old);
    }

    // Rows are padded to a multiple of 4 bytes: width 1366 gives 4098 bytes, rounded to 4100.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    if (ok) {
        std::string folder = WindowsPath(dir);
        // Creates only the last folder level; when the folder already exists the call fails and
        // the save goes on.
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string path = folder + "\\" + name + ".bmp";
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;  // "BM"
        // 14 + 40 = 54 bytes of headers come before the pixels, since 24-bit images have no colour
        // table.
        file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + imageSize;
        // Set before the header is written so the file records the image size.
        info.bmiHeader.biSizeImage = imageSize;
        HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = out != INVALID_HANDLE_VALUE;
        if (ok) {
            DWORD written = 0;
            ok = WriteFile(out, &file, sizeof(file), &written, nullptr) && written == sizeof(file);
            ok = ok && WriteFile(out, &info.bmiHeader, sizeof(BITMAPINFOHEADER), &written, nullptr) &&
                 written == sizeof(BITMAPINFOHEADER);
            ok = ok && WriteFile(out, bits, imageSize, &written, nullptr) && written == imageSize;
            CloseHandle(out);
        }
        // Nothing is logged when the capture itself failed; the GDI objects below are released on
        // every path.
        Log((ok ? "screenshot " : "screenshot failed: ") + path);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

// ---- Tessaro ----

std::string MainTitle(const std::string& documentTitle)
{
    // The main window's title is the document title followed by the program's fixed suffix.
    return documentTitle + " - Tessaro Editor";
}

// Walks the MDI client, then the first child of the document class, then the edit control with id
// 0xE900; null at whichever step fails.
HWND FindEditingSurface(HWND mainWindow)
{
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    HWND child = client != nullptr ? FindDescendant(client, "TessaroWnd") : nullptr;
    return child != nullptr ? FindDescendant(child, "EDIT", 0xE900) : nullptr;
}

// Only direct children of the MDI client, in z-order starting with the top one; empty when there
// is no MDI client.
std::vector<HWND> DocumentWindows(HWND mainWindow)
{
    std::vector<HWND> windows;
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    for (HWND child = client != nullptr ? GetWindow(client, GW_CHILD) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

// Null when there is no MDI client, no active child or the timed message fails.
HWND ActiveDocumentWindow(HWND mainWindow)
{
    HWND client = FindDescendant(mainWindow, "MDICLIENT");
    DWORD_PTR active = 0;
    if (client == nullptr ||
        !SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &active))
        return nullptr;
    return reinterpret_cast<HWND>(active);
}

// ---- files ----

std::optional<std::string> ReadBytes(const std::string& path)
{
    // Read and write sharing lets the driver read a file the program still holds open; reading
    // goes on in 4096-byte chunks until a read returns 0 bytes at the end of the file.
    HANDLE file = CreateFileA(WindowsPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != FALSE) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

// ---- reporting ----

std::string Escape(const std::string& bytes)
{
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                out += ch;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof(hex), "\\x%02X", c);
                out += hex;
            }
        }
    }
    return out;
}

// Prints one PASS or FAIL line, counts it and returns `ok`, so callers can branch on the outcome.
bool Checks::Check(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
    std::fflush(stdout);
    (ok ? m_passed : m_failed)++;
    return ok;
}

bool Checks::Equal(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (!Check(actual == expected, what)) {
        size_t at = 0;
        // `at` is the first differing byte: "abc" against "abd" gives 2; when one string is a
        // prefix of the other it is the shorter length.
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
            ++at;
        std::printf("     expected (%zu bytes): \"%s\"\n     actual   (%zu bytes): \"%s\"\n     first difference at byte %zu\n",
                    expected.size(), Escape(expected).c_str(), actual.size(), Escape(actual).c_str(), at);
        std::fflush(stdout);
        return false;
    }
    return true;
}

void Checks::Note(const std::string& text)
{
    std::printf("NOTE %s\n", text.c_str());
    std::fflush(stdout);
}

int Checks::Finish()
{
    std::printf("%d passed, %d failed\n", m_passed, m_failed);
    std::fflush(stdout);
    // 0 only with no failure and at least one pass, so a run that checked nothing fails.
    return (m_failed == 0 && m_passed > 0) ? 0 : 1;
}

}  // namespace e2e

// ---- clipboard ----

namespace e2e {

namespace {

// The program may hold the clipboard open for a moment while it copies or pastes.
bool OpenClipboardSoon(DWORD timeoutMs)
{
    // A null owner opens the clipboard for this task; on success the caller must call
    // CloseClipboard.
    return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, timeoutMs);
}

}  // namespace

std::optional<std::string> ClipboardText(DWORD timeoutMs)
{
    if (!OpenClipboardSoon(timeoutMs))
        return std::nullopt;
    std::optional<std::string> text;
    // Empty when no text format is on the clipboard or its memory cannot be locked.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The copy stops at the first null byte.
            text = std::string(bytes);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool SetClipboardText(const std::string& text, DWORD timeoutMs)
{
    if (!OpenClipboardSoon(timeoutMs))
        return false;
    // EmptyClipboard clears the other formats and is needed before SetClipboardData.
    bool ok = EmptyClipboard() != FALSE;
    // One extra byte for the terminator CF_TEXT needs.
    HGLOBAL memory = ok ? GlobalAlloc(GMEM_MOVEABLE, text.size() + 1) : nullptr;
    if (memory != nullptr) {
        if (auto* bytes = static_cast<char*>(GlobalLock(memory))) {
            text.copy(bytes, text.size());
            bytes[text.size()] = '\0';
            GlobalUnlock(memory);
        }
        // On success the clipboard owns the memory.
        ok = SetClipboardData(CF_TEXT, memory) != nullptr;
        if (!ok)
            GlobalFree(memory);
    } else {
        ok = false;
    }
    CloseClipboard();
    return ok;
}

}  // namespace e2e

namespace e2e {

// Needs the program path and the screenshot folder; further arguments are ignored.
std::optional<DriverArguments> ParseDriverArguments(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TESSARO_EXE SCREENSHOT_DIR\n", argc > 0 ? argv[0] : "driver");
        return std::nullopt;
    }
    return DriverArguments{argv[1], argv[2]};
}

std::optional<std::string> TempFolder(Checks& checks)
{
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small, so
    // both fail this check.
    if (!checks.Check(length > 0 && length < MAX_PATH, "the prefix has a temp folder"))
        return std::nullopt;
    CreateDirectoryA(temp, nullptr);
    return std::string(temp);
}

}  // namespace e2e
