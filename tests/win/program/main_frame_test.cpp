// The main frame: its creation sequence and what it sets up, its title, the status bar's
// messages and indicators, the toolbar's button states, the menu bar and the bar menu.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/app/trace.h"
#include "framework/bars/docking_mode.h"
#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/customize/command_catalogue.h"
#include "program_fixture.h"

namespace {

// The first part matches the registry key that SetUp gives the application, so the frame and these
// helpers share the same values.
constexpr char kWorkspaceKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace";

// Bar control ids, as the main frame numbers them.
constexpr UINT kMenuBarId = 59398;
constexpr UINT kToolBarId = 59392;
// These ids pick the three bars out of all child windows in the hook, and they also serve as the
// show and hide commands.
constexpr UINT kStatusBarId = 59393;

// The fallback is returned when the value is missing or is not a DWORD. Callers choose fallbacks
// that differ from the expected value, such as 12345, so a missing write cannot pass as a correct
// one.
DWORD ReadWorkspaceInt(const char* name, DWORD fallback)
{
    DWORD value = fallback;
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_CURRENT_USER, kWorkspaceKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return fallback;
    return value;
}

void WriteWorkspaceInt(const char* name, DWORD value)
{
    HKEY hKey = nullptr;
    // A void helper is used, so the gtest ASSERT may return from it early; RegCreateKeyExA makes
    // the key when it is missing.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kWorkspaceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(hKey);
}

// ---- Watching a frame being created ----

std::string g_traces;
// This trace sink is installed only while CreateWatchedFrame runs. It appends every trace so a
// test can search the whole sequence for one line.
void CollectTrace(const char* text)
{
    g_traces += text;
}

// What the hook saw: the bars created, in order, and what held when the menu bar was made.
struct CreationWatch {
    // The frame under creation. The hook asks it whether tabs are already on when the menu bar
    // appears.
    CMainFrame* pFrame = nullptr;
    UINT nRefuseId = 0;  // creation of the child with this id fails
    // Only the three bar ids are recorded, in the order their windows were created.
    std::vector<UINT> barsCreated;
    // This snapshot is taken just as the menu bar's window is created, to show what was already
    // done before the menu bar existed.
    DWORD lookWhenMenuBarMade = 0;
    bool tabsOnWhenMenuBarMade = false;
    HHOOK hHook = nullptr;
};
// The watch is global because the hook procedure receives no user pointer. It is null outside
// CreateWatchedFrame, and the hook then only passes events on.
CreationWatch* g_pWatch = nullptr;

// A CBT hook sees each window just before it is created. Returning nonzero for HCBT_CREATEWND
// makes that creation fail, which is how one bar is refused.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_pWatch != nullptr) {
        const CREATESTRUCTA* pCreate = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if ((pCreate->style & WS_CHILD) != 0) {
            // For a child window, the hMenu field of the create structure carries its control id.
            const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pCreate->hMenu));
            if (id == kMenuBarId || id == kToolBarId || id == kStatusBarId) {
                // The refused id returns before it is recorded, so barsCreated lists only bars
                // whose windows were allowed.
                if (id == g_pWatch->nRefuseId)
                    return 1;
                g_pWatch->barsCreated.push_back(id);
                if (id == kMenuBarId) {
                    g_pWatch->lookWhenMenuBarMade = ReadWorkspaceInt("ApplicationLook", 0);
                    g_pWatch->tabsOnWhenMenuBarMade = g_pWatch->pFrame->AreMDITabs();
                }
            }
        }
    }
    // Every other event, and each bar let through, is passed on along the hook chain.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MainFrameTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    }

    // Creates a second main frame under the hook; true when it loaded. A frame whose creation
    // failed has deleted itself.
    bool CreateWatchedFrame(CreationWatch& watch)
    {
        g_traces.clear();
        // The sink and the watch are set before the hook is installed and cleared after it is
        // removed, so every window of this creation is seen and nothing after LoadFrame is.
        const TraceSink previous = AfxSetTraceSink(&CollectTrace);
        g_pWatch = &watch;
        watch.pFrame = new CMainFrame;
        watch.hHook = SetWindowsHookExA(WH_CBT, &WatchCreation, nullptr, GetCurrentThreadId());
        // LoadFrame with resource 128 runs the whole creation sequence while the hook is in place.
        const bool loaded = watch.pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        UnhookWindowsHookEx(watch.hHook);
        g_pWatch = nullptr;
        // The previous sink is put back, so traces from later code go where they went before.
        AfxSetTraceSink(previous);
        return loaded;
    }

    CMFCStatusBar& StatusBar() { return m_pMain->m_wndStatusBar; }
    std::string Message() { return StatusBar().GetPaneText(0); }
    // One idle pass runs the command-state updates that set the toolbar buttons, the status bar
    // indicators and its "Ready" message.
    void IdlePass() { theApp.OnIdle(0); }

    using Item = MenuItem;
    static std::vector<Item> ItemsOf(HMENU hMenu) { return MenuItemsOf(hMenu); }
    static std::vector<std::string> MenuBarTexts(const CMFCMenuBar& bar)
    {
        std::vector<std::string> texts;
        // Each menu bar button's text is read in bar order, including buttons that do not fit on
        // the bar.
        for (int i = 0; i < bar.GetCount(); ++i)
            texts.push_back(bar.GetButton(i)->m_strText);
        return texts;
    }
};

