/*
 * Runs the program under test once and watches it from outside. Program keeps the
 * PROCESS_INFORMATION from CreateProcessA; the window searches match top-level windows by its
 * process id, and the exit waits use its process handle. The Wait methods poll through WaitUntil
 * and give up early once the process has ended. The destructor ends a process still running before
 * closing both handles. RunDriver ties a driver together: it parses the two arguments, runs the
 * body with one Checks object and returns what Checks::Finish returns.
 */
#include "support/program.h"

#include <cstdio>
#include <vector>

#include "support/checks.h"
#include "support/files.h"
#include "support/remote_windows.h"

namespace e2e {

namespace {

// Passed to the EnumWindows callback through LPARAM; `found` stays nullptr unless a window
// matches.
struct WindowSearch {
    DWORD processId = 0;
    const std::string* title = nullptr;
    HWND found = nullptr;
};

// A visible dialog window of process `processId`, titled `*title` unless `title` is null.
HWND FindDialogTitled(DWORD processId, const std::string* title)
{
    struct Search { DWORD pid; const std::string* title; HWND found; } search{processId, title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            // "#32770" is the dialog window class, so message boxes and common file dialogs pass
            // and the program's frame windows do not.
            if (pid != s->pid || !IsWindowVisible(hwnd) || ClassOf(hwnd) != "#32770")
                return TRUE;
            if (s->title != nullptr && TitleOf(hwnd) != *s->title)
                return TRUE;
            s->found = hwnd;
            // Returning FALSE stops EnumWindows at the first match, so with several dialogs open
            // the one returned is whichever the enumeration reaches first.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

Program::Program(std::string exePath) : m_exePath(WindowsPath(exePath)) {}

Program::~Program()
{
    // Kill must come before the handles are closed, because Running and Kill both use hProcess.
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
    // m_info is cleared only when a start fails, so after any run, even one that has ended, Start
    // returns false.
    if (m_info.hProcess != nullptr)
        return false;  // one run per Program
    std::string commandLine = "\"" + m_exePath + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    // CreateProcessA takes a writable, null-terminated char buffer for the command line, so the
    // string is copied into one.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    Log("starting " + commandLine);
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info)) {
        Log("CreateProcess failed, error " + std::to_string(GetLastError()));
        // Reset so that a failed start leaves no handles for the destructor and Start can be
        // called again.
        m_info = {};
        return false;
    }
    return true;
}

bool Program::Running() const
{
    // A zero-timeout wait returns WAIT_TIMEOUT only while the process object is unsignaled, that
    // is, still alive.
    return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

HWND Program::FindMainWindow(const std::string& title) const
{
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
    // `found` keeps the last search result; the wait stops early when the process ends, so a start
    // that dies returns nullptr at once instead of after the whole timeout.
    WaitUntil([&] { return (found = FindMainWindow(title)) != nullptr || !Running(); }, timeoutMs);
    return found;
}

std::string Program::DescribeWindows() const
{
    DWORD code = 0;
    // Once the process has ended there are no windows left to list, so the exit code says more.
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
            // Each window adds an entry like [#32770 "Title" saying "text"] followed by a space.
            c->text += "[" + ClassOf(hwnd) + " \"" + TitleOf(hwnd) + "\"";
            // A message box says what it wants in its static children.
            if (ClassOf(hwnd) == "#32770")
                c->text += " saying \"" + DialogText(hwnd) + "\"";
            c->text += "] ";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    return collect.text.empty() ? std::string("no visible windows") : collect.text;
}

std::optional<DWORD> Program::WaitForExit(DWORD timeoutMs)
{
    // Nothing is returned when the program never started, when it is still running at the timeout,
    // or when the wait fails.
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

bool Program::PostClose(HWND mainWindow)
{
    if (PostMessageA(mainWindow, WM_CLOSE, 0, 0))
        return true;
    Log("WM_CLOSE could not be posted, error " + std::to_string(GetLastError()));
    return false;
}

std::optional<DWORD> Program::CloseAndWait(HWND mainWindow, DWORD timeoutMs)
{
    // PostClose's result is not checked: a failed post is logged there, and WaitForExit then just
    // runs out its timeout.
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
    // Exit code 255 marks a forced end; the wait lets the process go before the destructor closes
    // its handles.
    TerminateProcess(m_info.hProcess, 255);
    WaitForSingleObject(m_info.hProcess, kDefaultTimeoutMs);
}

std::optional<DriverArguments> ParseDriverArguments(int argc, char** argv)
{
    if (argc < 3) {
        // argv[0] can be absent when argc is zero, so a fixed name is printed instead.
        std::fprintf(stderr, "usage: %s TESSARO_EXE SCREENSHOT_DIR\n", argc > 0 ? argv[0] : "driver");
        return std::nullopt;
    }
    return DriverArguments{argv[1], argv[2]};
}

int RunDriver(int argc, char** argv, const std::function<void(const DriverArguments&, Checks&)>& body)
{
    const auto args = ParseDriverArguments(argc, argv);
    // 2 is returned before any check has run.
    if (!args)
        return 2;
    Checks checks;
    body(*args, checks);
    return checks.Finish();
}

bool CheckExitCodeZero(Checks& checks, const std::optional<DWORD>& code, const std::string& how)
{
    // The second check dereferences `code`, so it runs only after the first has confirmed there is
    // a value.
    if (!checks.Check(code.has_value(), how))
        return false;
    return checks.Check(*code == 0, how + ": exit code is 0 (was " + std::to_string(*code) + ")");
}

}  // namespace e2e
