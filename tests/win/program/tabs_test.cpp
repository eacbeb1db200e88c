// Document tabs and tab groups, the numbering of a document's windows on captions and tabs,
// New Window, the Window menu's list, the keys that move between windows, and the "Windows"
// dialog, on the real main frame.
#include <windows.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/app/trace.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/tabs/mdi_client_area_wnd.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Ids as the program's menus and the framework's dialog number them.
constexpr UINT kWindowNew = 57648;
constexpr UINT kWindowsDialog = 131;
// Base id of the Window menu's list of windows: the list test expects entry n to carry
// kFirstListedWindow + n - 1, so the ninth entry is kFirstListedWindow + 8.
constexpr UINT kFirstListedWindow = 65280;
// The list test checks that this id never appears among the menu's items, even with more windows
// than the list shows.
constexpr UINT kMoreWindows = 65289;
constexpr UINT kFileClose = 57602;

// Filled by CollectTrace only while it is the installed trace sink; a test clears it first, so the
// search sees only the text of its own command.
std::string g_traces;
// Appends with no separator, so each trace text has to bring its own line end, as the searched
// warning does with its trailing newline.
void CollectTrace(const char* text)
{
    g_traces += text;
}

// Reads the live state of the main frame's area (groups, rows, tab order), its menus and its
// captions, so each test can check what the user would see after each step.
class TabsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Every test starts from Tessaro1, whatever earlier tests opened.
        Template()->m_nUntitledCount = 0;
    }

    // Looked up on every call rather than kept, so a helper never holds on to a group or row that
    // vanished when its last tab closed.
    CMDIClientAreaWnd& Area() { return m_pMain->GetMDIClientAreaWnd(); }

    // Gives nullptr when no document window is active, which ExpectConsistent requires once every
    // tab is closed.
    HWND Active() const
    {
        CMDIChildWnd* pActive = m_pMain->MDIGetActive();
        return pActive != nullptr ? pActive->m_hWnd : nullptr;
    }
    // The buffer starts empty, so a window with no text, or a failed read, yields an empty string;
    // captions longer than the buffer come back cut short.
    static std::string Caption(HWND hWnd)
    {
        char text[600] = "";
        GetWindowTextA(hWnd, text, sizeof(text));
        return text;
    }
    // Every tab's label, group by group, "|" between groups.
    std::string TabLabels()
    {
        // Example: groups holding Tessaro1 Tessaro2 and Tessaro3 give "Tessaro1 Tessaro2 |
        // Tessaro3"; an area with no groups gives an empty string.
        std::string labels;
        for (int g = 0; g < Area().GetGroupCount(); ++g) {
            if (g > 0)
                labels += " | ";
            CMFCTabCtrl* pRow = Area().GetTabCtrl(g);
            for (int i = 0; i < pRow->GetTabCount(); ++i)
                labels += (i > 0 ? " " : "") + pRow->GetTabLabel(i);
        }
        return labels;
    }
    std::string Captions(const std::vector<HWND>& windows)
    {
        // Joins the captions with single spaces in the order given, so the tab order of three
        // fresh documents reads "Tessaro1 Tessaro2 Tessaro3".
        std::string text;
        for (HWND hWnd : windows)
            text += (text.empty() ? "" : " ") + Caption(hWnd);
        return text;
    }
    // Handles queued messages and runs one idle pass before reading, so a title that is brought up
    // to date during idle processing is current when compared.
    std::string Title() { Pump(); theApp.OnIdle(0); return m_pMain->GetWindowText(); }
    HMENU MainMenu() { return m_pMain->GetMenuBar()->GetHMenu(); }
    // The popup of the current main menu that holds an item, or nullptr.
    HMENU PopupWith(UINT nID)
    {
        // The menu bar's current menu changes with whether a document window is active, so it is
        // fetched on each call.
        HMENU hMenu = MainMenu();
        // Searches only one level down, the popups of the bar; the Window popup is found through
        // its New Window item, so nullptr means the menu without a Window menu is in place.
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
            HMENU hPopup = GetSubMenu(hMenu, i);
            for (int j = 0; hPopup != nullptr && j < GetMenuItemCount(hPopup); ++j) {
                if (GetMenuItemID(hPopup, j) == nID)
                    return hPopup;
            }
        }
        return nullptr;
    }
    using Item = MenuItem;
    static std::vector<Item> ItemsOf(HMENU hMenu) { return MenuItemsOf(hMenu); }
    // Asks the command-update handlers whether a command is enabled, on a throwaway one-item
    // popup, so the real menus are left untouched.
    bool Enabled(UINT nID)
    {
        HMENU hMenu = CreatePopupMenu();
        // The "x" label only fills the item; what matters is the id, which the update pass greys
        // or enables against the main frame.
        AppendMenuA(hMenu, MF_STRING, nID, "x");
        UpdateMenuCommandState(hMenu, m_pMain, true);
        // Enabled means MF_GRAYED is clear after the update pass; the popup is destroyed before
        // returning.
        const bool enabled = (GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_GRAYED) == 0;
        DestroyMenu(hMenu);
        return enabled;
    }
    // A key pressed with Ctrl (and Shift) held, as the message loop hands it to the frame.
    bool PressWithCtrl(WPARAM vk, bool bShift = false)
    {
        // Starts from the thread's current key state so that only Ctrl and Shift are changed; the
        // frame reads the modifiers from this state while translating the key.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        SetKeyboardState(keys);
        // The key goes to the focused window with a repeat count of one, as the message loop would
        // deliver it.
        MSG msg{GetFocus(), WM_KEYDOWN, vk, 1, 0, {}};
        // True when the frame consumed the key; every accelerator test expects true.
        const bool handled = m_pMain->PreTranslateMessage(&msg);
        // Both modifiers are released afterwards, even Shift when it was not requested, so no
        // later test sees a held Ctrl.
        keys[VK_CONTROL] = 0;
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        // Lets activation or closing that the key posted finish before the caller looks at the
        // result.
        Pump();
        return handled;
    }
    // A mouse button pressed and released on a row, at client coordinates.
    static void ClickRow(CMFCTabCtrl* pRow, POINT pt)
    {
        // Sent rather than posted, so the row's handlers run at once; the pump afterwards finishes
        // work they post, such as a close.
        pRow->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pRow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    // Integer halves: a rect from 10 to 25 across gives x 17.
    static POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    // Checks what every closing must leave behind: the active window is the one its group's
    // row shows as active, every group has tabs, and menu and title follow the active window.
    void ExpectConsistent(const char* context)
    {
        // Pumped first so closings still in the queue have finished before anything is checked.
        Pump();
        const std::vector<HWND> order = Area().GetTabOrder();
        // The tab order must count exactly the document windows: a closed window keeps no tab and
        // no window is left without one.
        EXPECT_EQ(static_cast<int>(order.size()), DocumentWindowCount()) << context;
        for (int g = 0; g < Area().GetGroupCount(); ++g)
            EXPECT_GT(Area().GetTabCtrl(g)->GetTabCount(), 0) << context << ": an empty group is shown";
        // With no tabs left the frame must go back to the menu without a Window menu, the bare
        // title and zero groups; nothing else applies, so it returns early.
        if (order.empty()) {
            EXPECT_EQ(Active(), nullptr) << context;
            EXPECT_EQ(PopupWith(kWindowNew), nullptr) << context << ": menu 128 again";
            EXPECT_EQ(Title(), "Tessaro Editor") << context;
            EXPECT_EQ(Area().GetGroupCount(), 0) << context;
            return;
        }
        HWND hActive = Active();
        // An ASSERT here ends only this helper, not the calling test.
        ASSERT_NE(hActive, nullptr) << context;
        bool shown = false;
        // Any group may hold the active window, since each group's row keeps its own active tab;
        // it must be the active tab of one of them.
        for (int g = 0; g < Area().GetGroupCount(); ++g)
            shown = shown || Area().GetTabCtrl(g)->GetActiveWnd() == hActive;
        EXPECT_TRUE(shown) << context << ": the active window's tab is not active";
        EXPECT_NE(PopupWith(kWindowNew), nullptr) << context << ": menu 130 while a window is active";
        // Example: an active window captioned Tessaro2 must give the frame title "Tessaro2 -
        // Tessaro Editor".
        EXPECT_EQ(Title(), Caption(hActive) + " - Tessaro Editor") << context;
    }
};