// ---- Creation ----

TEST_F(MainFrameTest, CreationAppliesTheLookAndTabsBeforeBuildingTheBarsInOrder)
{
    // Nothing is stored, so creation has to pick 218 and write it before the menu bar is built.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kWorkspaceKey, "ApplicationLook");
    CreationWatch watch;
    ASSERT_TRUE(CreateWatchedFrame(watch));
    EXPECT_EQ(watch.barsCreated, (std::vector<UINT>{59398, 59392, 59393}));
    EXPECT_EQ(watch.lookWhenMenuBarMade, 218u) << "the look is applied and written before the menu bar exists";
    EXPECT_TRUE(watch.tabsOnWhenMenuBarMade) << "tabbed documents are on before the menu bar exists";
    // The trace must be empty, and the bar-failure traces in the next test account for every trace
    // creation makes.
    EXPECT_EQ(g_traces, "") << "a successful creation traces nothing of its own";
    watch.pFrame->DestroyWindow();
}

TEST_F(MainFrameTest, AFailingBarFailsTheCreationWithItsTrace)
{
    struct Case {
        UINT refused;
        const char* trace;
        std::vector<UINT> before;
    };
    // Each case refuses one bar. The bars before it in the order menu bar, toolbar, status bar
    // must have been created, and none after it.
    const Case cases[] = {
        {59398, "Failed to create menubar\n", {}},
        {59392, "Failed to create toolbar\n", {59398}},
        {59393, "Failed to create status bar\n", {59398, 59392}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        CreationWatch watch;
        watch.nRefuseId = c.refused;
        EXPECT_FALSE(CreateWatchedFrame(watch));
        EXPECT_EQ(watch.barsCreated, c.before) << "nothing after the failing step runs";
        // A search rather than an equality check lets other traces appear beside the bar's own
        // line.
        EXPECT_NE(g_traces.find(c.trace), std::string::npos) << g_traces;
    }
}

TEST_F(MainFrameTest, CreationConfiguresBarsTabsAndServices)
{
    CMainFrame& frame = *m_pMain;
    // The menu bar replaces the window menu, so the frame window itself has none.
    EXPECT_EQ(GetMenu(frame.m_hWnd), nullptr) << "the menu bar replaces the window's menu";
    EXPECT_EQ(frame.m_wndToolBar.GetWindowText(), "Standard");
    ASSERT_NE(frame.m_wndToolBar.GetCustomizeButton(), nullptr);
    EXPECT_EQ(frame.m_wndToolBar.GetCustomizeButton()->m_nID, 126u);
    EXPECT_EQ(frame.m_wndToolBar.GetCustomizeButton()->m_strText, "Customize...");
    EXPECT_TRUE(frame.m_wndToolBar.GetCustomizeButton()->m_bQuickCustomize);
    EXPECT_EQ(frame.m_wndMenuBar.GetWindowText(), "Menu Bar");
    EXPECT_TRUE(frame.m_wndMenuBar.GetPaneStyle() & CBRS_GRIPPER);
    EXPECT_TRUE(frame.m_wndMenuBar.GetPaneStyle() & CBRS_FLYBY);
    EXPECT_TRUE(frame.m_wndToolBar.GetPaneStyle() & CBRS_TOOLTIPS);
    // Menu focus is not forced, so opening a popup leaves the keyboard focus where it was.
    EXPECT_FALSE(CMFCPopupMenu::GetForceMenuFocus());

    // The ten toolbar slots and the eighteen basic commands.
    EXPECT_EQ(frame.GetFirstUserToolbarID(), 59432u);
    // 59432 to 59441 inclusive is ten ids. No user toolbar exists yet, so index 0 gives null.
    EXPECT_EQ(frame.GetLastUserToolbarID(), 59441u);
    EXPECT_EQ(frame.GetUserToolBarByIndex(0), nullptr);
    // The order is the catalogue's registration order, not numeric order, as 59393 before 59392
    // and 217 before 216 show.
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetBasicCommands(),
              (std::vector<UINT>{57600, 57601, 57603, 57607, 57665, 57635, 57637, 57643, 57664, 59393, 59392, 208, 209,
                                 215, 217, 216, 218, 219}));

    // Tabs: the defaults with the five changes.
    ASSERT_TRUE(frame.AreMDITabs());
    EXPECT_TRUE(frame.IsMDITabbedGroups());
    const CMDITabInfo& tabs = frame.GetMDITabParams();
    EXPECT_EQ(tabs.m_tabLocation, CMDITabInfo::Location::Top);
    // Tab style 4 is compared as a number.
    EXPECT_EQ(tabs.m_style, 4);
    EXPECT_FALSE(tabs.m_bTabIcons);
    EXPECT_TRUE(tabs.m_bTabCloseButton);
    EXPECT_FALSE(tabs.m_bTabCustomTooltips);
    EXPECT_TRUE(tabs.m_bAutoColor);
    EXPECT_TRUE(tabs.m_bDocumentMenu);
    EXPECT_TRUE(tabs.m_bEnableTabSwap);
    EXPECT_TRUE(tabs.m_bFlatFrame);
    EXPECT_TRUE(tabs.m_bActiveTabCloseButton);

    EXPECT_EQ(frame.GetWindowsDialogCommand(), 131u);
    EXPECT_EQ(frame.GetWindowsDialogText(), "&Windows...");
    EXPECT_TRUE(frame.IsWindowsDialogShownAlways());
    EXPECT_FALSE(frame.HasWindowsDialogHelp());
    // Bars may dock on any side and may auto-hide on any side.
    EXPECT_EQ(frame.GetEnabledDocking(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_EQ(frame.GetAutoHideAlignment(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart);
    EXPECT_TRUE(frame.GetStyle() & FWS_PREFIXTITLE);

    // Menu bar and toolbar on the top edge, in that order; the status bar at the bottom.
    RECT menuBar{}, toolBar{}, statusBar{}, client{};
    GetWindowRect(frame.m_wndMenuBar.m_hWnd, &menuBar);
    GetWindowRect(frame.m_wndToolBar.m_hWnd, &toolBar);
    GetWindowRect(frame.m_wndStatusBar.m_hWnd, &statusBar);
    GetWindowRect(frame.m_hWndMDIClient, &client);
    // Screen rectangles are compared edge to edge, so bars that touch pass and any overlap fails.
    EXPECT_LE(menuBar.bottom, toolBar.top);
    EXPECT_LE(toolBar.bottom, client.top);
    EXPECT_LE(client.bottom, statusBar.top);
}

TEST_F(MainFrameTest, TheStoredLookIsReadAtConstructionAndWrittenBack)
{
    // 205 and 219 have Skin items and 0 and 1000 have none. Each must still be kept as read and
    // written back unchanged.
    for (DWORD stored : {205u, 219u, 0u, 1000u}) {
        SCOPED_TRACE(stored);
        WriteWorkspaceInt("ApplicationLook", stored);
        CreationWatch watch;
        ASSERT_TRUE(CreateWatchedFrame(watch));
        EXPECT_EQ(theApp.m_nLookId, stored);
        // The fallback 12345 matches none of the cases, so only a real write can pass.
        EXPECT_EQ(ReadWorkspaceInt("ApplicationLook", 12345), stored) << "written back unchanged";
        EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart) << "creation ends in smart docking";
        watch.pFrame->DestroyWindow();
    }
}

TEST_F(MainFrameTest, LookCommandsPersistTheChoiceAndMarkIt)
{
    // Sending a Skin id as a command sets the look, stores it and picks the docking mode in one
    // step.
    m_pMain->SendMessage(WM_COMMAND, 205, 0);
    EXPECT_EQ(theApp.m_nLookId, 205u);
    EXPECT_EQ(ReadWorkspaceInt("ApplicationLook", 0), 205u);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Standard) << "Windows 2000 docks the standard way";
    m_pMain->SendMessage(WM_COMMAND, 218, 0);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart);

    // In menu 128 the Skin menu is the third popup, and its submenu is the seventh item of that.
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    HMENU hSkin = GetSubMenu(hMenu, 2);
    HMENU hOffice2007 = GetSubMenu(hSkin, 6);
    UpdateMenuCommandState(hSkin, m_pMain, true);
    UpdateMenuCommandState(hOffice2007, m_pMain, true);
    EXPECT_FALSE(GetMenuState(hSkin, 0, MF_BYPOSITION) & MF_CHECKED) << "Windows 2000 unmarked";
    // Only the look chosen last is marked, so after 218 the first Skin item loses its mark and the
    // fourth submenu item gains one.
    EXPECT_TRUE(GetMenuState(hOffice2007, 3, MF_BYPOSITION) & MF_CHECKED) << "Aqua marked";
    EXPECT_FALSE(GetMenuState(hOffice2007, 3, MF_BYPOSITION) & MF_GRAYED);
    DestroyMenu(hMenu);
}

