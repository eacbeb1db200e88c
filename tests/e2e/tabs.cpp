// Document tabs as a user meets them: several coloured tabs with the close button on the active
// one, a tab dragged along the row and into a new group beside the first, the document-list
// drop-down, the Window menu with its list, Ctrl+Tab, the "Windows" dialog with two windows
// selected and its Close Window(s) stopping at a cancelled prompt, and the close button asking
// to save a modified document.
#include <algorithm>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

// What a row of tabs answers to any process.
constexpr UINT kGetCount = WM_APP + 0x3F0;
constexpr UINT kGetTabWnd = WM_APP + 0x3F1;
constexpr UINT kGetTabSpan = WM_APP + 0x3F2;
constexpr UINT kGetCloseSpan = WM_APP + 0x3F4;

// Ids of the "Windows" dialog and the program's commands.
constexpr int kWindowsList = 16928;
constexpr int kCloseWindows = 16931;
constexpr int kCascade = 16932;
constexpr int kTileHorizontally = 16933;
constexpr int kTileVertically = 16934;
constexpr int kMinimize = 16935;
constexpr UINT kWindowsDialog = 131;

LRESULT Ask(HWND hWnd, UINT msg, WPARAM wParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hWnd, msg, wParam, 0, SMTO_NORMAL, e2e::kMessageTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The visible rows of tabs, left to right (then top to bottom).
std::vector<HWND> Rows(HWND main)
{
    std::vector<HWND> rows;
    HWND client = e2e::FindDescendant(main, "MDICLIENT");
    for (HWND h = client != nullptr ? GetWindow(client, GW_CHILD) : nullptr; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (e2e::ClassOf(h) == "AfxTabRow" && IsWindowVisible(h))
            rows.push_back(h);
    }
    std::sort(rows.begin(), rows.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return rows;
}

// Every row's tab labels, rows apart by " | ".
std::string TabLabels(HWND main)
{
    std::string text;
    for (HWND row : Rows(main)) {
        if (!text.empty())
            text += " | ";
        const int count = static_cast<int>(Ask(row, kGetCount));
        for (int i = 0; i < count; ++i)
            text += (i > 0 ? " " : "") + e2e::WindowText(reinterpret_cast<HWND>(Ask(row, kGetTabWnd, i)));
    }
    return text;
}

// A point of a span a row reported (MAKELRESULT(left, right)), in screen coordinates.
POINT InRow(HWND row, LRESULT span, int fromLeft = -1)
{
    RECT rect{};
    GetWindowRect(row, &rect);
    const int left = LOWORD(span), right = HIWORD(span);
    return POINT{rect.left + (fromLeft >= 0 ? left + fromLeft : (left + right) / 2), (rect.top + rect.bottom) / 2};
}

bool WaitForTitle(HWND main, const std::string& documentTitle)
{
    return e2e::WaitForText(main, e2e::MainTitle(documentTitle));
}

// A visible popup menu window, or nullptr.
HWND FindPopupMenu()
{
    HWND found = nullptr;
    e2e::WaitUntil([&] {
        found = FindWindowA("AfxPopupMenu", nullptr);
        return found != nullptr && IsWindowVisible(found);
    }, 3000);
    return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

HWND WaitForMessageBox(e2e::Program& program)
{
    return program.WaitForDialog("Vantor");
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    e2e::Program program(args.program);
    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "tabs");
    if (main == nullptr)
        return;
    HWND surface = e2e::FindEditingSurface(main);
    if (!checks.Check(surface != nullptr && e2e::FocusWindow(surface), "Tessaro1 has the focus"))
        return;
    e2e::TypeText("A modified first document\n");
    for (int i = 2; i <= 4; ++i) {
        e2e::PressKeys("Ctrl+N");
        checks.Check(WaitForTitle(main, "Tessaro" + std::to_string(i)), "Ctrl+N opens Tessaro" + std::to_string(i));
    }
    e2e::TypeText("A modified fourth document\n");
    checks.Equal(TabLabels(main), "Tessaro1 Tessaro2 Tessaro3 Tessaro4", "four tabs in one row, labelled by caption");
    e2e::SaveScreenshot(args.screenshots, "tabs_coloured");

    std::vector<HWND> rows = Rows(main);
    if (!checks.Check(rows.size() == 1, "one row of tabs"))
        return;
    HWND row = rows[0];

    // Drag Tessaro1 along the row to its end.
    const POINT first = InRow(row, Ask(row, kGetTabSpan, 0));
    POINT end = InRow(row, Ask(row, kGetTabSpan, 3));
    end.x = InRow(row, Ask(row, kGetTabSpan, 3), 0).x + (HIWORD(Ask(row, kGetTabSpan, 3)) - LOWORD(Ask(row, kGetTabSpan, 3))) - 4;
    e2e::Drag(first, end);
    // The drop is input the program may not have read yet when the drag returns; a question sent
    // to it is answered before pending input, so wait for the order instead of asking at once.
    e2e::WaitUntil([&] { return TabLabels(main) == "Tessaro2 Tessaro3 Tessaro4 Tessaro1"; });
    checks.Equal(TabLabels(main), "Tessaro2 Tessaro3 Tessaro4 Tessaro1", "dragging the first tab to the end reorders the row");

    // Drag Tessaro3 onto the right part of the document area: a new group beside the first.
    RECT client{};
    GetWindowRect(e2e::FindDescendant(main, "MDICLIENT"), &client);
    e2e::Drag(InRow(row, Ask(row, kGetTabSpan, 1)), POINT{client.right - 80, (client.top + client.bottom) / 2}, 20);
    e2e::WaitUntil([&] { return Rows(main).size() == 2; });
    rows = Rows(main);
    checks.Check(rows.size() == 2 && TabLabels(main).find(" | ") != std::string::npos,
                 "the dropped tab starts a second group: " + TabLabels(main));
    if (rows.size() == 2) {
        RECT a{}, b{};
        GetWindowRect(rows[0], &a);
        GetWindowRect(rows[1], &b);
        checks.Check(a.right <= b.left && a.top == b.top, "the two groups lie side by side");
    }
    e2e::SaveScreenshot(args.screenshots, "tabs_two_groups");

    // The document-list button at the right end of the first row.
    RECT rowRect{};
    GetWindowRect(rows[0], &rowRect);
    e2e::Click(POINT{rowRect.right - 9, (rowRect.top + rowRect.bottom) / 2});
    HWND popup = FindPopupMenu();
    if (checks.Check(popup != nullptr, "the document-list button drops down the list")) {
        e2e::SaveScreenshot(args.screenshots, "tabs_document_list");
        // The first entry is the first tab of the first row.
        const std::string first = e2e::WindowText(reinterpret_cast<HWND>(Ask(rows[0], kGetTabWnd, 0)));
        RECT menuRect{};
        GetWindowRect(popup, &menuRect);
        e2e::Click(POINT{menuRect.left + 30, menuRect.top + 12});
        checks.Check(WaitForTitle(main, first), "choosing an entry activates its window: " + first);
    }

    // The Window menu with its list.
    e2e::PressKeys("Alt+W");
    popup = FindPopupMenu();
    if (checks.Check(popup != nullptr, "Alt+W opens the Window menu")) {
        e2e::SaveScreenshot(args.screenshots, "tabs_window_menu");
        e2e::PressKeys("Esc");
        e2e::PressKeys("Esc");
    }

    // Ctrl+Tab goes along the tabs, row after row, and wraps; Ctrl+Shift+Tab goes back.
    std::vector<std::string> order;
    for (HWND r : Rows(main)) {
        const int count = static_cast<int>(Ask(r, kGetCount));
        for (int i = 0; i < count; ++i)
            order.push_back(e2e::WindowText(reinterpret_cast<HWND>(Ask(r, kGetTabWnd, i))));
    }
    const std::string activeNow = e2e::WindowText(e2e::ActiveDocumentWindow(main));
    size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), activeNow) - order.begin());
    for (size_t step = 0; step < order.size() && at < order.size(); ++step) {
        at = (at + 1) % order.size();
        e2e::PressKeys("Ctrl+Tab");
        checks.Check(WaitForTitle(main, order[at]), "Ctrl+Tab activates " + order[at]);
    }
    if (at < order.size()) {
        const std::string previous = order[(at + order.size() - 1) % order.size()];
        e2e::PressKeys("Ctrl+Shift+Tab");
        checks.Check(WaitForTitle(main, previous), "Ctrl+Shift+Tab goes back to " + previous);
    }

    // The "Windows" dialog: Tessaro4 and Tessaro1 (both modified) selected with the mouse.
    PostMessageA(main, WM_COMMAND, kWindowsDialog, 0);
    HWND dialog = program.WaitForDialog("Windows");
    if (checks.Check(dialog != nullptr, "Window > Windows... opens the \"Windows\" dialog")) {
        HWND list = GetDlgItem(dialog, kWindowsList);
        RECT listRect{};
        GetWindowRect(list, &listRect);
        const int itemHeight = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
        auto entry = [&](int i) { return POINT{listRect.left + 30, listRect.top + 2 + itemHeight * i + itemHeight / 2}; };
        // The two modified documents, Tessaro4 and then Tessaro1 in the list's order.
        std::vector<int> modified;
        const int entries = static_cast<int>(Ask(list, LB_GETCOUNT));
        for (int i = 0; i < entries; ++i) {
            const std::string text = e2e::ListEntryText(list, i);
            if (text == "Tessaro1" || text == "Tessaro4")
                modified.push_back(i);
        }
        checks.Equal(std::to_string(modified.size()), "2", "Tessaro1 and Tessaro4 are listed");
        if (modified.size() == 2) {
            e2e::Click(entry(modified[0]));
            e2e::Click(entry(modified[1]), false, true);
        }
        const std::string lastText = modified.size() == 2 ? e2e::ListEntryText(list, modified[1]) : std::string();
        checks.Equal(std::to_string(Ask(list, LB_GETSELCOUNT)), "2", "two entries selected");
        bool anyArrange = false;
        for (int id : {kCascade, kTileHorizontally, kTileVertically, kMinimize})
            anyArrange = anyArrange || IsWindowEnabled(GetDlgItem(dialog, id));
        checks.Check(!anyArrange, "Cascade, Tile and Minimize stay disabled for tabbed windows");
        e2e::SaveScreenshot(args.screenshots, "tabs_windows_dialog");

        RECT closeRect{};
        GetWindowRect(GetDlgItem(dialog, kCloseWindows), &closeRect);
        e2e::Click(POINT{(closeRect.left + closeRect.right) / 2, (closeRect.top + closeRect.bottom) / 2});
        HWND box = WaitForMessageBox(program);
        if (checks.Check(box != nullptr, "Close Window(s) asks about the last selected entry first")) {
            checks.Check(e2e::DialogText(box).find("Save changes to " + lastText + "?") != std::string::npos,
                         "the prompt names the last selected entry: " + e2e::DialogText(box));
            e2e::PressKeys("Esc");
        }
        Sleep(300);
        checks.Check(program.FindDialog("Vantor") == nullptr, "no second prompt after a cancel");
        checks.Equal(std::to_string(Ask(list, LB_GETCOUNT)), "4", "every window is still listed");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        Sleep(200);
    }

    // The active tab's close button on a modified document asks to save it.
    PostMessageA(main, WM_COMMAND, kWindowsDialog, 0);
    dialog = program.WaitForDialog("Windows");
    if (dialog != nullptr) {
        HWND list = GetDlgItem(dialog, kWindowsList);
        const int index = e2e::FindListEntry(list, "Tessaro4");
        checks.Check(index >= 0, "Tessaro4 is listed");
        RECT listRect{};
        GetWindowRect(list, &listRect);
        const int itemHeight = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
        const POINT at{listRect.left + 30, listRect.top + 2 + itemHeight * index + itemHeight / 2};
        e2e::Click(at);
        // A double click: two clicks in quick succession.
        e2e::MoveMouse(at);
        INPUT inputs[4] = {};
        for (int i = 0; i < 4; ++i) {
            inputs[i].type = INPUT_MOUSE;
            inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        }
        SendInput(4, inputs, sizeof(INPUT));
    }
    checks.Check(WaitForTitle(main, "Tessaro4"), "a double click in the dialog activates Tessaro4");
    rows = Rows(main);
    const LRESULT close = rows.empty() ? 0 : Ask(rows[0], kGetCloseSpan);
    if (checks.Check(close != 0, "the active tab shows a close button")) {
        e2e::Click(InRow(rows[0], close));
        HWND box = WaitForMessageBox(program);
        if (checks.Check(box != nullptr, "the close button asks first")) {
            checks.Check(e2e::DialogText(box).find("Save changes to Tessaro4?") != std::string::npos,
                         "about Tessaro4: " + e2e::DialogText(box));
            e2e::PressKeys("N");
        }
        Sleep(300);
        checks.Check(TabLabels(main).find("Tessaro4") == std::string::npos, "No closes the tab without saving");
    }

    // Closing asks about Tessaro1, the one modified document left.
    program.PostClose(main);
    HWND box = WaitForMessageBox(program);
    if (checks.Check(box != nullptr, "closing the program asks about Tessaro1"))
        e2e::PressKeys("N");
    e2e::CheckExitCodeZero(checks, program.WaitForExit(), "WM_CLOSE ends the process");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