TEST_F(TabsTest, NewWindowNumbersTheWindowsOnCaptionsAndTabsAndClosingEitherReturnsTheTitle)
{
    // One pass closes the new window first, the other the original; each pass then closes the
    // remaining window, so the second pass starts with an empty area.
    for (bool closeNewOne : {true, false}) {
        CVantorDoc* pDoc = NewDocument();
        ASSERT_NE(pDoc, nullptr);
        // Read from the document rather than spelled out, because the second pass gets the next
        // untitled number.
        const std::string title = pDoc->GetTitle();
        HWND hFirst = Active();
        EXPECT_EQ(Caption(hFirst), title);
        EXPECT_EQ(TabLabels(), title);

        m_pMain->SendMessage(WM_COMMAND, kWindowNew);
        HWND hSecond = Active();
        ASSERT_NE(hSecond, hFirst);
        // With two windows on one document each caption gains ":n" in the order the windows were
        // made, the first one renamed at once.
        EXPECT_EQ(Caption(hFirst), title + ":1");
        EXPECT_EQ(Caption(hSecond), title + ":2");
        EXPECT_EQ(TabLabels(), title + ":1 " + title + ":2") << "the tabs follow at once";
        EXPECT_EQ(Title(), title + ":2 - Tessaro Editor");
        EXPECT_EQ(TextOf(ViewOf(pDoc, 1)), "") << "the new window starts empty";

        ::SendMessageA(closeNewOne ? hSecond : hFirst, WM_CLOSE, 0, 0);
        Pump();
        // Whichever window is left gets the plain title back: one window needs no number.
        HWND hLeft = closeNewOne ? hFirst : hSecond;
        EXPECT_EQ(Caption(hLeft), title);
        EXPECT_EQ(TabLabels(), title);
        EXPECT_EQ(Title(), title + " - Tessaro Editor");
        ::SendMessageA(hLeft, WM_CLOSE, 0, 0);
        Pump();
    }
}

TEST_F(TabsTest, TabsFillTheAreaUnmaximizedWithoutCaptionOrSystemMenu)
{
    NewDocument();
    NewDocument();
    // Starts true so the call has to write false: the tabbed windows are never maximized.
    bool bMaximized = true;
    m_pMain->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
    RECT client{};
    GetClientRect(m_pMain->m_hWndMDIClient, &client);
    for (HWND hWnd : Area().GetTabOrder()) {
        const LONG_PTR style = GetWindowLongPtrA(hWnd, GWL_STYLE);
        // Tabbed document windows carry no caption, system menu or sizing frame; the tab stands in
        // for all three.
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), 0) << Caption(hWnd);
        RECT rect{};
        GetWindowRect(hWnd, &rect);
        MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, client.left);
        EXPECT_EQ(rect.right, client.right);
        EXPECT_EQ(rect.bottom, client.bottom);
        // Each window fills the area's width and reaches its bottom but starts below the row of
        // tabs, which must lie above it.
        EXPECT_GT(rect.top, client.top) << "below the row of tabs";
        RECT row{};
        GetWindowRect(Area().GetTabCtrl(0)->m_hWnd, &row);
        MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&row), 2);
        EXPECT_EQ(row.top, client.top) << "the row lies on top";
        EXPECT_LE(row.bottom, rect.top);
    }
    const CMFCTabCtrl::Options& options = Area().GetTabCtrl(0)->GetOptions();
    EXPECT_EQ(options.style, 4);
    EXPECT_TRUE(options.closeOnActive);
    EXPECT_TRUE(options.autoColor);
    EXPECT_TRUE(options.documentList);
    EXPECT_TRUE(options.enableSwap);
    EXPECT_TRUE(options.flatFrame);
}

TEST_F(TabsTest, ADocumentOpenedWhileTheMainWindowIsHiddenIsActiveAtOnce)
{
    // Printing from the command line opens the document and sends the print command before the
    // main window is ever shown or a message is handled: the command needs an active window.
    m_pMain->ShowWindow(SW_HIDE);
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    // Checked before any message is handled: the window is active the moment NewDocument returns,
    // even with the main window hidden.
    EXPECT_EQ(Active(), ViewOf(pDoc)->GetParentFrame()->m_hWnd);
    EXPECT_EQ(m_pMain->GetActiveDocument(), pDoc);
    m_pMain->ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(Active(), ViewOf(pDoc)->GetParentFrame()->m_hWnd);
    EXPECT_EQ(TabLabels(), "Tessaro1") << "its tab appears once the main window shows";
}