// ---- Title ----

TEST_F(MainFrameTest, TitleShowsTheActiveDocumentThenTheProgram)
{
    // With no document open, the title is the program's name alone.
    m_pMain->OnUpdateFrameTitle(true);
    EXPECT_EQ(m_pMain->GetWindowText(), "Tessaro Editor");

    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    m_pMain->OnUpdateFrameTitle(true);
    const std::string first = pDoc->GetTitle();
    EXPECT_EQ(m_pMain->GetWindowText(), first + " - Tessaro Editor");

    // This command opens a second window on the active document, so the title shows the document's
    // title with ":2".
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    Pump();
    m_pMain->OnUpdateFrameTitle(true);
    EXPECT_EQ(m_pMain->GetWindowText(), first + ":2 - Tessaro Editor");
}

// ---- Status bar ----

TEST_F(MainFrameTest, StatusBarHasTheMessagePaneAndThreeIndicators)
{
    CMFCStatusBar& bar = StatusBar();
    ASSERT_EQ(bar.GetCount(), 4);
    const UINT ids[] = {0, 59137, 59138, 59139};
    const char* texts[] = {nullptr, "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
        if (texts[i] != nullptr) {
            EXPECT_EQ(bar.GetPaneText(i), texts[i]);
        }
    }
    // The message pane stretches and has no border. Its width is a quarter of the screen width,
    // for example 480 on a 1920-pixel screen.
    EXPECT_EQ(bar.GetPaneStyle(0) & (SBPS_STRETCH | SBPS_NOBORDERS), SBPS_STRETCH | SBPS_NOBORDERS);
    EXPECT_EQ(bar.GetPaneWidth(0), GetSystemMetrics(SM_CXSCREEN) / 4);
    EXPECT_GT(bar.GetPaneWidth(1), 0);
    // The widths follow the indicator texts, so SCRL gets a wider pane than CAP.
    EXPECT_GT(bar.GetPaneWidth(3), bar.GetPaneWidth(1)) << "SCRL is wider than CAP";
    IdlePass();
    // The idle pass sets the message pane to "Ready".
    EXPECT_EQ(Message(), "Ready");
}

