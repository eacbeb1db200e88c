// Saving by hand and coming back: a new document is typed, saved through the real Save As dialog
// under a name with spaces, closed, reopened through the real Open dialog, edited, and closed with
// No to the save question, which must leave the file as it was saved.
#include <cstdio>
#include <string>

#include "support/driver.h"

namespace {

// Drive appends this name to TempFolder's result with nothing in between, and deletes any file of
// that name before and after the run.
const char kFileName[] = "saved by hand.txt";
// The bytes expected both on the surface and on disk: the LF typed between the lines comes back as
// CR LF, and no line end follows the last line.
const char kSavedText[] = "first line\r\nsecond line";

// One run of the test. Its members carry window handles from step to step, and each step returns
// early, after GiveUp where a screenshot helps, once a check it depends on fails; checks and
// program are references held by Drive, which kills the program afterwards.
struct Scenario {
    e2e::Checks& checks;
    e2e::Program& program;
    // Folder that SaveScreenshot writes the named screenshots into.
    std::string shots;
    std::string path;  // where the document is saved, a Windows path in the prefix's temp folder
    // Set by Run once the main window appears; OpenFileDialog and CloseDocumentQuietly focus it
    // before pressing keys, so they work only after that.
    HWND main = nullptr;

    // What was on the screen when a step could not go on.
    void GiveUp(const std::string& shot)
    {
        // The window list is logged before the screenshot is attempted, so it is kept even when
        // saving the screenshot fails.
        checks.Note("windows: " + program.DescribeWindows());
        e2e::SaveScreenshot(shots, shot);
    }

    // Polls with WaitUntil's default timeout for an exact caption match; false when it never
    // matches, and the caller does the reporting.
    bool WaitForCaption(HWND window, const std::string& caption)
    {
        return e2e::WaitUntil([&] { return e2e::WindowText(window) == caption; });
    }

    // The dialog titled `title` that `chord` should bring up, or nullptr (already reported).
    HWND OpenFileDialog(const std::string& chord, const std::string& title)
    {
        // Keys go to the foreground window, so main is focused first; a failed focus or key press
        // is only reported, and the wait for the dialog decides whether the step goes on.
        checks.Check(e2e::FocusWindow(main), "the main window is the foreground window before " + chord);
        checks.Check(e2e::PressKeys(chord), chord + " is pressed");
        HWND dialog = program.WaitForDialog(title);
        if (!checks.Check(dialog != nullptr, chord + " brings up the \"" + title + "\" dialog")) {
            // The title becomes part of the screenshot name, e.g. "save_reopen-no-Save As".
            GiveUp("save_reopen-no-" + title);
            return nullptr;
        }
        return dialog;
    }