TEST_F(TabsTest, ADocumentOpenedWhileTheMainWindowIsHiddenHasItsTabInPlaceTheMomentTheWindowShows)
{
    // As at start-up: the first document opens before the main window is shown; the window then
    // appears already laid out, not rearranged and painted again by a later message.
    m_pMain->ShowWindow(SW_HIDE);
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    HWND hChild = ViewOf(pDoc)->GetParentFrame()->m_hWnd;
    m_pMain->ShowWindow(SW_SHOW);

    // Still before any pump, so the group and its row must have been laid out during ShowWindow
    // itself.
    ASSERT_EQ(Area().GetGroupCount(), 1) << "no message handled yet";
    EXPECT_EQ(TabLabels(), "Tessaro1");
    RECT client{};
    GetClientRect(m_pMain->m_hWndMDIClient, &client);
    RECT row{};
    GetWindowRect(Area().GetTabCtrl(0)->m_hWnd, &row);
    MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&row), 2);
    RECT shown{};
    GetWindowRect(hChild, &shown);
    MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_EQ(row.top, client.top);
    EXPECT_GT(row.bottom, row.top);
    // Exact equality: no gap and no overlap between the row and the window below it.
    EXPECT_EQ(shown.top, row.bottom) << "the window lies right below its tab";
    EXPECT_EQ(shown.bottom, client.bottom);

    // After the queue is drained the window must not have moved, so the layout made at show time
    // was already final.
    Pump();
    RECT later{};
    GetWindowRect(hChild, &later);
    MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&later), 2);
    EXPECT_TRUE(EqualRect(&shown, &later)) << "nothing moves once the queued messages are handled";
    EXPECT_EQ(TabLabels(), "Tessaro1");
}

// Counts, for every edit control of this thread, its changes of size, and those after it was
// given a text: the control lays its whole text out again at every change of size.
class EditResizes {
public:
    // Installs a hook on this thread that sees each sent message before the window procedure;
    // s_pThis lets the static hook reach the instance, so only one instance may be alive at a
    // time.
    EditResizes() { s_pThis = this; m_hHook = SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId()); }
    ~EditResizes()
    {
        // Unhooks and clears s_pThis, so counting stops when the instance leaves its scope; the
        // tests scope each instance to the steps they measure.
        UnhookWindowsHookEx(m_hHook);
        s_pThis = nullptr;
    }
    EditResizes(const EditResizes&) = delete;
    EditResizes& operator=(const EditResizes&) = delete;

    // True once a non-empty WM_SETTEXT reached the window.
    bool GotText(HWND hWnd) const { return m_afterText.count(hWnd) != 0; }
    // Gives zero for a window never seen, using count and at so the const maps gain no entries.
    int ResizesAfterText(HWND hWnd) const { return m_afterText.count(hWnd) != 0 ? m_afterText.at(hWnd) : 0; }
    int Resizes(HWND hWnd) const { return m_all.count(hWnd) != 0 ? m_all.at(hWnd) : 0; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // CWPSTRUCT holds the sent message; it is checked for null before any use.
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_pThis != nullptr && pMsg != nullptr) {
            char cls[16] = "";
            // A 16-character buffer holds "TessaroText" and its terminator; only windows of that
            // class are counted.
            GetClassNameA(pMsg->hwnd, cls, sizeof(cls));
            if (lstrcmpA(cls, "TessaroText") == 0) {
                // lParam is read as text only for WM_SETTEXT; the message test comes first in the
                // condition, so other messages are never dereferenced.
                const auto* pszText = reinterpret_cast<const char*>(pMsg->lParam);
                if (pMsg->message == WM_SETTEXT && pszText != nullptr && *pszText != '\0')
                    s_pThis->m_afterText.emplace(pMsg->hwnd, 0);
                if (pMsg->message == WM_SIZE) {
                    ++s_pThis->m_all[pMsg->hwnd];
                    if (s_pThis->m_afterText.count(pMsg->hwnd) != 0)
                        ++s_pThis->m_afterText[pMsg->hwnd];
                }
            }
        }
        // The message is always passed on unchanged; the hook only counts.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The one live instance the static hook writes into; nullptr when none exists, in which case
    // the hook counts nothing.
    static inline EditResizes* s_pThis = nullptr;
    HHOOK m_hHook = nullptr;
    std::map<HWND, int> m_afterText;
    std::map<HWND, int> m_all;
};

TEST_F(TabsTest, AnOpenedTextIsGivenToAViewThatAlreadyHasItsSizeOnTheTab)
{
    // Made anywhere else and moved to its tab when shown, the view would lay a large text out
    // twice. Opened at start-up (main window hidden), into an empty area and beside another tab.
    TempDir dir;
    const std::string path = dir.File("lines.txt");
    std::string text;
    // Two hundred lines that each wrap in a narrow window, so every layout of the text has real
    // cost.
    for (int i = 0; i < 200; ++i)
        text += "a line long enough to wrap somewhere in a narrow window, word after word after word\r\n";
    WriteFileBytes(path, text);

    struct Case {
        const char* name;
        bool bMainHidden;
        bool bAnotherTabFirst;
    };
    // Three ways the view can be created: before the main window is shown, into an empty area, and
    // beside an existing tab.
    for (const Case& c : {Case{"at start-up", true, false}, Case{"alone", false, false}, Case{"beside a tab", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.bMainHidden)
            m_pMain->ShowWindow(SW_HIDE);
        if (c.bAnotherTabFirst) {
            ASSERT_NE(NewDocument(), nullptr);
        }
        // Created before the file opens, so the first text and every later change of size are
        // counted.
        EditResizes sizes;
        CVantorDoc* pDoc = OpenFile(path);
        ASSERT_NE(pDoc, nullptr);
        HWND hView = ViewOf(pDoc)->m_hWnd;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();

        ASSERT_TRUE(sizes.GotText(hView));
        // No resize after the text: the view already had its final size on the tab when the text
        // arrived.
        EXPECT_EQ(sizes.ResizesAfterText(hView), 0);
        EXPECT_EQ(TextOf(ViewOf(pDoc)), text);
        HWND hChild = ViewOf(pDoc)->GetParentFrame()->m_hWnd;
        EXPECT_EQ(Active(), hChild);
        RECT place{};
        GetWindowRect(hChild, &place);
        MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&place), 2);
        RECT row{};
        GetWindowRect(Area().GetTabCtrl(0)->m_hWnd, &row);
        MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&row), 2);
        RECT client{};
        GetClientRect(m_pMain->m_hWndMDIClient, &client);
        EXPECT_EQ(place.top, row.bottom) << "right below its tab";
        EXPECT_EQ(place.left, client.left);
        EXPECT_EQ(place.right, client.right);
        EXPECT_EQ(place.bottom, client.bottom);

        // Closes every window through File Close on whichever is active, counting down from the
        // current number; the pump lets the next window become active before the next close.
        for (int i = DocumentWindowCount(); i > 0; --i) {
            m_pMain->SendMessage(WM_COMMAND, kFileClose);
            Pump();
        }
        ASSERT_EQ(DocumentWindowCount(), 0);
    }
}

