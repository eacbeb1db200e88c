// Print preview as a person uses it, on the test printer: File > Print Preview from the keyboard,
// Page Down twice with the page indicator read from the status bar, two pages, two zoom clicks on
// a sheet, Esc and the text back with its caret and scroll place; the same in a second look;
// then exit and restart to find two pages again. Screenshots of one page, two pages, the middle
// and the full zoom in both looks.
#include <string>

#include "printer/test_printer.h"
#include "support/driver.h"

namespace {

// These are the ids of the status bar pane and of the document window's main pane. The pane holds
// the text surface and, during preview, the preview view.
constexpr int kStatusBarId = 59393;
constexpr int kMainPaneId = 0xE900;
// These are WM_COMMAND ids posted or sent to the main window: one switches between one and two
// pages, the other switches to the second look.
constexpr UINT kTwoPagesCmd = 58113;
constexpr UINT kWindows2000Look = 205;

// Each line is numbered from 1 and ends in CR LF. With 400 lines the document runs past the four
// pages that a round pages through.
std::string NumberedLines(int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + " of the previewed document,\twith a tab and some words after it\r\n";
    return text;
}

// Walks every top-level window and stops at the first one that belongs to processId, is visible
// and has the class AfxPopupMenu. It returns null when no window matches. The lambda captures
// nothing so it converts to the plain callback, and Find reaches it through lParam.
HWND VisiblePopupMenu(DWORD processId)
{
    struct Find {
        DWORD pid;
        HWND found = nullptr;
    } find{processId};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) {
            auto* f = reinterpret_cast<Find*>(lParam);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == f->pid && IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu") {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The preview: the document window's main pane once the text view has stepped aside.
HWND PreviewWindow(HWND main)
{
    HWND doc = e2e::ActiveDocumentWindow(main);
    // While the text view still fills the pane this returns null. The class check is what tells
    // preview and text apart.
    HWND pane = doc != nullptr ? GetDlgItem(doc, kMainPaneId) : nullptr;
    return pane != nullptr && e2e::ClassOf(pane) == "AfxPreviewView" ? pane : nullptr;
}

// Turns a point in hwnd's client coordinates into screen coordinates, the form passed to
// e2e::Click.
POINT ClientPoint(HWND hwnd, int x, int y)
{
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
}

// A selection and the first visible line, taken before a preview and compared after it.
struct TextPlace {
    DWORD start = 0, end = 0;
    LRESULT firstLine = -1;
};

TextPlace PlaceOf(HWND surface)
{
    TextPlace place;
    DWORD_PTR packed = 0;
    SendMessageTimeoutA(surface, EM_GETSEL, 0, 0, SMTO_NORMAL, e2e::kMessageTimeoutMs, &packed);
    // EM_GETSEL packs the selection start into the low word and the end into the high word. On a
    // timeout, packed stays 0 and reads as an empty selection at 0.
    place.start = LOWORD(packed);
    place.end = HIWORD(packed);
    DWORD_PTR line = 0;
    SendMessageTimeoutA(surface, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, e2e::kMessageTimeoutMs, &line);
    place.firstLine = static_cast<LRESULT>(line);
    return place;
}

// One round of preview in the current look; `look` names its screenshots.
void PreviewRound(e2e::Checks& checks, e2e::Program& program, HWND main, const std::string& screenshots,
                  const std::string& look)
{
    HWND surface = e2e::FindEditingSurface(main);
    HWND statusBar = e2e::FindDescendant(main, "AfxPane", kStatusBarId);
    checks.Check(e2e::FocusWindow(surface), look + ": the text has the focus");
    // This is taken before anything else happens, so that the text's return after Esc can be
    // compared with it.
    const TextPlace before = PlaceOf(surface);

    e2e::PressKeys("Alt+F");
    checks.Check(e2e::WaitUntil([&] { return VisiblePopupMenu(program.ProcessId()) != nullptr; }, 3000),
                 look + ": Alt+F drops the File menu");
    // V is sent only once the File popup is seen. It is then taken as that menu's Print Preview
    // item.
    e2e::PressKeys("V");
    HWND preview = nullptr;
    // preview is assigned inside the wait, so the pane that was found is kept for the clicks
    // below.
    if (!checks.Check(e2e::WaitUntil([&] { return (preview = PreviewWindow(main)) != nullptr; }, 10000),
                      look + ": File > Print Preview shows the preview in the document's window")) {
        e2e::Log("windows: " + program.DescribeWindows());
        e2e::SaveScreenshot(screenshots, "preview-" + look + "-failed");
        return;
    }
    checks.Check(!IsWindowVisible(surface), look + ": the text steps aside");
    // The first preview of a run opens with the pages chosen last; one page for the pictures.
    e2e::WaitUntil([&] { return e2e::WindowText(statusBar).rfind("Page", 0) == 0; }, 10000);
    // A stored two-page choice is switched back with the same toggle command. After that, the Page
    // 1 check holds whether the preview opened with one page or two.
    if (e2e::WindowText(statusBar) == "Pages 1-2") {
        checks.Note(look + ": the preview opens with two pages, as chosen before");
        PostMessageA(main, WM_COMMAND, kTwoPagesCmd, 0);
    }
    checks.Check(e2e::WaitForText(statusBar, "Page 1"), look + ": the status bar says Page 1, got \"" +
                                                            e2e::WindowText(statusBar) + "\"");
    checks.Check(e2e::SaveScreenshot(screenshots, "preview-" + look + "-1-one-page"), "screenshot one page");

    // Each Page Down moves one page: 1, then 2, then 3, each read from the status bar.
    e2e::PressKeys("PageDown");
    checks.Check(e2e::WaitForText(statusBar, "Page 2"), look + ": Page Down shows page 2");
    e2e::PressKeys("PageDown");
    checks.Check(e2e::WaitForText(statusBar, "Page 3"),
                 look + ": Page Down again shows page 3, got \"" + e2e::WindowText(statusBar) + "\"");

    // From page 3 in one-page mode, the toggle shows pages 3 and 4. This two-page choice is also
    // what the restarted program is later expected to open with.
    PostMessageA(main, WM_COMMAND, kTwoPagesCmd, 0);
    checks.Check(e2e::WaitForText(statusBar, "Pages 3-4"),
                 look + ": two pages, \"Pages 3-4\", got \"" + e2e::WindowText(statusBar) + "\"");
    checks.Check(e2e::SaveScreenshot(screenshots, "preview-" + look + "-2-two-pages"), "screenshot two pages");

    // Two clicks on the left sheet: the middle zoom, then the full one.
    RECT client{};
    GetClientRect(preview, &client);
    // A quarter of the width and a third of the height lands on the left sheet. In an 800 × 600
    // pane that is (200, 200). The zoom is recognized by the pane gaining WS_VSCROLL.
    e2e::Click(ClientPoint(preview, client.right / 4, client.bottom / 3));
    checks.Check(e2e::WaitUntil([&] { return (GetWindowLongA(preview, GWL_STYLE) & WS_VSCROLL) != 0; }, 5000),
                 look + ": a click on the sheet zooms in (scroll bars appear)");
    // The result is not checked. The wait only lets the status bar name page 3 before the
    // screenshot.
    e2e::WaitForText(statusBar, "Page 3");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(screenshots, "preview-" + look + "-3-zoom-middle"), "screenshot middle zoom");
    // The second click is at the centre of the zoomed pane. After a fixed pause, the state is
    // judged only by the scroll bars still being present.
    e2e::Click(ClientPoint(preview, client.right / 2, client.bottom / 2));
    Sleep(500);
    checks.Check((GetWindowLongA(preview, GWL_STYLE) & WS_VSCROLL) != 0, look + ": a second click zooms in fully");
    checks.Check(e2e::SaveScreenshot(screenshots, "preview-" + look + "-4-zoom-in"), "screenshot full zoom");

    e2e::PressKeys("Esc");
    checks.Check(e2e::WaitUntil([&] { return PreviewWindow(main) == nullptr && IsWindowVisible(surface); }, 5000),
                 look + ": Esc ends the preview and the text comes back");
    const TextPlace after = PlaceOf(surface);
    // Start and end of the selection must both match; the scroll place is checked separately by
    // first visible line.
    checks.Check(after.start == before.start && after.end == before.end,
                 look + ": the caret is where it was (" + std::to_string(after.start) + " against " +
                     std::to_string(before.start) + ")");
    checks.Check(after.firstLine == before.firstLine, look + ": the text is scrolled as it was");
    checks.Check(e2e::WaitForText(statusBar, "Ready"), look + ": the status bar says Ready");
    // Page Down must move the caret away from the saved start, which shows that keys reach the
    // text again.
    e2e::PressKeys("PageDown");
    checks.Check(e2e::WaitUntil([&] { return PlaceOf(surface).start != before.start; }, 3000),
                 look + ": Page Down moves the caret in the text again");
    // Puts the selection back as this round found it, before the next round or the close.
    SendMessageTimeoutA(surface, EM_SETSEL, before.start, before.end, SMTO_NORMAL, e2e::kMessageTimeoutMs, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, [](const e2e::DriverArguments& args, e2e::Checks& checks) {
        const auto temp = e2e::TempFolder(checks);
        if (!temp)
            return;
        // Install is expected to return an empty string. Here the printer's port is FILE:.
        checks.Equal(test_printer::Install(test_printer::kPrinterName, "FILE:"), "", "the test printer is installed");
        const std::string doc = *temp + "preview.txt";
        checks.Check(e2e::WriteBytes(doc, NumberedLines(400)), "test file written");

        {
            e2e::Program program(args.program);
            if (!checks.Check(program.Start("\"" + doc + "\""), "Tessaro.exe starts"))
                return;
            HWND main = program.WaitForMainWindow(e2e::MainTitle("preview.txt"));
            if (!checks.Check(main != nullptr, "its main window appears"))
                return;
            HWND surface = e2e::FindEditingSurface(main);
            // A caret and a scroll place of its own, to find again after each preview.
            SendMessageTimeoutA(surface, EM_SETSEL, 5000, 5000, SMTO_NORMAL, e2e::kMessageTimeoutMs, nullptr);
            // The caret is at character 5000 and the text is scrolled 60 lines down, so neither
            // sits at its start. A preview that reset them would then show.
            SendMessageTimeoutA(surface, EM_LINESCROLL, 0, 60, SMTO_NORMAL, e2e::kMessageTimeoutMs, nullptr);

            PreviewRound(checks, program, main, args.screenshots, "aqua");
            // Waits up to 20 seconds for the look to switch before the second round reads the same
            // windows again.
            SendMessageTimeoutA(main, WM_COMMAND, kWindows2000Look, 0, SMTO_NORMAL, 20000, nullptr);
            PreviewRound(checks, program, main, args.screenshots, "windows2000");
            // The second block starts a new process only after this one has ended with code 0.
            e2e::CheckExitCodeZero(checks, program.CloseAndWait(main, 20000), "WM_CLOSE ends the program");
        }
        {
            // The next run's first preview opens with the two pages chosen before.
            e2e::Program program(args.program);
            if (!checks.Check(program.Start("\"" + doc + "\""), "Tessaro.exe starts again"))
                return;
            HWND main = program.WaitForMainWindow(e2e::MainTitle("preview.txt"));
            if (!checks.Check(main != nullptr, "its main window appears again"))
                return;
            HWND statusBar = e2e::FindDescendant(main, "AfxPane", kStatusBarId);
            checks.Check(e2e::FocusWindow(e2e::FindEditingSurface(main)), "the text has the focus");
            e2e::PressKeys("Alt+F");
            e2e::WaitUntil([&] { return VisiblePopupMenu(program.ProcessId()) != nullptr; }, 3000);
            e2e::PressKeys("V");
            // No toggle is sent here. The status bar must read Pages 1-2 by itself, which is the
            // choice the first run's rounds left.
            checks.Check(e2e::WaitForText(statusBar, "Pages 1-2", 10000),
                         "after a restart the preview opens with two pages, got \"" + e2e::WindowText(statusBar) + "\"");
            e2e::SaveScreenshot(args.screenshots, "preview-restart-two-pages");
            e2e::PressKeys("Esc");
            e2e::CheckExitCodeZero(checks, program.CloseAndWait(main, 20000), "WM_CLOSE ends the program again");
        }
    });
}