TEST_F(MainFrameTest, HighlightedMenuItemsShowTheirPrompts)
{
    struct Case {
        UINT id;
        UINT flags;
        const char* expected;
    };
    // Ids with no prompt, 126, popups and separators leave the pane empty; 131 shows its menu
    // text; 65280 and 65286 share one prompt; 61552 shows nothing.
    const Case cases[] = {
        {57601, 0, "Open an existing document"},
        {57640, 0, "Repeat the last action"},
        {131, 0, "&Windows..."},
        {205, 0, ""},
        {126, 0, ""},
        {0, MF_POPUP, ""},
        {0, MF_SEPARATOR, ""},
        {61440, 0, "Change the window size"},
        {61456, 0, "Change the window position"},
        {61472, 0, "Reduce the window to an icon"},
        {61488, 0, "Enlarge the window to full size"},
        {61504, 0, "Switch to the next document window"},
        {61520, 0, "Switch to the previous document window"},
        {61536, 0, "Close the active window and prompts to save the documents"},
        {61728, 0, "Restore the window to normal size"},
        {61744, 0, "Activate Task List"},
        {61552, 0, ""},
        {65280, 0, "Activate this window"},
        {65286, 0, "Activate this window"},
    };
    // Any popup handle will do as the lParam, because the prompt depends only on the id and the
    // flags.
    HMENU hAny = CreatePopupMenu();
    for (const Case& c : cases) {
        m_pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.id, c.flags), reinterpret_cast<LPARAM>(hAny));
        EXPECT_EQ(Message(), c.expected) << "item " << c.id;
    }
    // In print preview, id 61536 shows a different prompt. The flag is cleared again right after.
    m_pMain->m_bInPrintPreview = true;
    m_pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(61536, 0), reinterpret_cast<LPARAM>(hAny));
    EXPECT_EQ(Message(), "Close print preview mode");
    m_pMain->m_bInPrintPreview = false;
    // Flags of 0xFFFF with a null menu are how Windows reports that the menus closed, so the pane
    // returns to "Ready".
    m_pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(Message(), "Ready") << "closing the menus";
    DestroyMenu(hAny);
}

TEST_F(MainFrameTest, IndicatorsAreEnabledExactlyWhileTheirKeyIsOn)
{
    BYTE saved[256];
    // The keyboard state is saved and restored at the end, so the test leaves the three lock keys
    // as it found them.
    ASSERT_TRUE(GetKeyboardState(saved));
    const struct {
        int key;
        int pane;
    } indicators[] = {{VK_CAPITAL, 1}, {VK_NUMLOCK, 2}, {VK_SCROLL, 3}};
    for (const auto& on : indicators) {
        BYTE state[256];
        memcpy(state, saved, sizeof(state));
        for (const auto& each : indicators)
            state[each.key] = each.key == on.key ? 1 : 0;
        SetKeyboardState(state);
        IdlePass();
        for (const auto& each : indicators)
            EXPECT_EQ(StatusBar().IsPaneEnabled(each.pane), each.key == on.key) << "key " << on.key;
    }
    SetKeyboardState(saved);
}

