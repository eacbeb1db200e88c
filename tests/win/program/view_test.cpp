// The text view: its editing surface, the modified flag, the Edit commands and the context menu.
#include <windows.h>

#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/text/text_surface.h"
#include "program_fixture.h"
#include "res/resource.h"
#include "support/scripted_prompts.h"

namespace {

using ViewTest = ProgramTest;

// Each check here is on a freshly made document and its view, so the style, limit and title are
// the ones a new window starts with, before any typing.
TEST_F(ViewTest, SurfaceIsAWordWrappingTextSurfaceWithTheTextLimit)
{
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    CVantor1View* pView = ViewOf(pDoc);
    char className[32] = {};
    GetClassNameA(pView->m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, "TessaroText");
    // The mask 0xFFFF0FFF clears bits 12 to 15 of the style before comparing, so only the
    // remaining bits must match the expected value exactly.
    EXPECT_EQ(pView->GetStyle() & 0xFFFF0FFFu, 0x50200144u);  // ignoring the control's own state bits
    EXPECT_TRUE(pView->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(pView->GetDlgCtrlID(), 59648u);
    EXPECT_EQ(pView->SendMessage(EM_GETLIMITTEXT), 0xFFFFF);
    const std::string title = pDoc->GetTitle();
    EXPECT_EQ(title.substr(0, 7), "Tessaro");
    // The title must be "Tessaro" followed by at least one character, and every character from
    // index 7 on must be a digit; "Tessaro" alone or "Tessaro2a" fails.
    EXPECT_TRUE(title.size() > 7 && title.find_first_not_of("0123456789", 7) == std::string::npos) << title;
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(TextOf(pView), "");
}

TEST_F(ViewTest, LongLinesWrapWithoutChangingTheText)
{
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    // A single 400-character line with no spaces forces the control to break it for display only.
    const std::string line(400, 'w');
    SetWindowTextA(pView->m_hWnd, line.c_str());
    EXPECT_GT(pView->SendMessage(EM_GETLINECOUNT), 1) << "shown on several lines";
    EXPECT_EQ(TextOf(pView), line) << "no line break inserted";
    EXPECT_FALSE(pView->GetStyle() & WS_HSCROLL);
}

TEST_F(ViewTest, TabStopsFallEveryEightAverageCharacters)
{
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    SetWindowTextA(pView->m_hWnd, "\tx\t\ty");
    // The average character width as dialog units measure it: the mean of the 52 letters.
    HDC hdc = GetDC(pView->m_hWnd);
    auto hFont = reinterpret_cast<HFONT>(pView->SendMessage(WM_GETFONT));
    HGDIOBJ old = SelectObject(hdc, hFont != nullptr ? static_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT));
    SIZE letters{};
    GetTextExtentPoint32A(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    SelectObject(hdc, old);
    ReleaseDC(pView->m_hWnd, hdc);
    // cx / 26 is twice the mean letter width, and adding one before halving rounds it to the
    // nearest whole number: a 338-pixel extent gives 338 / 26 = 13, then (13 + 1) / 2 = 7, the
    // rounded mean of 6.5.
    const int averageWidth = (letters.cx / 26 + 1) / 2;

    // EM_POSFROMCHAR packs x in the low word; casting to short keeps an x left of the client
    // origin negative instead of a large unsigned value.
    const auto xOf = [&](int index) { return static_cast<short>(LOWORD(pView->SendMessage(EM_POSFROMCHAR, index))); };
    const int origin = xOf(0);
    const int stop = 8 * averageWidth;
    // Each x is measured from character 0, and one pixel either way is tolerated for rounding in
    // the control.
    EXPECT_NEAR(xOf(1) - origin, stop, 1) << "after the first tab";
    // Index 4 is 'y': 'x' sits at the first stop, the next tab moves to the second stop, the one
    // after it to the third.
    EXPECT_NEAR(xOf(4) - origin, 3 * stop, 1) << "after 'x' and two more tabs";
}

TEST_F(ViewTest, ChangesSetTheModifiedFlagCaretMovesDoNot)
{
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    pView->SendMessage(WM_CHAR, 'a', 0);
    pView->SendMessage(WM_CHAR, 'b', 0);
    EXPECT_TRUE(pDoc->IsModified());

    // The flag is cleared by hand so that only the selection change and the caret key can set it
    // again.
    pDoc->SetModifiedFlag(false);
    pView->SendMessage(EM_SETSEL, 0, 2);
    pView->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_FALSE(pDoc->IsModified());

    // Undo reverses the typing, which counts as an edit even though the text returns to an earlier
    // state.
    pView->SendMessage(EM_UNDO);
    EXPECT_TRUE(pDoc->IsModified()) << "undo is a change too";
}

// The state of each Edit command as the menus and the toolbar would see it.
std::string EditCommandStates(CFrameWnd* pRoute)
{
    // The order of these ids fixes the order of the letters in the returned string.
    const UINT ids[] = {57643, 57635, 57634, 57637, 57632, 57642, 57644, 57633};
    std::string states;
    for (UINT id : ids) {
        // Recorder keeps '?' unless Enable is called during the update, so a command that nobody
        // updates shows as '?' rather than 'E' or '-'.
        struct Recorder : CCmdUI {
            char state = '?';
            void Enable(bool bOn) override { state = bOn ? 'E' : '-'; m_bEnableChanged = true; }
        } ui;
        ui.m_nID = id;
        // The update starts at the given frame, so the answer reflects whatever the frame routes
        // the command to, here the active view.
        ui.DoUpdate(pRoute, true);
        states += ui.state;
    }
    return states;  // Undo Cut Copy Paste Clear SelectAll Redo ClearAll
}

// A null text leaves the clipboard empty; otherwise the text, terminator included, is copied into
// movable global memory as CF_TEXT. The ASSERT_TRUE returns early if the clipboard cannot be
// opened.
void SetClipboardText(HWND hOwner, const char* pszText)
{
    ASSERT_TRUE(OpenClipboard(hOwner));
    EmptyClipboard();
    if (pszText != nullptr) {
        const size_t size = strlen(pszText) + 1;
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
        memcpy(GlobalLock(h), pszText, size);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
    }
    CloseClipboard();
}

TEST_F(ViewTest, EditCommandsAreEnabledByTextSelectionClipboardAndUndo)
{
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    // The expected letters follow EditCommandStates: "EEE-EE--" means Undo, Cut, Copy, Clear and
    // Select All are on, while Paste is off because the clipboard is empty, and Redo and Clear All
    // are off.
    const struct {
        const char* name;
        const char* text;  // typed, so that undo becomes possible
        int selStart, selEnd;
        const char* clipboard;
        const char* expected;  // Undo Cut Copy Paste Clear SelectAll Redo ClearAll
    } cases[] = {
        {"empty, nothing on the clipboard", "", 0, 0, nullptr, "--------"},
        {"empty, text on the clipboard", "", 0, 0, "clip", "---E----"},
        {"typed, caret only", "abc", 3, 3, nullptr, "E----E--"},
        {"typed, selection", "abc", 0, 2, nullptr, "EEE-EE--"},
        {"typed, selection, clipboard", "abc", 1, 3, "clip", "EEEEEE--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the text and the undo buffer makes every case start with nothing to undo, so
        // only the typed characters can enable Undo.
        SetWindowTextA(pView->m_hWnd, "");
        pView->SendMessage(EM_EMPTYUNDOBUFFER);
        for (const char* p = c.text; *p != '\0'; ++p)
            pView->SendMessage(WM_CHAR, static_cast<WPARAM>(*p), 0);
        pView->SendMessage(EM_SETSEL, c.selStart, c.selEnd);
        SetClipboardText(m_pMain->m_hWnd, c.clipboard);
        EXPECT_EQ(EditCommandStates(m_pMain), c.expected);
    }
}

TEST_F(ViewTest, EditCommandsActOnTheActiveView)
{
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    SetWindowTextA(pView->m_hWnd, "hello world");
    SetClipboardText(m_pMain->m_hWnd, nullptr);

    // Commands are sent to the main window, not the view, so these steps also check that they
    // reach the active view.
    m_pMain->SendMessage(WM_COMMAND, 57642);  // Select All
    DWORD start = 0;
    DWORD end = 0;
    pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);

    // Trace: cutting "hello " leaves "world", pasting at the end gives "worldhello ", clearing the
    // first five characters gives "hello ", and undoing the Clear alone brings back "worldhello ".
    pView->SendMessage(EM_SETSEL, 0, 6);
    m_pMain->SendMessage(WM_COMMAND, 57635);  // Cut
    EXPECT_EQ(TextOf(pView), "world");
    pView->SendMessage(EM_SETSEL, 5, 5);
    m_pMain->SendMessage(WM_COMMAND, 57637);  // Paste
    EXPECT_EQ(TextOf(pView), "worldhello ");
    pView->SendMessage(EM_SETSEL, 0, 5);
    m_pMain->SendMessage(WM_COMMAND, 57632);  // Clear
    EXPECT_EQ(TextOf(pView), "hello ");
    m_pMain->SendMessage(WM_COMMAND, 57643);  // Undo
    EXPECT_EQ(TextOf(pView), "worldhello ");
}

// A view that remembers where it was asked to show the Edit menu.
class MenuRecordingView : public CVantor1View {
public:
    // The vector is shared by every instance and must be emptied before each use.
    static inline std::vector<POINT> shownAt;

protected:
    // Recording the point in place of showing a menu keeps the test free of a modal menu loop.
    void ShowEditContextMenu(POINT ptScreen) override { shownAt.push_back(ptScreen); }
};

TEST_F(ViewTest, RightClickAndMenuKeyRequestTheEditMenuAtTheirPoints)
{
    auto* pDoc = new CVantorDoc;
    ASSERT_NE(AddWindow(pDoc, RuntimeClassOf<MenuRecordingView>()), nullptr);
    CView* pView = pDoc->GetViews().front();
    MenuRecordingView::shownAt.clear();

    // Expected points: the right-click's client (30, 40) converted to screen, the keyboard
    // request's (-1, -1) turned into client (5, 5) converted to screen, and an explicit screen
    // point passed on unchanged.
    pView->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
    pView->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pView->m_hWnd), MAKELPARAM(-1, -1));
    pView->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pView->m_hWnd), MAKELPARAM(300, 200));

    POINT click{30, 40};
    ClientToScreen(pView->m_hWnd, &click);
    POINT corner{5, 5};
    ClientToScreen(pView->m_hWnd, &corner);
    ASSERT_EQ(MenuRecordingView::shownAt.size(), 3u);
    EXPECT_EQ(MenuRecordingView::shownAt[0].x, click.x);
    EXPECT_EQ(MenuRecordingView::shownAt[0].y, click.y);
    EXPECT_EQ(MenuRecordingView::shownAt[1].x, corner.x);
    EXPECT_EQ(MenuRecordingView::shownAt[1].y, corner.y);
    EXPECT_EQ(MenuRecordingView::shownAt[2].x, 300);
    EXPECT_EQ(MenuRecordingView::shownAt[2].y, 200);
}