TEST_F(TabsTest, WindowsBeneathTheTopOfALoneGroupTakeANewSizeOnlyWhenTheyComeToTheTop)
{
    // Each change of a text view's size lays its whole text out again: when the area changes,
    // the windows nobody sees wait until they are shown, unless a neighbouring group could
    // show them.
    TempDir dir;
    std::vector<HWND> views;
    std::vector<HWND> frames;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(dir.File(name), std::string("text of ") + name + "\r\n");
        CVantorDoc* pDoc = OpenFile(dir.File(name));
        ASSERT_NE(pDoc, nullptr);
        views.push_back(ViewOf(pDoc)->m_hWnd);
        frames.push_back(ViewOf(pDoc)->GetParentFrame()->m_hWnd);
    }
    Pump();
    ASSERT_EQ(Active(), frames[2]);
    // Maps both corners of the screen rect into the area's client coordinates, the same space as
    // the group rects.
    const auto placeOf = [&](HWND hWnd) {
        RECT rect{};
        GetWindowRect(hWnd, &rect);
        MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    // Where a group's windows must lie: the group rect less the height of its row at the top.
    const auto groupPlace = [&](int group) {
        RECT place = Area().GetGroupRect(group);
        RECT row{};
        GetWindowRect(Area().GetTabCtrl(group)->m_hWnd, &row);
        place.top += row.bottom - row.top;
        return place;
    };
    RECT window{};
    GetWindowRect(m_pMain->m_hWnd, &window);

    {
        EditResizes sizes;
        // Grows the main window by 120 by 80, so the area and every group rect change size.
        SetWindowPos(m_pMain->m_hWnd, nullptr, 0, 0, window.right - window.left + 120, window.bottom - window.top + 80,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(sizes.Resizes(views[2]), 1) << "the window on top follows at once";
        EXPECT_EQ(sizes.Resizes(views[0]), 0);
        EXPECT_EQ(sizes.Resizes(views[1]), 0);
        const RECT top = placeOf(frames[2]);
        const RECT wanted = groupPlace(0);
        EXPECT_TRUE(EqualRect(&top, &wanted));

        // Brought to the top, a window arrives in its place in the same step: before any
        // message is handled, and with one change of size.
        m_pMain->MDIActivate(CWnd::FromHandlePermanent(frames[0]));
        const RECT shown = placeOf(frames[0]);
        EXPECT_TRUE(EqualRect(&shown, &wanted));
        EXPECT_EQ(sizes.Resizes(views[0]), 1);
        Pump();
        EXPECT_EQ(sizes.Resizes(views[0]), 1);
        EXPECT_EQ(sizes.Resizes(views[1]), 0) << "still beneath";

        // Closing the window on top shows the next one, in its place.
        m_pMain->SendMessage(WM_COMMAND, kFileClose);
        Pump();
        ASSERT_EQ(DocumentWindowCount(), 2);
        const HWND hNext = Active();
        // Either remaining window may become the next active one; the test accepts both.
        ASSERT_TRUE(hNext == frames[1] || hNext == frames[2]);
        const RECT next = placeOf(hNext);
        EXPECT_TRUE(EqualRect(&next, &wanted));
        // The closed window was frames[0], so the lists now hold b and c at indices 0 and 1.
        frames.erase(frames.begin());
        views.erase(views.begin());
    }

    // With two groups every window follows at once.
    const std::string more = dir.File("d.txt");
    WriteFileBytes(more, "text of d.txt\r\n");
    CVantorDoc* pMore = OpenFile(more);
    ASSERT_NE(pMore, nullptr);
    views.push_back(ViewOf(pMore)->m_hWnd);
    frames.push_back(ViewOf(pMore)->GetParentFrame()->m_hWnd);
    Pump();
    // Moves d into a new group side by side, leaving b and c stacked in group 0.
    ASSERT_TRUE(Area().MoveToNewGroup(frames[2], true));
    Pump();
    ASSERT_EQ(Area().GetGroupCount(), 2);
    ASSERT_EQ(Area().GetGroupWindows(0).size(), 2u) << "one of them beneath the other";
    {
        EditResizes sizes;
        // Back to the original size: with two groups each of the three views, including the one
        // beneath in group 0, is resized exactly once.
        SetWindowPos(m_pMain->m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sizes.Resizes(views[static_cast<size_t>(i)]), 1) << "window " << i;
        for (int g = 0; g < 2; ++g) {
            const RECT wanted = groupPlace(g);
            for (HWND hWnd : Area().GetGroupWindows(g)) {
                const RECT actual = placeOf(hWnd);
                EXPECT_TRUE(EqualRect(&actual, &wanted)) << "group " << g;
            }
        }
    }
}

TEST_F(TabsTest, NewWindowIsOnlyAvailableWithAnActiveDocumentWindowAndFailsLoudlyWithoutADocument)
{
    EXPECT_EQ(PopupWith(kWindowNew), nullptr) << "menu 128 has no Window menu";
    EXPECT_FALSE(Enabled(kWindowNew));
    // The disabled command is sent anyway; it must open nothing and ask nothing.
    m_pMain->SendMessage(WM_COMMAND, kWindowNew);
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_TRUE(Prompts().asked.empty()) << "a disabled command does nothing";

    CVantorDoc* pDoc = NewDocument();
    EXPECT_TRUE(Enabled(kWindowNew));
    // A document window whose view has no document: the command fails, with its trace.
    CChildFrame* pOrphan = AddWindow(pDoc);
    ASSERT_NE(pOrphan, nullptr);
    CView* pView = pOrphan->GetActiveView();
    pDoc->RemoveView(pView);
    // One answer queued for the single failure message the command is expected to show.
    Prompts().answers = {IDOK};
    g_traces.clear();
    // The previous sink is put back straight after the command, so later traces are not collected
    // into g_traces.
    const TraceSink previous = AfxSetTraceSink(&CollectTrace);
    m_pMain->SendMessage(WM_COMMAND, kWindowNew);
    AfxSetTraceSink(previous);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Command failed.");
    EXPECT_NE(g_traces.find("Warning: No active document for WindowNew command.\n"), std::string::npos) << g_traces;
    // Reattaches the view so the document owns it again when the test ends.
    pDoc->AddView(pView);
}

TEST_F(TabsTest, TheWindowMenuListsTheWindowsWithTheActiveOneCheckedThenWindowsDialog)
{
    NewDocument();
    NewDocument();
    NewDocument();
    HMENU hWindow = PopupWith(kWindowNew);
    ASSERT_NE(hWindow, nullptr);
    // The popup is prepared twice, and both times must give the same items, so nothing is appended
    // a second time.
    for (int opening = 0; opening < 2; ++opening) {
        m_pMain->OnPreparePopupMenu(hWindow);
        // The separator appears as an empty label with id 0; the third entry is checked because
        // Tessaro3, the newest, is active.
        const std::vector<Item> expected = {
            {"&New Window", kWindowNew, false},      {"", 0, false},
            {"&1 Tessaro1", kFirstListedWindow, false}, {"&2 Tessaro2", kFirstListedWindow + 1, false},
            {"&3 Tessaro3", kFirstListedWindow + 2, true}, {"&Windows...", kWindowsDialog, false},
        };
        EXPECT_EQ(ItemsOf(hWindow), expected) << "opening " << opening << ": nothing is added twice";
    }
    // The first listed id belongs to Tessaro1, so sending it must activate that window.
    m_pMain->SendMessage(WM_COMMAND, kFirstListedWindow);
    EXPECT_EQ(Caption(Active()), "Tessaro1") << "choosing an item activates its window";

    // Twelve windows: nine listed, the active one among them, the dialog's item instead of 65289.
    for (int i = 0; i < 9; ++i)
        NewDocument();
    m_pMain->OnPreparePopupMenu(hWindow);
    const std::vector<Item> items = ItemsOf(hWindow);
    // Twelve items: New Window, the separator, nine entries and Windows..., with no item of the id
    // kMoreWindows.
    ASSERT_EQ(items.size(), 12u);
    // Item 10 is the ninth entry: Tessaro12, the active one, checked.
    EXPECT_EQ(items[10], (Item{"&9 Tessaro12", kFirstListedWindow + 8, true}));
    EXPECT_EQ(items[11], (Item{"&Windows...", kWindowsDialog, false}));
    for (const Item& item : items)
        EXPECT_NE(item.id, kMoreWindows);
}

TEST_F(TabsTest, CtrlTabAndCtrlF6CycleInTabOrderAndCtrlF4ClosesThroughTheNormalClose)
{
    NewDocument();
    NewDocument();
    CVantorDoc* pDoc3 = NewDocument();
    HWND h3 = Active();
    std::vector<HWND> order = Area().GetTabOrder();
    ASSERT_EQ(Captions(order), "Tessaro1 Tessaro2 Tessaro3");
    const struct {
        WPARAM key;
        bool shift;
        const char* expected;
    } steps[] = {
        {VK_TAB, false, "Tessaro1"}, {VK_TAB, false, "Tessaro2"}, {VK_F6, false, "Tessaro3"},
        {VK_TAB, true, "Tessaro2"},  {VK_F6, true, "Tessaro1"},   {VK_TAB, true, "Tessaro3"},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(PressWithCtrl(step.key, step.shift));
        EXPECT_EQ(Caption(Active()), step.expected);
    }
    // Six steps, three forward and three back, end on the window they started from.
    EXPECT_EQ(Active(), h3);
    pDoc3->SetModifiedFlag(true);
    // Cancel at the save prompt must leave all three windows open.
    Prompts().answers = {IDCANCEL};
    EXPECT_TRUE(PressWithCtrl(VK_F4));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to Tessaro3?");
    EXPECT_EQ(DocumentWindowCount(), 3);
    // No closes the window without saving, the same path as any other close.
    Prompts().answers = {IDNO};
    EXPECT_TRUE(PressWithCtrl(VK_F4));
    EXPECT_EQ(DocumentWindowCount(), 2);
    ExpectConsistent("after Ctrl+F4");
}

TEST_F(TabsTest, TheActiveTabsCloseButtonAsksToSaveAModifiedDocument)
{
    NewDocument();
    CVantorDoc* pDoc = NewDocument();
    pDoc->SetModifiedFlag(true);
    CMFCTabCtrl* pRow = Area().GetTabCtrl(0);
    // The row reports the close button of its active tab, here the second tab.
    const RECT close = pRow->GetCloseButtonRect();
    ASSERT_GT(close.right, close.left) << "the active tab carries the close button";
    // The button must lie inside the active tab's rect and to the right of the first tab.
    EXPECT_GE(close.left, pRow->GetTabRect(1).left);
    EXPECT_LE(close.right, pRow->GetTabRect(1).right);
    EXPECT_LT(pRow->GetTabRect(0).right, close.left) << "and only the active one";

    Prompts().answers = {IDCANCEL};
    // Clicking the centre of the button runs the normal close, so a modified document first gets
    // its save prompt.
    ClickRow(pRow, Centre(close));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to Tessaro2?");
    EXPECT_EQ(DocumentWindowCount(), 2) << "cancelled: the window stays";

    Prompts().answers = {IDNO};
    // Same place again: the rect is reused, as the active tab is unchanged after the cancel.
    ClickRow(pRow, Centre(close));
    EXPECT_EQ(DocumentWindowCount(), 1);
    EXPECT_EQ(TabLabels(), "Tessaro1");
    ExpectConsistent("after the close button");
}

// Whether a column of a row, between two heights, holds a pixel of dark ink (label or glyph)
// as the screen shows it; the tab faces of the program's looks are all light.
bool InkInColumns(CMFCTabCtrl* pRow, int left, int right, int top, int bottom)
{
    HDC hdc = GetDC(pRow->m_hWnd);
    bool ink = false;
    // Stops at the first dark pixel; columns and rows are half-open ranges.
    for (int x = left; x < right && !ink; ++x) {
        for (int y = top; y < bottom && !ink; ++y) {
            const COLORREF pixel = GetPixel(hdc, x, y);
            // Dark means a channel sum under 330: (100,100,100) sums to 300 and counts,
            // (120,110,105) sums to 335 and does not. CLR_INVALID, given for pixels that cannot be
            // read, never counts.
            ink = pixel != CLR_INVALID && GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 110;
        }
    }
    ReleaseDC(pRow->m_hWnd, hdc);
    return ink;
}

TEST_F(TabsTest, TheActiveTabsLabelKeepsClearOfItsCloseButtonAndTheButtonOfTheTabsEdge)
{
    NewDocument();
    NewDocument();
    CMFCTabCtrl* pRow = Area().GetTabCtrl(0);
    // Paints the row now, so the pixels read are the row as drawn rather than a stale or unpainted
    // surface.
    UpdateWindow(pRow->m_hWnd);
    const RECT tab = pRow->GetTabRect(1);
    const RECT close = pRow->GetCloseButtonRect();
    ASSERT_GT(close.right, close.left);
    // The label ends before the button and the button's cross starts inside it: a few columns
    // on each side of the button's left edge are free of ink. So is the tab's last column.
    EXPECT_FALSE(InkInColumns(pRow, close.left - 2, close.left + 2, tab.top + 2, tab.bottom - 2))
        << "the label runs into the close button";
    EXPECT_TRUE(InkInColumns(pRow, close.left, close.right, close.top, close.bottom)) << "the cross is drawn";
    EXPECT_TRUE(InkInColumns(pRow, tab.left, close.left, tab.top, tab.bottom)) << "the label is drawn";
    EXPECT_GE(tab.right - close.right, 3) << "the button keeps off the tab's edge";
}

TEST_F(TabsTest, DraggingATabAlongTheRowReordersTheTabs)
{
    NewDocument();
    NewDocument();
    NewDocument();
    CMFCTabCtrl* pRow = Area().GetTabCtrl(0);
    const POINT from = Centre(pRow->GetTabRect(0));
    const RECT last = pRow->GetTabRect(2);
    // Two pixels inside the last tab's right edge, at the height of the first tab's centre.
    const POINT to{last.right - 2, from.y};
    pRow->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // Moves in 5-pixel steps with the button held, so the row sees a continuous drag rather than a
    // jump.
    for (int x = from.x; x <= to.x; x += 5)
        pRow->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, from.y));
    pRow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Pump();
    // The first tab lands at the end of the row.
    EXPECT_EQ(TabLabels(), "Tessaro2 Tessaro3 Tessaro1");
    EXPECT_EQ(Caption(Active()), "Tessaro1") << "the dragged tab is the active one";
    EXPECT_TRUE(PressWithCtrl(VK_TAB));
    EXPECT_EQ(Caption(Active()), "Tessaro2") << "cycling follows the new order";
}

