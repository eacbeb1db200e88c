// Find and Replace from the keyboard, as a person uses them: Ctrl+F, a word typed into the Find
// dialog, Enter until the search runs out (the selection stops moving where the beep sounds);
// Ctrl+H, Replace All, Ctrl+S, and the file on disk holds the replaced text. Screenshots show
// both dialogs over the document.
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

using e2e::kMessageTimeoutMs;

// Each "apple" line ends in CRLF, so the offsets count two bytes per line break: line two starts
// at 17 and line three at 41, which puts the last "apple" at 41 + 13 = 54.
const std::string kText =
    "An apple a day,\r\n"
    "two apples, applesauce\r\n"
    "and the last apple.\r\n";
// Where each "apple" starts, in order.
const std::vector<int> kApples = {3, 21, 29, 54};
// Four replacements, each one byte shorter, take the 62 bytes of kText down to 58.
const std::string kReplaced =
    "An pear a day,\r\n"
    "two pears, pearsauce\r\n"
    "and the last pear.\r\n";

// The -1 defaults mark a selection that could not be read, so a failed read never equals a real
// selection.
struct Selection {
    int start = -1;
    int end = -1;
    bool operator==(const Selection& other) const { return start == other.start && end == other.end; }
};

// EM_GETSEL packs the start into the low word and the end into the high word; if the message fails
// or times out, the result is {-1, -1}.
Selection SelectionOf(HWND edit)
{
    DWORD_PTR packed = 0;
    if (!SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &packed))
        return {};
    return {LOWORD(packed), HIWORD(packed)};
}

std::string Describe(const Selection& s)
{
    return "(" + std::to_string(s.start) + ", " + std::to_string(s.end) + ")";
}

// The caret is first put at offset 0 so Find Next walks the occurrences from the top, in the order
// of kApples.
void FindWithEnter(e2e::Checks& checks, e2e::Program& program, HWND surface, const std::string& shots)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(surface, EM_SETSEL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &result);
    checks.Check(e2e::FocusWindow(surface), "the document has the keyboard focus");
    checks.Check(e2e::PressKeys("Ctrl+F"), "Ctrl+F pressed");
    HWND dialog = program.WaitForDialog("Find");
    if (!checks.Check(dialog != nullptr, "Ctrl+F opens the Find dialog")) {
        checks.Note("windows: " + program.DescribeWindows());
        return;
    }
    checks.Check(e2e::TypeText("apple"), "\"apple\" typed");
    HWND findBox = GetDlgItem(dialog, 0x480);
    checks.Check(e2e::WaitForText(findBox, "apple"), "the word arrives in the dialog's search box");

    // Enter presses Find Next; each press moves the selection to the next occurrence until none
    // is left, and then the selection stays.
    int moves = 0;
    Selection last = SelectionOf(surface);
    // Eight presses is a cap above the four occurrences: the fifth press finds nothing, the 1500
    // ms wait runs out and the loop breaks.
    for (int press = 0; press < 8; ++press) {
        e2e::PressKeys("Enter");
        const bool moved = e2e::WaitUntil([&] { return !(SelectionOf(surface) == last); }, 1500);
        if (!moved)
            break;
        last = SelectionOf(surface);
        // Taken only after the first move, so the screenshot shows the dialog over the first
        // highlighted match.
        if (moves == 0)
            checks.Check(e2e::SaveScreenshot(shots, "find_dialog"), "screenshot \"find_dialog\" saved");
        // Extra moves past the known offsets are only counted, not indexed. For example, the first
        // move is expected to select (3, 8).
        if (moves < static_cast<int>(kApples.size()))
            checks.Equal(Describe(last), Describe({kApples[moves], kApples[moves] + 5}),
                         "Enter #" + std::to_string(moves + 1) + " selects the next \"apple\"");
        ++moves;
    }
    // Compared as strings so a mismatch reports both counts.
    checks.Equal(std::to_string(moves), std::to_string(kApples.size()),
                 "the selection moved once per occurrence, then stayed (the beep)");
    checks.Check(IsWindowVisible(dialog) != FALSE, "the dialog stays open after the failed search");
    e2e::PressKeys("Esc");
    checks.Check(e2e::WaitUntil([&] { return !IsWindow(dialog); }), "Esc closes the Find dialog");
}

