// The main window as a user meets it: menu bar, Standard toolbar, status bar and a document;
// Alt+F opens File and the status bar explains the highlighted item; Caps Lock lights CAP;
// right-clicking a bar shows the bar menu, whose items hide and show the bars; the toolbar is
// dragged off by its gripper to float, and dragged back onto the top docking guide; a
// double-click floats it again; closing writes the bar layout, and the next start shows the
// toolbar floating where it was and the hidden status bar still hidden.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

constexpr int kStatusBarId = 59393;
constexpr int kToolBarId = 59392;
constexpr int kMenuBarId = 59398;

HWND Bar(HWND main, int id)
{
    return e2e::FindDescendant(main, "AfxPane", id);
}

// Dark pixels in the right part of the status bar, where the indicators are: more of them
// when an indicator's text is drawn in the normal colour instead of the grayed one.
// How dark the indicator panes are drawn, summed over their pixels: the text of an indicator
// that is on is drawn in the normal text colour, darker than the grayed text of one that is off,
// whatever the look's background.
long long DarknessOfIndicators(HWND statusBar)
{
    RECT rect{};
    GetWindowRect(statusBar, &rect);
    const int width = 160;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    long long darkness = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(screen, rect.right - width + x, rect.top + y);
            if (c != CLR_INVALID)
                darkness += 765 - (GetRValue(c) + GetGValue(c) + GetBValue(c));
        }
    }
    ReleaseDC(nullptr, screen);
    return darkness;
}

// A mouse event at a point of the screen: the position goes with the button, so a click lands
// where it is meant even when the system is slow to take the move before it.
INPUT MouseAt(int x, int y, DWORD buttonFlags)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    return input;
}

// Moves the mouse through the input queue to one point on the screen and waits until the system
// has taken the move.
bool MoveMouseStep(int x, int y)
{
    INPUT input = MouseAt(x, y, 0);
    const bool sent = SendInput(1, &input, sizeof(INPUT)) == 1;
    e2e::WaitUntil([&] {
        POINT pt{};
        GetCursorPos(&pt);
        return pt.x == x && pt.y == y;
    }, 2000);
    return sent;
}

// Moves the mouse as a person would: it arrives from a point beside the target, so the window
// under it sees a move on arrival even when the window it left held the mouse until then.
bool MoveMouseTo(int x, int y)
{
    return MoveMouseStep(x - 2, y) && MoveMouseStep(x, y);
}

bool RightClick(HWND window, int dx, int dy)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    if (!MoveMouseTo(rect.left + dx, rect.top + dy))
        return false;
    Sleep(100);
    INPUT inputs[2] = {MouseAt(rect.left + dx, rect.top + dy, MOUSEEVENTF_RIGHTDOWN),
                       MouseAt(rect.left + dx, rect.top + dy, MOUSEEVENTF_RIGHTUP)};
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