TEST_F(TabsTest, GroupsSplitMoveAndVanishAndTheSplitterMoves)
{
    NewDocument();
    NewDocument();
    NewDocument();
    HWND h3 = Active();
    // true splits side by side: the new group's tab takes the right half.
    ASSERT_TRUE(Area().MoveToNewGroup(h3, true));
    EXPECT_EQ(TabLabels(), "Tessaro1 Tessaro2 | Tessaro3");
    EXPECT_EQ(Active(), h3);
    const RECT left = Area().GetGroupRect(0), right = Area().GetGroupRect(1);
    EXPECT_LT(left.right, right.left) << "side by side";
    EXPECT_EQ(left.top, right.top);
    RECT wnd{};
    GetWindowRect(h3, &wnd);
    MapWindowPoints(nullptr, m_pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&wnd), 2);
    EXPECT_EQ(wnd.left, right.left);
    EXPECT_EQ(wnd.right, right.right);

    // The splitter follows the mouse.
    const int splitterX = left.right + 1;
    const int y = (left.top + left.bottom) / 2;
    Area().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitterX, y));
    Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(splitterX - 60, y));
    Area().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(splitterX - 60, y));
    EXPECT_NEAR(Area().GetGroupRect(0).right, left.right - 60, 2);

    // Horizontal groups are refused while the area is split side by side.
    HWND h1 = Area().GetGroupWindows(0).front();
    EXPECT_FALSE(Area().MoveToNewGroup(h1, false));
    // Moving to the next group appends the window at the end of that group's row.
    ASSERT_TRUE(Area().MoveToNextGroup(h1, true));
    EXPECT_EQ(TabLabels(), "Tessaro2 | Tessaro3 Tessaro1");
    HWND h2 = Area().GetGroupWindows(0).front();
    // Tessaro2 was the last window of group 0, so the group disappears and every tab ends up in
    // one row.
    ASSERT_TRUE(Area().MoveToNextGroup(h2, true));
    EXPECT_EQ(Area().GetGroupCount(), 1) << "the emptied group disappears";
    EXPECT_EQ(TabLabels(), "Tessaro3 Tessaro1 Tessaro2");
    EXPECT_TRUE(Area().MoveToNewGroup(h1, false)) << "one group again: either direction";
    ExpectConsistent("after moving");
}