TEST_F(MainFrameTest, ViewStatusBarTogglesTheBarAndItsCheckMark)
{
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    HMENU hView = GetSubMenu(hMenu, 1);
    // The View menu is the second popup of menu 128. Its state is refreshed through the frame's
    // route before the mark at position 1 is read.
    auto checked = [&] {
        UpdateMenuCommandState(hView, m_pMain, true);
        return (GetMenuState(hView, 1, MF_BYPOSITION) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(StatusBar().IsVisible());
    EXPECT_TRUE(checked());
    // Sending the status bar's id as a command toggles the bar, and the check mark follows.
    m_pMain->SendMessage(WM_COMMAND, kStatusBarId, 0);
    EXPECT_FALSE(StatusBar().IsVisible());
    EXPECT_FALSE(checked());
    m_pMain->SendMessage(WM_COMMAND, kStatusBarId, 0);
    EXPECT_TRUE(StatusBar().IsVisible());
    EXPECT_TRUE(checked());
    DestroyMenu(hMenu);
}

// ---- Toolbar ----

TEST_F(MainFrameTest, ToolbarButtonsFollowTheirCommandsAtIdleTime)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    // 0 marks a separator, so there are ten slots, two of them separators.
    const UINT slots[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664};
    ASSERT_EQ(bar.GetCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bar.GetButton(i)->m_nID, slots[i]) << "slot " << i + 1;

    auto disabled = [&](UINT id) { return bar.GetButton(bar.CommandToIndex(id))->IsDisabled(); };
    IdlePass();
    EXPECT_FALSE(disabled(57600)) << "New";
    EXPECT_FALSE(disabled(57664)) << "About";
    // Save and Cut need a document, so with none open the idle pass disables them.
    EXPECT_TRUE(disabled(57603)) << "Save without a document";
    EXPECT_TRUE(disabled(57635)) << "Cut without a document";

    // Nothing changed: nothing is repainted.
    const unsigned long before = bar.m_nInvalidateCount;
    IdlePass();
    EXPECT_EQ(bar.m_nInvalidateCount, before);

    ASSERT_NE(NewDocument(), nullptr);
    IdlePass();
    EXPECT_FALSE(disabled(57603)) << "Save with a document";
    // Opening a document enables Save, and that change is what causes the repaint.
    EXPECT_GT(bar.m_nInvalidateCount, before);
}

TEST_F(MainFrameTest, ToolbarTooltipsNameTheCommandAndItsFirstKey)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    auto tip = [&](UINT id) { return bar.GetButtonTooltip(*bar.GetButton(bar.CommandToIndex(id))); };
    // The tooltip adds the command's first shortcut in parentheses, and a command without a
    // shortcut, like About, shows its name alone.
    EXPECT_EQ(tip(57600), "New (Ctrl+N)");
    EXPECT_EQ(tip(57635), "Cut (Ctrl+X)");
    EXPECT_EQ(tip(57664), "About");

    // Resting on a button shows the prompt in the status bar; leaving the bar, "Ready".
    m_pMain->SendMessage(WM_SETMESSAGESTRING, 57601, 0);
    EXPECT_EQ(Message(), "Open an existing document");
    m_pMain->SendMessage(WM_POPMESSAGESTRING, 0, 0);
    EXPECT_EQ(Message(), "Ready");
}

TEST_F(MainFrameTest, HiddenButtonsLeaveTheBarAndResetBringsThemBack)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    const int open = bar.CommandToIndex(57601);
    const SIZE full = bar.CalcFixedLayout(false, true);
    bar.SetButtonHidden(open, true);
    EXPECT_TRUE(bar.GetButton(open)->IsHidden());
    // Hiding Open narrows the bar's layout.
    EXPECT_LT(bar.CalcFixedLayout(false, true).cx, full.cx);
    // RestoreOriginalState brings back both the button and the full width.
    bar.RestoreOriginalState();
    EXPECT_FALSE(bar.GetButton(open)->IsHidden());
    EXPECT_EQ(bar.CalcFixedLayout(false, true).cx, full.cx);
}

// The customize button's menu, as shown: the ids and check marks of its list.
struct CustomizeProbe {
    // `top` holds the ids at the shown menu's top level. `list` and `checked` hold the items of
    // its first submenu, the button list, and whether each is checked.
    std::vector<UINT> top;
    std::vector<UINT> list;
    std::vector<bool> checked;
};
CustomizeProbe* g_pCustomize = nullptr;

