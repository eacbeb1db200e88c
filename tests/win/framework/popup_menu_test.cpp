// The popup menu's own loop: keys and the mouse against the item chosen, the highlights the
// owner is told of, and the menu window's place and copy of the items.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/bars/popup_menu.h"
#include "framework/customize/command_catalogue.h"
#include "framework/wnd/wnd.h"

namespace {

// One step of a script: a key, a character, or the mouse at the middle of an item of an open
// menu (level 0 the menu, 1 its open submenu), or a pause longer than the submenu delay.
struct Step {
    // Key, SysKey and Char post a keyboard message to the owner. Move, Down, Up and RightUp post a
    // mouse message at the centre of an item. ClickOutside presses left of and above the menu.
    // Pause waits on a timer. Look records the menu's rectangle and its visible shadows. Only
    // keyboard and mouse steps read value and level.
    enum Kind { Key, SysKey, Char, Move, Down, Up, RightUp, ClickOutside, Pause, Look } kind;
    UINT value = 0;  // the key or character; for the mouse the item's index
    // Any level above 0 picks the submenu at position kSearchItem of the shown menu, so only that
    // one submenu level can be reached.
    int level = 0;
};

// Steps with no helper (SysKey, RightUp, ClickOutside, Pause, Look) are written as Step{...}
// directly in the tests.
Step Key(UINT vk) { return Step{Step::Key, vk, 0}; }
// The cast through unsigned char keeps a character above 127 from sign-extending into a huge UINT.
Step Char(char ch) { return Step{Step::Char, static_cast<unsigned char>(ch), 0}; }
// The item is a position in the menu that counts separators: Move(2) on the Edit menu is "Cu&t",
// not the second command.
Step Move(int item, int level = 0) { return Step{Step::Move, static_cast<UINT>(item), level}; }
Step Down(int item, int level = 0) { return Step{Step::Down, static_cast<UINT>(item), level}; }
Step Up(int item, int level = 0) { return Step{Step::Up, static_cast<UINT>(item), level}; }

// The owner of the menu: records what the menu tells it, and feeds the script's next step each
// time the menu's loop goes idle (so every step finds the menu as the one before left it).
class MenuOwner : public CWnd {
public:
    // Every notification is recorded in order, including "enter", "exit", "init" and "closed",
    // which the first test filters out.
    std::vector<std::string> trace;
    std::vector<Step> script;
    // This can run one past script.size(), and that is how the closing Esc gets posted only once.
    size_t next = 0;
    bool closeAtEnd = true;  // Esc once the script is done, should the menu still be open
    // The menu's window when the loop first went idle (just shown), and at a Look step, with the
    // shadow windows beside it then.
    bool sawIdle = false;
    // Run resets sawIdle, so these hold the first idle of the most recent run.
    RECT firstRect{};
    // A fading menu is expected to be layered while it opens; the animation test reads this.
    bool firstLayered = false;
    RECT lookRect{};
    std::vector<RECT> lookShadows;

protected:
    // Menu notifications become trace entries. WM_ENTERIDLE from the menu's loop drives the
    // script, and every other message goes to CWnd.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_ENTERMENULOOP:
            trace.push_back("enter");
            return 0;
        case WM_EXITMENULOOP:
            trace.push_back("exit");
            return 0;
        case WM_INITMENUPOPUP:
            trace.push_back("init");
            return 0;
        case WM_MENUSELECT:
            // In WM_MENUSELECT, flags of 0xFFFF with a null menu handle mean the menu has closed,
            // not that an item is lit.
            if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
                trace.push_back("closed");
            } else {
                // For a popup item the low word is its position, not a command, which is why
                // opening Search records "popup 7".
                const UINT flags = HIWORD(wParam);
                trace.push_back(std::string((flags & MF_MOUSESELECT) != 0 ? "mouse " : "") +
                                ((flags & MF_POPUP) != 0 ? "popup " : "") + std::to_string(LOWORD(wParam)));
            }
            return 0;
        case WM_ENTERIDLE:
            // Idle notifications from other modal loops, such as dialogs, do not advance the
            // script.
            if (wParam != MSGF_MENU)
                return 0;
            if (!sawIdle) {
                sawIdle = true;
                HWND hMenuWnd = CMFCPopupMenu::GetShownWindow();
                GetWindowRect(hMenuWnd, &firstRect);
                firstLayered = (GetWindowLongPtrA(hMenuWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
            }
            // One step per idle: the next message is posted only once the loop has handled the
            // last one and waits again.
            FeedNextStep();
            return 0;
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    }

private:
    // The timer is killed first so the pause fires once. The WM_NULL only exists to end the loop's
    // wait.
    static void CALLBACK AfterPause(HWND hWnd, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(hWnd, id);
        ::PostMessageA(hWnd, WM_NULL, 0, 0);  // wakes the loop, which goes idle again
    }

    // Each call posts at most one message or starts one timer, or cancels tracking when a mouse
    // target is missing.
    void FeedNextStep()
    {
        if (next >= script.size()) {
            // next++ == size is true only on the first idle after the script ends; later idles
            // post nothing. A menu still open after that Esc, such as an open submenu, is closed
            // by Run's five-second guard.
            if (closeAtEnd && next++ == script.size())
                ::PostMessageA(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);  // a script that leaves the menu open
            return;
        }
        // The step is copied before next moves on.
        const Step step = script[next++];
        HMENU hMenu = CMFCPopupMenu::GetShownMenu();
        // Level-1 steps look inside the Search submenu of the shown menu; GetItemScreenRect below
        // then reports whether that submenu is actually on screen.
        if (step.level > 0 && hMenu != nullptr)
            hMenu = GetSubMenu(hMenu, kSearchItem);
        RECT item{};
        const bool bMouse = step.kind == Step::Move || step.kind == Step::Down || step.kind == Step::Up ||
                            step.kind == Step::RightUp;
        // A mouse step aimed at an item that is not showing, for example in a submenu that never
        // opened, is logged and ends tracking, so the case fails on its trace instead of clicking
        // at a wrong point.
        if (bMouse && !CMFCPopupMenu::GetItemScreenRect(hMenu, static_cast<int>(step.value), item)) {
            trace.push_back("no such item open");
            CMFCPopupMenu::CancelTracking();
            return;
        }
        // Mouse messages go to the capture window in its coordinates, as the system sends them.
        HWND hCapture = GetCapture();
        // This is the centre of the item. Keyboard, Pause and Look steps leave item as an empty
        // rectangle and never use the point.
        POINT pt{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ScreenToClient(hCapture, &pt);
        // MAKELPARAM puts x in the low word and y in the high word, as mouse messages carry them.
        const LPARAM where = MAKELPARAM(pt.x, pt.y);
        switch (step.kind) {
        case Step::Key:
            ::PostMessageA(m_hWnd, WM_KEYDOWN, step.value, 0);
            break;
        case Step::SysKey:
            ::PostMessageA(m_hWnd, WM_SYSKEYDOWN, step.value, 0);
            break;
        case Step::Char:
            ::PostMessageA(m_hWnd, WM_CHAR, step.value, 0);
            break;
        case Step::Move:
            ::PostMessageA(hCapture, WM_MOUSEMOVE, 0, where);
            break;
        case Step::Down:
            ::PostMessageA(hCapture, WM_LBUTTONDOWN, MK_LBUTTON, where);
            break;
        case Step::Up:
            ::PostMessageA(hCapture, WM_LBUTTONUP, 0, where);
            break;
        case Step::RightUp:
            ::PostMessageA(hCapture, WM_RBUTTONUP, 0, where);
            break;
        case Step::ClickOutside: {
            RECT menu{};
            GetWindowRect(CMFCPopupMenu::GetShownWindow(), &menu);
            POINT outside{menu.left - 20, menu.top - 20};  // left of and above the menu
            ScreenToClient(hCapture, &outside);
            ::PostMessageA(hCapture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
            break;
        }
        case Step::Pause:
            // Nothing is posted now, so the loop stays waiting for 700 ms, longer than the submenu
            // delay. AfterPause's WM_NULL then brings the next idle.
            SetTimer(m_hWnd, 0xBEEF, 700, &AfterPause);
            break;
        case Step::Look:
            GetWindowRect(CMFCPopupMenu::GetShownWindow(), &lookRect);
            lookShadows.clear();
            // This walks every window of this thread and collects the visible ones of the shadow
            // class. The lambda has no captures, so it converts to an enumeration callback, and
            // the vector travels through lParam.
            EnumThreadWindows(
                GetCurrentThreadId(),
                [](HWND hWnd, LPARAM lParam) -> BOOL {
                    char name[32] = "";
                    // Class names longer than the 32-byte buffer are cut off and cannot match.
                    GetClassNameA(hWnd, name, sizeof(name));
                    if (lstrcmpA(name, "AfxPopupMenuShadow") == 0 && ::IsWindowVisible(hWnd)) {
                        RECT rect{};
                        GetWindowRect(hWnd, &rect);
                        reinterpret_cast<std::vector<RECT>*>(lParam)->push_back(rect);
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&lookShadows));
            ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
            break;
        }
    }

public:
    // This is the position of "&Search" in MakeEditMenu.
    static constexpr int kSearchItem = 7;
};

// An Edit menu as the program's resource has it, with a submenu and a second 'c'.
HMENU MakeEditMenu()
{
    // The submenu is built first because its handle is appended to hEdit as the item's identifier.
    // Destroying hEdit also destroys it.
    HMENU hSearch = CreatePopupMenu();
    AppendMenuA(hSearch, MF_STRING, 57636, "&Find...\tCtrl+F");
    AppendMenuA(hSearch, MF_STRING, 57640, "Find &Next\tF3");
    AppendMenuA(hSearch, MF_STRING, 57641, "R&eplace...\tCtrl+H");
    HMENU hEdit = CreatePopupMenu();
    AppendMenuA(hEdit, MF_STRING, 57643, "&Undo\tCtrl+Z");              // 0
    AppendMenuA(hEdit, MF_SEPARATOR, 0, nullptr);                         // 1
    AppendMenuA(hEdit, MF_STRING, 57635, "Cu&t\tCtrl+X");               // 2
    AppendMenuA(hEdit, MF_STRING, 57634, "&Copy\tCtrl+C");              // 3
    // Grey Paste sits at position 4: the tests expect it to be lit but never chosen.
    AppendMenuA(hEdit, MF_STRING | MF_GRAYED, 57637, "&Paste\tCtrl+V"); // 4
    AppendMenuA(hEdit, MF_STRING, 57642, "Select A&ll\tCtrl+A");        // 5
    AppendMenuA(hEdit, MF_SEPARATOR, 0, nullptr);                         // 6
    AppendMenuA(hEdit, MF_POPUP, reinterpret_cast<UINT_PTR>(hSearch), "&Search");  // 7
    // "&Close" shares 'c' with "&Copy" at position 3, so pressing 'c' moves between the two.
    AppendMenuA(hEdit, MF_STRING | MF_CHECKED, 57602, "&Close");         // 8
    return hEdit;
}

// Each test gets a fresh owner window and Edit menu, and only Run resets the owner's script state.
class PopupMenuLoop : public testing::Test {
protected:
    void SetUp() override
    {
        // The owner covers screen 100,100 to 500,400, so a menu opened at 150,150 starts inside
        // it.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "menu owner", WS_OVERLAPPEDWINDOW, RECT{100, 100, 500, 400}, nullptr,
                                     0));
        // The owner is shown without activating, so focus and activation stay where they were.
        m_owner.ShowWindow(SW_SHOWNOACTIVATE);
        m_hMenu = MakeEditMenu();
        // The pointer away from where the menus open, so no real mouse move lights an item; set
        // again once what the display still had to say of the pointer's last place has come.
        SetCursorPos(1200, 1000);
        Sleep(30);
        // Dispatching drains stale moves from the queue now, so the menu's loop never sees them.
        for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&msg);
        SetCursorPos(1200, 1000);
    }
    void TearDown() override
    {
        // Shadow and animation tests change options on the shared catalogue; defaults are put back
        // for the next test.
        CMFCCommandCatalogue::Get().Options() = core::BarOptions{};
        DestroyMenu(m_hMenu);
        m_owner.DestroyWindow();
    }

    // Run resets the owner, then runs the modal menu. Track returns when the loop ends, with the
    // chosen command, or 0 when nothing was chosen.
    UINT Run(std::vector<Step> script, bool bSelectFirst = false)
    {
        m_owner.trace.clear();
        m_owner.script = std::move(script);
        m_owner.next = 0;
        m_owner.closeAtEnd = true;
        m_owner.sawIdle = false;
        // Nothing can keep the test waiting: the menu closes after five seconds whatever happens.
        const UINT_PTR guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR id, DWORD) {
            // A thread timer with a null window; it is killed in its own callback so it cancels at
            // most once.
            KillTimer(nullptr, id);
            CMFCPopupMenu::CancelTracking();
        });
        CMFCPopupMenu::TrackOptions options;
        options.bSelectFirst = bSelectFirst;
        // 150,150 is in screen coordinates; the window test checks that the menu's top-left corner
        // lands there.
        const UINT nCmd = CMFCPopupMenu::Track(m_hMenu, 150, 150, &m_owner, options);
        // The guard is killed so it cannot cancel a menu in a later run.
        KillTimer(nullptr, guard);
        return nCmd;
    }

    MenuOwner m_owner;
    HMENU m_hMenu = nullptr;
};