TEST_F(TabsTest, EachGroupShowsItsActiveTabsWindowOnTopAndEndsWithItsOwnDocumentListButton)
{
    for (int i = 0; i < 5; ++i)
        NewDocument();
    HWND h5 = Active();
    ASSERT_TRUE(Area().MoveToNewGroup(h5, true));
    ASSERT_EQ(Area().GetGroupCount(), 2);
    // The first window of a group met going down the stacking order: the one the user sees.
    auto seen = [this](int group) -> HWND {
        const std::vector<HWND> members = Area().GetGroupWindows(group);
        for (HWND h = GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            if (std::find(members.begin(), members.end(), h) != members.end())
                return h;
        }
        return nullptr;
    };
    // Around both groups with Ctrl+Tab, then a tab of the other group clicked: each group
    // shows its active tab's window, whichever group holds the active window.
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(seen(g), Area().GetTabCtrl(g)->GetActiveWnd()) << "group " << g;
        EXPECT_TRUE(seen(0) == Active() || seen(1) == Active());
        EXPECT_TRUE(PressWithCtrl(VK_TAB));
    }
    CMFCTabCtrl* pLeft = Area().GetTabCtrl(0);
    ClickRow(pLeft, Centre(pLeft->GetTabRect(0)));
    EXPECT_EQ(Active(), pLeft->GetTabWnd(0));
    EXPECT_EQ(seen(0), pLeft->GetTabWnd(0));
    EXPECT_EQ(seen(1), Area().GetTabCtrl(1)->GetActiveWnd());

    for (int g = 0; g < 2; ++g) {
        CMFCTabCtrl* pRow = Area().GetTabCtrl(g);
        RECT client{};
        GetClientRect(pRow->m_hWnd, &client);
        const RECT button = pRow->GetListButtonRect();
        EXPECT_GT(button.right, button.left) << "group " << g << " has its own document-list button";
        // Each row's list button must end within 4 pixels of the row's right edge.
        EXPECT_GE(button.right, client.right - 4) << "at the right end of its row";
    }
}