// This timer callback runs inside the popup's own loop. The timer is killed first so it fires only
// once, then the menu is read, and cancelling tracking lets the click that opened the menu return.
void CALLBACK ProbeCustomizeMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HMENU hShown = CMFCPopupMenu::GetShownMenu();
    for (int i = 0; hShown != nullptr && i < GetMenuItemCount(hShown); ++i)
        g_pCustomize->top.push_back(GetMenuItemID(hShown, i));
    HMENU hList = hShown != nullptr ? GetSubMenu(hShown, 0) : nullptr;
    for (int i = 0; hList != nullptr && i < GetMenuItemCount(hList); ++i) {
        g_pCustomize->list.push_back(GetMenuItemID(hList, i));
        g_pCustomize->checked.push_back((GetMenuState(hList, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    CMFCPopupMenu::CancelTracking();
}

TEST_F(MainFrameTest, CustomizeButtonListsTheButtonsCheckedWhileShown)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    // Open is hidden before the menu opens, so its entry must show unchecked.
    bar.SetButtonHidden(bar.CommandToIndex(57601), true);
    const RECT rect = bar.GetCustomizeButton()->m_rect;
    CustomizeProbe probe;
    g_pCustomize = &probe;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbeCustomizeMenu);
    // The click on the customize button opens its menu and does not return until the probe cancels
    // tracking.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.left + 2, rect.top + 2));
    // The timer is killed here as well, in case the menu never showed and the callback never ran.
    KillTimer(nullptr, timer);
    g_pCustomize = nullptr;

    // GetMenuItemID gives -1 for an item that opens a submenu, which shows the button list is a
    // popup.
    EXPECT_EQ(probe.top, (std::vector<UINT>{static_cast<UINT>(-1), 0, 126})) << "the list, a separator, Customize";
    ASSERT_EQ(probe.list.size(), 10u);
    EXPECT_EQ(std::vector<UINT>(probe.list.begin(), probe.list.begin() + 8),
              (std::vector<UINT>{57600, 57601, 57603, 57635, 57634, 57637, 57607, 57664}));
    EXPECT_EQ(probe.list[8], 0u) << "a separator before Reset Toolbar";
    // The eight entries follow the button order without the separators. Only Open, the one hidden
    // button, is unchecked.
    EXPECT_EQ(std::vector<bool>(probe.checked.begin(), probe.checked.begin() + 8),
              (std::vector<bool>{true, false, true, true, true, true, true, true}))
        << "Open is hidden, so unchecked";
}

// ---- Menu bar ----

TEST_F(MainFrameTest, MenuBarShowsTheMenuOfTheActiveWindow)
{
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    // With no document, the frame's own menu has four items. An open document window brings its
    // six-item menu, and closing the window goes back to four.
    EXPECT_EQ(MenuBarTexts(bar), (std::vector<std::string>{"&File", "&View", "&Skin", "&Help"}));
    CVantorDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    Pump();
    EXPECT_EQ(MenuBarTexts(bar), (std::vector<std::string>{"&File", "&Edit", "&View", "&Skin", "&Window", "&Help"}));
    pDoc->OnCloseDocument();
    Pump();
    EXPECT_EQ(MenuBarTexts(bar), (std::vector<std::string>{"&File", "&View", "&Skin", "&Help"}));
}

TEST_F(MainFrameTest, WindowMenuListsTheDocumentWindowsThenWindows)
{
    CVantorDoc* pFirst = NewDocument();
    CVantorDoc* pSecond = NewDocument();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    Pump();
    // The Window menu is the fifth popup of menu 130.
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130));
    HMENU hWindow = GetSubMenu(hMenu, 4);
    for (int round = 0; round < 2; ++round) {  // opening again does not add the list twice
        m_pMain->OnPreparePopupMenu(hWindow);
        // The window list goes after the separator, with ids from 65280. The active window, opened
        // second, is checked, and "&Windows..." comes last.
        EXPECT_EQ(ItemsOf(hWindow), (std::vector<Item>{{"&New Window", 57648, false},
                                                       {"", 0, false},
                                                       {"&1 " + pFirst->GetTitle(), 65280, false},
                                                       {"&2 " + pSecond->GetTitle(), 65281, true},
                                                       {"&Windows...", 131, false}}));
    }
    // 65280 is the list's first entry, so choosing it activates the window of the first document.
    m_pMain->SendMessage(WM_COMMAND, 65280, 0);
    CMDIChildWnd* pActive = m_pMain->MDIGetActive();
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(pActive->GetActiveDocument(), pFirst) << "choosing &1 activates the first window";
    DestroyMenu(hMenu);
}

