// The looks as a user meets them: with two documents open, each Skin item is chosen (by keyboard
// or by mouse), the File menu is dropped and the screen saved as looks_NN_<name>; the choice is
// written at once and kept across a restart; a Windows 7 look stored before start is drawn too.
// tools/test puts the eleven screenshots into one contact sheet, looks.png.
#include <windows.h>

#include <string>
#include <vector>

#include "support/driver.h"
#include "support/mouse.h"

namespace {

constexpr char kWorkspaceKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace";
constexpr int kMenuBarId = 59398;

struct LookStep {
    DWORD id;
    const char* name;
    const char* keys;     // after Alt+S opens the Skin menu
    int mouseItem;        // -1: by keyboard; else the Skin item to click (6 opens Office 2007)
    int mouseSubItem;     // the Office 2007 item to click, or -1
};

// The ten Skin items, in menu order; every third one is chosen with the mouse.
const LookStep kSteps[] = {
    {205, "windows2000", "2", -1, -1},
    {206, "officexp", "", 1, -1},
    {207, "windowsxp", "W", -1, -1},
    {208, "office2003", "3", -1, -1},
    {209, "vs2005", "", 4, -1},
    {210, "vs2008", "8", -1, -1},
    {215, "office2007_blue", "7B", -1, -1},
    {216, "office2007_black", "", 6, 1},
    {217, "office2007_silver", "7S", -1, -1},
    {218, "office2007_aqua", "7A", -1, -1},
};

DWORD ReadLook()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_CURRENT_USER, kWorkspaceKey, "ApplicationLook", RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return 0;
    return value;
}

bool WriteLook(DWORD value)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kWorkspaceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExA(hKey, "ApplicationLook", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof(value)) == ERROR_SUCCESS;
    RegCloseKey(hKey);
    return ok;
}