TEST_F(TabsTest, ClosingTabsInAnyOrderInAnyGroupLeavesNothingStale)
{
    // Fixed seed, so every run closes the windows in the same order.
    std::mt19937 random(2024);
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 6; ++i)
            NewDocument();
        std::vector<HWND> order = Area().GetTabOrder();
        // Even rounds split side by side, odd rounds one above the other; the results of the moves
        // are not checked, only the consistency that follows.
        Area().MoveToNewGroup(order[1], round % 2 == 0);
        Area().MoveToNewGroup(order[4], round % 2 == 0);
        Area().MoveToNextGroup(order[0], true);
        ExpectConsistent("split");
        while (!Area().GetTabOrder().empty()) {
            order = Area().GetTabOrder();
            HWND hClose = order[random() % order.size()];
            const std::string how = (random() % 2 == 0) ? "WM_CLOSE" : "File Close";
            if (how == "WM_CLOSE") {
                ::SendMessageA(hClose, WM_CLOSE, 0, 0);
            } else {
                // File Close acts on the active window, so the chosen window is activated first.
                m_pMain->MDIActivate(CWnd::FromHandlePermanent(hClose));
                m_pMain->SendMessage(WM_COMMAND, kFileClose);
            }
            ExpectConsistent(how.c_str());
            // Stops at the first inconsistency; later steps would only repeat failures from a
            // broken state.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(TabsTest, ManyDocumentsKeepTheRowUsable)
{
    // Forty are enough to overflow the row; the benchmark opens a hundred.
    for (int i = 0; i < 40; ++i)
        NewDocument();
    CMFCTabCtrl* pRow = Area().GetTabCtrl(0);
    EXPECT_EQ(pRow->GetTabCount(), 40);
    EXPECT_TRUE(pRow->IsScrolling());
    // The fortieth tab, the active one since it was opened last.
    const RECT active = pRow->GetTabRect(39);
    RECT rowRect{};
    GetClientRect(pRow->m_hWnd, &rowRect);
    EXPECT_GT(active.right, active.left) << "the active tab is in view";
    EXPECT_LE(active.right, rowRect.right);
    EXPECT_GT(pRow->GetListButtonRect().right, 0);
    // The Window popup is prepared first so its list items, and the first listed id, exist when
    // the command is sent.
    m_pMain->OnPreparePopupMenu(PopupWith(kWindowNew));
    m_pMain->SendMessage(WM_COMMAND, kFirstListedWindow);
    EXPECT_EQ(Caption(Active()), "Tessaro1");
    EXPECT_GT(pRow->GetTabRect(0).right, 0) << "the row scrolled back to it";
    EXPECT_FALSE(pRow->GetTabRect(39).right > 0) << "and the last one left the view";
}

// ---- The window-manager dialog ----

struct DialogVisit {
    // What to do once the dialog is up; runs from a timer inside the dialog's loop.
    std::vector<int> select;     // list entries to select (all others unselected)
    UINT press = 0;              // then the button to press; 0: OK
    // Set once the timer found the dialog; a false value means the dialog never came up.
    bool seen = false;
    // Text of the last Static child found in the dialog.
    std::string label;
    std::vector<std::string> entries;
    std::vector<int> selectedAtStart;
    // Enabled states of the dialog's buttons, read after the selection has been applied, plus
    // whether the Help button is visible.
    bool activate = false, save = false, closeBtn = false, cascade = false, tileH = false, tileV = false,
         minimize = false, helpVisible = true;
    // Horizontal extent the list was given, read before anything is selected.
    LRESULT extent = 0;
    // After the press, when the dialog stayed: what is selected, whether the keyboard focus is on
    // an enabled control of the dialog, and whether Esc pressed there closes it.
    bool stayed = false;
    std::vector<int> selectedAfter;
    bool focusUsable = false;
    bool closedByEscape = false;
};
// Shared between a test and the timer callbacks, which run inside the dialog's modal loop on the
// same thread; each use starts from a reset value.
DialogVisit g_visit;

// Closes the dialog when Esc did not.
void CALLBACK CloseWindowsDialogAfterEscape(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A one-shot timer: killed before anything else so it never fires twice.
    KillTimer(nullptr, timer);
    // The dialog still being open after two seconds means Esc did not close it: the flag is
    // cleared and OK is posted so the modal call returns.
    if (HWND hDialog = FindWindowA("#32770", "Windows")) {
        g_visit.closedByEscape = false;
        PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }
}

void CALLBACK VisitWindowsDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Looked up by the standard dialog class and its title; until it appears the timer stays alive
    // and the callback retries every 50 ms.
    HWND hDialog = FindWindowA("#32770", "Windows");
    if (hDialog == nullptr)
        return;
    // Killed only once the dialog is found, so the visit runs once.
    KillTimer(nullptr, timer);
    g_visit.seen = true;
    char text[256] = {};
    GetDlgItemTextA(hDialog, -1, text, sizeof(text));
    for (HWND h = GetWindow(hDialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof(cls));
        if (lstrcmpiA(cls, "Static") == 0) {
            GetWindowTextA(h, text, sizeof(text));
            g_visit.label = text;
        }
    }
    HWND hList = GetDlgItem(hDialog, 16928);
    const int count = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        g_visit.entries.push_back(text);
        if (SendMessageA(hList, LB_GETSEL, i, 0) > 0)
            g_visit.selectedAtStart.push_back(i);
    }
    g_visit.extent = SendMessageA(hList, LB_GETHORIZONTALEXTENT, 0, 0);
    // Index -1 clears the selection of every entry before the requested ones are set.
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    for (int i : g_visit.select)
        SendMessageA(hList, LB_SETSEL, TRUE, i);
    // Selections made by message do not notify the dialog, so the change notice a user's click
    // would raise is sent by hand for the buttons to follow.
    SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(16928, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
    auto on = [&](int id) { return IsWindowEnabled(GetDlgItem(hDialog, id)) != FALSE; };
    g_visit.activate = on(16929);
    g_visit.save = on(16930);
    g_visit.closeBtn = on(16931);
    g_visit.cascade = on(16932);
    g_visit.tileH = on(16933);
    g_visit.tileV = on(16934);
    g_visit.minimize = on(16935);
    g_visit.helpVisible = IsWindowVisible(GetDlgItem(hDialog, IDHELP)) != FALSE;
    if (g_visit.press != 0) {
        // Pressed as a user presses it: the button has the focus.
        SetFocus(GetDlgItem(hDialog, static_cast<int>(g_visit.press)));
        // BN_CLICKED is sent with no control handle, so the dialog reacts to the command id alone.
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(g_visit.press, BN_CLICKED), 0);
    }
    // The press may end the dialog; then there is nothing more to record.
    if (!IsWindow(hDialog))
        return;
    // The dialog stayed after a press: record the selection and focus, then check that Esc sent to
    // the focused control closes it, assumed true until the two-second fallback finds otherwise.
    if (g_visit.press != 0) {
        g_visit.stayed = true;
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (SendMessageA(hList, LB_GETSEL, i, 0) > 0) g_visit.selectedAfter.push_back(i);
        HWND hFocus = GetFocus();
        g_visit.focusUsable = hFocus != nullptr && IsChild(hDialog, hFocus) && IsWindowEnabled(hFocus);
        g_visit.closedByEscape = true;
        PostMessageA(hFocus != nullptr ? hFocus : hDialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        SetTimer(nullptr, 0, 2000, &CloseWindowsDialogAfterEscape);
        return;
    }
    // With no button to press, OK closes the dialog so the modal call returns.
    PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
}

