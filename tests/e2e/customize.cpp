// Customization as a user meets it: Customize opened from the Standard toolbar's drop-down, each
// page of the dialog in turn and the button appearance dialog and image editor (in two looks);
// Find dragged from the Commands page onto the Standard toolbar; Replace dragged into the File
// menu, which opens as the drag rests on its button; a toolbar "My Tools" made and Copy dragged
// onto it; Ctrl+Shift+K given to Find on the Keyboard page, and after the dialog closed the key
// opens the Find dialog; the Edit menu of a fresh start shows Undo, Cut and Paste with the
// expand arrow, and the whole menu after the delay; a button dragged off the toolbar with Alt;
// and after a restart the menu, the button, the toolbar, the key and the options are as they
// were.
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <optional>

#include "core/bar_state.h"
#include "support/driver.h"

namespace {

using e2e::kMessageTimeoutMs;

constexpr int kToolBarId = 59392;
constexpr int kMenuBarId = 59398;
constexpr char kParameters[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\MFCToolBarParameters";
constexpr char kStandardKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\MFCToolBar-59392";
constexpr char kDocumentMenuKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\MFCToolBar-5939882";
constexpr char kUserKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\MFCToolBar-59432";

// Controls of the dialog's pages.
constexpr int kCategories = 16500;
constexpr int kCommands = 16501;
constexpr int kToolbarNew = 16511;
constexpr int kKeyCategory = 16520;
constexpr int kKeyCommands = 16521;
constexpr int kKeyNew = 16524;
constexpr int kKeyAssign = 16526;
constexpr int kToolbarName = 16517;
constexpr int kCommandItemHeight = 20;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_NORMAL, kMessageTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

HWND Bar(HWND main, int id)
{
    return e2e::FindDescendant(main, "AfxPane", id);
}

// The menu window shown by the process (class AfxPopupMenu), visible.
HWND ShownMenu(DWORD pid)
{
    struct Search {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->pid && IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu") {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForMenu(DWORD pid)
{
    HWND found = nullptr;
    e2e::WaitUntil([&] { return (found = ShownMenu(pid)) != nullptr; }, 5000);
    if (found != nullptr)
        Send(found, WM_NULL);
    return found;
}

// The height of a window on the screen.
int HeightOf(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect.bottom - rect.top;
}

// The visible top-level window of the process with this exact title.
HWND WindowTitled(DWORD pid, const std::string& title)
{
    struct Search {
        DWORD pid;
        const std::string* title;
        HWND found;
    } search{pid, &title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->pid && IsWindowVisible(hwnd) && e2e::TitleOf(hwnd) == *s->title) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<BYTE> ReadBinary(const char* key, const char* value)
{
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_BINARY, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> bytes(size);
    RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    return bytes;
}

// Whether a saved button list names a command (its 16-bit id, little-endian, somewhere in it).
// Whether a toolbar's saved state has a button of the command. The state also lists the buttons
// of the toolbar's resource, so the bytes are read as the program reads them.
bool HasButton(const std::vector<BYTE>& bytes, WORD id)
{
    const auto state = core::DecodeToolbarState(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!state)
        return false;
    for (const core::ToolbarButtonRecord& button : state->buttons) {
        if (button.nID == id)
            return true;
    }
    return false;
}

void ShowPage(HWND sheet, int index)
{
    Send(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    Sleep(300);
}

// Chooses a list entry as a click would, and tells its page.
void ChooseEntry(HWND list, int index, bool comboBox)
{
    Send(list, comboBox ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Send(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), comboBox ? CBN_SELCHANGE : LBN_SELCHANGE),
         reinterpret_cast<LPARAM>(list));
}

// Drags a command of the Commands page's list (shown) to a point on the screen.
bool DragCommand(HWND sheet, const std::string& name, POINT to)
{
    HWND list = e2e::FindDescendant(sheet, "ListBox", kCommands);
    const int index = e2e::FindListEntry(list, name);
    if (list == nullptr || index < 0)
        return false;
    RECT rect{};
    GetWindowRect(list, &rect);
    const POINT from{rect.left + 40, rect.top + 2 + index * kCommandItemHeight + kCommandItemHeight / 2};
    return e2e::Drag(from, to, 16);
}

HWND OpenCustomizeFromDropDown(e2e::Checks& checks, e2e::Program& program, HWND toolBar)
{
    RECT bar{};
    GetWindowRect(toolBar, &bar);
    checks.Check(e2e::Click(POINT{bar.right - 8, (bar.top + bar.bottom) / 2}), "click the toolbar's drop-down");
    if (!checks.Check(WaitForMenu(program.ProcessId()) != nullptr, "the drop-down opens"))
        return nullptr;
    e2e::PressKeys("Up");
    e2e::PressKeys("Enter");
    HWND sheet = program.WaitForDialog("Customize");
    checks.Check(sheet != nullptr, "Customize... opens the Customize dialog");
    return sheet;
}

void ShootPages(e2e::Checks& checks, HWND sheet, const std::string& shots, const std::string& look)
{
    const char* pages[] = {"commands", "toolbars", "keyboard", "menu", "options"};
    for (int i = 0; i < 5; ++i) {
        ShowPage(sheet, i);
        checks.Check(e2e::SaveScreenshot(shots, "customize_" + look + "_" + pages[i]),
                     "screenshot customize_" + look + "_" + pages[i]);
    }
}

// The button appearance dialog and the image editor of the Standard toolbar's first button, each
// opened from the button's context menu while customizing, shown, and cancelled by Escape.
void ShootButtonDialogs(e2e::Checks& checks, e2e::Program& program, HWND toolBar, const std::string& shots,
                        const std::string& look)
{
    RECT bar{};
    GetWindowRect(toolBar, &bar);
    const POINT first{bar.left + 24, (bar.top + bar.bottom) / 2};  // New, just after the gripper
    struct Dialog {
        const char* key;
        bool bEnter;  // the key is the mnemonic of two items: it lights the first, Enter chooses it
        const char* caption;
        const char* name;
    };
    for (const Dialog d : {Dialog{"A", true, "Button Appearance", "button_appearance"},
                           Dialog{"E", false, "Edit Button Image", "image_editor"}}) {
        checks.Check(e2e::Click(first, true), "right-click the first toolbar button");
        if (!checks.Check(WaitForMenu(program.ProcessId()) != nullptr, "the button's context menu opens"))
            continue;
        e2e::PressKeys(d.key);
        if (d.bEnter)
            e2e::PressKeys("Enter");
        HWND dialog = program.WaitForDialog(d.caption);
        if (!checks.Check(dialog != nullptr, std::string(d.caption) + " opens from the context menu"))
            continue;
        Sleep(300);
        checks.Check(e2e::SaveScreenshot(shots, "customize_" + look + "_" + d.name),
                     "screenshot customize_" + look + "_" + d.name);
        e2e::FocusWindow(dialog);
        e2e::PressKeys("Esc");
        checks.Check(e2e::WaitUntil([&] { return !IsWindow(dialog); }, 3000), std::string(d.caption) + " closes by Escape");
    }
}

// Closes the program, answering No to its save question; the exit code.
std::optional<DWORD> CloseWithoutSaving(e2e::Program& program, HWND main)
{
    program.PostClose(main);
    HWND prompt = nullptr;
    if (e2e::WaitUntil([&] { return (prompt = program.FindDialog()) != nullptr; }, 3000)) {
        e2e::FocusWindow(prompt);
        e2e::PressKeys("N");
    }
    return program.WaitForExit();
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    e2e::Program program(args.program);
    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "customize");
    if (main == nullptr)
        return;
    HWND toolBar = Bar(main, kToolBarId);
    const DWORD pid = program.ProcessId();
    Sleep(500);

    // Some text to find later.
    e2e::FocusWindow(e2e::FindEditingSurface(main));
    e2e::TypeText("customize me");

    // A fresh start: the Edit menu with its basic commands and the expand arrow; then, after the
    // delay, the whole menu.
    e2e::PressKeys("Alt+E");
    checks.Check(WaitForMenu(pid) != nullptr, "Alt+E opens the Edit menu");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_edit_menu_short"), "screenshot of the short Edit menu");
    Sleep(2600);
    checks.Check(WaitForMenu(pid) != nullptr, "the Edit menu is still open after the delay");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_edit_menu_full"), "screenshot of the full Edit menu");
    e2e::PressKeys("Esc");
    e2e::PressKeys("Esc");
    Sleep(300);

    HWND sheet = OpenCustomizeFromDropDown(checks, program, toolBar);
    if (sheet == nullptr) {
        program.CloseAndWait(main);
        return;
    }
    ShootPages(checks, sheet, args.screenshots, "aqua");
    ShootButtonDialogs(checks, program, toolBar, args.screenshots, "aqua");

    // Find from the Commands page onto the Standard toolbar, after About.
    ShowPage(sheet, 0);
    HWND categories = e2e::FindDescendant(sheet, "ListBox", kCategories);
    const int edit = e2e::FindListEntry(categories, "Edit");
    checks.Check(edit >= 0, "the Commands page lists the Edit category");
    ChooseEntry(categories, edit, false);
    Sleep(200);
    RECT bar{};
    GetWindowRect(toolBar, &bar);
    checks.Check(DragCommand(sheet, "Find...", POINT{bar.right - 24, (bar.top + bar.bottom) / 2}),
                 "drag Find onto the Standard toolbar");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_find_dropped"), "screenshot with Find on the toolbar");

    // Replace from the Commands page into the File menu, after New: the menu opens as the drag
    // rests on its button, and a line shows where the command goes.
    {
        HWND menuBar = Bar(main, kMenuBarId);
        RECT menuRect{};
        GetWindowRect(menuBar, &menuRect);
        const POINT fileButton{menuRect.left + 22, (menuRect.top + menuRect.bottom) / 2};
        HWND list = e2e::FindDescendant(sheet, "ListBox", kCommands);
        const int replace = e2e::FindListEntry(list, "Replace");
        RECT listRect{};
        GetWindowRect(list, &listRect);
        const POINT from{listRect.left + 40, listRect.top + 2 + replace * kCommandItemHeight + kCommandItemHeight / 2};
        // Open first (a click on its button), to see it grow.
        e2e::Click(fileButton);
        HWND shown = WaitForMenu(pid);
        const int before = shown != nullptr ? HeightOf(shown) : 0;
        checks.Check(shown != nullptr, "a click on File shows its menu for editing");
        checks.Check(replace >= 0 && e2e::DragAlong({from, fileButton, POINT{fileButton.x + 30, menuRect.bottom + 20}}),
                     "drag Replace into the File menu");
        Sleep(300);
        shown = ShownMenu(pid);
        checks.Check(shown != nullptr && HeightOf(shown) > before, "the File menu, still open, has grown by Replace");
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_menu_edited"), "screenshot of the edited File menu");
        // A click on its button closes it.
        Sleep(300);
        e2e::Click(fileButton);
        checks.Check(e2e::WaitUntil([&] { return ShownMenu(pid) == nullptr; }, 3000), "a click on File closes its menu");
    }

    // A toolbar of one's own.
    ShowPage(sheet, 1);
    HWND newButton = e2e::FindDescendant(sheet, "Button", kToolbarNew);
    PostMessageA(newButton, BM_CLICK, 0, 0);
    HWND nameDialog = program.WaitForDialog("Toolbar Name");
    if (checks.Check(nameDialog != nullptr, "New... asks for the toolbar's name")) {
        HWND nameBox = GetDlgItem(nameDialog, kToolbarName);
        e2e::FocusWindow(nameBox);
        e2e::TypeText("My Tools");
        e2e::WaitForText(nameBox, "My Tools");
        Sleep(300);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_toolbar_name"), "screenshot of the name dialog");
        e2e::PressKeys("Enter");
    }
    HWND myTools = nullptr;
    checks.Check(e2e::WaitUntil([&] { return (myTools = WindowTitled(pid, "My Tools")) != nullptr; }, 3000),
                 "\"My Tools\" floats in a window of its own");
    if (myTools != nullptr) {
        RECT frame{};
        GetWindowRect(myTools, &frame);
        const int cx = GetSystemMetrics(SM_CXSCREEN) / 2;
        const int cy = GetSystemMetrics(SM_CYSCREEN) / 2;
        checks.Check(std::abs((frame.left + frame.right) / 2 - cx) < 40 && std::abs((frame.top + frame.bottom) / 2 - cy) < 40,
                     "at the centre of the screen");
        Sleep(800);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_new_toolbar"), "screenshot of the new toolbar");
        // Out of the dialog's way, by its caption.
        e2e::Drag(POINT{frame.left + 20, frame.top + 6}, POINT{1080, 300}, 12);
        Sleep(300);
        GetWindowRect(myTools, &frame);
        checks.Check(frame.left > 1000, "My Tools moved by its caption");
        // Copy onto it.
        ShowPage(sheet, 0);
        ChooseEntry(categories, edit, false);
        Sleep(200);
        HWND userBar = e2e::FindDescendant(myTools, "AfxPane", 59432);
        RECT userRect{};
        GetWindowRect(userBar != nullptr ? userBar : myTools, &userRect);
        checks.Check(DragCommand(sheet, "Copy", POINT{userRect.left + 12, (userRect.top + userRect.bottom) / 2}),
                     "drag Copy onto My Tools");
        Sleep(300);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_my_tools"), "screenshot of My Tools with Copy");
    }

    // Ctrl+Shift+K for Find.
    ShowPage(sheet, 2);
    HWND keyCategory = e2e::FindDescendant(sheet, "ComboBox", kKeyCategory);
    ChooseEntry(keyCategory, edit, true);
    HWND keyCommands = e2e::FindDescendant(sheet, "ListBox", kKeyCommands);
    const int find = e2e::FindListEntry(keyCommands, "Find...");
    checks.Check(find >= 0, "the Keyboard page lists Find");
    ChooseEntry(keyCommands, find, false);
    HWND keyField = e2e::FindDescendant(sheet, "Edit", kKeyNew);
    checks.Check(e2e::FocusWindow(keyField), "the new-key field has the focus");
    e2e::PressKeys("Ctrl+Shift+K");
    checks.Check(e2e::WaitForText(keyField, "Ctrl+Shift+K"), "the field shows the key pressed");
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_key_pressed"), "screenshot of the key pressed");
    Send(e2e::FindDescendant(sheet, "Button", kKeyAssign), BM_CLICK);
    Sleep(200);

    // Close the dialog; the key works at once.
    PostMessageA(sheet, WM_COMMAND, IDOK, 0);
    checks.Check(e2e::WaitUntil([&] { return !IsWindow(sheet); }, 3000), "Close closes the Customize dialog");
    e2e::FocusWindow(e2e::FindEditingSurface(main));
    e2e::PressKeys("Ctrl+Shift+K");
    HWND findDialog = program.WaitForDialog("Find");
    if (checks.Check(findDialog != nullptr, "Ctrl+Shift+K opens the Find dialog")) {
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_find_by_new_key"), "screenshot of Find by the new key");
        e2e::PressKeys("Esc");
        e2e::WaitUntil([&] { return !IsWindow(findDialog); }, 3000);
    }

    // Alt+drag Print off the Standard toolbar (its seventh button) into the document.
    GetWindowRect(toolBar, &bar);
    {
        const int height = bar.bottom - bar.top;
        const POINT print{bar.left + 12 + 6 * 23 + 2 * 8 + 11, (bar.top + bar.bottom) / 2};
        const POINT away{print.x + 40, bar.bottom + 6 * height};
        // Alt goes to the window in front: the program's, with the keyboard focus.
        checks.Check(e2e::FocusWindow(e2e::FindEditingSurface(main)), "the document has the focus before Alt+drag");
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_MENU;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(VK_MENU, MAPVK_VK_TO_VSC));
        SendInput(1, &input, sizeof(INPUT));
        Sleep(150);
        // Every event carries its place (a pointer set apart from the press may be seen late).
        const auto mouseAt = [](POINT pt, DWORD flags) {
            INPUT mouse{};
            mouse.type = INPUT_MOUSE;
            mouse.mi.dx = static_cast<LONG>(pt.x * 65535LL / (GetSystemMetrics(SM_CXSCREEN) - 1));
            mouse.mi.dy = static_cast<LONG>(pt.y * 65535LL / (GetSystemMetrics(SM_CYSCREEN) - 1));
            mouse.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
            SendInput(1, &mouse, sizeof(INPUT));
        };
        mouseAt(print, 0);
        Sleep(100);
        mouseAt(print, MOUSEEVENTF_LEFTDOWN);
        Sleep(300);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_alt_pressed"), "screenshot of the button pressed with Alt");
        for (int i = 1; i <= 10; ++i) {
            mouseAt(POINT{print.x + (away.x - print.x) * i / 10, print.y + (away.y - print.y) * i / 10}, 0);
            Sleep(40);
        }
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_alt_dragging"), "screenshot while Alt+dragging");
        mouseAt(away, MOUSEEVENTF_LEFTUP);
        Sleep(100);
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof(INPUT));
        Sleep(300);
    }
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_alt_drag"), "screenshot after Alt+drag");

    // Another look, and the pages again in it.
    PostMessageA(main, WM_COMMAND, 208, 0);  // Office 2003
    Sleep(800);
    PostMessageA(main, WM_COMMAND, 126, 0);
    sheet = program.WaitForDialog("Customize");
    if (checks.Check(sheet != nullptr, "Customize opens again in the Office 2003 look")) {
        ShootPages(checks, sheet, args.screenshots, "office2003");
        ShootButtonDialogs(checks, program, toolBar, args.screenshots, "office2003");
        PostMessageA(sheet, WM_COMMAND, IDOK, 0);
        e2e::WaitUntil([&] { return !IsWindow(sheet); }, 3000);
    }

    e2e::CheckExitCodeZero(checks, CloseWithoutSaving(program, main), "closing ends the program");
    const auto standard = ReadBinary(kStandardKey, "Buttons");
    checks.Check(HasButton(standard, 57636), "the Standard toolbar keeps Find");
    checks.Check(!HasButton(standard, 57607), "Print is gone from the Standard toolbar");
    checks.Check(HasButton(ReadBinary(kUserKey, "Buttons"), 57634), "My Tools keeps Copy");
    {
        // The document menu is kept with its items now that they differ from the program's.
        const auto saved = core::DecodeSavedMenu(ReadBinary(kDocumentMenuKey, "Buttons"));
        bool replaceAfterNew = false;
        for (size_t i = 0; saved && i + 1 < saved->records.size(); ++i)
            replaceAfterNew = replaceAfterNew ||
                              (saved->records[i].item.nID == 57600 && saved->records[i + 1].item.nID == 57641);
        checks.Check(saved && saved->withItems && replaceAfterNew, "the File menu is kept with Replace after New");
    }

    // The next start.
    e2e::Program again(args.program);
    main = e2e::StartAndWaitForMainWindow(again, checks, "Tessaro1", args.screenshots, "customize_again");
    if (main == nullptr)
        return;
    Sleep(800);
    checks.Check(WindowTitled(again.ProcessId(), "My Tools") != nullptr, "My Tools is back after the restart");
    checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_restarted"), "screenshot after the restart");
    e2e::PressKeys("Alt+F");
    if (checks.Check(WaitForMenu(again.ProcessId()) != nullptr, "Alt+F opens the File menu after the restart")) {
        // Replace is not used yet: it waits behind the expand arrow for the full menu.
        Sleep(2900);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "customize_restarted_file_menu"),
                     "screenshot of the File menu with Replace after the restart");
        e2e::PressKeys("Esc");
        e2e::PressKeys("Esc");
        Sleep(300);
    }
    e2e::FocusWindow(e2e::FindEditingSurface(main));
    e2e::TypeText("again");
    e2e::PressKeys("Ctrl+Shift+K");
    findDialog = again.WaitForDialog("Find");
    if (checks.Check(findDialog != nullptr, "Ctrl+Shift+K still opens the Find dialog")) {
        e2e::PressKeys("Esc");
        e2e::WaitUntil([&] { return !IsWindow(findDialog); }, 3000);
    }
    DWORD tooltips = 99;
    DWORD size = sizeof(tooltips);
    RegGetValueA(HKEY_CURRENT_USER, kParameters, "Tooltips", RRF_RT_REG_DWORD, nullptr, &tooltips, &size);
    checks.Check(tooltips == 1, "the options are kept (ScreenTips on)");
    e2e::CheckExitCodeZero(checks, CloseWithoutSaving(again, main), "closing ends the second run");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
