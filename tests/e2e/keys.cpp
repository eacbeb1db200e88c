// The keyboard shortcuts, pressed through the real input path: every editing key acts on the text
// and the clipboard, a disabled command's key leaves both alone (even where the editing surface
// would otherwise act on the key itself), the pane keys do nothing, Ctrl+N works with Caps Lock on
// and with no document open, and the document keys do nothing when there is no document.
#include <cstdio>
#include <optional>
#include <string>

#include "support/driver.h"

namespace {

using e2e::kMessageTimeoutMs;
const std::string kNoDocumentTitle = "Tessaro Editor";

struct Selection {
    int start = -1;
    int end = -1;
};

std::string Describe(const Selection& s)
{
    return "(" + std::to_string(s.start) + ", " + std::to_string(s.end) + ")";
}

Selection SelectionOf(HWND edit)
{
    DWORD_PTR packed = 0;
    if (!SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &packed))
        return {};
    return {LOWORD(packed), HIWORD(packed)};
}

// Puts `text` in the surface directly, with the caret at its end: the row's starting point,
// independent of every key under test.
bool PrepareText(HWND edit, const std::string& text)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                             kMessageTimeoutMs, &result))
        return false;
    const auto end = static_cast<WPARAM>(text.size());
    return SendMessageTimeoutA(edit, EM_SETSEL, end, static_cast<LPARAM>(end), SMTO_NORMAL, kMessageTimeoutMs,
                               &result) != 0;
}

int DocumentWindowCount(HWND main)
{
    int count = 0;
    for (HWND w : e2e::DocumentWindows(main))
        if (IsWindowVisible(w))
            ++count;
    return count;
}

bool InMenuMode(HWND main)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

bool PressCapsLock()
{
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = VK_CAPITAL;
        inputs[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(VK_CAPITAL, MAPVK_VK_TO_VSC));
        inputs[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0u;
    }
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Run {
    e2e::Checks& checks;
    e2e::Program& program;
    HWND main;

    std::string Title() const
    {
        char title[512] = {};
        GetWindowTextA(main, title, sizeof(title));
        return title;
    }

    // After a key, the program must still be where the user left it: no dialog, no menu mode,
    // the keyboard focus on `focus` (described by `focusName`).
    void CheckUndisturbed(HWND focus, const std::string& what,
                          const std::string& focusName = "the keyboard focus stays where it was")
    {
        HWND dialog = program.FindDialog();
        if (!checks.Check(dialog == nullptr, what + ": no dialog appears")) {
            checks.Note("dialog says \"" + e2e::DialogText(dialog) + "\"; dismissed with Esc");
            e2e::FocusWindow(dialog);
            e2e::PressKeys("Esc");
            e2e::WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
        }
        if (!checks.Check(!InMenuMode(main), what + ": the menu bar is not entered")) {
            e2e::PressKeys("Esc");
            e2e::WaitUntil([&] { return !InMenuMode(main); });
        }
        checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(main) == focus; }), what + ": " + focusName);
    }

    // Answers No to "Save changes to ...?" while one shows; true when one was answered.
    bool AnswerSavePromptNo(HWND prompt)
    {
        checks.Check(e2e::DialogText(prompt).rfind("Save changes to ", 0) == 0,
                     "the prompt asks \"Save changes to ...?\" (\"" + e2e::DialogText(prompt) + "\")");
        const bool answered = e2e::FocusWindow(prompt) && e2e::PressKeys("N");
        checks.Check(answered && e2e::WaitUntil([&] { return !IsWindow(prompt) || !IsWindowVisible(prompt); }),
                     "the prompt is answered No from the keyboard");
        return answered;
    }
};

// ---- editing keys in a document ----

struct EditRow {
    const char* what;
    const char* clipboardBefore;
    const char* text;         // the document's text, caret at its end
    const char* typed;        // typed after that, before the selection key
    const char* selectKey;    // selects before the key under test; nullptr: nothing selected
    const char* key;          // the key under test
    const char* textAfter;
    const char* clipboardAfter;  // nullptr: what the driver put there stays
    Selection selectionAfter;    // where the caret or the selection ends up
    bool changesNothing;         // the key must do nothing: a typed marker proves it was handled
};

constexpr const char* kSentinel = "clipboard before the key";
constexpr const char* kPasted = "pasted\r\ntext";
constexpr const char* kMarker = ".";