HWND VisiblePopupMenu()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            if (IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu")
                *reinterpret_cast<HWND*>(lParam) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The visible popup menus, the newest (a submenu) last.
int CountPopupMenus()
{
    int count = 0;
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            if (IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu")
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

void Click(int x, int y)
{
    e2e::Click(POINT{x, y});
}

// The middle of item `index` of a popup menu window with `count` items of equal height and no
// separators (the Skin menu and its Office 2007 submenu).
POINT ItemCentre(HWND popup, int index, int count)
{
    RECT rect{};
    GetWindowRect(popup, &rect);
    const int border = 3;
    const int itemHeight = (rect.bottom - rect.top - 2 * border) / count;
    return POINT{rect.left + 40, rect.top + border + itemHeight * index + itemHeight / 2};
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

// A pixel of the menu bar's empty right end: the bar's own background in the current look.
COLORREF MenuBarBackground(HWND main)
{
    HWND menuBar = e2e::FindDescendant(main, "AfxPane", kMenuBarId);
    RECT rect{};
    if (menuBar == nullptr || !GetWindowRect(menuBar, &rect))
        return CLR_INVALID;
    return ScreenPixel(rect.right - 12, (rect.top + rect.bottom) / 2);
}

std::string Hex(COLORREF c)
{
    char text[16];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Drops the File menu, saves the screen and closes the menu again.
void ShootWithFileMenu(HWND main, e2e::Checks& checks, const std::string& screenshots, const std::string& name)
{
    e2e::FocusWindow(e2e::FindEditingSurface(main));
    e2e::PressKeys("Alt+F");
    checks.Check(e2e::WaitUntil([] { return VisiblePopupMenu() != nullptr; }, 3000), name + ": Alt+F drops File");
    Sleep(400);
    checks.Check(e2e::SaveScreenshot(screenshots, name), "screenshot " + name);
    e2e::PressKeys("Esc");
    e2e::PressKeys("Esc");
    e2e::WaitUntil([] { return VisiblePopupMenu() == nullptr; }, 3000);
}

bool ChooseLook(HWND main, const LookStep& step, POINT skinButton)
{
    e2e::FocusWindow(e2e::FindEditingSurface(main));
    if (step.mouseItem < 0) {
        e2e::PressKeys("Alt+S");
        if (!e2e::WaitUntil([] { return VisiblePopupMenu() != nullptr; }, 3000))
            return false;
        for (const char* key = step.keys; *key != '\0'; ++key) {
            e2e::PressKeys(std::string(1, *key));
            Sleep(150);
        }
        return true;
    }
    Click(skinButton.x, skinButton.y);
    HWND skin = nullptr;
    if (!e2e::WaitUntil([&] { return (skin = VisiblePopupMenu()) != nullptr; }, 3000))
        return false;
    Sleep(200);
    const POINT item = ItemCentre(skin, step.mouseItem, 7);
    if (step.mouseSubItem < 0) {
        Click(item.x, item.y);
        return true;
    }
    // Pointing at "Office 2007" opens its submenu; then click the scheme.
    SetCursorPos(item.x, item.y);
    Click(item.x, item.y);
    if (!e2e::WaitUntil([] { return CountPopupMenus() >= 2; }, 3000))
        return false;
    Sleep(200);
    // The submenu is the popup that is not the Skin menu.
    std::pair<HWND, HWND> found(skin, nullptr);
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* pair = reinterpret_cast<std::pair<HWND, HWND>*>(lParam);
            if (IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu" && hwnd != pair->first)
                pair->second = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    HWND sub = found.second;
    if (sub == nullptr)
        return false;
    const POINT scheme = ItemCentre(sub, step.mouseSubItem, 4);
    Click(scheme.x, scheme.y);
    return true;
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    // Every Skin item stays in the menu: the menus do not keep rarely used looks behind their
    // expand arrow here, so the items are where this driver clicks and types them.
    const DWORD off = 0;
    RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(kWorkspaceKey) + "\\MFCToolBarParameters").c_str(),
                    "RecentlyUsedMenus", REG_DWORD, &off, sizeof(off));
    COLORREF aquaBar = CLR_INVALID;
    COLORREF blueBar = CLR_INVALID;
    {
        e2e::Program program(args.program);
        HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "looks");
        if (main == nullptr)
            return;
        checks.Check(ReadLook() == 218, "a first start writes look 218 (Aqua) at once");
        e2e::FocusWindow(e2e::FindEditingSurface(main));
        e2e::PressKeys("Ctrl+N");
        checks.Check(program.WaitForMainWindow(e2e::MainTitle("Tessaro2"), 10000) != nullptr,
                     "Ctrl+N opens a second document");

        // Where the Skin menu opens: its popup's left edge lies under the Skin item.
        POINT skinButton{};
        e2e::FocusWindow(e2e::FindEditingSurface(main));
        e2e::PressKeys("Alt+S");
        HWND skin = nullptr;
        checks.Check(e2e::WaitUntil([&] { return (skin = VisiblePopupMenu()) != nullptr; }, 3000),
                     "Alt+S opens the Skin menu");
        if (skin != nullptr) {
            RECT popup{};
            GetWindowRect(skin, &popup);
            RECT bar{};
            GetWindowRect(e2e::FindDescendant(main, "AfxPane", kMenuBarId), &bar);
            skinButton = POINT{popup.left + 12, (bar.top + bar.bottom) / 2};
        }
        e2e::PressKeys("Esc");
        e2e::PressKeys("Esc");
        e2e::WaitUntil([] { return VisiblePopupMenu() == nullptr; }, 3000);

        int number = 1;
        for (const LookStep& step : kSteps) {
            const std::string how = step.mouseItem < 0 ? "by keyboard" : "by mouse";
            const bool chosen = ChooseLook(main, step, skinButton);
            const bool written = chosen && e2e::WaitUntil([&] { return ReadLook() == step.id; }, 5000);
            checks.Check(written, std::string(step.name) + " chosen " + how + " writes look " +
                                      std::to_string(step.id) + " (read " + std::to_string(ReadLook()) + ")");
            if (!written) {
                e2e::PressKeys("Esc");
                e2e::PressKeys("Esc");
            }
            Sleep(300);
            char shot[64];
            wsprintfA(shot, "looks_%02d_%s", number++, step.name);
            if (step.id == 215)
                blueBar = MenuBarBackground(main);
            if (step.id == 218)
                aquaBar = MenuBarBackground(main);
            ShootWithFileMenu(main, checks, args.screenshots, shot);
        }
        checks.Check(blueBar != aquaBar, "the blue and aqua menu bars differ (" + Hex(blueBar) + ", " +
                                             Hex(aquaBar) + ")");
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the program");
    }
    {
        // A restart finds the look kept.
        e2e::Program program(args.program);
        HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "looks_restart");
        if (main == nullptr)
            return;
        Sleep(500);
        checks.Check(ReadLook() == 218, "after a restart the look is still 218");
        const COLORREF bar = MenuBarBackground(main);
        checks.Check(bar == aquaBar, "after a restart the menu bar is drawn in Aqua again (" + Hex(bar) + ", was " +
                                         Hex(aquaBar) + ")");
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the program");
    }
    {
        // Windows 7 has no item in the Skin menu; a stored 219 still starts in it.
        checks.Check(WriteLook(219), "look 219 stored before start");
        e2e::Program program(args.program);
        HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "looks_windows7");
        if (main == nullptr)
            return;
        e2e::FocusWindow(e2e::FindEditingSurface(main));
        e2e::PressKeys("Ctrl+N");
        checks.Check(program.WaitForMainWindow(e2e::MainTitle("Tessaro2"), 10000) != nullptr,
                     "Ctrl+N opens a second document");
        Sleep(300);
        checks.Check(ReadLook() == 219, "look 219 is written back unchanged");
        const COLORREF bar = MenuBarBackground(main);
        checks.Check(bar != aquaBar && bar != blueBar, "Windows 7 draws its own menu bar (" + Hex(bar) + ")");
        ShootWithFileMenu(main, checks, args.screenshots, "looks_11_windows7");
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the program");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