TEST_F(PopupMenuLoop, KeysAndTheMouseChooseTheItemsWindowsMenusWould)
{
    struct Case {
        const char* what;
        std::vector<Step> script;
        UINT chosen;
        std::vector<std::string> highlights;  // as the owner is told of them, in order
    };
    // A chosen value of 0 means no command. Example, "Down passes over the separator": the first
    // Down lights Undo at position 0, and the second skips the separator at 1 and lights Cut at 2.
    // In the 'c' case, Copy at 3 is lit, then Close at 8, and Enter chooses 57602.
    const Case cases[] = {
        {"Down lights the first item, Enter chooses it", {Key(VK_DOWN), Key(VK_RETURN)}, 57643, {"57643"}},
        {"Down passes over the separator", {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, 57635, {"57643", "57635"}},
        {"Up from nothing lights the last item", {Key(VK_UP), Key(VK_RETURN)}, 57602, {"57602"}},
        {"Up from the first wraps to the last", {Key(VK_DOWN), Key(VK_UP), Key(VK_RETURN)}, 57602, {"57643", "57602"}},
        {"Home and End", {Key(VK_END), Key(VK_HOME), Key(VK_RETURN)}, 57643, {"57602", "57643"}},
        {"a grey item is lit but not chosen; Esc closes",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN), Key(VK_ESCAPE)}, 0,
         {"57643", "57635", "57634", "57637"}},
        {"an access key with one item chooses it", {Char('t')}, 57635, {"57635"}},
        {"an access key in upper case too", {Char('T')}, 57635, {"57635"}},
        {"an access key with two items lights them in turn", {Char('c'), Char('c'), Key(VK_RETURN)}, 57602,
         {"57634", "57602"}},
        {"a key no item has changes nothing", {Char('x'), Key(VK_RETURN), Key(VK_ESCAPE)}, 0, {}},
        {"Enter on a submenu opens it with its first item lit", {Key(VK_END), Key(VK_UP), Key(VK_RETURN),
                                                                  Key(VK_RETURN)},
         57636, {"57602", "popup 7", "57636"}},
        {"an access key opens a submenu; one of its keys chooses there", {Char('s'), Char('e')}, 57641,
         {"popup 7", "57636", "57641"}},
        {"Right opens the submenu, Left closes it and lights its item again",
         {Char('s'), Key(VK_LEFT), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)}, 57640,
         {"popup 7", "57636", "popup 7", "57636", "57640"}},
        {"Esc closes one level at a time", {Char('s'), Key(VK_ESCAPE), Key(VK_ESCAPE)}, 0,
         {"popup 7", "57636", "popup 7"}},
        {"Right on a plain item does nothing without a menu bar", {Key(VK_DOWN), Key(VK_RIGHT), Key(VK_RETURN)},
         57643, {"57643"}},
        {"Alt leaves the menu", {Key(VK_DOWN), Step{Step::SysKey, VK_MENU, 0}}, 0, {"57643"}},
        {"F10 leaves the menu", {Step{Step::SysKey, VK_F10, 0}}, 0, {}},
        {"the mouse lights an item and releasing the button on it chooses it", {Move(2), Up(2)}, 57635,
         {"mouse 57635"}},
        {"the right button chooses too", {Move(5), Step{Step::RightUp, 5, 0}}, 57642, {"mouse 57642"}},
        {"a grey item is not chosen by the mouse; a click outside closes", {Move(4), Up(4), Step{Step::ClickOutside}},
         0, {"mouse 57637"}},
        {"pressing on a submenu's item opens it at once", {Down(7), Move(1, 1), Up(1, 1)}, 57640,
         {"mouse popup 7", "mouse 57640"}},
        {"resting on a submenu's item opens it after a moment", {Move(7), Step{Step::Pause}, Move(2, 1), Up(2, 1)},
         57641, {"mouse popup 7", "mouse 57641"}},
        {"moving to another item closes the submenu", {Down(7), Move(3), Move(3), Up(3)}, 57634,
         {"mouse popup 7", "mouse 57634"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case runs its own Track on the same owner and menu, starting from nothing lit.
        const UINT chosen = Run(c.script);
        EXPECT_EQ(chosen, c.chosen);
        std::vector<std::string> highlights;
        for (const std::string& entry : m_owner.trace) {
            // Only highlight entries are compared; the loop's enter, exit, init and closed notices
            // are checked in the next test.
            if (entry != "enter" && entry != "exit" && entry != "init" && entry != "closed")
                highlights.push_back(entry);
        }
        EXPECT_EQ(highlights, c.highlights);
        // After every case, tracking has ended and the capture the loop held is released.
        EXPECT_FALSE(CMFCPopupMenu::IsTracking());
        EXPECT_EQ(GetCapture(), nullptr) << "the menu gives the mouse back";
    }
}

