// The whole program as a user meets it, side by side with Wine's notepad in the same run: start-up
// to an idle window; opening the largest text (1,048,575 bytes of 70-character lines) to an idle
// window with the text in place; one typed key at the start of that text (and in an empty
// document); saving it, until the file is on disk and until the window answers again. Runs take
// turns (who goes first alternates, after one uncounted run each) and medians are printed with the ratio notepad/Tessaro (above 1:
// Tessaro is ahead). Both programs wrap lines and get the same window size.
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/side_by_side.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Milliseconds;

constexpr std::size_t kLargestText = 1048575;
// Typed into and saved: room under the editor's size limit for the keys typed.
constexpr std::size_t kTypingText = kLargestText - 64;
constexpr DWORD kTimeoutMs = 30000;
constexpr int kRuns = 7;
constexpr int kKeys = 20;
const RECT kWindowRect{0, 0, 960, 720};

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kTimeoutMs)
{
    const auto start = Clock::now();
    while (!condition()) {
        if (Milliseconds(Clock::now() - start) > timeoutMs)
            return false;
        Sleep(0);
    }
    return true;
}

// ---- The program under measurement ----

// The window the text is typed into: notepad's edit control or Tessaro's text surface.
BOOL CALLBACK FindEdit(HWND hWnd, LPARAM lParam)
{
    char name[32] = {};
    GetClassNameA(hWnd, name, sizeof(name));
    if ((lstrcmpiA(name, "Edit") == 0 || lstrcmpA(name, "TessaroText") == 0) && IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

class Program {
public:
    explicit Program(std::string commandLine) : m_commandLine(std::move(commandLine)) {}
    ~Program() { Close(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program; true once its main window is shown and answers.
    bool Start()
    {
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        std::string line = m_commandLine;
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            return false;
        WaitForInputIdle(m_pi.hProcess, kTimeoutMs);
        m_main = bench::WaitForMainWindow(m_pi.dwProcessId, kTimeoutMs);
        return m_main != nullptr && Answers();
    }

    // True when the program's thread took a message: it is back in its message loop.
    bool Answers() const
    {
        DWORD_PTR ignored = 0;
        return SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &ignored) != 0;
    }

    HWND Edit()
    {
        if (m_edit == nullptr || !IsWindow(m_edit))
            EnumChildWindows(m_main, &FindEdit, reinterpret_cast<LPARAM>(&m_edit));
        return m_edit;
    }

    LRESULT TextLength()
    {
        DWORD_PTR length = 0;
        if (Edit() == nullptr ||
            !SendMessageTimeoutA(Edit(), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kTimeoutMs, &length))
            return -1;
        return static_cast<LRESULT>(length);
    }

    // Where the caret is in the editing window (the end of the selection), or -1.
    LRESULT Caret()
    {
        DWORD_PTR selection = 0;
        if (Edit() == nullptr ||
            !SendMessageTimeoutA(Edit(), EM_GETSEL, 0, 0, SMTO_NORMAL, kTimeoutMs, &selection))
            return -1;
        return static_cast<LRESULT>(HIWORD(selection));
    }

    // True when nothing of the editing window waits to be painted.
    bool Painted() { return Edit() != nullptr && !GetUpdateRect(Edit(), nullptr, FALSE); }

    void Resize() const
    {
        SetWindowPos(m_main, nullptr, kWindowRect.left, kWindowRect.top, kWindowRect.right - kWindowRect.left,
                     kWindowRect.bottom - kWindowRect.top, SWP_NOZORDER);
    }

    // The keyboard goes to the program's editing window.
    bool TakeKeyboard()
    {
        const DWORD self = GetCurrentThreadId();
        const DWORD target = GetWindowThreadProcessId(m_main, nullptr);
        AttachThreadInput(self, target, TRUE);
        SetForegroundWindow(m_main);
        BringWindowToTop(m_main);
        SetFocus(Edit());
        AttachThreadInput(self, target, FALSE);
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return WaitUntil([&] {
            return GetForegroundWindow() == m_main && GetGUIThreadInfo(target, &info) && info.hwndFocus == Edit();
        }, 3000);
    }

    void Close()
    {
        if (m_pi.hProcess == nullptr)
            return;
        if (m_main != nullptr)
            PostMessageA(m_main, WM_CLOSE, 0, 0);
        // A modified text asks whether to save: the answer is No.
        const auto start = Clock::now();
        while (WaitForSingleObject(m_pi.hProcess, 100) == WAIT_TIMEOUT && Milliseconds(Clock::now() - start) < 10000) {
            if (HWND prompt = FindPrompt())
                PostMessageA(prompt, WM_COMMAND, IDNO, 0);
        }
        if (WaitForSingleObject(m_pi.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(m_pi.hProcess, 1);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
        m_pi = {};
    }

private:
    // A message box of the program (the save prompt).
    HWND FindPrompt() const { return bench::FindProcessWindow(m_pi.dwProcessId, "#32770"); }

    std::string m_commandLine;
    PROCESS_INFORMATION m_pi{};
    HWND m_main = nullptr;
    HWND m_edit = nullptr;
};

void PressKey(WORD vk, bool bControl = false)
{
    if (bControl)
        keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
    if (bControl)
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

// ---- The measurements, each for one command line ----

// Start-up to a shown main window that answers, and (with a file) the whole text in place.
double StartUp(const std::string& commandLine, LRESULT expectedLength)
{
    const auto start = Clock::now();
    Program program(commandLine);
    if (!program.Start())
        return -1;
    if (expectedLength >= 0 && !WaitUntil([&] { return program.TextLength() == expectedLength; }))
        return -1;
    return Milliseconds(Clock::now() - start);
}

// One key typed at the start of the text: until the caret has moved past the new character,
// nothing of the editing window is left to paint and the program answers again. Median over
// kKeys keys. The caret is read with EM_GETSEL, which costs the program nothing: asking for the
// text length instead makes an edit control convert all of a 1 MiB text each time, and polling
// it while the key waits would time the question rather than the key. That every key reached
// the text is checked once, after the last.
double TypedKey(const std::string& commandLine, LRESULT startLength)
{
    Program program(commandLine);
    if (!program.Start() || !WaitUntil([&] { return program.TextLength() == startLength; }))
        return -1;
    program.Resize();
    if (!program.TakeKeyboard())
        return -1;
    PressKey(VK_HOME, true);
    if (!WaitUntil([&] { return program.Caret() == 0; }) || !program.Answers())
        return -1;
    std::vector<double> times;
    for (int i = 0; i < kKeys; ++i) {
        const auto start = Clock::now();
        PressKey('X');
        if (!WaitUntil([&] { return program.Caret() == i + 1 && program.Painted(); }) || !program.Answers())
            return -1;
        times.push_back(Milliseconds(Clock::now() - start));
        Sleep(20);
    }
    if (program.TextLength() != startLength + kKeys)
        return -1;
    return Median(times);
}

LONGLONG FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

struct SaveTimes {
    double onDisk = -1;
    double idle = -1;
};

// Ctrl+S on a modified copy of the largest text: until the file on disk has the new length, and
// until the program answers again.
SaveTimes Save(const std::string& program, const std::string& path, const std::string& original)
{
    SaveTimes times;
    if (!CopyFileA(original.c_str(), path.c_str(), FALSE))
        return times;
    Program run(program + " \"" + path + "\"");
    if (!run.Start() || !WaitUntil([&] { return run.TextLength() == static_cast<LRESULT>(kTypingText); }))
        return times;
    if (!run.TakeKeyboard())
        return times;
    PressKey(VK_HOME, true);
    PressKey('X');
    if (!WaitUntil([&] { return run.TextLength() == static_cast<LRESULT>(kTypingText) + 1; }) || !run.Answers())
        return times;
    const LONGLONG expected = static_cast<LONGLONG>(kTypingText) + 1;
    const auto start = Clock::now();
    PressKey('S', true);
    if (!WaitUntil([&] { return FileSize(path) == expected; }))
        return times;
    times.onDisk = Milliseconds(Clock::now() - start);
    if (run.Answers())
        times.idle = Milliseconds(Clock::now() - start);
    return times;
}

std::string WriteText(const char* name, std::size_t size)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + name;
    std::string text;
    text.reserve(size);
    const std::string words = "the quick brown fox jumps over the lazy dog while a tessaro editor saves ";
    std::size_t at = 0;
    while (text.size() < size) {
        std::string line;
        while (line.size() < 68) {
            line += words[at % words.size()];
            ++at;
        }
        text += line + "\r\n";
    }
    text.resize(size);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

void PrintRow(const char* what, const std::vector<double>& ours, const std::vector<double>& notepad)
{
    const double a = Median(ours);
    const double b = Median(notepad);
    std::printf("%-44s Tessaro %8.1f ms   notepad %8.1f ms   notepad/Tessaro %5.2f\n", what, a, b,
                (a > 0 && b > 0) ? b / a : 0.0);
}

// Beside this benchmark: the floor program.
std::string BareWindowCommandLine()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    return "\"" + folder.substr(0, folder.find_last_of('\\')) + "\\bare_window.exe\"";
}

void SetDword(HKEY key, const char* name, DWORD value)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// Both programs wrap lines and come up in the same place at the same size: both remember their
// window at exit, and the width decides how many lines a text wraps into. Notepad keeps its
// settings under its own key; Tessaro keeps the main window's placement in its workspace.
void SetSameWindows()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Notepad", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        SetDword(key, "fWrap", 1);
        SetDword(key, "iWindowPosX", static_cast<DWORD>(kWindowRect.left));
        SetDword(key, "iWindowPosY", static_cast<DWORD>(kWindowRect.top));
        SetDword(key, "iWindowPosDX", static_cast<DWORD>(kWindowRect.right - kWindowRect.left));
        SetDword(key, "iWindowPosDY", static_cast<DWORD>(kWindowRect.bottom - kWindowRect.top));
        RegCloseKey(key);
    }
    if (RegCreateKeyExA(HKEY_CURRENT_USER,
                        "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\WindowPlacement", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, "MainWindowRect", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&kWindowRect),
                       sizeof(kWindowRect));
        SetDword(key, "Flags", 0);
        SetDword(key, "ShowCmd", SW_SHOWNORMAL);
        RegCloseKey(key);
    }
}

}  // namespace

int main()
{
    const std::string tessaro = bench::TessaroCommandLine();
    const std::string notepad = "notepad.exe";
    SetSameWindows();
    const std::string text = WriteText("whole_program_largest.txt", kLargestText);
    const std::string typing = WriteText("whole_program_typing.txt", kTypingText);
    const std::string quoted = " \"" + text + "\"";
    const std::string typingQuoted = " \"" + typing + "\"";
    std::printf("%d runs in turns, medians; the largest text is %zu bytes of 70-character lines, keys are typed "
                "into and saves made of %zu bytes\n",
                kRuns, kLargestText, kTypingText);

    std::vector<double> startOurs, startNotepad, openOurs, openNotepad;
    bench::TakeTurns(kRuns, [&] { return StartUp(tessaro, -1); }, [&] { return StartUp(notepad, -1); }, startOurs,
                     startNotepad);
    PrintRow("start-up to an idle window", startOurs, startNotepad);
    // What the platform alone costs: a bare window with a menu and an edit control, beside notepad.
    std::vector<double> startBare, startNotepadAgain;
    bench::TakeTurns(kRuns, [&] { return StartUp(BareWindowCommandLine(), -1); }, [&] { return StartUp(notepad, -1); },
                     startBare, startNotepadAgain);
    std::printf("%-44s bare    %8.1f ms   notepad %8.1f ms   notepad/bare    %5.2f\n",
                "start-up of a bare window with an edit control", Median(startBare), Median(startNotepadAgain),
                Median(startBare) > 0 ? Median(startNotepadAgain) / Median(startBare) : 0.0);
    const auto largest = static_cast<LRESULT>(kLargestText);
    bench::TakeTurns(kRuns, [&] { return StartUp(tessaro + quoted, largest); },
                     [&] { return StartUp(notepad + quoted, largest); }, openOurs, openNotepad);
    PrintRow("open the largest text to an idle window", openOurs, openNotepad);

    const std::vector<double> keyOurs{TypedKey(tessaro + typingQuoted, static_cast<LRESULT>(kTypingText))};
    const std::vector<double> keyNotepad{TypedKey(notepad + typingQuoted, static_cast<LRESULT>(kTypingText))};
    PrintRow("typed key at the start of a 1 MiB text", keyOurs, keyNotepad);
    const std::vector<double> emptyOurs{TypedKey(tessaro, 0)};
    const std::vector<double> emptyNotepad{TypedKey(notepad, 0)};
    PrintRow("typed key in an empty document", emptyOurs, emptyNotepad);
    if (Median(keyOurs) > 0 && Median(emptyOurs) > 0)
        std::printf("Tessaro: a typed key in a 1 MiB text costs %.2fx one in an empty document\n",
                    Median(keyOurs) / Median(emptyOurs));

    std::vector<double> diskOurs, diskNotepad, idleOurs, idleNotepad;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    for (int i = 0; i < kRuns; ++i) {
        const SaveTimes ours = Save(tessaro, std::string(temp) + "whole_program_ours.txt", typing);
        const SaveTimes theirs = Save(notepad, std::string(temp) + "whole_program_notepad.txt", typing);
        diskOurs.push_back(ours.onDisk);
        idleOurs.push_back(ours.idle);
        diskNotepad.push_back(theirs.onDisk);
        idleNotepad.push_back(theirs.idle);
    }
    PrintRow("save of a 1 MiB text, until on disk", diskOurs, diskNotepad);
    PrintRow("save of a 1 MiB text, until the window answers", idleOurs, idleNotepad);
    return 0;
}
