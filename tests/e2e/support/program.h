// One run of the program under test: starting it, finding its main window and its dialogs,
// closing it and reading its exit code; and the arguments every driver is given.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "support/wait.h"

namespace e2e {

// One run of the program under test.
class Program {
public:
    explicit Program(std::string exePath);
    ~Program();  // a program still running here is ended, so a failed driver leaves nothing behind
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program with `arguments` appended to its quoted path, as a shell would.
    bool Start(const std::string& arguments = {});
    bool Running() const;
    DWORD ProcessId() const { return m_info.dwProcessId; }

    // A visible top-level window of this process whose title is exactly `title`, or nullptr.
    HWND FindMainWindow(const std::string& title) const;
    HWND WaitForMainWindow(const std::string& title, DWORD timeoutMs = kDefaultTimeoutMs) const;

    // Titles of the process's visible top-level windows (and a message box's text), or its exit
    // code when it has ended: for failure reports.
    std::string DescribeWindows() const;

    // A visible dialog (message box, file dialog) of this process, or nullptr; with `title`, only
    // one whose caption is exactly that.
    HWND FindDialog() const;
    HWND FindDialog(const std::string& title) const;
    HWND WaitForDialog(const std::string& title, DWORD timeoutMs = kDefaultTimeoutMs) const;

    // Posts WM_CLOSE: a posted message cannot hang the driver on a prompt.
    bool PostClose(HWND mainWindow);
    // PostClose, then waits for the process to end; the exit code, or nothing when it is still
    // running after the timeout.
    std::optional<DWORD> CloseAndWait(HWND mainWindow, DWORD timeoutMs = kDefaultTimeoutMs);
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs);
    void Kill();

private:
    std::string m_exePath;
    PROCESS_INFORMATION m_info{};
};

// What every driver is given: the program to start and the folder for its screenshots.
struct DriverArguments {
    std::string program;
    std::string screenshots;
};
// Reads the two arguments; prints the usage and returns nothing when they are missing.
std::optional<DriverArguments> ParseDriverArguments(int argc, char** argv);

class Checks;
// A driver's main: reads the arguments, runs the body with fresh checks and returns the exit
// code (2 when the arguments are missing).
int RunDriver(int argc, char** argv, const std::function<void(const DriverArguments&, Checks&)>& body);

// Checks that an ended (or ending) process went away within the timeout with exit code 0;
// `how` says how it was asked to end, e.g. "WM_CLOSE ends the process".
bool CheckExitCodeZero(Checks& checks, const std::optional<DWORD>& code, const std::string& how);

}  // namespace e2e