TEST_F(PopupMenuLoop, TheOwnerIsToldAsWindowsTellsIt)
{
    // Down lights Undo, 's' opens Search with Find lit, and Enter chooses Find. Hence there are
    // two "init" entries, one for each popup shown.
    EXPECT_EQ(Run({Key(VK_DOWN), Char('s'), Key(VK_RETURN)}), 57636u);
    EXPECT_EQ(m_owner.trace, (std::vector<std::string>{"enter", "init", "57643", "popup 7", "init", "57636", "closed",
                                                        "exit"}));
    // Opened from the keyboard the first item is lit at once.
    EXPECT_EQ(Run({Key(VK_RETURN)}, true), 57643u);
    EXPECT_EQ(m_owner.trace, (std::vector<std::string>{"enter", "init", "57643", "closed", "exit"}));
}

// What the menu's window shows, read as tests and tools outside read a menu window.
struct ShownMenu {
    std::vector<std::string> items;  // text, " (grey)", " (checked)"
    // This is true only when the menu window's MN_GETHMENU answer is non-null and equals the
    // framework's shown menu.
    bool sameAsShown = false;
    HWND hFocusWhileOpen = nullptr;
    HWND hActiveWhileOpen = nullptr;
    RECT rect{};
};
// The results are global because a thread timer callback gets no pointer to the test.
ShownMenu g_shown;