TEST_F(TabsTest, TheWindowsDialogListsSelectsTheActiveOneAndOffersOnlyWhatTabsAllow)
{
    NewDocument();
    NewDocument();
    NewDocument();
    // Activates the second tab, so the dialog must preselect entry 1.
    m_pMain->MDIActivate(CWnd::FromHandlePermanent(Area().GetTabOrder()[1]));
    g_visit = {};
    g_visit.select = {0, 2};
    // Fires inside the modal loop the command starts; the command returns only once the dialog
    // closes.
    SetTimer(nullptr, 0, 50, &VisitWindowsDialog);
    // Entries 0 and 2 are selected, two at once, so anything that needs exactly one selection must
    // be disabled.
    m_pMain->SendMessage(WM_COMMAND, kWindowsDialog);
    ASSERT_TRUE(g_visit.seen);
    EXPECT_EQ(g_visit.label, "Select &window:");
    EXPECT_EQ(g_visit.entries, (std::vector<std::string>{"Tessaro1", "Tessaro2", "Tessaro3"}));
    EXPECT_EQ(g_visit.selectedAtStart, (std::vector<int>{1})) << "the active window preselected";
    EXPECT_GT(g_visit.extent, 0) << "scrolls sideways to the widest caption";
    EXPECT_FALSE(g_visit.activate) << "Activate needs exactly one";
    EXPECT_TRUE(g_visit.save);
    EXPECT_TRUE(g_visit.closeBtn);
    EXPECT_FALSE(g_visit.cascade) << "tabbed windows have no system menu";
    EXPECT_FALSE(g_visit.tileH);
    EXPECT_FALSE(g_visit.tileV);
    EXPECT_FALSE(g_visit.minimize);
    EXPECT_FALSE(g_visit.helpVisible);

    // Activate with one selected.
    g_visit = {};
    g_visit.select = {2};
    g_visit.press = 16929;
    SetTimer(nullptr, 0, 50, &VisitWindowsDialog);
    m_pMain->SendMessage(WM_COMMAND, kWindowsDialog);
    EXPECT_TRUE(g_visit.activate);
    EXPECT_EQ(Caption(Active()), "Tessaro3");
}

TEST_F(TabsTest, CloseWindowsStopsAtTheFirstCancelledSavePromptFromTheLastEntryUp)
{
    for (int i = 0; i < 3; ++i)
        NewDocument()->SetModifiedFlag(true);
    g_visit = {};
    g_visit.select = {0, 1, 2};
    g_visit.press = 16931;
    // No closes the first window asked about without saving; Cancel at the second stops the whole
    // close.
    Prompts().answers = {IDNO, IDCANCEL};
    SetTimer(nullptr, 0, 50, &VisitWindowsDialog);
    m_pMain->SendMessage(WM_COMMAND, kWindowsDialog);
    // The closes run from the last entry up, so Tessaro3 is asked first, Tessaro2 second, and
    // Tessaro1 never.
    ASSERT_EQ(Prompts().asked.size(), 2u) << "Tessaro1 is never asked about";
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to Tessaro3?");
    EXPECT_EQ(Prompts().asked[1].text, "Save changes to Tessaro2?");
    EXPECT_EQ(Captions(Area().GetTabOrder()), "Tessaro1 Tessaro2");
    ExpectConsistent("after Close Window(s)");
    // The dialog stays with the list filled again; it must still be usable from the keyboard.
    ASSERT_TRUE(g_visit.stayed);
    const auto tabs = Area().GetTabOrder();
    // Position of the active window in tab order, which is the order the dialog lists the windows
    // in.
    const int active = static_cast<int>(std::find(tabs.begin(), tabs.end(), Active()) - tabs.begin());
    EXPECT_EQ(g_visit.selectedAfter, (std::vector<int>{active})) << "the active window is selected again";
    EXPECT_TRUE(g_visit.focusUsable) << "the focus left the grey Close Window(s) button for a control that takes keys";
    EXPECT_TRUE(g_visit.closedByEscape) << "Esc closes the dialog";
}

}  // namespace