// Relies on FindWithEnter leaving the last "apple" selected, which is why the Replace dialog's
// search box is expected to open holding "apple".
void ReplaceAllAndSave(e2e::Checks& checks, e2e::Program& program, HWND surface, const std::string& path,
                       const std::string& shots)
{
    checks.Check(e2e::FocusWindow(surface), "the document has the keyboard focus again");
    checks.Check(e2e::PressKeys("Ctrl+H"), "Ctrl+H pressed");
    HWND dialog = program.WaitForDialog("Replace");
    if (!checks.Check(dialog != nullptr, "Ctrl+H opens the Replace dialog")) {
        checks.Note("windows: " + program.DescribeWindows());
        return;
    }
    checks.Equal(e2e::WindowText(GetDlgItem(dialog, 0x480)), "apple",
                 "the search box holds the selected occurrence");
    // Tab moves the focus from the search box to the replacement box.
    checks.Check(e2e::PressKeys("Tab") && e2e::TypeText("pear"), "Tab to the replacement box, \"pear\" typed");
    checks.Check(e2e::WaitForText(GetDlgItem(dialog, 0x481), "pear"), "the replacement arrives");
    checks.Check(e2e::SaveScreenshot(shots, "replace_dialog"), "screenshot \"replace_dialog\" saved");

    checks.Check(e2e::PressKeys("Alt+A"), "Alt+A presses Replace All");
    // The whole surface text must match, so this fails if any occurrence is missed or any other
    // text changes.
    checks.Check(e2e::WaitForText(surface, kReplaced), "every \"apple\" became \"pear\"");
    // The last "apple" was selected at [54, 59); the new text is only 58 bytes long.
    checks.Check(e2e::WaitUntil([&] { return SelectionOf(surface) == Selection{54, 58}; }),
                 "the selection is back at its offsets, within the shorter text (" +
                     Describe(SelectionOf(surface)) + ")");
    e2e::PressKeys("Esc");
    checks.Check(e2e::WaitUntil([&] { return !IsWindow(dialog); }), "Esc closes the Replace dialog");

    // The focus goes back to the document first so Ctrl+S reaches the main window and not the
    // closed dialog.
    checks.Check(e2e::FocusWindow(surface) && e2e::PressKeys("Ctrl+S"), "Ctrl+S pressed");
    // The save may land a little later, so the file is polled until its bytes match.
    const bool saved = e2e::WaitUntil([&] {
        const auto bytes = e2e::ReadBytes(path);
        return bytes && *bytes == kReplaced;
    });
    // Read once more so the report shows what is actually on disk, even when the wait timed out.
    const auto bytes = e2e::ReadBytes(path);
    checks.Equal(e2e::Escape(bytes.value_or("<unreadable>")), e2e::Escape(kReplaced),
                 saved ? "the saved file holds the replaced text" : "the saved file (not as expected)");
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    const auto tempFolder = e2e::TempFolder(checks);
    if (!tempFolder)
        return;
    const std::string fileName = "tessaro-find.txt";
    // The path is used both to write the file and as the program's argument.
    const std::string path = *tempFolder + fileName;
    if (!checks.Check(e2e::WriteBytes(path, kText), "test file written: " + path))
        return;

    e2e::Program program(args.program);
    // Quoted so a temp path with spaces stays a single argument.
    if (checks.Check(program.Start("\"" + path + "\""), "Tessaro.exe starts with the file")) {
        HWND main = program.WaitForMainWindow(e2e::MainTitle(fileName));
        if (!checks.Check(main != nullptr, "the main window shows the file")) {
            checks.Note("windows: " + program.DescribeWindows());
            e2e::SaveScreenshot(args.screenshots, "find_replace-no-window");
            return;
        }
        HWND surface = e2e::FindEditingSurface(main);
        // Both steps need the surface; the process is still closed when it is missing.
        if (checks.Check(surface != nullptr, "the document's editing surface is found")) {
            FindWithEnter(checks, program, surface, args.screenshots);
            ReplaceAllAndSave(checks, program, surface, path, args.screenshots);
        }
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
    }
    // Reached after the program has closed, unless the main window never appeared.
    DeleteFileA(path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