// Fired once by a thread timer while the menu's loop runs, this reads the shown window as an
// outside tool would, then cancels tracking so Track returns.
void CALLBACK ReadShownMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND hMenuWnd = FindWindowA("AfxPopupMenu", nullptr);
    // MN_GETHMENU is the standard message that asks a menu window for its menu handle.
    auto hMenu = reinterpret_cast<HMENU>(SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
    g_shown.sameAsShown = hMenu != nullptr && hMenu == CMFCPopupMenu::GetShownMenu();
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        char text[64] = {};
        // Text longer than the 64-byte buffer is cut off. A separator reads as "".
        GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        std::string item = text;
        // Separators are left out of the grey check, so they stay plain "".
        if ((state & MF_SEPARATOR) == 0 && (state & MF_GRAYED) != 0)
            item += " (grey)";
        if ((state & MF_CHECKED) != 0)
            item += " (checked)";
        g_shown.items.push_back(item);
    }
    // Focus and activation are read while the menu is open; the test expects them unchanged from
    // before Track.
    g_shown.hFocusWhileOpen = GetFocus();
    g_shown.hActiveWhileOpen = GetActiveWindow();
    GetWindowRect(hMenuWnd, &g_shown.rect);
    CMFCPopupMenu::CancelTracking();
}