// The left button at a point: the position goes with the press, so it lands there even when
// the system takes the move before it late.
bool LeftButtonAt(POINT pt, bool down)
{
    INPUT input = MouseAt(pt.x, pt.y, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

// Presses at `from`, moves there in steps, and lets go at `to` unless told to hold on.
bool DragMouse(POINT from, POINT to, bool release = true)
{
    bool ok = MoveMouseTo(from.x, from.y);
    Sleep(150);
    ok = LeftButtonAt(from, true) && ok;
    Sleep(200);
    for (int step = 1; step <= 8; ++step) {
        ok = MoveMouseTo(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8) && ok;
        Sleep(40);
    }
    if (release) {
        Sleep(100);
        ok = LeftButtonAt(to, false) && ok;
    }
    return ok;
}

bool DoubleClickAt(POINT pt)
{
    bool ok = MoveMouseTo(pt.x, pt.y);
    Sleep(400);
    // Both clicks carry their place, and go in one batch so they are close enough in time.
    INPUT inputs[4] = {MouseAt(pt.x, pt.y, MOUSEEVENTF_LEFTDOWN), MouseAt(pt.x, pt.y, MOUSEEVENTF_LEFTUP),
                       MouseAt(pt.x, pt.y, MOUSEEVENTF_LEFTDOWN), MouseAt(pt.x, pt.y, MOUSEEVENTF_LEFTUP)};
    return SendInput(4, inputs, sizeof(INPUT)) == 4 && ok;
}

constexpr char kWorkspaceKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";

std::optional<DWORD> WorkspaceInt(const std::string& key, const char* value)
{
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (RegGetValueA(HKEY_CURRENT_USER, (kWorkspaceKey + key).c_str(), value, RRF_RT_REG_DWORD, nullptr, &data,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

DWORD WorkspaceBinarySize(const std::string& key, const char* value)
{
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, (kWorkspaceKey + key).c_str(), value, RRF_RT_REG_BINARY, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return 0;
    return size;
}

struct ClassSearch {
    DWORD pid;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectByClass(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ClassSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == search->className)
        search->found.push_back(hwnd);
    return TRUE;
}

// The program's shown top-level windows of a class.
std::vector<HWND> ShownWindowsOf(DWORD pid, const char* className)
{
    ClassSearch search{pid, className, {}};
    EnumWindows(&CollectByClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct MenuSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindProgramMenu(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<MenuSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "AfxPopupMenu") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A popup menu of the program's own, shown.
HWND ShownMenuOf(DWORD pid)
{
    MenuSearch search{pid, nullptr};
    EnumWindows(&FindProgramMenu, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The menu shown by the program, once its thread is in the menu's loop: a message sent to the
// menu window returns only when that thread reads its messages, so keys pressed after this go
// to the menu and not to a thread still busy opening it.
HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs = 5000)
{
    HWND found = nullptr;
    e2e::WaitUntil([&] { return (found = ShownMenuOf(pid)) != nullptr; }, timeoutMs);
    DWORD_PTR ignored = 0;
    if (found != nullptr)
        SendMessageTimeoutA(found, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
    return found;
}

bool WaitForVisibility(HWND window, bool visible)
{
    return e2e::WaitUntil([&] { return (IsWindowVisible(window) != FALSE) == visible; }, 3000);
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    e2e::Program program(args.program);
    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "main_frame");
    if (main == nullptr)
        return;
    HWND menuBar = Bar(main, kMenuBarId);
    HWND toolBar = Bar(main, kToolBarId);
    HWND statusBar = Bar(main, kStatusBarId);
    checks.Check(menuBar != nullptr && IsWindowVisible(menuBar), "the menu bar is shown");
    checks.Check(toolBar != nullptr && IsWindowVisible(toolBar), "the Standard toolbar is shown");
    checks.Check(statusBar != nullptr && IsWindowVisible(statusBar), "the status bar is shown");
    checks.Check(GetMenu(main) == nullptr, "the window has no system-drawn menu of its own");
    if (menuBar == nullptr || toolBar == nullptr || statusBar == nullptr) {
        program.CloseAndWait(main);
        return;
    }
    checks.Check(e2e::WaitForText(statusBar, "Ready"), "the status bar says \"Ready\"");
    HWND surface = e2e::FindEditingSurface(main);
    checks.Check(e2e::FocusWindow(surface), "the document has the keyboard focus");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame"), "screenshot main_frame");

    // Alt+F opens File with its first item lit; Down lights Open.
    e2e::PressKeys("Alt+F");
    checks.Check(WaitForPopupMenu(program.ProcessId()) != nullptr, "Alt+F opens a menu");
    checks.Check(e2e::WaitForText(statusBar, "Create a new document"), "New is lit first and explained");
    e2e::PressKeys("Down");
    checks.Check(e2e::WaitForText(statusBar, "Open an existing document"),
                 "the status bar reads \"Open an existing document\" while Open is lit");
    checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_file_menu"), "screenshot main_frame_file_menu");
    checks.Check(e2e::FocusOf(surface) == surface, "the document keeps the focus while the menu is open");
    e2e::PressKeys("Esc");
    checks.Check(e2e::WaitForText(statusBar, "Ready"), "Esc closes the menu and the status bar says \"Ready\"");
    e2e::PressKeys("Esc");
    Sleep(200);

    // Caps Lock: CAP is drawn in the normal colour while on, grayed while off.
    const bool capsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const long long before = DarknessOfIndicators(statusBar);
    e2e::PressKeys("CapsLock");
    Sleep(500);
    const long long after = DarknessOfIndicators(statusBar);
    checks.Check(capsWasOn ? after < before : after > before,
                 "CAP changes colour with Caps Lock (darkness " + std::to_string(before) + " -> " +
                     std::to_string(after) + ")");
    checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_caps"), "screenshot main_frame_caps");
    e2e::PressKeys("CapsLock");
    Sleep(300);

    // Resting the mouse on New: its tooltip with the shortcut, its prompt in the status bar.
    {
        RECT rect{};
        GetWindowRect(toolBar, &rect);
        const int buttonHeight = rect.bottom - rect.top;
        // The pointer may still rest on the bar where an earlier run left it, and a menu opened
        // since has put "Ready" back: it comes from below the bar first, as a hand would.
        MoveMouseStep(rect.left + 14 + buttonHeight / 2, rect.bottom + 3 * buttonHeight);
        Sleep(300);
        MoveMouseTo(rect.left + 14 + buttonHeight / 2, rect.top + buttonHeight / 2);
        checks.Check(e2e::WaitForText(statusBar, "Create a new document"),
                     "the status bar explains the button under the mouse");
        HWND tip = nullptr;
        e2e::WaitUntil([&] {
            tip = FindWindowA("AfxToolTip", nullptr);
            return tip != nullptr && IsWindowVisible(tip);
        }, 3000);
        checks.Check(tip != nullptr && IsWindowVisible(tip) && e2e::WindowText(tip) == "New (Ctrl+N)",
                     "the tooltip reads \"New (Ctrl+N)\"");
        checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_tooltip"), "screenshot main_frame_tooltip");
        MoveMouseTo(rect.left + 400, rect.top + 300);
        checks.Check(e2e::WaitForText(statusBar, "Ready"), "moving off the bar brings back \"Ready\"");
    }

    // Right-click on the toolbar: the bar menu; its second item is Standard.
    checks.Check(RightClick(toolBar, 4, 6), "right-click on the toolbar's gripper");
    HWND popup = WaitForPopupMenu(program.ProcessId());
    checks.Check(popup != nullptr, "the bar menu opens");
    Sleep(200);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_bar_menu"), "screenshot main_frame_bar_menu");
    e2e::PressKeys("Down");
    e2e::PressKeys("Down");
    e2e::PressKeys("Enter");
    checks.Check(WaitForVisibility(toolBar, false), "choosing Standard hides the toolbar");

    // The menu bar's bar menu brings it back.
    checks.Check(RightClick(menuBar, 4, 6), "right-click on the menu bar");
    checks.Check(WaitForPopupMenu(program.ProcessId()) != nullptr, "the bar menu opens again");
    e2e::PressKeys("Down");
    e2e::PressKeys("Down");
    e2e::PressKeys("Enter");
    checks.Check(WaitForVisibility(toolBar, true), "choosing Standard again shows the toolbar");
    Sleep(300);

    // Dragged by its gripper into the middle of the window, the toolbar floats in a mini-frame.
    {
        RECT bar{};
        GetWindowRect(toolBar, &bar);
        RECT client{};
        HWND documents = e2e::FindDescendant(main, "MDIClient");
        GetWindowRect(documents != nullptr ? documents : main, &client);
        const POINT gripper{bar.left + 5, (bar.top + bar.bottom) / 2};
        const POINT middle{(client.left + client.right) / 2 - 100, (client.top + client.bottom) / 2 + 60};
        checks.Check(DragMouse(gripper, middle), "drag the toolbar by its gripper");
        HWND miniFrame = nullptr;
        e2e::WaitUntil([&] {
            const auto shown = ShownWindowsOf(program.ProcessId(), "AfxMiniFrame");
            miniFrame = shown.empty() ? nullptr : shown.front();
            return miniFrame != nullptr && GetParent(toolBar) == miniFrame;
        }, 3000);
        checks.Check(miniFrame != nullptr && GetParent(toolBar) == miniFrame,
                     "the toolbar floats in a mini-frame after the drag");
        Sleep(300);
        checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_floating"), "screenshot main_frame_floating");

        // Its caption dragged back over the window shows the four docking guides; dropped on
        // the top one, the toolbar docks at the top again.
        if (miniFrame != nullptr) {
            RECT mini{};
            GetWindowRect(miniFrame, &mini);
            const POINT caption{mini.left + 12, mini.top + 8};
            checks.Check(DragMouse(caption, POINT{middle.x + 40, middle.y + 40}, false), "drag the mini-frame's caption");
            std::vector<HWND> guides;
            e2e::WaitUntil([&] {
                guides = ShownWindowsOf(program.ProcessId(), "AfxDockingGuide");
                return guides.size() == 4;
            }, 3000);
            checks.Check(guides.size() == 4, "four docking guides show while the bar is dragged (" +
                                                 std::to_string(guides.size()) + ")");
            Sleep(200);
            checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_docking_guides"),
                         "screenshot main_frame_docking_guides");
            HWND top = nullptr;
            RECT topRect{};
            for (HWND guide : guides) {
                RECT rect{};
                GetWindowRect(guide, &rect);
                if (top == nullptr || rect.top < topRect.top) {
                    top = guide;
                    topRect = rect;
                }
            }
            const POINT onGuide{(topRect.left + topRect.right) / 2, (topRect.top + topRect.bottom) / 2};
            if (top != nullptr) {
                MoveMouseTo(onGuide.x - 4, onGuide.y);
                Sleep(100);
                MoveMouseTo(onGuide.x, onGuide.y);
                Sleep(200);
            }
            LeftButtonAt(onGuide, false);
            checks.Check(e2e::WaitUntil([&] { return GetParent(toolBar) == main; }, 3000),
                         "dropped on the top guide, the toolbar docks in the main window again");
            RECT docked{};
            RECT menu{};
            e2e::WaitUntil([&] {
                GetWindowRect(toolBar, &docked);
                GetWindowRect(menuBar, &menu);
                return docked.top >= menu.bottom && docked.top < menu.bottom + 40;
            }, 3000);
            checks.Check(docked.top >= menu.bottom && docked.top < menu.bottom + 40,
                         "the toolbar is in a row at the top, below the menu bar");
            checks.Check(ShownWindowsOf(program.ProcessId(), "AfxDockingGuide").empty(), "the guides are gone");
            Sleep(300);
            checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_docked_again"),
                         "screenshot main_frame_docked_again");
        }
    }

    // A double-click on the gripper floats the toolbar at its last floating place; the status
    // bar is hidden; both are remembered across a restart.
    RECT floated{};
    {
        RECT bar{};
        GetWindowRect(toolBar, &bar);
        checks.Check(DoubleClickAt(POINT{bar.left + 5, (bar.top + bar.bottom) / 2}), "double-click the gripper");
        checks.Check(e2e::WaitUntil([&] { return e2e::ClassOf(GetParent(toolBar)) == "AfxMiniFrame"; }, 3000),
                     "a double-click on the gripper floats the toolbar");
        GetWindowRect(GetParent(toolBar), &floated);
        PostMessageA(main, WM_COMMAND, MAKEWPARAM(kStatusBarId, 0), 0);
        checks.Check(WaitForVisibility(statusBar, false), "View > Status Bar hides the status bar");
    }

    e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");

    // What closing wrote for the bars.
    checks.Check(WorkspaceBinarySize("DockingManager-128", "DockingPaneAndPaneDividers") > 0,
                 "the docking layout is written under DockingManager-128");
    checks.Check(WorkspaceInt("Pane-59392", "IsFloating") == std::optional<DWORD>(1), "Pane-59392 says it floats");
    checks.Check(WorkspaceInt("BasePane-59393", "IsVisible") == std::optional<DWORD>(0),
                 "BasePane-59393 says the status bar is hidden");
    checks.Check(WorkspaceInt("BasePane-59392", "IsVisible") == std::optional<DWORD>(1),
                 "BasePane-59392 says the toolbar is shown");
    checks.Check(WorkspaceBinarySize("MFCToolBar-59392", "Buttons") > 0, "the toolbar's buttons are written");

    // The next start puts them back.
    e2e::Program again(args.program);
    HWND main2 = e2e::StartAndWaitForMainWindow(again, checks, "Tessaro1", args.screenshots, "main_frame_restarted");
    if (main2 == nullptr)
        return;
    // A floating toolbar is no child of the main window: it is inside the mini-frame it owns.
    HWND toolBar2 = nullptr;
    HWND miniFrame2 = nullptr;
    e2e::WaitUntil([&] {
        for (HWND mini : ShownWindowsOf(again.ProcessId(), "AfxMiniFrame")) {
            if (HWND bar = e2e::FindDescendant(mini, "AfxPane", kToolBarId)) {
                toolBar2 = bar;
                miniFrame2 = mini;
            }
        }
        return toolBar2 != nullptr;
    }, 3000);
    HWND statusBar2 = Bar(main2, kStatusBarId);
    checks.Check(toolBar2 != nullptr && GetWindow(miniFrame2, GW_OWNER) == main2,
                 "after the restart the toolbar floats again, in a mini-frame of the main window");
    checks.Check(Bar(main2, kToolBarId) == nullptr, "and not docked in the main window");
    RECT floatedAgain{};
    if (miniFrame2 != nullptr)
        GetWindowRect(miniFrame2, &floatedAgain);
    checks.Check(floatedAgain.left == floated.left && floatedAgain.top == floated.top,
                 "in the same place (" + std::to_string(floatedAgain.left) + "," + std::to_string(floatedAgain.top) +
                     " against " + std::to_string(floated.left) + "," + std::to_string(floated.top) + ")");
    if (miniFrame2 != nullptr) {
        const POINT inside{floatedAgain.left + 20, floatedAgain.bottom - 8};
        HWND under = WindowFromPoint(inside);
        checks.Check(under == miniFrame2 || IsChild(miniFrame2, under),
                     "the floating toolbar is in front of the main window (under the mouse: " + e2e::ClassOf(under) +
                         ", mini-frame " + std::to_string(floatedAgain.right - floatedAgain.left) + "x" +
                         std::to_string(floatedAgain.bottom - floatedAgain.top) + ")");
    }
    if (miniFrame2 != nullptr) {
        // On the screen itself, not only in the window order: hiding the mini-frame must change
        // what is shown where it was (nothing would change if the main window covered it).
        Sleep(1500);
        auto sample = [&] {
            std::vector<COLORREF> pixels;
            HDC screen = GetDC(nullptr);
            for (int y = floatedAgain.top + 2; y < floatedAgain.bottom - 2; y += 4)
                for (int x = floatedAgain.left + 2; x < floatedAgain.right - 2; x += 4)
                    pixels.push_back(GetPixel(screen, x, y));
            ReleaseDC(nullptr, screen);
            return pixels;
        };
        const std::vector<COLORREF> shown = sample();
        ShowWindow(miniFrame2, SW_HIDE);
        Sleep(500);
        const std::vector<COLORREF> hidden = sample();
        ShowWindow(miniFrame2, SW_SHOWNOACTIVATE);
        Sleep(300);
        checks.Check(shown != hidden, "the floating toolbar is drawn on the screen in front of the main window");
    }
    checks.Check(statusBar2 != nullptr && !IsWindowVisible(statusBar2), "and the status bar is still hidden");
    Sleep(300);
    checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_restarted"), "screenshot main_frame_restarted");
    e2e::CheckExitCodeZero(checks, again.CloseAndWait(main2), "WM_CLOSE ends the second run");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
