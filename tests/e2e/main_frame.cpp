// The main window as a user meets it: menu bar, Standard toolbar, status bar and a document;
// Alt+F opens File and the status bar explains the highlighted item; Caps Lock lights CAP;
// right-clicking a bar shows the bar menu, whose items hide and show the bars; the toolbar is
// dragged off by its gripper to float, and dragged back onto the top docking guide.
#include <windows.h>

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

// Moves the mouse through the input queue to one point on the screen and waits until the system
// has taken the move.
bool MoveMouseStep(int x, int y)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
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
    INPUT inputs[2]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool LeftButton(bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

// Presses at `from`, moves there in steps, and lets go at `to` unless told to hold on.
bool DragMouse(POINT from, POINT to, bool release = true)
{
    bool ok = MoveMouseTo(from.x, from.y);
    Sleep(100);
    ok = LeftButton(true) && ok;
    Sleep(100);
    for (int step = 1; step <= 8; ++step) {
        ok = MoveMouseTo(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8) && ok;
        Sleep(40);
    }
    if (release) {
        Sleep(100);
        ok = LeftButton(false) && ok;
    }
    return ok;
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
    if (pid == search->pid && IsWindowVisible(hwnd) && e2e::ClassOf(hwnd) == "#32768") {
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
            if (top != nullptr) {
                MoveMouseTo((topRect.left + topRect.right) / 2 - 4, (topRect.top + topRect.bottom) / 2);
                Sleep(100);
                MoveMouseTo((topRect.left + topRect.right) / 2, (topRect.top + topRect.bottom) / 2);
                Sleep(200);
            }
            LeftButton(false);
            checks.Check(e2e::WaitUntil([&] { return GetParent(toolBar) == main; }, 3000),
                         "dropped on the top guide, the toolbar docks in the main window again");
            RECT docked{};
            GetWindowRect(toolBar, &docked);
            RECT menu{};
            GetWindowRect(menuBar, &menu);
            checks.Check(docked.top >= menu.bottom && docked.top < menu.bottom + 40,
                         "the toolbar is in a row at the top, below the menu bar");
            checks.Check(ShownWindowsOf(program.ProcessId(), "AfxDockingGuide").empty(), "the guides are gone");
            Sleep(300);
            checks.Check(e2e::SaveScreenshot(args.screenshots, "main_frame_docked_again"),
                         "screenshot main_frame_docked_again");
        }
    }

    e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