TEST_F(PopupMenuLoop, TheMenuWindowAnswersWithItsItemsAndNeverTakesTheFocus)
{
    ::SetFocus(m_owner.m_hWnd);
    const HWND hFocus = GetFocus();
    const HWND hActive = GetActiveWindow();
    g_shown = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadShownMenu);
    // The script is empty, so with closeAtEnd the first idle would post Esc and close the menu
    // before the 100 ms read.
    m_owner.closeAtEnd = false;
    // Track is called directly, with no guard timer; ReadShownMenu's CancelTracking is what ends
    // it.
    CMFCPopupMenu::Track(m_hMenu, 150, 150, &m_owner);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_shown.sameAsShown);
    EXPECT_EQ(g_shown.items, (std::vector<std::string>{"&Undo\tCtrl+Z", "", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                                       "&Paste\tCtrl+V (grey)", "Select A&ll\tCtrl+A", "",
                                                       "&Search", "&Close (checked)"}));
    EXPECT_EQ(g_shown.hFocusWhileOpen, hFocus);
    EXPECT_EQ(g_shown.hActiveWhileOpen, hActive);
    EXPECT_EQ(g_shown.rect.left, 150);
    EXPECT_EQ(g_shown.rect.top, 150);
}

TEST_F(PopupMenuLoop, AMenuAtTheScreensCornerOpensLeftAndUpWhollyOnTheWorkArea)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    g_shown = {};
    m_owner.closeAtEnd = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ReadShownMenu);
    // The point is 2 pixels in from the bottom-right corner of the work area, so a menu opening
    // right and down would not fit.
    CMFCPopupMenu::Track(m_hMenu, work.right - 2, work.bottom - 2, &m_owner);
    KillTimer(nullptr, timer);
    // An empty rectangle here means ReadShownMenu never found a menu window.
    ASSERT_GT(g_shown.rect.right, g_shown.rect.left) << "the menu was shown";
    EXPECT_EQ(g_shown.rect.right, work.right - 2) << "its right edge at the point";
    EXPECT_EQ(g_shown.rect.bottom, work.bottom - 2) << "its bottom edge at the point";
}