// What a timer saw of the popup menu shown while the view handled a context-menu request.
struct PopupObservation {
    int shown = 0;
    std::vector<std::string> items;  // text, " (grey)" when disabled
    POINT topLeft{};
};
// A global, because the timer callback takes no context in which to hand back its findings.
PopupObservation g_popup;

// The timer fires inside the menu's own message loop; if the popup is not visible yet it returns
// and waits for the next tick. Once it has read the items and position, cancelling tracking ends
// the loop so the blocked SendMessage returns.
void CALLBACK ReadAndClosePopup(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenuWnd = FindWindowA("AfxPopupMenu", nullptr);
    if (hMenuWnd == nullptr || !IsWindowVisible(hMenuWnd))
        return;
    ++g_popup.shown;
    auto hMenu = reinterpret_cast<HMENU>(SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
    g_popup.items.clear();
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        char text[64] = {};
        GetMenuStringA(hMenu, i, text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(hMenu, i, MF_BYPOSITION);
        // Separators are left unmarked, so they appear as an empty string with no " (grey)"
        // suffix.
        const bool grey = (state & MF_SEPARATOR) == 0 && (state & MF_GRAYED) != 0;
        g_popup.items.push_back(std::string(text) + (grey ? " (grey)" : ""));
    }
    RECT rect{};
    GetWindowRect(hMenuWnd, &rect);
    g_popup.topLeft = POINT{rect.left, rect.top};
    CMFCPopupMenu::CancelTracking();
}

TEST_F(ViewTest, ContextRequestsShowTheEditMenuNeverTheControlsOwn)
{
    theApp.InitContextMenuManager();  // once per process; later requests are refused
    theApp.PreLoadState();
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    SetWindowTextA(pView->m_hWnd, "some text");
    pView->SendMessage(EM_SETSEL, 0, 0);
    SetClipboardText(pView->m_hWnd, "to paste");  // Paste is offered, whatever ran before

    // A thread timer with no window; its 30 ms ticks are delivered by whatever message loop is
    // running, including the menu's.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &ReadAndClosePopup);
    // Resetting before each request makes shown count the menus of that request alone.
    g_popup = {};
    pView->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(40, 30));  // returns once the menu is closed
    const PopupObservation byMouse = g_popup;
    g_popup = {};
    pView->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pView->m_hWnd), MAKELPARAM(-1, -1));
    const PopupObservation byKey = g_popup;
    KillTimer(nullptr, timer);

    // The empty selection greys Cut and Copy, the clipboard text enables Paste, and no item of the
    // control's own menu may appear.
    const std::vector<std::string> expected = {"Cu&t\tCtrl+X (grey)", "&Copy\tCtrl+C (grey)", "&Paste\tCtrl+V", "",
                                               "Select A&ll\tCtrl+A"};
    ASSERT_EQ(byMouse.shown, 1);
    EXPECT_EQ(byMouse.items, expected);
    POINT click{40, 30};
    ClientToScreen(pView->m_hWnd, &click);
    EXPECT_EQ(byMouse.topLeft.x, click.x);
    EXPECT_EQ(byMouse.topLeft.y, click.y);

    ASSERT_EQ(byKey.shown, 1);
    EXPECT_EQ(byKey.items, expected);
    POINT corner{5, 5};
    ClientToScreen(pView->m_hWnd, &corner);
    EXPECT_EQ(byKey.topLeft.x, corner.x);
    EXPECT_EQ(byKey.topLeft.y, corner.y);
}