const EditRow kEditRows[] = {
    {"Ctrl+Z undoes typing", kSentinel, "Base", " typed", nullptr, "Ctrl+Z", "Base", nullptr, {4, 4}, false},
    {"Alt+Backspace undoes typing", kSentinel, "Base", " typed", nullptr, "Alt+Backspace", "Base", nullptr, {4, 4},
     false},
    {"Shift+Delete cuts the line chosen by Shift+Home", kSentinel, "keep\r\ncut me", "", "Shift+Home", "Shift+Delete",
     "keep\r\n", "cut me", {6, 6}, false},
    {"Ctrl+X cuts everything chosen by Ctrl+A", kSentinel, "all of it", "", "Ctrl+A", "Ctrl+X", "", "all of it",
     {0, 0}, false},
    {"Ctrl+Insert copies the line chosen by Shift+Home", kSentinel, "first\r\nsecond", "", "Shift+Home", "Ctrl+Insert",
     "first\r\nsecond", "second", {7, 13}, false},
    {"Ctrl+C copies everything chosen by Ctrl+A", kSentinel, "first\r\nsecond", "", "Ctrl+A", "Ctrl+C",
     "first\r\nsecond", "first\r\nsecond", {0, 13}, false},
    {"Shift+Insert pastes at the caret", kPasted, "Before ", "", nullptr, "Shift+Insert", "Before pasted\r\ntext",
     nullptr, {19, 19}, false},
    {"Ctrl+V replaces the line chosen by Shift+Home", kPasted, "old line", "", "Shift+Home", "Ctrl+V", kPasted,
     nullptr, {12, 12}, false},
    {"Ctrl+A selects everything", kSentinel, "line one\r\nline two", "", nullptr, "Ctrl+A", "line one\r\nline two",
     nullptr, {0, 18}, false},
    // Cut and Copy are disabled with nothing selected. Unconsumed, Shift+Delete would make the
    // surface delete the character before the caret.
    {"Ctrl+X with nothing selected does nothing", kSentinel, "known text", "", nullptr, "Ctrl+X", "known text.",
     nullptr, {11, 11}, true},
    {"Shift+Delete with nothing selected does nothing", kSentinel, "known text", "", nullptr, "Shift+Delete",
     "known text.", nullptr, {11, 11}, true},
    {"Ctrl+C with nothing selected does nothing", kSentinel, "known text", "", nullptr, "Ctrl+C", "known text.",
     nullptr, {11, 11}, true},
    {"Ctrl+Insert with nothing selected does nothing", kSentinel, "known text", "", nullptr, "Ctrl+Insert",
     "known text.", nullptr, {11, 11}, true},
};

void CheckEditKeys(Run& run, HWND surface)
{
    for (const EditRow& row : kEditRows) {
        const std::string what = row.what;
        const std::string clipboardAfter = row.clipboardAfter != nullptr ? row.clipboardAfter : row.clipboardBefore;
        if (!run.checks.Check(e2e::SetClipboardText(row.clipboardBefore) && PrepareText(surface, row.text),
                              what + ": clipboard and text prepared"))
            continue;
        bool sent = e2e::TypeText(row.typed);
        // Undo's expected end state is the prepared state: it must not be mistaken for "settled".
        if (*row.typed != '\0')
            run.checks.Check(e2e::WaitForText(surface, std::string(row.text) + row.typed),
                             what + ": typed text arrives");
        if (row.selectKey != nullptr)
            sent = sent && e2e::PressKeys(row.selectKey);
        sent = sent && e2e::PressKeys(row.key);
        if (row.changesNothing)
            sent = sent && e2e::TypeText(kMarker);
        run.checks.Check(sent, what + ": the keys are accepted by SendInput");

        auto settled = [&] {
            const Selection s = SelectionOf(surface);
            return e2e::WindowText(surface) == row.textAfter && e2e::ClipboardText() == clipboardAfter &&
                   s.start == row.selectionAfter.start && s.end == row.selectionAfter.end;
        };
        if (row.changesNothing)  // the prepared texts do not end in the marker
            e2e::WaitUntil([&] { return EndsWith(e2e::WindowText(surface), kMarker); });
        else
            e2e::WaitUntil(settled);

        run.checks.Equal(e2e::WindowText(surface), row.textAfter, what + ": text");
        run.checks.Equal(e2e::ClipboardText().value_or("(no text)"), clipboardAfter, what + ": clipboard");
        const Selection s = SelectionOf(surface);
        run.checks.Check(s.start == row.selectionAfter.start && s.end == row.selectionAfter.end,
                         what + ": selection " + Describe(row.selectionAfter) + " (is " + Describe(s) + ")");
        run.CheckUndisturbed(surface, what);
    }
}