TEST_F(PopupMenuLoop, TheShadowLiesRightOfAndBelowTheMenuWhileTheOptionIsOn)
{
    core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    ASSERT_TRUE(options.menuShadows) << "on by default";
    const Step look{Step::Look};
    const Step pause{Step::Pause};  // the shadow follows the menu once it is painted
    // The pause lets the menu paint so its shadows follow before Look reads them.
    Run({pause, look});
    const RECT menu = m_owner.lookRect;
    ASSERT_EQ(m_owner.lookShadows.size(), 2u);
    // The strip whose left edge touches the menu's right edge is the right shadow; the other one
    // is the bottom shadow.
    const RECT right = m_owner.lookShadows[0].left == menu.right ? m_owner.lookShadows[0] : m_owner.lookShadows[1];
    const RECT below = m_owner.lookShadows[0].left == menu.right ? m_owner.lookShadows[1] : m_owner.lookShadows[0];
    EXPECT_EQ(right.left, menu.right) << "a strip along the right edge";
    EXPECT_GT(right.top, menu.top) << "starting a little below the top corner";
    EXPECT_GT(right.bottom, menu.bottom) << "and reaching below the bottom";
    EXPECT_EQ(below.top, menu.bottom) << "a strip along the bottom edge";
    EXPECT_GT(below.left, menu.left);
    EXPECT_EQ(below.right, menu.right);

    // This option also lives on the shared catalogue, and TearDown puts it back.
    options.menuShadows = false;
    Run({pause, look});
    EXPECT_TRUE(m_owner.lookShadows.empty());
}

TEST_F(PopupMenuLoop, EveryAnimationEndsInTheWholeMenuAndNeverHoldsBackTheKeys)
{
    core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    const Step pause{Step::Pause};
    const Step look{Step::Look};
    // With no animation, the rectangle after a pause is the reference size for the menu fully
    // opened.
    options.menuAnimation = core::MenuAnimation::None;
    Run({pause, look});
    const RECT whole = m_owner.lookRect;
    ASSERT_GT(whole.bottom - whole.top, 50);
    EXPECT_TRUE(EqualRect(&m_owner.firstRect, &whole)) << "without animation the menu is whole at once";

    struct Case {
        core::MenuAnimation animation;
        const char* name;
    };
    for (const Case& c : {Case{core::MenuAnimation::Unfold, "unfold"}, Case{core::MenuAnimation::Slide, "slide"},
                          Case{core::MenuAnimation::Fade, "fade"}}) {
        SCOPED_TRACE(c.name);
        options.menuAnimation = c.animation;
        // Down and Enter are posted from the first idle, while the menu is still opening, and must
        // still choose Undo.
        EXPECT_EQ(Run({Key(VK_DOWN), Key(VK_RETURN)}), 57643u) << "keys pressed while it opens are taken";
        // This second run refills firstRect from its own first idle, since Run resets sawIdle;
        // that is what the checks below measure.
        Run({pause, look});
        EXPECT_TRUE(EqualRect(&m_owner.lookRect, &whole)) << "the whole menu once opened";
        const int firstHeight = m_owner.firstRect.bottom - m_owner.firstRect.top;
        // Fade is checked through the layered style rather than size. Unfold and slide must start
        // shorter than the full menu, at the same top.
        if (c.animation == core::MenuAnimation::Fade) {
            EXPECT_TRUE(m_owner.firstLayered) << "fading in through the window's opacity";
        } else {
            EXPECT_LT(firstHeight, whole.bottom - whole.top) << "opening from a part of the menu";
            EXPECT_EQ(m_owner.firstRect.top, whole.top) << "at the menu's place";
        }
    }
}

}  // namespace
