// A small library for end-to-end drivers: start Tessaro.exe, find its windows, use it through the
// real keyboard input path, read what it shows, take screenshots, close it and check its exit code.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Generous: a first start of a GUI process in a fresh Wine prefix can take several seconds.
constexpr DWORD kDefaultTimeoutMs = 20000;

// "/x/y" as Wine sees it: "Z:\x\y". A path that is already a Windows path is returned unchanged.
std::string WindowsPath(const std::string& path);

// Polls `condition` until it holds or `timeoutMs` has passed; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultTimeoutMs);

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

// The first descendant (at any depth) of `parent` of window class `className` (case-insensitive),
// with control id `id` unless `id` is negative; nullptr when there is none.
HWND FindDescendant(HWND parent, const char* className, int id = -1);

// What a dialog says: the texts of its visible static controls, one per line.
std::string DialogText(HWND dialog);

// The file-name box of a common Open or Save As dialog: the edit inside the cmb13 combo box (id
// 0x47C) or the plain edt1 edit (id 0x480), whichever the dialog style has; nullptr when neither.
HWND FindFileNameBox(HWND fileDialog);

// The text of a window of any process, through WM_GETTEXTLENGTH and WM_GETTEXT.
std::string WindowText(HWND hwnd);
bool WaitForText(HWND hwnd, const std::string& expected, DWORD timeoutMs = kDefaultTimeoutMs);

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

// Captures the whole (virtual) screen into `<dir>/<name>.bmp`, 24 bits per pixel.
bool SaveScreenshot(const std::string& dir, const std::string& name);

// Tessaro's windows: the main window's title for a document, and the active document's editing
// surface (the EDIT view, id 0xE900, in the MDI child inside MDICLIENT).
std::string MainTitle(const std::string& documentTitle);
HWND FindEditingSurface(HWND mainWindow);
// The document windows (the MDI children) and the active one, asked of MDICLIENT.
std::vector<HWND> DocumentWindows(HWND mainWindow);
HWND ActiveDocumentWindow(HWND mainWindow);

// A file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadBytes(const std::string& path);

// Bytes made readable: CR, LF, tab and non-ASCII bytes are escaped.
std::string Escape(const std::string& bytes);

// Collects results and prints one line per check and a closing "N passed, M failed" line.
class Checks {
public:
    bool Check(bool ok, const std::string& what);
    bool Equal(const std::string& actual, const std::string& expected, const std::string& what);
    // Prints a note that is not a check (what was found, why something was skipped).
    void Note(const std::string& text);
    // Prints the summary; the driver's exit code: 0 when every check passed and there was one.
    int Finish();
    int Failed() const { return m_failed; }

private:
    int m_passed = 0;
    int m_failed = 0;
};

// What every driver is given: the program to start and the folder for its screenshots.
struct DriverArguments {
    std::string program;
    std::string screenshots;
};
// Reads the two arguments; prints the usage and returns nothing when they are missing.
std::optional<DriverArguments> ParseDriverArguments(int argc, char** argv);

// The prefix's temporary folder, with its trailing backslash, created if need be; a failed check
// and nothing when the system has none.
std::optional<std::string> TempFolder(Checks& checks);

// The clipboard is shared with the program under test. Text is exchanged in the narrow format
// (CF_TEXT); the driver opens the clipboard without an owner window, so the program never has to
// wait on the driver's message queue.
// The clipboard's text, or nothing when it holds none (or stayed busy past the timeout).
std::optional<std::string> ClipboardText(DWORD timeoutMs = kDefaultTimeoutMs);
// Replaces everything on the clipboard by `text`.
bool SetClipboardText(const std::string& text, DWORD timeoutMs = kDefaultTimeoutMs);

}  // namespace e2e