TEST_F(MainFrameTest, AltAndF10LightTheMenuBarAndArrowsMoveAlongIt)
{
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    // A made-up key message is passed through PreTranslateMessage, the path where the frame hands
    // keys to the menu bar. The result says whether the key was taken.
    auto key = [&](UINT msg, WPARAM vk) {
        MSG m{m_pMain->m_hWnd, msg, vk, 0, 0, {}};
        return m_pMain->PreTranslateMessage(&m);
    };
    EXPECT_TRUE(key(WM_SYSKEYDOWN, VK_MENU));
    EXPECT_TRUE(key(WM_SYSKEYUP, VK_MENU));
    ASSERT_TRUE(bar.IsInKeyboardMode());
    EXPECT_EQ(bar.GetHotButton(), 0);
    EXPECT_TRUE(key(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(bar.GetHotButton(), 1);
    EXPECT_TRUE(key(WM_KEYDOWN, VK_LEFT));
    EXPECT_TRUE(key(WM_KEYDOWN, VK_LEFT));
    // Right moves from button 0 to 1. Two Lefts go back to 0 and then wrap to the last button, 3.
    EXPECT_EQ(bar.GetHotButton(), 3) << "Left from File wraps to Help";
    EXPECT_TRUE(key(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(bar.IsInKeyboardMode());

    EXPECT_TRUE(key(WM_SYSKEYDOWN, VK_F10));
    EXPECT_TRUE(bar.IsInKeyboardMode());
    EXPECT_TRUE(key(WM_SYSKEYDOWN, VK_MENU));
    EXPECT_TRUE(key(WM_SYSKEYUP, VK_MENU));
    EXPECT_FALSE(bar.IsInKeyboardMode()) << "Alt again leaves";

    // Shift+F10 asks the window with the focus for its context menu: the bar leaves it alone.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Shift is marked as pressed (0x80) just for this F10 and is released right after.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    const bool shiftF10Taken = key(WM_SYSKEYDOWN, VK_F10);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(shiftF10Taken);
    EXPECT_FALSE(bar.IsInKeyboardMode());

    // Alt with another key in between does not light the bar.
    key(WM_SYSKEYDOWN, VK_MENU);
    // Alt pressed with another key before its release is a shortcut, not a tap, so the bar stays
    // unlit.
    key(WM_SYSKEYDOWN, 'Q');
    key(WM_SYSKEYUP, VK_MENU);
    EXPECT_FALSE(bar.IsInKeyboardMode());

    // Mnemonic lookup ignores case: 'f' finds &File at 0, 'V' finds &View at 1 and 'h' finds &Help
    // at 3, while a letter with no menu gives -1.
    EXPECT_EQ(bar.FindMnemonic('f'), 0);
    EXPECT_EQ(bar.FindMnemonic('V'), 1);
    EXPECT_EQ(bar.FindMnemonic('h'), 3);
    EXPECT_EQ(bar.FindMnemonic('x'), -1);
}

// Runs inside the menu's own loop: reads what the open menu shows, then moves or closes it.
struct MenuProbe {
    std::vector<std::string> messages;
    // Close is the third item of the File menu, at position 2.
    UINT closeState = 0;  // state of File > Close in the menu shown
    // Counts the timer ticks, so the first tick and the second can act differently.
    int step = 0;
};
MenuProbe* g_pProbe = nullptr;
CMainFrame* g_pProbeFrame = nullptr;

// The first tick records the lit item's prompt and Close's state, then posts Down. The second tick
// records the new prompt and closes the menu, so a normal run records two messages.
void CALLBACK ProbeOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer can still fire after the test has cleared the probe, and then it does nothing.
    if (g_pProbe == nullptr)
        return;
    g_pProbe->messages.push_back(g_pProbeFrame->m_wndStatusBar.GetPaneText(0));
    if (g_pProbe->step++ == 0) {
        if (HMENU hShown = CMFCPopupMenu::GetShownMenu())
            g_pProbe->closeState = GetMenuState(hShown, 2, MF_BYPOSITION);
        PostMessageA(g_pProbeFrame->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    } else {
        KillTimer(nullptr, id);
        CMFCPopupMenu::CancelTracking();
    }
}

TEST_F(MainFrameTest, FileMenuOpenedFromTheKeyboardShowsPromptsAndRoutedStates)
{
    MenuProbe probe;
    g_pProbe = &probe;
    g_pProbeFrame = m_pMain;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbeOpenMenu);
    // Opening File from the keyboard returns only after the probe cancels tracking on its second
    // tick.
    m_pMain->m_wndMenuBar.OpenMenu(0, true);
    KillTimer(nullptr, timer);
    g_pProbe = nullptr;

    ASSERT_EQ(probe.messages.size(), 2u);
    EXPECT_EQ(probe.messages[0], "Create a new document") << "the first item is lit";
    EXPECT_EQ(probe.messages[1], "Open an existing document") << "Down moves to Open";
    EXPECT_TRUE(probe.closeState & MF_GRAYED) << "Close has no document to close";
    EXPECT_EQ(Message(), "Ready") << "closing the menu";
    // The focus must never move to the bar while its menu is open.
    EXPECT_EQ(GetFocus() == m_pMain->m_wndMenuBar.m_hWnd, false) << "the bar never takes the focus";
}

RECT g_shownPopup{};
void CALLBACK ProbePopupPlace(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    // The popup menu's window in this thread.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            char name[16] = "";
            GetClassNameA(hWnd, name, sizeof(name));
            // Windows of other classes, and popups that are not visible, are skipped. Returning
            // FALSE stops the search at the first match.
            if (lstrcmpA(name, "AfxPopupMenu") != 0 || !IsWindowVisible(hWnd))
                return TRUE;
            GetWindowRect(hWnd, &g_shownPopup);
            return FALSE;
        },
        0);
    CMFCPopupMenu::CancelTracking();
}

TEST_F(MainFrameTest, AMenuWithNoRoomOnTheBarOpensBesideTheWindow)
{
    // So narrow that Help no longer fits on the menu bar; away from the screen's edge.
    SetWindowPos(m_pMain->m_hWnd, nullptr, 300, 100, 150, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    // Help is the bar's last button.
    const int help = bar.GetCount() - 1;
    ASSERT_GT(help, 0);
    // A 150-pixel-wide frame has to leave Help off the bar for this test to mean anything.
    ASSERT_FALSE(bar.GetButton(help)->m_bVisibleOnBar) << "the window is narrow enough to hide Help";

    g_shownPopup = RECT{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbePopupPlace);
    bar.OpenMenu(help, true);
    KillTimer(nullptr, timer);
    RECT window{};
    GetWindowRect(m_pMain->m_hWnd, &window);
    // A right edge other than 0 means the probe found the popup and recorded its rectangle.
    ASSERT_NE(g_shownPopup.right, 0) << "the Help menu was shown";
    EXPECT_LT(g_shownPopup.left, window.right) << "it opens beside the window, not out beyond it";
    EXPECT_GE(g_shownPopup.left, window.left);
    EXPECT_LE(g_shownPopup.right, window.right) << "right-aligned under the bar's far end";
}

// The chevron's list, as shown: its items' texts, and the ids in the last one's submenu.
struct ChevronProbe {
    std::vector<std::string> texts;
    std::vector<UINT> lastIds;
};
ChevronProbe g_chevron;
// Reads each item's text from the chevron's list and the ids in the last item's submenu, then
// closes the list.
void CALLBACK ProbeChevronList(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HMENU hShown = CMFCPopupMenu::GetShownMenu();
    const int count = hShown != nullptr ? GetMenuItemCount(hShown) : 0;
    for (int i = 0; i < count; ++i) {
        // Texts longer than 63 characters are cut, which is more than enough for these menu names.
        char text[64] = {};
        GetMenuStringA(hShown, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        g_chevron.texts.push_back(text);
    }
    HMENU hLast = count > 0 ? GetSubMenu(hShown, count - 1) : nullptr;
    for (int i = 0; hLast != nullptr && i < GetMenuItemCount(hLast); ++i)
        g_chevron.lastIds.push_back(GetMenuItemID(hLast, i));
    CMFCPopupMenu::CancelTracking();
}

TEST_F(MainFrameTest, TheMenusWithNoRoomOnTheBarAreOfferedByItsChevron)
{
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    ASSERT_NE(bar.GetCustomizeButton(), nullptr);
    // At the starting width every menu fits, so the chevron holds nothing.
    EXPECT_FALSE(bar.GetCustomizeButton()->m_bHasHiddenButtons) << "every menu fits a wide window";
    // At 110 pixels wide, some menus no longer fit on the bar.
    SetWindowPos(m_pMain->m_hWnd, nullptr, 0, 0, 110, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ASSERT_TRUE(bar.GetCustomizeButton()->m_bHasHiddenButtons);

    g_chevron = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbeChevronList);
    const RECT chevron = bar.GetCustomizeButton()->m_rect;
    // The click opens the chevron's list, and the probe closes it again.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chevron.left + 3, chevron.top + 3));
    KillTimer(nullptr, timer);
    std::vector<std::string> hidden;
    // The hidden menus are collected after the list is shown, from the same layout the chevron
    // used.
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (!bar.GetButton(i)->m_bVisibleOnBar)
            hidden.push_back(bar.GetButton(i)->m_strText);
    }
    ASSERT_FALSE(g_chevron.texts.empty()) << "the list was shown";
    EXPECT_EQ(g_chevron.texts, hidden) << "the menus with no room, in the bar's order";
    EXPECT_EQ(g_chevron.texts.back(), "&Help");
    EXPECT_EQ(g_chevron.lastIds, (std::vector<UINT>{57664})) << "Help's own items: About";

    // The popups are still the menu's after the list is gone.
    HMENU hHelp = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(bar.GetCount() - 1))->m_hPopup;
    // Help's popup is still a valid menu after the list is destroyed, with About as its first
    // item.
    EXPECT_TRUE(IsMenu(hHelp));
    EXPECT_EQ(GetMenuItemID(hHelp, 0), 57664u);
}

// ---- Bar menu ----

std::vector<UINT> g_placeholderIds;
// Reads the submenu of the first item of the shown View menu, where the bar list stands in place
// of the placeholder.
void CALLBACK ProbeViewMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HMENU hShown = CMFCPopupMenu::GetShownMenu();
    HMENU hBars = hShown != nullptr ? GetSubMenu(hShown, 0) : nullptr;
    for (int i = 0; hBars != nullptr && i < GetMenuItemCount(hBars); ++i)
        g_placeholderIds.push_back(GetMenuItemID(hBars, i));
    CMFCPopupMenu::CancelTracking();
}