    // Types the full path over whatever the file-name box proposes and confirms with Enter, as a
    // person would; true when the dialog went away.
    bool EnterPath(HWND dialog, HWND box, const std::string& title)
    {
        // The first wait gives the dialog time to focus the box by itself; Alt+N is tried only
        // when it does not, and the focus is checked again afterwards.
        if (!e2e::WaitUntil([&] { return e2e::FocusOf(dialog) == box; })) {
            checks.Note("the file-name box did not have the focus: Alt+N moves it there");
            e2e::FocusWindow(dialog);
            e2e::PressKeys("Alt+N");
        }
        if (!checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(dialog) == box; }),
                          "the \"" + title + "\" file-name box has the keyboard focus"))
            return false;
        // Home, Shift+End selects the whole proposal, however the dialog left the selection.
        checks.Check(e2e::PressKeys("Home") && e2e::PressKeys("Shift+End") && e2e::TypeText(path),
                     "the path is typed into the \"" + title + "\" file-name box");
        // The result of this wait is not used; the Equal below reports any mismatch byte by byte.
        e2e::WaitForText(box, path);
        if (!checks.Equal(e2e::WindowText(box), path, "the \"" + title + "\" file-name box holds the typed path"))
            return false;
        checks.Check(e2e::PressKeys("Enter"), "Enter confirms the \"" + title + "\" dialog");
        // A closed dialog counts as success here; whether the file was really saved or opened is
        // checked by the caller.
        return checks.Check(e2e::WaitUntil([&] { return !IsWindow(dialog); }),
                            "the \"" + title + "\" dialog closes after Enter");
    }

    // Ctrl+F4 closes the active document window; true when it asked nothing and went away.
    bool CloseDocumentQuietly(HWND document, const std::string& what)
    {
        checks.Check(e2e::FocusWindow(main) && e2e::PressKeys("Ctrl+F4"), "Ctrl+F4 is pressed to close " + what);
        HWND prompt = nullptr;
        // Ends on whichever comes first: the document window is destroyed or some dialog shows up;
        // the assignment inside the lambda keeps the dialog so its text can be reported. If
        // neither happens in time, prompt stays null and the final check fails.
        e2e::WaitUntil([&] { return !IsWindow(document) || (prompt = program.FindDialog()) != nullptr; });
        if (prompt != nullptr) {
            checks.Check(false, "closing " + what + " asks nothing, but it asked \"" + e2e::DialogText(prompt) + "\"");
            GiveUp("save_reopen-unexpected-prompt");
            return false;
        }
        return checks.Check(!IsWindow(document), "Ctrl+F4 closes " + what);
    }

    void Run()
    {
        // Without a started process nothing else can run.
        if (!checks.Check(program.Start(), "Tessaro.exe starts"))
            return;
        main = program.WaitForMainWindow(e2e::MainTitle("Tessaro1"));
        if (!checks.Check(main != nullptr, "the main window appears with the first document, Tessaro1")) {
            GiveUp("save_reopen-no-window");
            return;
        }

        // A second new document, so the one saved is not merely the one the program starts with.
        checks.Check(e2e::FocusWindow(main) && e2e::PressKeys("Ctrl+N"), "Ctrl+N is pressed");
        HWND document = nullptr;
        // Each poll re-reads the active document window, since the new one may become active only
        // after some polls; document keeps the last one read.
        const bool second = e2e::WaitUntil([&] {
            document = e2e::ActiveDocumentWindow(main);
            return document != nullptr && e2e::WindowText(document) == "Tessaro2";
        });
        if (!checks.Check(second, "Ctrl+N opens a second document window captioned \"Tessaro2\"")) {
            GiveUp("save_reopen-no-new-document");
            return;
        }
        // A wrong count is reported but does not stop the run.
        checks.Check(e2e::DocumentWindows(main).size() == 2, "two document windows are open");
        checks.Check(WaitForCaption(main, e2e::MainTitle("Tessaro2")), "the main window names Tessaro2");

        // The surface is found by class and control id, and its window text is the document's
        // contents, which the later Equal checks read.
        HWND surface = e2e::FindDescendant(document, "TessaroText", 0xE900);
        if (!checks.Check(surface != nullptr, "Tessaro2 holds a text surface with id 0xE900"))
            return;
        // Typed keys go to whatever has the focus, so the focus is checked before typing.
        if (!checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(main) == surface; }),
                          "Tessaro2's surface has the keyboard focus")) {
            GiveUp("save_reopen-no-focus");
            return;
        }
        checks.Check(e2e::TypeText("first line\nsecond line"), "two lines are typed");
        e2e::WaitForText(surface, kSavedText);
        if (!checks.Equal(e2e::WindowText(surface), kSavedText, "the surface shows the two typed lines"))
            return;

        // Save on a document that never had a file asks where, with the document's title proposed.
        HWND saveAs = OpenFileDialog("Ctrl+S", "Save As");
        if (saveAs == nullptr)
            return;
        HWND box = e2e::FindFileNameBox(saveAs);
        if (!checks.Check(box != nullptr, "the \"Save As\" dialog has a file-name box")) {
            GiveUp("save_reopen-no-name-box");
            return;
        }
        checks.Equal(e2e::WindowText(box), "Tessaro2", "the proposed name is the document title, without extension");
        HWND types = e2e::FindDescendant(saveAs, "ComboBox", 0x470);  // cmb1, the file types
        if (checks.Check(types != nullptr, "the \"Save As\" dialog has a file-type box")) {
            checks.Equal(e2e::WindowText(types), "All Files (*.*)", "the file type shown is all files");
            // SendMessageTimeoutA bounds the wait at 10 seconds should the dialog stop responding;
            // if the call fails, count stays 0 and the check fails showing "0 offered".
            DWORD_PTR count = 0;
            SendMessageTimeoutA(types, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count);
            checks.Check(count == 1, "it is the only file type offered (" + std::to_string(count) + " offered)");
        }
        checks.Check(e2e::SaveScreenshot(shots, "save_as_dialog"), "screenshot \"save_as_dialog\" saved");
        if (!EnterPath(saveAs, box, "Save As")) {
            GiveUp("save_reopen-save-as-stuck");
            return;
        }

        std::optional<std::string> onDisk;
        // The file may be written only after the dialog closes, so this polls; onDisk keeps the
        // last read, so a file with wrong contents still shows its bytes in the Equal below, while
        // a file never read leaves onDisk empty.
        e2e::WaitUntil([&] { return (onDisk = e2e::ReadBytes(path)) && *onDisk == kSavedText; });
        if (!checks.Check(onDisk.has_value(), "the file exists after saving: " + path)) {
            GiveUp("save_reopen-not-saved");
            return;
        }
        checks.Equal(*onDisk, kSavedText, "the file holds exactly the two lines, CR LF between, no line end after");
        checks.Check(WaitForCaption(document, kFileName),
                     "the document window's caption becomes \"" + std::string(kFileName) + "\" (is \"" +
                         e2e::WindowText(document) + "\")");
        checks.Check(WaitForCaption(main, e2e::MainTitle(kFileName)),
                     "the main window's title names the saved file (is \"" + e2e::WindowText(main) + "\")");
        checks.Check(e2e::SaveScreenshot(shots, "saved_by_hand"), "screenshot \"saved_by_hand\" saved");

        // Just saved: closing asks nothing.
        if (!CloseDocumentQuietly(document, "the saved document"))
            return;
        // After the close the first document is the only one left, and the main window's title
        // follows it.
        checks.Check(e2e::DocumentWindows(main).size() == 1, "one document window is left");
        checks.Check(WaitForCaption(main, e2e::MainTitle("Tessaro1")),
                     "the main window names Tessaro1 again (is \"" + e2e::WindowText(main) + "\")");

        HWND open = OpenFileDialog("Ctrl+O", "Open");
        if (open == nullptr)
            return;
        box = e2e::FindFileNameBox(open);
        if (!checks.Check(box != nullptr, "the \"Open\" dialog has a file-name box")) {
            GiveUp("save_reopen-no-name-box");
            return;
        }
        if (!EnterPath(open, box, "Open")) {
            GiveUp("save_reopen-open-stuck");
            return;
        }
        HWND reopened = nullptr;
        // Same polling as for the second document: the reopened window may take some polls to
        // become the active one.
        const bool shown = e2e::WaitUntil([&] {
            reopened = e2e::ActiveDocumentWindow(main);
            return reopened != nullptr && e2e::WindowText(reopened) == kFileName;
        });
        if (!checks.Check(shown, "the reopened file's window is active, captioned \"" + std::string(kFileName) + "\"")) {
            GiveUp("save_reopen-not-reopened");
            return;
        }
        checks.Check(WaitForCaption(main, e2e::MainTitle(kFileName)), "the main window's title names the reopened file");
        surface = e2e::FindDescendant(reopened, "TessaroText", 0xE900);
        if (!checks.Check(surface != nullptr, "the reopened window holds a text surface with id 0xE900"))
            return;
        // The reopened surface must show the saved bytes exactly, CR LF included.
        checks.Equal(e2e::WindowText(surface), kSavedText, "the surface shows the saved text");
        checks.Check(e2e::SaveScreenshot(shots, "reopened"), "screenshot \"reopened\" saved");

        // An edit that is then thrown away.
        const std::string edited = std::string(kSavedText) + "\r\nthird line, not kept";
        if (!checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(main) == surface; }),
                          "the reopened surface has the keyboard focus")) {
            GiveUp("save_reopen-no-focus-reopened");
            return;
        }
        // Ctrl+End puts the caret after "second line", so the typed text becomes a third line
        // rather than landing where the caret was left.
        checks.Check(e2e::PressKeys("Ctrl+End") && e2e::TypeText("\nthird line, not kept"),
                     "a third line is typed at the end");
        e2e::WaitForText(surface, edited);
        checks.Equal(e2e::WindowText(surface), edited, "the surface shows the edit");

        checks.Check(e2e::FocusWindow(main) && e2e::PressKeys("Ctrl+F4"), "Ctrl+F4 is pressed to close the edited file");
        HWND prompt = nullptr;
        // This time a question is expected; the window vanishing with no question means the edit
        // was dropped silently, and the check below fails.
        e2e::WaitUntil([&] { return (prompt = program.FindDialog()) != nullptr || !IsWindow(reopened); });
        if (!checks.Check(prompt != nullptr, "closing the edited file asks whether to save it")) {
            GiveUp("save_reopen-no-prompt");
            return;
        }
        checks.Equal(e2e::WindowText(prompt), "Vantor", "the question's caption");
        checks.Equal(e2e::DialogText(prompt), "Save changes to " + std::string(kFileName) + "?", "the question");
        checks.Check(e2e::FindDescendant(prompt, "Button", IDYES) != nullptr &&
                         e2e::FindDescendant(prompt, "Button", IDNO) != nullptr &&
                         e2e::FindDescendant(prompt, "Button", IDCANCEL) != nullptr,
                     "the question offers Yes, No and Cancel");
        checks.Check(e2e::SaveScreenshot(shots, "save_changes_prompt"), "screenshot \"save_changes_prompt\" saved");
        // Pressing N with the question focused is expected to answer No.
        checks.Check(e2e::FocusWindow(prompt) && e2e::PressKeys("N"), "the question is answered No from the keyboard");
        checks.Check(e2e::WaitUntil([&] { return !IsWindow(prompt) && !IsWindow(reopened); }),
                     "after No the question and the document window are gone");
        // An unreadable file shows a placeholder rather than an empty string, so the mismatch is
        // plain in the Equal dump.
        checks.Equal(e2e::ReadBytes(path).value_or("(cannot be read)"), kSavedText,
                     "the file on disk is as it was saved");
        checks.Check(e2e::DocumentWindows(main).size() == 1, "only Tessaro1 is left");
        checks.Check(WaitForCaption(main, e2e::MainTitle("Tessaro1")),
                     "the main window names Tessaro1 again (is \"" + e2e::WindowText(main) + "\")");

        // Tessaro1 was never touched: closing the program asks nothing.
        program.PostClose(main);
        // Waits until the process has ended or a dialog appears, keeping the dialog for the
        // report.
        e2e::WaitUntil([&] { return !program.Running() || (prompt = program.FindDialog()) != nullptr; });
        // An unexpected question is answered No so the process can still exit and its exit code be
        // checked.
        if (program.Running() && prompt != nullptr) {
            checks.Check(false, "closing the program asks nothing, but it asked \"" + e2e::DialogText(prompt) + "\"");
            e2e::SaveScreenshot(shots, "save_reopen-unexpected-exit-prompt");
            e2e::FocusWindow(prompt);
            e2e::PressKeys("N");
        }
        e2e::CheckExitCodeZero(checks, program.WaitForExit(), "WM_CLOSE ends the process");
    }
};

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    // Without a temp folder there is nowhere to save, so nothing runs.
    const auto tempFolder = e2e::TempFolder(checks);
    if (!tempFolder)
        return;
    const char* temp = tempFolder->c_str();
    const std::string path = std::string(temp) + kFileName;
    DeleteFileA(path.c_str());  // the Save As dialog must not meet an old copy

    e2e::Program program(args.program.c_str());
    // Aggregate initialization: path receives the full file path, and main stays nullptr until Run
    // sets it.
    Scenario scenario{checks, program, args.screenshots, path};
    scenario.Run();
    program.Kill();  // a run that gave up leaves the program up, holding the file open
    // Deleted after the kill, so the program no longer holds the file.
    DeleteFileA(path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // RunDriver's result is the process exit code.
    return e2e::RunDriver(argc, argv, Drive);
}