TEST_F(ViewTest, TheEditMenusCommandsGoToTheView)
{
    theApp.InitContextMenuManager();
    theApp.PreLoadState();
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    SetWindowTextA(pView->m_hWnd, "select me");
    pView->SendMessage(EM_SETSEL, 0, 0);
    // Choose Select All the way a person does: by its mnemonic while the menu is up.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hMenuWnd = FindWindowA("AfxPopupMenu", nullptr);
        if (hMenuWnd != nullptr && IsWindowVisible(hMenuWnd)) {
            PostMessageA(hMenuWnd, WM_KEYDOWN, 'L', 0);
            PostMessageA(hMenuWnd, WM_CHAR, 'l', 0);
        }
    });
    const UINT chosen = theApp.GetContextMenuManager()->ShowPopupMenu(IDR_EDIT_POPUP_MENU, -1, -1, pView, true);
    KillTimer(nullptr, timer);
    EXPECT_EQ(chosen, static_cast<UINT>(ID_EDIT_SELECT_ALL));
    // start begins at 1, so reading 0 back shows that the selection was really written.
    DWORD start = 1;
    DWORD end = 0;
    pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
}

namespace {

// 0xFFFF is a value that no menu-state read in this test is expected to return, so it shows that
// the timer never saw the menu.
UINT g_newState = 0xFFFF;

}  // namespace