TEST_F(MainFrameTest, ViewMenuPlaceholderShowsTheBarList)
{
    g_placeholderIds.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbeViewMenu);
    m_pMain->m_wndMenuBar.OpenMenu(1, true);
    KillTimer(nullptr, timer);
    // The list shows the menu bar and Standard, a separator, then Customize.
    EXPECT_EQ(g_placeholderIds, (std::vector<UINT>{59398, 59392, 0, 126}));
}

TEST_F(MainFrameTest, BarMenuListsToolbarsThenCustomizeAndTogglesThem)
{
    HMENU hMenu = m_pMain->CreatePaneMenu();
    // Both bars are checked while they are visible.
    EXPECT_EQ(ItemsOf(hMenu), (std::vector<Item>{{"Menu Bar", 59398, true},
                                                 {"Standard", 59392, true},
                                                 {"", 0, false},
                                                 {"Customize...", 126, false}}));
    DestroyMenu(hMenu);

    // Sending the toolbar's id hides the toolbar; sending it again shows it.
    m_pMain->SendMessage(WM_COMMAND, kToolBarId, 0);
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsVisible());
    hMenu = m_pMain->CreatePaneMenu();
    EXPECT_FALSE(ItemsOf(hMenu)[1].checked) << "Standard unchecked while hidden";
    UpdateMenuCommandState(hMenu, m_pMain, true);
    // Customize stays enabled, and so does the entry of a hidden bar, so the bar can be shown
    // again.
    EXPECT_FALSE(GetMenuState(hMenu, 3, MF_BYPOSITION) & MF_GRAYED) << "Customize opens the customization dialog";
    EXPECT_FALSE(GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_GRAYED);
    DestroyMenu(hMenu);
    m_pMain->SendMessage(WM_COMMAND, kToolBarId, 0);
    EXPECT_TRUE(m_pMain->m_wndToolBar.IsVisible());

    // A bar id without a bar goes on along the route: nobody takes it.
    EXPECT_FALSE(m_pMain->OnCmdMsg(59433, CmdRequest::Execute, nullptr));
}

}  // namespace