// ---- Caps Lock and a new document ----

// Returns the new document's surface.
HWND CheckNewDocumentWithCapsLock(Run& run, HWND firstSurface)
{
    const std::string title = e2e::MainTitle("Tessaro2");
    run.checks.Check(PressCapsLock() && e2e::PressKeys("Ctrl+N"), "Caps Lock, then Ctrl+N, are accepted by SendInput");
    const bool opened = e2e::WaitUntil([&] { return run.Title() == title; });
    if (!run.checks.Check(opened, "Ctrl+N with Caps Lock on opens \"" + title + "\" (caption is \"" +
                                      run.Title() + "\")")) {
        run.checks.Note("windows: " + run.program.DescribeWindows());
        PressCapsLock();
        return nullptr;
    }
    HWND surface = e2e::FindEditingSurface(run.main);
    run.checks.Check(surface != nullptr && surface != firstSurface, "the new document has its own editing surface");
    run.checks.Equal(e2e::WindowText(surface), "", "the new document is empty");
    run.checks.Check(DocumentWindowCount(run.main) == 2, "two document windows are open");
    run.checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(run.main) == surface; }),
                     "the new document's surface has the keyboard focus");

    // Typed letters show whether Caps Lock was really on when Ctrl+N went through.
    e2e::TypeText("caps");
    run.checks.Check(e2e::WaitForText(surface, "CAPS"), "Caps Lock was on: \"caps\" types as \"CAPS\"");
    PressCapsLock();
    e2e::TypeText(" off");
    run.checks.Check(e2e::WaitForText(surface, "CAPS off"), "Caps Lock is off again: \" off\" types as typed");
    return surface;
}

// ---- pane keys ----

void CheckPaneKeys(Run& run, HWND surface, HWND otherSurface)
{
    const std::string otherText = e2e::WindowText(otherSurface);
    const char* const keys[] = {"F6", "Shift+F6"};
    for (const char* key : keys) {
        const std::string what = std::string(key) + " does nothing";
        const std::string before = e2e::WindowText(surface);
        HWND active = e2e::ActiveDocumentWindow(run.main);
        const std::string title = run.Title();
        // The marker typed after the key lands wherever the key left the focus.
        run.checks.Check(e2e::PressKeys(key) && e2e::TypeText(kMarker), what + ": the keys are accepted by SendInput");
        e2e::WaitUntil([&] {
            const std::string now = e2e::WindowText(surface);
            return now != before && EndsWith(now, kMarker);
        });
        run.checks.Equal(e2e::WindowText(surface), before + kMarker, what + ": text");
        run.checks.Equal(e2e::WindowText(otherSurface), otherText, what + ": the other document's text");
        run.checks.Check(e2e::ActiveDocumentWindow(run.main) == active, what + ": the active document window stays");
        run.checks.Check(GetForegroundWindow() == run.main, what + ": the main window stays in the foreground");
        run.checks.Equal(run.Title(), title, what + ": caption");
        run.CheckUndisturbed(surface, what);
    }
}

// ---- no document ----

bool CloseAllDocuments(Run& run)
{
    for (int i = 0; i < 8 && DocumentWindowCount(run.main) > 0; ++i) {
        const int before = DocumentWindowCount(run.main);
        e2e::FocusWindow(run.main);
        e2e::PressKeys("Ctrl+F4");
        HWND prompt = nullptr;
        e2e::WaitUntil([&] {
            return DocumentWindowCount(run.main) < before || (prompt = run.program.FindDialog()) != nullptr;
        });
        if (prompt != nullptr)
            run.AnswerSavePromptNo(prompt);
        e2e::WaitUntil([&] { return DocumentWindowCount(run.main) < before; });
    }
    const bool closed = run.checks.Check(DocumentWindowCount(run.main) == 0, "Ctrl+F4 closes every document window");
    e2e::WaitUntil([&] { return run.Title() == kNoDocumentTitle; });
    return run.checks.Check(run.Title() == kNoDocumentTitle, "the caption is \"" + run.Title() + "\"") && closed;
}