TEST_F(ViewTest, ACommandAddedToTheEditMenuThatTheViewDoesNotTakeGoesToTheMainWindow)
{
    constexpr UINT kNew = 57600;
    theApp.InitContextMenuManager();
    theApp.PreLoadState();
    CVantorDoc* pDoc = NewDocument();
    CVantor1View* pView = ViewOf(pDoc);
    HMENU hMenu = theApp.GetContextMenuManager()->GetMenuForEditing(IDR_EDIT_POPUP_MENU);
    ASSERT_NE(hMenu, nullptr);
    AppendMenuA(hMenu, MF_STRING, kNew, "&New");
    const int windows = DocumentWindowCount();
    g_newState = 0xFFFF;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hMenuWnd = FindWindowA("AfxPopupMenu", nullptr);
        if (hMenuWnd == nullptr || !IsWindowVisible(hMenuWnd))
            return;
        auto hShown = reinterpret_cast<HMENU>(SendMessageA(hMenuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0));
        // The state is looked up by command in the menu actually shown, not in the menu edited
        // above.
        g_newState = GetMenuState(hShown, 57600, MF_BYCOMMAND);
        PostMessageA(hMenuWnd, WM_KEYDOWN, 'N', 0);
        PostMessageA(hMenuWnd, WM_CHAR, 'n', 0);
    });
    const UINT chosen = theApp.GetContextMenuManager()->ShowPopupMenu(IDR_EDIT_POPUP_MENU, -1, -1, pView, true);
    KillTimer(nullptr, timer);
    // The document window count is taken only after Pump, once the chosen command has had a chance
    // to make its window.
    Pump();
    ASSERT_NE(g_newState, 0xFFFFu) << "New shows in the menu";
    EXPECT_EQ(g_newState & (MF_GRAYED | MF_DISABLED), 0u) << "enabled: the main window takes it";
    EXPECT_EQ(chosen, kNew);
    EXPECT_EQ(DocumentWindowCount(), windows + 1) << "a new document, as File > New makes";
}

