// The command line and what each start leaves in the registry: a first start on a clean account,
// files named on the command line and the recent-file list they feed, "/P" written in upper case,
// "/dde" and "/ddenoshow", the saved window placement, "/Regserver" (which must change nothing) and
// "/Unregister" (which removes the settings and writes nothing at exit).
// Every start runs in the same prefix, so each one sees what the ones before it wrote.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

// The keys the program uses under the current user; every check and dump compares against these
// paths, and the parent is checked on its own because unregistering may delete it.
const std::string kParentKey = "Software\\Local AppWizard-Generated Applications";
const std::string kAppKey = kParentKey + "\\Vantor";
const std::string kRecentKey = kAppKey + "\\Recent File List";
const std::string kSettingsKey = kAppKey + "\\Settings";
const std::string kVersionKey = kAppKey + "\\Workspace\\ControlBarVersion";
const std::string kPlacementKey = kAppKey + "\\Workspace\\WindowPlacement";
// The main window's title when no document is open, and the exact text of the message box shown
// after unregistering.
const char kAppTitle[] = "Tessaro Editor";
const char kUnregisteredText[] = "System registry entries have been removed and the INI file (if any) was deleted.";

// ---- registry of the prefix's current user ----

bool KeyExists(const std::string& path)
{
    // A key that exists but cannot be opened for reading also counts as missing.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A value's type and raw bytes as stored, text terminators included.
struct RawValue {
    DWORD type = REG_NONE;
    std::string data;
};

std::optional<RawValue> ReadValue(const std::string& path, const std::string& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // The first query passes no buffer and only learns the type and size; the second reads into a
    // buffer of that size, and the string is trimmed again to the size actually returned.
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (rc == ERROR_SUCCESS) {
        value.data.resize(size);
        rc = RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                              reinterpret_cast<BYTE*>(value.data.data()), &size);
        value.data.resize(size);
    }
    RegCloseKey(key);
    // A failure of either query, such as a missing value, gives nothing; the key is closed first
    // in every case.
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// A DWORD value; nothing when it is missing or of another type.
std::optional<DWORD> ReadDword(const std::string& path, const std::string& name)
{
    const std::optional<RawValue> value = ReadValue(path, name);
    // The exact length check keeps memcpy from reading past a shorter buffer.
    if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD number = 0;
    std::memcpy(&number, value->data.data(), sizeof(number));
    return number;
}

// A text value without its terminator; nothing when it is missing or not text.
std::optional<std::string> ReadText(const std::string& path, const std::string& name)
{
    const std::optional<RawValue> value = ReadValue(path, name);
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    std::string text = value->data;
    // Stored text usually ends with one terminator, but a value may hold none or several, so all
    // trailing zero bytes are dropped.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

bool WriteText(const std::string& path, const std::string& name, const std::string& text)
{
    HKEY key = nullptr;
    // RegCreateKeyExA opens the key or creates it with any missing parents, which is how the
    // Unregister scenario makes a sibling key or a Settings key from nothing.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the terminator, as REG_SZ data is expected to include it.
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool DeleteTree(const std::string& path)
{
    // A tree that is not there is not an error, since the only goal is that it be absent.
    const LONG rc = RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
        return false;
    // Also reports success when the final delete fails but the key no longer exists.
    return RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS || !KeyExists(path);
}

std::string Lower(std::string s)
{
    // tolower needs an unsigned char value; a plain char above 127 would be negative.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Everything below `path`, one line per key and per value, in name order (names compare without
// case, and a key rewritten with the same contents may enumerate in another order).
std::string DumpTree(const std::string& path)
{
    // A missing key still yields a line, so the dump of a missing key differs from that of an
    // empty one.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "(no key " + path + ")\n";
    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLength = sizeof(name);
        DWORD type = 0;
        BYTE data[8192];
        DWORD dataLength = sizeof(data);
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
            break;
        // Each value line shows its name, numeric type and every data byte in hex, so any change
        // of contents or type changes the dump; a DWORD 10 reads as type 4 = 0A 00 00 00.
        std::string line = "  " + std::string(name, nameLength) + " type " + std::to_string(type) + " =";
        for (DWORD b = 0; b < dataLength; ++b) {
            char hex[4];
            // A blank, two hex digits and the terminator fill hex exactly.
            std::snprintf(hex, sizeof(hex), " %02X", data[b]);
            line += hex;
        }
        values.push_back(line);
    }
    std::vector<std::string> subKeys;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Subkey names are all collected, and the key closed, before any recursion.
        subKeys.emplace_back(name, nameLength);
    }
    RegCloseKey(key);
    const auto byLowerName = [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); };
    std::sort(values.begin(), values.end(), byLowerName);
    std::sort(subKeys.begin(), subKeys.end(), byLowerName);
    std::string dump = "[" + path + "]\n";
    for (const std::string& line : values)
        dump += line + "\n";
    // Each subkey's full dump follows the values, depth first, under its own bracketed path, so
    // equal trees give equal strings.
    for (const std::string& sub : subKeys)
        dump += DumpTree(path + "\\" + sub);
    return dump;
}

// ---- windows and files ----

std::string RectText(const RECT& r)
{
    // Produces text such as (100,80)-(900,680) for the check messages.
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// The saved main-window rectangle: four little-endian 32-bit integers.
std::optional<RECT> ReadRect(const std::string& path, const std::string& name)
{
    const std::optional<RawValue> value = ReadValue(path, name);
    if (!value || value->type != REG_BINARY || value->data.size() != 16)
        return std::nullopt;
    std::int32_t n[4];
    // memcpy reads the bytes in host order, little-endian on Windows, and needs no alignment of
    // the string's buffer.
    std::memcpy(n, value->data.data(), sizeof(n));
    return RECT{n[0], n[1], n[2], n[3]};
}

bool Near(const RECT& a, const RECT& b, LONG slack)
{
    // Every edge must lie within slack; a slack of 0 demands the same rectangle.
    return std::labs(a.left - b.left) <= slack && std::labs(a.top - b.top) <= slack &&
           std::labs(a.right - b.right) <= slack && std::labs(a.bottom - b.bottom) <= slack;
}

// A top-level window of process `pid` titled `title`, shown or not.
HWND FindTopLevel(DWORD pid, const std::string& title)
{
    // EnumWindows takes a plain callback, so the search state travels through LPARAM and the
    // lambda, capturing nothing, converts to a function pointer.
    struct Search { DWORD pid; const std::string* title; HWND found; } search{pid, &title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            char text[512] = {};
            GetWindowTextA(hwnd, text, sizeof(text));
            // Titles compare exactly and case-sensitively, with text past 511 characters cut; TRUE
            // goes on to the next window, FALSE stops at the first match.
            if (owner != s->pid || *s->title != text)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // nullptr when no top-level window of the process has that title.
    return search.found;
}

int VisibleTopLevelCount(DWORD pid)
{
    struct Count { DWORD pid; int n; } count{pid, 0};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<Count*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            // Every visible top-level window of the process counts, dialogs and other owned
            // top-level windows included; the enumeration never stops early.
            if (owner == c->pid && IsWindowVisible(hwnd))
                ++c->n;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

// Lets a start that has shown (or created) its main window finish: the process waits for input and
// its window answers a sent message, so whatever start-up still does has been done.
void Settle(DWORD pid, HWND main)
{
    // WaitForInputIdle needs both rights; if the process cannot be opened the wait is skipped and
    // only the message below bounds the settling.
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        WaitForInputIdle(process, e2e::kDefaultTimeoutMs);
        CloseHandle(process);
    }
    DWORD_PTR ignored = 0;
    // A sent WM_NULL returns only once the window's thread handles messages again; both waits give
    // up after the default timeout and their results are ignored.
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, e2e::kDefaultTimeoutMs, &ignored);
}

struct TestFile {
    std::string name;   // file name, the document's title
    std::string path;   // full Windows path
    std::string bytes;  // contents
};

// ---- the scenarios ----

struct Driver {
    // Each check is recorded here and returns whether it passed; scenarios carry on past failed
    // checks and stop only where later steps would have nothing to act on.
    e2e::Checks& checks;
    // exe is the program each e2e::Program starts, and shots is where screenshots are saved.
    std::string exe;
    std::string shots;
    TestFile first;
    TestFile second;
    TestFile surplus;  // named after the first file on a command line, so never opened

    // Ends a run the way a user closes the window and requires exit code 0; the registry checks
    // that follow rely on that exit having happened.
    void ExpectCleanExit(e2e::Program& program, HWND main, const std::string& run)
    {
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), run + ": WM_CLOSE ends the process");
    }

    // For starts that end without being closed, such as /Regserver, or /Unregister once its
    // message is dismissed.
    void ExpectExitCodeZero(e2e::Program& program, const std::string& run)
    {
        e2e::CheckExitCodeZero(checks, program.WaitForExit(), run + ": the process ends by itself");
    }

    HWND StartAndWait(e2e::Program& program, const std::string& arguments, const std::string& title,
                      const std::string& run)
    {
        // A nullptr result means the failure is already recorded, and callers simply return.
        if (!checks.Check(program.Start(arguments), run + ": Tessaro.exe starts"))
            return nullptr;
        HWND main = program.WaitForMainWindow(title);
        if (!checks.Check(main != nullptr, run + ": a visible main window titled \"" + title + "\" appears")) {
            checks.Note("windows: " + program.DescribeWindows());
            // The window list and a screenshot show what appeared instead of the expected window.
            e2e::SaveScreenshot(shots, "command_line-no-window");
            return nullptr;
        }
        // Settling first lets callers inspect windows and the registry only after start-up has
        // finished its own work.
        Settle(program.ProcessId(), main);
        return main;
    }

    void RecentFilesAre(const std::vector<std::string>& expected, const std::string& after)
    {
        // Entries are File1, File2 and so on, newest first; for {a, b} this checks File1 is a,
        // File2 is b and File3 is absent, so no further name follows the expected ones.
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string name = "File" + std::to_string(i + 1);
            checks.Equal(ReadText(kRecentKey, name).value_or("(missing)"), expected[i],
                         "after " + after + ": Recent File List\\" + name);
        }
        const std::string next = "File" + std::to_string(expected.size() + 1);
        checks.Check(!ReadValue(kRecentKey, next).has_value(),
                     "after " + after + ": Recent File List has no " + next);
    }

    // A clean account: the start creates the sections it reads; the close writes the workspace.
    void FirstStart()
    {
        const std::string run = "first start";
        // Every later scenario relies on what this start leaves, so a prefix that is not clean is
        // reported here.
        checks.Check(!KeyExists(kAppKey), run + ": the prefix has no Vantor key yet");
        e2e::Program program(exe);
        // With no file named, the program opens a new document titled Tessaro1.
        HWND main = StartAndWait(program, "", e2e::MainTitle("Tessaro1"), run);
        if (main == nullptr)
            return;
        checks.Check(e2e::DocumentWindows(main).size() == 1, run + ": one document window");
        checks.Check(KeyExists(kRecentKey), run + ": \"Recent File List\" exists while running (reading creates it)");
        checks.Check(KeyExists(kSettingsKey), run + ": \"Settings\" exists while running (reading creates it)");
        checks.Check(!KeyExists(kPlacementKey), run + ": no window placement is written before the window closes");
        checks.Check(!KeyExists(kVersionKey), run + ": no layout version is written before the window closes");
        e2e::SaveScreenshot(shots, "command_line-first-start");

        // The rectangle and maximized state are read before closing, as the window is gone
        // afterwards.
        RECT shown{};
        GetWindowRect(main, &shown);
        const bool zoomed = IsZoomed(main) != FALSE;
        ExpectCleanExit(program, main, run);

        checks.Check(ReadDword(kVersionKey, "Major") == std::optional<DWORD>(10),
                     run + ": Workspace\\ControlBarVersion\\Major is the DWORD 10");
        checks.Check(ReadDword(kVersionKey, "Minor") == std::optional<DWORD>(0),
                     run + ": Workspace\\ControlBarVersion\\Minor is the DWORD 0");
        const std::optional<RECT> saved = ReadRect(kPlacementKey, "MainWindowRect");
        // Only a window seen in its normal state is compared edge for edge with the saved
        // rectangle.
        if (checks.Check(saved.has_value(), run + ": Workspace\\WindowPlacement\\MainWindowRect is 16 binary bytes") &&
            !zoomed)
            checks.Check(Near(*saved, shown, 0), run + ": MainWindowRect " + RectText(*saved) +
                                                     " is the window's rectangle " + RectText(shown));
        checks.Check(ReadDword(kPlacementKey, "Flags").has_value(), run + ": WindowPlacement\\Flags is a DWORD");
        const std::optional<DWORD> showCmd = ReadDword(kPlacementKey, "ShowCmd");
        // ShowCmd must follow the state seen before closing: 3 when maximized, 1 otherwise.
        if (checks.Check(showCmd.has_value(), run + ": WindowPlacement\\ShowCmd is a DWORD"))
            checks.Check(*showCmd == (zoomed ? 3u : 1u),
                         run + ": ShowCmd is " + (zoomed ? "3 (maximized)" : "1 (normal)") + ", was " +
                             std::to_string(*showCmd));
        checks.Check(!ReadValue(kSettingsKey, "PreviewPages").has_value(),
                     run + ": Settings has no PreviewPages (it is 0, which is never written)");
        checks.Check(!ReadValue(kRecentKey, "File1").has_value(), run + ": the recent-file list stays empty");
    }

    // One start with `arguments` that must open `file` alone.
    void OpenFromCommandLine(const std::string& arguments, const TestFile& file, const std::string& run,
                             const std::string& shot)
    {
        e2e::Program program(exe);
        // The expected title is built from the file name, so opening the wrong file fails here.
        HWND main = StartAndWait(program, arguments, e2e::MainTitle(file.name), run);
        if (main == nullptr)
            return;
        checks.Check(IsWindowVisible(main) != FALSE, run + ": the main window is visible");
        checks.Check(e2e::DocumentWindows(main).size() == 1,
                     run + ": exactly one document window (found " + std::to_string(e2e::DocumentWindows(main).size()) +
                         ")");
        // The surface text must equal the file's bytes exactly, CR LF pairs included.
        HWND surface = e2e::FindEditingSurface(main);
        if (checks.Check(surface != nullptr, run + ": the document has an editing surface"))
            checks.Equal(e2e::WindowText(surface), file.bytes, run + ": the surface shows the file");
        if (!shot.empty())
            e2e::SaveScreenshot(shots, shot);
        ExpectCleanExit(program, main, run);
    }

    void Files()
    {
        // The first path has no blanks and is passed bare; Drive ruled out blanks before any
        // start.
        OpenFromCommandLine(first.path, first, "start with a file", "command_line-file");
        RecentFilesAre({first.path}, "opening one file");

        // The second name holds blanks and is quoted; the surplus name after it must be ignored,
        // which the one-document check and the two-entry list confirm.
        OpenFromCommandLine("\"" + second.path + "\" \"" + surplus.path + "\"", second,
                            "start with a quoted name with blanks and a surplus name", "");
        RecentFilesAre({second.path, first.path}, "opening a second file");

        // A print request is "/p" exactly; in upper case it is an unknown switch and the file opens.
        OpenFromCommandLine("/P " + first.path, first, "start with /P and a file", "command_line-upper-p");
        // Reopening a listed file moves it to the front instead of adding it twice.
        RecentFilesAre({first.path, second.path}, "opening the first file again with /P");
    }

    // "/dde": the main window is shown with no document.
    void Dde()
    {
        const std::string run = "/dde";
        e2e::Program program(exe);
        // The expected title has no document part, unlike the MainTitle titles of the other runs.
        HWND main = StartAndWait(program, "/dde", kAppTitle, run);
        if (main == nullptr)
            return;
        checks.Check(e2e::DocumentWindows(main).empty(),
                     run + ": no document window (found " + std::to_string(e2e::DocumentWindows(main).size()) + ")");
        checks.Equal(e2e::WindowText(main), kAppTitle, run + ": the title names no document");
        e2e::SaveScreenshot(shots, "command_line-dde");
        ExpectCleanExit(program, main, run);
        // A start without a document leaves the list from Files as it was.
        RecentFilesAre({first.path, second.path}, run);
    }

    // "/ddenoshow": the main window exists but never shows, and there is no document.
    void DdeNoShow()
    {
        const std::string run = "/ddenoshow";
        e2e::Program program(exe);
        if (!checks.Check(program.Start("/ddenoshow"), run + ": Tessaro.exe starts"))
            return;
        HWND main = nullptr;
        // The main window here is never visible, so it is searched among all top-level windows of
        // the process; the wait also ends when the process is no longer running.
        e2e::WaitUntil([&] { return (main = FindTopLevel(program.ProcessId(), kAppTitle)) != nullptr || !program.Running(); });
        if (!checks.Check(main != nullptr, run + ": a main window titled \"Tessaro Editor\" exists")) {
            checks.Note("windows: " + program.DescribeWindows());
            return;
        }
        Settle(program.ProcessId(), main);
        // Still running after settling shows the hidden start did not end by itself.
        checks.Check(program.Running(), run + ": the program keeps running");
        checks.Check(IsWindowVisible(main) == FALSE, run + ": the main window is not visible");
        checks.Check(VisibleTopLevelCount(program.ProcessId()) == 0,
                     run + ": no window of the program is visible (" + program.DescribeWindows() + ")");
        checks.Check(e2e::DocumentWindows(main).empty(),
                     run + ": no document window (found " + std::to_string(e2e::DocumentWindows(main).size()) + ")");
        // The close goes to the hidden window the same way as to a shown one.
        ExpectCleanExit(program, main, run);
        // A hidden window is saved as a normal one; a saved 0 would hide the next start.
        const std::optional<DWORD> showCmd = ReadDword(kPlacementKey, "ShowCmd");
        checks.Check(showCmd == std::optional<DWORD>(1),
                     run + ": the saved ShowCmd is 1 (was " +
                         (showCmd ? std::to_string(*showCmd) : std::string("missing")) + ")");
        // This run must leave the list as Files left it: first, then second.
        RecentFilesAre({first.path, second.path}, run + " (an ordinary run)");
    }

    // A moved and resized main window comes back where it was left.
    void Placement()
    {
        // An 800x600 rectangle at (100,80).
        const RECT wanted{100, 80, 900, 680};
        {
            const std::string run = "placement, first run";
            e2e::Program program(exe);
            HWND main = StartAndWait(program, "", e2e::MainTitle("Tessaro1"), run);
            if (main == nullptr)
                return;
            // Restoring first lets the move set the normal rectangle, which is what the saved
            // rectangle and ShowCmd 1 describe.
            if (IsZoomed(main)) {
                checks.Note(run + ": the window started maximized; restoring it first");
                ShowWindow(main, SW_RESTORE);
            }
            // SetWindowPos takes width and height, here 800 and 600, not the right and bottom
            // edges.
            SetWindowPos(main, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                         wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
            RECT moved{};
            // The rectangle is polled until it matches or the wait gives up, and moved keeps the
            // last reading for the message.
            e2e::WaitUntil([&] { return GetWindowRect(main, &moved) && Near(moved, wanted, 0); });
            checks.Check(Near(moved, wanted, 0), run + ": the window moved to " + RectText(moved));
            ExpectCleanExit(program, main, run);
            const std::optional<RECT> saved = ReadRect(kPlacementKey, "MainWindowRect");
            checks.Check(saved && Near(*saved, wanted, 0),
                         run + ": MainWindowRect holds " + RectText(wanted) + " (was " +
                             (saved ? RectText(*saved) : std::string("missing")) + ")");
            checks.Check(ReadDword(kPlacementKey, "ShowCmd") == std::optional<DWORD>(1), run + ": ShowCmd is 1");
        }
        {
            const std::string run = "placement, second run";
            e2e::Program program(exe);
            // A second start in the same prefix reads what the first run saved.
            HWND main = StartAndWait(program, "", e2e::MainTitle("Tessaro1"), run);
            if (main == nullptr)
                return;
            RECT shown{};
            GetWindowRect(main, &shown);
            // The saved ShowCmd 1 must bring the window back neither maximized nor minimized.
            checks.Check(IsZoomed(main) == FALSE && IsIconic(main) == FALSE, run + ": the window is in its normal state");
            // A few pixels for frame metrics that may differ between creation and placement.
            checks.Check(Near(shown, wanted, 4),
                         run + ": the window comes back at " + RectText(shown) + ", saved " + RectText(wanted));
            e2e::SaveScreenshot(shots, "command_line-placement");
            ExpectCleanExit(program, main, run);
        }
    }

    // "/Regserver" in any case ends at once, shows nothing and writes nothing.
    void Regserver()
    {
        // A value the program never writes: rewriting the recent-file list at exit would drop it.
        checks.Check(WriteText(kRecentKey, "Kept", "not the program's"), "a foreign value is put in Recent File List");
        // Mixed-case, upper-case and dash spellings must all act as the same switch.
        for (const char* spelling : {"/Regserver", "/REGSERVER", "-regserver"}) {
            const std::string run = spelling;
            // The whole parent key is dumped, so a change to a sibling key or to the foreign value
            // also counts.
            const std::string before = DumpTree(kParentKey);
            e2e::Program program(exe);
            if (!checks.Check(program.Start(spelling), run + ": Tessaro.exe starts"))
                continue;
            int mostVisible = 0;
            // Visible windows are counted at each poll until the process ends; a window shown only
            // between polls would go unseen.
            e2e::WaitUntil([&] {
                mostVisible = std::max(mostVisible, VisibleTopLevelCount(program.ProcessId()));
                return !program.Running();
            });
            ExpectExitCodeZero(program, run);
            checks.Check(mostVisible == 0, run + ": no window was seen (most at once: " + std::to_string(mostVisible) + ")");
            // The same dump, byte for byte, means nothing was added, removed or rewritten.
            checks.Equal(DumpTree(kParentKey), before, run + ": the registry is exactly as before");
        }
    }

    // "/Unregister": the settings go, the parent too when nothing else is in it, and the exit
    // writes nothing back.
    void Unregister(const char* spelling, bool withSibling)
    {
        // Called twice: first beside a sibling key, then alone, with the second call removing the
        // sibling the first one left.
        const std::string run = std::string(spelling) + (withSibling ? " beside another program's key" : " alone");
        const std::string sibling = kParentKey + "\\Other";
        if (withSibling)
            checks.Check(WriteText(sibling, "Owner", "someone else"), run + ": a sibling key \"Other\" is created");
        else
            checks.Check(DeleteTree(sibling), run + ": no sibling key");
        // The run before may have removed the settings already: give it some to remove.
        if (!KeyExists(kAppKey))
            checks.Check(WriteText(kSettingsKey, "Left", "by the driver"), run + ": a Vantor key is there to remove");

        e2e::Program program(exe);
        if (!checks.Check(program.Start(spelling), run + ": Tessaro.exe starts"))
            return;
        // The box is found by its caption, Vantor, not by the program title.
        HWND box = program.WaitForDialog("Vantor");
        if (checks.Check(box != nullptr, run + ": a message box captioned \"Vantor\" appears")) {
            checks.Equal(e2e::DialogText(box), kUnregisteredText, run + ": it says the entries were removed");
            HWND ok = e2e::FindDescendant(box, "Button", IDOK);
            checks.Check(ok != nullptr && e2e::WindowText(ok) == "OK", run + ": it has an OK button");
            checks.Check(e2e::FindDescendant(box, "Button", IDCANCEL) == nullptr, run + ": it has no Cancel button");
            // Checked while the box still waits for OK, so the removal must come before the
            // message.
            checks.Check(!KeyExists(kAppKey), run + ": the Vantor key is gone while the message is shown");
            if (withSibling)
                e2e::SaveScreenshot(shots, "unregister");
            // Enter activates the message box's default OK button.
            checks.Check(e2e::FocusWindow(box) && e2e::PressKeys("Enter"), run + ": Enter is pressed on the message box");
            // If Enter did not close the box, posting the OK command still lets the process finish
            // so the exit-code check can run.
            if (!checks.Check(e2e::WaitUntil([&] { return !IsWindow(box); }), run + ": Enter closes the message box"))
                PostMessageA(box, WM_COMMAND, IDOK, 0);
        } else {
            checks.Note("windows: " + program.DescribeWindows());
            e2e::SaveScreenshot(shots, "unregister-no-message");
        }
        ExpectExitCodeZero(program, run);
        // After OK the program exits; anything written at exit would have recreated the key.
        checks.Check(!KeyExists(kAppKey), run + ": the Vantor key is gone after the exit (nothing written back)");
        if (withSibling) {
            checks.Check(KeyExists(kParentKey), run + ": the parent key stays, it holds another key");
            checks.Equal(ReadText(sibling, "Owner").value_or("(missing)"), "someone else",
                         run + ": the other key is untouched");
        } else {
            // With no sibling the parent is empty after the removal and must be deleted as well.
            checks.Check(!KeyExists(kParentKey), run + ": the empty parent key is deleted too");
        }
    }
};

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    // Nothing runs without a temp folder; the failure is recorded in checks.
    const auto tempFolder = e2e::TempFolder(checks);
    if (!tempFolder)
        return;
    const char* temp = tempFolder->c_str();
    // GetLongPathNameA turns a short-form path into its long names; when it fails the folder is
    // used as given.
    char longTemp[MAX_PATH] = {};
    const std::string folder =
        GetLongPathNameA(temp, longTemp, MAX_PATH) > 0 ? std::string(longTemp) : std::string(temp);
    // The first file is passed unquoted, so its path must not contain blanks.
    if (!checks.Check(folder.find(' ') == std::string::npos, "the temp folder " + folder + " has no blanks"))
        return;

    // Members are filled in declaration order: checks, program path, screenshot folder, then the
    // three files as name, full path and contents.
    Driver driver{checks, args.program.c_str(), args.screenshots,
                  {"cmdline-first.txt", folder + "cmdline-first.txt", "alpha\r\nbeta\r\n"},
                  {"cmd line second.txt", folder + "cmd line second.txt", "second file\r\nwith blanks"},
                  {"cmdline-surplus.txt", folder + "cmdline-surplus.txt", "must not open"}};
    // Every file must exist before the first start; the run stops at the first file that cannot be
    // written.
    const TestFile* files[] = {&driver.first, &driver.second, &driver.surplus};
    for (const TestFile* file : files)
        if (!checks.Check(e2e::WriteBytes(file->path, file->bytes), "test file written: " + file->path))
            return;

    // The order matters, since each scenario expects the registry the earlier ones left: Dde
    // expects the list {first, second} left by Files, and the second Unregister deletes the
    // sibling the first created.
    driver.FirstStart();
    driver.Files();
    driver.Dde();
    driver.DdeNoShow();
    driver.Placement();
    driver.Regserver();
    driver.Unregister("/Unregister", true);
    driver.Unregister("/unregserver", false);

    // Only the files are removed, and a failed delete goes unreported; the registry keeps what the
    // last run left.
    for (const TestFile* file : files)
        DeleteFileA(file->path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // RunDriver hands Drive the driver arguments and the checks, and its result becomes the exit
    // code.
    return e2e::RunDriver(argc, argv, Drive);
}