void CheckKeysWithoutDocument(Run& run)
{
    // Ctrl+N after each key proves the key was handled before it: a dialog opened by the key
    // would take Ctrl+N, and a window opened by it would be counted.
    const char* const keys[] = {"Ctrl+S", "Ctrl+P", "Ctrl+X", "Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+Z",
                                "Shift+Delete", "Ctrl+F", "Ctrl+H", "F3", "F6"};
    for (const char* key : keys) {
        const std::string what = std::string(key) + " without a document";
        e2e::FocusWindow(run.main);
        HWND focus = e2e::FocusOf(run.main);
        run.checks.Check(e2e::PressKeys(key) && e2e::PressKeys("Ctrl+N"),
                         what + ", then Ctrl+N: accepted by SendInput");
        HWND surface = nullptr;
        // The caption follows the new window a moment later: wait for both.
        e2e::WaitUntil([&] {
            surface = e2e::FindEditingSurface(run.main);
            return (surface != nullptr && run.Title() != kNoDocumentTitle) || run.program.FindDialog() != nullptr;
        });
        run.CheckUndisturbed(surface != nullptr ? surface : focus, what, "the new document has the keyboard focus");
        const std::string title = run.Title();
        const bool opened = title.rfind("Tessaro", 0) == 0 && EndsWith(title, " - Tessaro Editor");
        run.checks.Check(opened, what + ": Ctrl+N still opens a document (caption \"" + title + "\")");
        run.checks.Check(DocumentWindowCount(run.main) == 1, what + ": exactly one document window, the new one");
        run.checks.Equal(surface != nullptr ? e2e::WindowText(surface) : "(no surface)", "",
                         what + ": the new document is empty");
        if (!CloseAllDocuments(run))
            return;
    }
}

// ---- closing ----

void CloseAnsweringNo(Run& run)
{
    run.program.PostClose(run.main);
    for (int prompts = 0; prompts < 8; ++prompts) {
        HWND prompt = nullptr;
        e2e::WaitUntil([&] { return !run.program.Running() || (prompt = run.program.FindDialog()) != nullptr; });
        if (prompt == nullptr)
            break;
        run.AnswerSavePromptNo(prompt);
    }
    if (!e2e::CheckExitCodeZero(run.checks, run.program.WaitForExit(), "WM_CLOSE ends the process"))
        run.checks.Note("windows: " + run.program.DescribeWindows());
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    e2e::Program program(args.program.c_str());
    const std::string shots = args.screenshots;

    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", shots, "keys");
    if (main == nullptr)
        return;
    Run run{checks, program, main};

    HWND first = e2e::FindEditingSurface(main);
    if (!checks.Check(first != nullptr, "the document window holds a text surface with id 0xE900"))
        return;
    checks.Check(e2e::FocusWindow(main), "the main window is the foreground window");
    if (!checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(main) == first; }),
                      "the editing surface has the keyboard focus"))
        return;

    CheckEditKeys(run, first);

    HWND second = CheckNewDocumentWithCapsLock(run, first);
    if (second != nullptr) {
        CheckPaneKeys(run, second, first);
        // Two documents, the second's text selected with Ctrl+A after the pane keys left it alone.
        e2e::PressKeys("Ctrl+A");
        e2e::WaitUntil([&] {
            const Selection s = SelectionOf(second);
            return s.start == 0 && s.end == static_cast<int>(e2e::WindowText(second).size());
        });
        checks.Check(e2e::SaveScreenshot(shots, "keys"), "screenshot \"keys\" saved");
    }

    if (CloseAllDocuments(run)) {
        CheckKeysWithoutDocument(run);
        // A last document with unsaved text, so closing asks about it.
        e2e::FocusWindow(main);
        e2e::PressKeys("Ctrl+N");
        HWND last = nullptr;
        const bool opened = e2e::WaitUntil([&] {
            return (last = e2e::FindEditingSurface(main)) != nullptr && run.Title() != kNoDocumentTitle;
        });
        if (checks.Check(opened, "Ctrl+N opens a last document")) {
            e2e::WaitUntil([&] { return e2e::FocusOf(main) == last; });
            e2e::TypeText("unsaved");
            checks.Check(e2e::WaitForText(last, "unsaved"), "the last document takes typing");
        }
    }

    CloseAnsweringNo(run);
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