TEST_F(ViewTest, TheTextIsReadWhereItLiesWholeAndCurrent)
{
    auto* pDoc = new CVantorDoc;
    ASSERT_NE(AddWindow(pDoc, RuntimeClassOf<CVantor1View>()), nullptr);
    auto* pView = static_cast<CEditView*>(pDoc->GetViews().front());
    for (char c : std::string("abcd"))
        pView->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);

    // LockBuffer hands back a pointer to the text, and each call is paired with UnlockBuffer
    // before the next call.
    const char* pFirst = pView->LockBuffer();
    EXPECT_STREQ(pFirst, "abcd");
    pView->UnlockBuffer();
    EXPECT_EQ(pView->LockBuffer(), pFirst) << "read again without a change: the same bytes, no copy";
    pView->UnlockBuffer();
    TextSurfaceSpans spans;
    ASSERT_TRUE(GetTextSurfaceSpans(pView->m_hWnd, spans));
    EXPECT_EQ(spans.first, pFirst) << "the surface's own buffer";

    // An edit in the middle leaves the text in two pieces inside the surface; read, it is whole.
    pView->SendMessage(EM_SETSEL, 2, 2);
    for (char c : std::string("XY"))
        pView->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
    pView->SendMessage(EM_SETSEL, 0, 0);
    pView->SendMessage(WM_CHAR, '>', 0);
    EXPECT_STREQ(pView->LockBuffer(), ">abXYcd");
    pView->UnlockBuffer();
    EXPECT_EQ(pView->GetBufferLength(), 7u);

    // The caret sits after '>', so backspace removes it; selecting everything and clearing then
    // empties the text, and its length must read as zero.
    pView->SendMessage(WM_CHAR, VK_BACK, 0);
    pView->SendMessage(EM_SETSEL, 0, -1);
    pView->SendMessage(WM_CLEAR);
    EXPECT_STREQ(pView->LockBuffer(), "");
    pView->UnlockBuffer();
    EXPECT_EQ(pView->GetBufferLength(), 0u);
}

}  // namespace
