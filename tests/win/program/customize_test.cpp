// Customization: the Customize dialog and its pages, customization mode, the user's own
// toolbars (made, named, deleted, saved and made again at the next start), keyboard shortcuts
// assigned at once and kept, the options taking effect, usage counting and personalized menus.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/customize/button_context_menu.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/keyboard_manager.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/docking/docking_manager.h"
#include "framework/docking/pane_frame_wnd.h"
#include "program_fixture.h"
#include "support/real_input.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Registry path under HKEY_CURRENT_USER that subkey names are appended to directly, which is why
// it ends in a backslash; for example kWorkspace + "MFCToolBar-59432" names the saved state of the
// first user toolbar.
constexpr char kWorkspace[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";
// Command id that opens the Customize dialog; the tests also expect it as the last item of the bar
// menu and as the id of each user toolbar's customize button.
constexpr UINT kCustomize = 126;
// Control id the tests expect for the first user toolbar; later bars take the following ids, so
// the tenth is 59432 + 9 = 59441.
constexpr UINT kFirstUserToolbar = 59432;

// Opens kWorkspace + sub read-only and closes it at once, since only existence matters; any open
// failure, including a missing key, gives false.
bool KeyExists(const std::string& sub)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (kWorkspace + sub).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// The name the "Toolbar Name" dialog gives next; empty cancels it.
std::string g_nextName;
// Installed by SetUp as the toolbar page's name prompt for every test; the owner window is
// ignored, and returning false makes the page treat the prompt as cancelled.
bool AnswerName(HWND, std::string& name)
{
    if (g_nextName.empty())
        return false;
    name = g_nextName;
    return true;
}

// Reads each tab's caption with TCM_GETITEMA in tab order, so tests can compare the result with
// the expected page sequence; captions longer than the 64-byte buffer are cut by the control.
std::vector<std::string> TabTexts(HWND hSheet)
{
    std::vector<std::string> texts;
    HWND hTab = PropSheet_GetTabControl(hSheet);
    for (int i = 0; i < TabCtrl_GetItemCount(hTab); ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(hTab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

// Fixture that adds to CustomizationTest a scripted name prompt, plus helpers that open the
// dialog, make user toolbars by message and rebuild the main frame as at a new start.
class CustomizeTest : public CustomizationTest {
protected:
    void SetUp() override
    {
        CustomizationTest::SetUp();
        // The hook is static, so it is set again per test and g_nextName is cleared so a name left
        // by an earlier test cannot answer this test's prompt.
        CMFCCustomizeToolbarsPage::s_pfnAskName = &AnswerName;
        g_nextName.clear();
    }
    void TearDown() override
    {
        // Restored before the base teardown because the static hook would otherwise keep pointing
        // at AnswerName after the fixture is gone.
        CMFCCustomizeToolbarsPage::s_pfnAskName = &AfxAskToolbarName;
        CustomizationTest::TearDown();
    }

    CMFCToolBarsCustomizeDialog* OpenCustomize()
    {
        // The dialog is modeless, so Pump is needed for it to be created and shown; GetActive then
        // returns it, or nullptr if nothing opened.
        m_pMain->SendMessage(WM_COMMAND, kCustomize, 0);
        Pump();
        return CMFCToolBarsCustomizeDialog::GetActive();
    }
    // Shows a page so that its controls exist.
    static void ShowPage(CMFCToolBarsCustomizeDialog* pDialog, int nIndex)
    {
        // A page's controls exist only once it has been shown, so GetControl on a page never
        // activated would find nothing.
        pDialog->SetActivePage(nIndex);
        Pump();
    }
    CMFCToolBar* NewToolbar(const std::string& name)
    {
        // The name travels as a pointer in LPARAM; SendMessage is synchronous, so the string
        // outlives the call. The frame's result is the new toolbar, or 0 when it refuses the name
        // or the limit is reached.
        auto lres = m_pMain->SendMessage(AfxCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>(name.c_str()));
        return reinterpret_cast<CMFCToolBar*>(lres);
    }
    void Restart()
    {
        // Saves first so the registry holds what the new frame will load; the catalogue is reset
        // after the old frame is gone so the new frame builds it from resources and saved state
        // rather than from the old frame's memory.
        theApp.SaveState(m_pMain);
        m_pMain->DestroyWindow();
        Pump();
        CMFCCommandCatalogue::Get().Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // Points the application at the new frame so app-level code stops reaching the destroyed
        // one.
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();
    }
};

// ---- The dialog ----

TEST_F(CustomizeTest, CustomizeOpensAModelessSheetWithThePagesInOrder)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    HWND hSheet = pDialog->m_hWnd;
    char caption[64] = {};
    GetWindowTextA(hSheet, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Customize");
    // GW_OWNER gives the owner, not the parent, which is how a modeless sheet is tied to the
    // frame.
    EXPECT_EQ(GetWindow(hSheet, GW_OWNER), m_pMain->m_hWnd) << "owned by the main frame";
    EXPECT_TRUE(IsWindowEnabled(m_pMain->m_hWnd)) << "modeless: the frame stays usable";
    EXPECT_EQ(TabTexts(hSheet), (std::vector<std::string>{"Commands", "Toolbars", "Keyboard", "Menu", "Options"}));
    HWND hHelp = GetDlgItem(hSheet, IDHELP);
    // Passes whether the sheet has no Help button at all or has one that is hidden.
    EXPECT_TRUE(hHelp == nullptr || !IsWindowVisible(hHelp)) << "no Help button";
    EXPECT_TRUE(CMFCCommandCatalogue::Get().IsCustomizeMode());

    // A second Customize while it is open makes no second dialog.
    m_pMain->SendMessage(WM_COMMAND, kCustomize, 0);
    // The second command is handled while the first dialog lives, and GetActive must still return
    // that same dialog.
    EXPECT_EQ(CMFCToolBarsCustomizeDialog::GetActive(), pDialog);

    // Close ends customization mode; the dialog goes.
    SendMessageA(hSheet, WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_EQ(CMFCToolBarsCustomizeDialog::GetActive(), nullptr);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_FALSE(CMFCCommandCatalogue::Get().IsCustomizeMode());
}

TEST_F(CustomizeTest, CustomizeIsEnabledInTheBarMenuAndTheCustomizeButton)
{
    HMENU hMenu = m_pMain->CreatePaneMenu();
    // Runs the command-UI update over the built menu so the grayed state reflects the handlers
    // rather than the menu's initial state.
    UpdateMenuCommandState(hMenu, m_pMain, true);
    const int last = GetMenuItemCount(hMenu) - 1;
    EXPECT_EQ(GetMenuItemID(hMenu, last), kCustomize);
    EXPECT_FALSE(GetMenuState(hMenu, static_cast<UINT>(last), MF_BYPOSITION) & MF_GRAYED);
    DestroyMenu(hMenu);
}

TEST_F(CustomizeTest, InCustomizationModeCommandsAreNotCarriedOut)
{
    ASSERT_NE(OpenCustomize(), nullptr);
    // Customize itself was counted because it ran before customization mode began.
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(kCustomize), 1) << "Customize itself was counted";
    const int windows = DocumentWindowCount();
    m_pMain->SendMessage(WM_COMMAND, 57600, 0);  // File > New, as a menu, button or key sends it
    Pump();
    EXPECT_EQ(DocumentWindowCount(), windows) << "no new document while customizing";
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(57600), 0) << "nor is it counted";

    // Bars can still be hidden and shown.
    m_pMain->SendMessage(WM_COMMAND, 59392, 0);
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsVisible());
    m_pMain->SendMessage(WM_COMMAND, 59392, 0);

    // Destroying the dialog directly also ends customization mode, which the next New proves by
    // running and being counted.
    CMFCToolBarsCustomizeDialog::GetActive()->DestroyWindow();
    m_pMain->SendMessage(WM_COMMAND, 57600, 0);
    Pump();
    EXPECT_EQ(DocumentWindowCount(), windows + 1) << "after the dialog closed, New works again";
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(57600), 1);
}

// ---- Commands page ----

TEST_F(CustomizeTest, CommandsPageListsTheMenusCategoriesThenAllCommandsAndNewMenu)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    CMFCCustomizeCommandsPage& page = pDialog->m_pageCommands;
    // The menus' categories come first, then "All Commands" and "New Menu"; with 0-based indices
    // Edit is 4 and All Commands is 6, the values used below.
    EXPECT_EQ(page.GetCategoryNames(),
              (std::vector<std::string>{"File", "View", "Skin", "Help", "Edit", "Window", "All Commands", "New Menu"}));
    page.SelectCategory(4);
    EXPECT_EQ(page.GetListedCommands(),
              (std::vector<UINT>{57643, 57635, 57634, 57637, 57642, 57636, 57640, 57641}));
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    EXPECT_EQ(catalogue.GetCommandName(57636), "Find...");
    EXPECT_EQ(catalogue.GetCommandName(57604), "Save As...");
    // GetCmdImage gives an image index of 0 or more when a toolbar button supplies an image, and
    // -1 when no image exists.
    EXPECT_GE(catalogue.GetCmdImage(57634), 0) << "Copy has the toolbar's image";
    EXPECT_EQ(catalogue.GetCmdImage(57636), -1) << "Find has none";
    page.SelectCategory(6);
    const auto all = page.GetListedCommands();
    EXPECT_NE(std::find(all.begin(), all.end(), 57648u), all.end()) << "New Window is among all commands";
    EXPECT_EQ(std::find(all.begin(), all.end(), 59392u), all.end()) << "the placeholder is not a command";
    EXPECT_EQ(std::find(all.begin(), all.end(), 57616u), all.end()) << "nor is the recent-file item";
}

TEST_F(CustomizeTest, ADroppedCommandGoesWhereTheBarShowsIt)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    // Between Cut and Copy: the place shown is Copy's left edge, the index Copy's.
    const int copy = bar.CommandToIndex(57634);
    const RECT copyRect = bar.GetButton(copy)->m_rect;
    // A point 2 px right of Copy's left edge at mid-height falls in Copy's left part, so the drop
    // inserts at Copy's index and the marker is drawn at Copy's left x.
    const core::DropPlace place = bar.GetDropPlace(POINT{copyRect.left + 2, (copyRect.top + copyRect.bottom) / 2});
    EXPECT_EQ(place.index, copy);
    EXPECT_EQ(place.marker, copyRect.left);
    bar.SetDropMarker(place.marker);
    EXPECT_EQ(bar.GetDropMarker(), copyRect.left);
    // -1 clears the marker so the bar is left unmarked for later tests.
    bar.SetDropMarker(-1);
}

// ---- Toolbars page and user toolbars ----

TEST_F(CustomizeTest, ToolbarsPageChecksShowAndHideTheBars)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    // Index 1 is the Toolbars page, in the tab order Commands 0, Toolbars 1, Keyboard 2, Menu 3,
    // Options 4.
    ShowPage(pDialog, 1);
    CMFCCustomizeToolbarsPage& page = pDialog->m_pageToolbars;
    const auto bars = page.GetListedToolbars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->GetPaneName(), "Menu Bar");
    EXPECT_EQ(bars[1]->GetPaneName(), "Standard");
    HWND hList = page.GetControl(16510);
    EXPECT_TRUE(ListView_GetCheckState(hList, 1));
    // Changing the check state sends the list's change notification; Pump lets the page act on it
    // by hiding or showing the bar.
    ListView_SetCheckState(hList, 1, FALSE);
    Pump();
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsVisible());
    ListView_SetCheckState(hList, 1, TRUE);
    Pump();
    EXPECT_TRUE(m_pMain->m_wndToolBar.IsVisible());
    // Rename and Delete are for the user's own toolbars only.
    page.SelectToolbar(1);
    EXPECT_FALSE(IsWindowEnabled(page.GetControl(16512)));
    EXPECT_FALSE(IsWindowEnabled(page.GetControl(16513)));
}

TEST_F(CustomizeTest, ANewToolbarFloatsAtTheScreenCentreWithTheCustomizeButton)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    ShowPage(pDialog, 1);
    // AnswerName hands this name to OnNewToolbar when it prompts.
    g_nextName = "My Tools";
    pDialog->m_pageToolbars.OnNewToolbar();
    CMFCToolBar* pBar = m_pMain->GetUserToolBarByIndex(0);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 59432);
    EXPECT_EQ(pBar->GetPaneName(), "My Tools");
    ASSERT_NE(pBar->GetCustomizeButton(), nullptr);
    EXPECT_EQ(pBar->GetCustomizeButton()->m_nID, 126u);
    EXPECT_EQ(pBar->GetCustomizeButton()->m_strText, "Customize...");
    CPaneFrameWnd* pMiniFrame = m_pMain->GetDockingManager()->GetMiniFrame(pBar);
    ASSERT_NE(pMiniFrame, nullptr) << "floating";
    RECT rect{};
    GetWindowRect(pMiniFrame->m_hWnd, &rect);
    const int cx = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int cy = GetSystemMetrics(SM_CYSCREEN) / 2;
    // Each axis allows 30 px of slack; for example, on a 1920-pixel-wide screen the frame's centre
    // must lie between 930 and 990.
    EXPECT_LE(std::abs((rect.left + rect.right) / 2 - cx), 30) << rect.left << "-" << rect.right;
    EXPECT_LE(std::abs((rect.top + rect.bottom) / 2 - cy), 30) << rect.top << "-" << rect.bottom;
    EXPECT_EQ(pDialog->m_pageToolbars.GetListedToolbars().back(), pBar) << "listed on the page";
    EXPECT_TRUE(IsWindowEnabled(pDialog->m_pageToolbars.GetControl(16513))) << "chosen, and deletable";

    HMENU hMenu = m_pMain->CreatePaneMenu();
    const auto items = MenuItemsOf(hMenu);
    DestroyMenu(hMenu);
    ASSERT_GE(items.size(), 3u);
    // The third entry of the bar menu, with the third field true.
    EXPECT_EQ(items[2], (MenuItem{"My Tools", 59432, true})) << "in the bar menu";
}

TEST_F(CustomizeTest, TenUserToolbarsAndTheEleventhIsRefused)
{
    // Made by message, so no dialog is open; the bars take ids 59432 to 59441 in order.
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(NewToolbar("Bar " + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(m_pMain->GetUserToolBarByIndex(9)->GetDlgCtrlID(), 59441);
    // The eleventh request is refused with an information box, which the scripted prompts answer
    // with OK.
    Prompts().answers = {IDOK};
    EXPECT_EQ(NewToolbar("Eleven"), nullptr);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "You can't create more than 10 user-defined toolbars!");
    EXPECT_EQ(Prompts().asked[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    // A freed slot is taken again, the first one first.
    ASSERT_TRUE(m_pMain->DeleteToolBar(m_pMain->GetUserToolBarByIndex(3)));
    CMFCToolBar* pAgain = NewToolbar("Again");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 59435);
}

TEST_F(CustomizeTest, ToolbarNamesAreRefusedWhenEmptyAndCutWhenLong)
{
    EXPECT_EQ(NewToolbar(""), nullptr);
    EXPECT_EQ(NewToolbar("   "), nullptr);
    // 400 characters are accepted but cut to the first 128.
    CMFCToolBar* pBar = NewToolbar(std::string(400, 'n'));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetPaneName(), std::string(128, 'n'));
}

TEST_F(CustomizeTest, DeletingAskesWithTheNameAndLeavesNothingBehind)
{
    // The same check runs for a floating, a docked and a hidden bar; since each deletion frees its
    // id, every round makes "Gone" with the same id.
    for (const char* place : {"floating", "docked", "hidden"}) {
        CMFCToolBar* pBar = NewToolbar("Gone");
        ASSERT_NE(pBar, nullptr) << place;
        const UINT nID = pBar->GetDlgCtrlID();
        if (std::string(place) == "docked")
            m_pMain->DockPane(pBar);
        if (std::string(place) == "hidden")
            pBar->ShowPane(false, false, false);
        // Saved first so the keys exist, which proves the deletion removes them rather than that
        // they were never written.
        theApp.SaveState(m_pMain);
        ASSERT_TRUE(KeyExists("MFCToolBar-" + std::to_string(nID))) << place;
        HWND hBar = pBar->m_hWnd;
        CPaneFrameWnd* pMiniFrame = m_pMain->GetDockingManager()->GetMiniFrame(pBar);
        // Taken before deletion; it stays nullptr for a docked bar, which skips the mini frame
        // check.
        HWND hMiniFrame = pMiniFrame != nullptr ? pMiniFrame->m_hWnd : nullptr;

        CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
        ASSERT_NE(pDialog, nullptr);
        ShowPage(pDialog, 1);
        CMFCCustomizeToolbarsPage& page = pDialog->m_pageToolbars;
        // Rows 0 and 1 are the built-in bars, so row 2 is the only user bar.
        page.SelectToolbar(2);
        // Cancel keeps it; OK deletes it.
        Prompts().answers = {IDCANCEL, IDOK};
        page.OnDeleteToolbar();
        EXPECT_TRUE(IsWindow(hBar)) << place;
        page.OnDeleteToolbar();
        Pump();
        ASSERT_EQ(Prompts().asked.size(), 2u);
        EXPECT_EQ(Prompts().asked[1].text, "Do you really want to delete the toolbar 'Gone'?");
        EXPECT_FALSE(IsWindow(hBar)) << place;
        if (hMiniFrame != nullptr) {
            // Passes whether the mini frame was destroyed or only hidden.
            EXPECT_FALSE(IsWindow(hMiniFrame) && IsWindowVisible(hMiniFrame)) << place;
        }
        EXPECT_EQ(m_pMain->GetPane(nID), nullptr) << place;
        for (const char* prefix : {"MFCToolBar-", "Pane-", "BasePane-"})
            EXPECT_FALSE(KeyExists(prefix + std::to_string(nID))) << place << " " << prefix;
        EXPECT_EQ(page.GetListedToolbars().size(), 2u) << place;
        pDialog->DestroyWindow();
        Pump();
        // Cleared so each round's prompt count starts at zero.
        Prompts().asked.clear();
    }
}

TEST_F(CustomizeTest, ResetAndResetAllAskFirst)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    const int count = bar.GetCount();
    // Removing a button gives the reset something to restore.
    bar.RemoveButton(0);
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    ShowPage(pDialog, 1);
    CMFCCustomizeToolbarsPage& page = pDialog->m_pageToolbars;
    page.SelectToolbar(1);
    Prompts().answers = {IDCANCEL, IDOK};
    page.OnResetToolbar();
    EXPECT_EQ(bar.GetCount(), count - 1) << "cancelled";
    page.OnResetToolbar();
    EXPECT_EQ(bar.GetCount(), count);
    ASSERT_EQ(Prompts().asked.size(), 2u);
    // The confirmation names the bar in quotes.
    EXPECT_NE(Prompts().asked[0].text.find("'Standard'"), std::string::npos) << Prompts().asked[0].text;

    bar.RemoveButton(0);
    Prompts().answers = {IDOK};
    page.OnResetAllToolbars();
    EXPECT_EQ(bar.GetCount(), count);
    // Reset All asks once more, making three questions in all.
    ASSERT_EQ(Prompts().asked.size(), 3u);
}

TEST_F(CustomizeTest, AUserToolbarComesBackAfterARestartWithButtonsPlaceAndCustomizeButton)
{
    CMFCToolBar* pBar = NewToolbar("My Tools");
    ASSERT_NE(pBar, nullptr);
    // Copy gets its catalogue image; Find gets -1 because it has none.
    pBar->InsertButton(std::make_unique<CMFCToolBarButton>(57634, CMFCCommandCatalogue::Get().GetCmdImage(57634)));
    pBar->InsertButton(std::make_unique<CMFCToolBarButton>(57636, -1));
    pBar->OnContentsChanged();
    // A zero-size rectangle at 300,250: only the position is compared after the restart.
    m_pMain->GetDockingManager()->FloatPane(pBar, RECT{300, 250, 300, 250});
    RECT before{};
    GetWindowRect(m_pMain->GetDockingManager()->GetMiniFrame(pBar)->m_hWnd, &before);

    Restart();
    CMFCToolBar* pAgain = m_pMain->GetUserToolBarByIndex(0);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetPaneName(), "My Tools");
    ASSERT_EQ(pAgain->GetCount(), 2);
    EXPECT_EQ(pAgain->GetButton(0)->m_nID, 57634u);
    EXPECT_EQ(pAgain->GetButton(1)->m_nID, 57636u);
    ASSERT_NE(pAgain->GetCustomizeButton(), nullptr);
    EXPECT_EQ(pAgain->GetCustomizeButton()->m_nID, 126u);
    CPaneFrameWnd* pMiniFrame = m_pMain->GetDockingManager()->GetMiniFrame(pAgain);
    ASSERT_NE(pMiniFrame, nullptr) << "floating again";
    RECT after{};
    GetWindowRect(pMiniFrame->m_hWnd, &after);
    // Only left and top must match exactly; the size is not compared.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(CustomizeTest, ADamagedUserToolbarIsSkippedAndTheOthersLoad)
{
    ASSERT_NE(NewToolbar("First"), nullptr);
    ASSERT_NE(NewToolbar("Second"), nullptr);
    // Restart is not used below because it would call SaveState and overwrite the junk written
    // next.
    theApp.SaveState(m_pMain);
    const std::string key = std::string(kWorkspace) + "MFCToolBar-59432";
    const BYTE junk[] = {1, 2, 3};
    // Three bytes replace the saved Buttons value of the first user bar only, so the second bar's
    // state stays whole.
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Buttons", REG_BINARY, junk, sizeof(junk));
    m_pMain->DestroyWindow();
    Pump();
    m_pMain = new CMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    theApp.m_pMainWnd = m_pMain;
    EXPECT_EQ(m_pMain->GetPane(59432), nullptr) << "damaged: skipped";
    ASSERT_NE(m_pMain->GetPane(59433), nullptr) << "the other still loads";
    EXPECT_EQ(m_pMain->GetPane(59433)->GetPaneName(), "Second");
}

// ---- Keyboard page ----

TEST_F(CustomizeTest, AKeyAssignedWorksAtOnceShowsEverywhereAndIsKept)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    // Index 2 is the Keyboard page.
    ShowPage(pDialog, 2);
    CMFCCustomizeKeyboardPage& page = pDialog->m_pageKeyboard;
    page.SelectCategory(4);  // Edit
    page.SelectCommand(57636);  // Find
    EXPECT_EQ(page.GetCurrentKeys(), (std::vector<std::string>{"Ctrl+F"}));
    // Ctrl+C already belongs to Copy; the page reports that without assigning anything.
    page.SetNewKey(FVIRTKEY | FCONTROL, 'C');
    EXPECT_EQ(page.GetAssignedToText(), "Assigned to: Copy");
    page.SetNewKey(FVIRTKEY | FCONTROL | FSHIFT, 'K');
    EXPECT_EQ(page.GetAssignedToText(), "Assigned to: [Unassigned]");
    // The new key is added after Find's existing key, as the list below shows.
    page.OnAssign();
    EXPECT_EQ(page.GetCurrentKeys(), (std::vector<std::string>{"Ctrl+F", "Ctrl+Shift+K"}));

    // In force now: the frame's table carries it.
    std::vector<ACCEL> keys(static_cast<size_t>(CopyAcceleratorTableA(m_pMain->m_hAccelTable, nullptr, 0)));
    CopyAcceleratorTableA(m_pMain->m_hAccelTable, keys.data(), static_cast<int>(keys.size()));
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const ACCEL& a) {
        return a.cmd == 57636 && a.key == 'K' && a.fVirt == (FVIRTKEY | FCONTROL | FSHIFT);
    }));

    // Removing Ctrl+F: the tooltip of a Find button now names the new key.
    page.OnRemove();
    EXPECT_EQ(page.GetCurrentKeys(), (std::vector<std::string>{"Ctrl+Shift+K"}));
    CMFCToolBarButton find(57636, -1);
    // The tooltip is built from the command name and the key now in force.
    EXPECT_EQ(m_pMain->m_wndToolBar.GetButtonTooltip(find), "Find (Ctrl+Shift+K)");
    pDialog->DestroyWindow();

    // Restart saves the changed table and loads it again; Ctrl+F stays gone because the saved
    // table replaces the resource table.
    Restart();
    std::vector<ACCEL> saved(static_cast<size_t>(CopyAcceleratorTableA(m_pMain->m_hAccelTable, nullptr, 0)));
    CopyAcceleratorTableA(m_pMain->m_hAccelTable, saved.data(), static_cast<int>(saved.size()));
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const ACCEL& a) {
        return a.cmd == 57636 && a.key == 'K' && a.fVirt == (FVIRTKEY | FCONTROL | FSHIFT);
    })) << "restored at the next start";
    EXPECT_FALSE(std::any_of(saved.begin(), saved.end(), [](const ACCEL& a) { return a.key == 'F' && a.cmd == 57636; }));
}

TEST_F(CustomizeTest, ResetAllKeysGoesBackToTheResourceTable)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    ShowPage(pDialog, 2);
    CMFCCustomizeKeyboardPage& page = pDialog->m_pageKeyboard;
    // Category 0 is File; New loses its only key.
    page.SelectCategory(0);
    page.SelectCommand(57600);
    page.OnRemove();
    EXPECT_TRUE(page.GetCurrentKeys().empty());
    // Reset All asks first, answered Yes here; afterwards the frame's table holds exactly the
    // resource table's entries.
    Prompts().answers = {IDYES};
    page.OnResetAll();
    EXPECT_EQ(page.GetCurrentKeys(), (std::vector<std::string>{"Ctrl+N"}));
    EXPECT_EQ(CopyAcceleratorTableA(m_pMain->m_hAccelTable, nullptr, 0), 18) << "the eighteen entries of table 128";
}

TEST_F(CustomizeTest, ASavedKeyMapNamingNoCommandOrNoKeyIsSkippedEntryByEntry)
{
    // Ctrl+N New, Ctrl+Q a command that does not exist, Ctrl on its own, Ctrl+Shift+K Find.
    const BYTE bytes[] = {0x09, 0, 'N', 0, 0x00, 0xE1,  //
                          0x09, 0, 'Q', 0, 0x92, 0x10,  //
                          0x09, 0, 0x11, 0, 0x24, 0xE1,  //
                          0x0D, 0, 'K', 0, 0x24, 0xE1};
    // The bytes are written as the saved Accelerators value, and the frame is rebuilt without
    // SaveState so they are not overwritten; only two of the four entries must survive, in stored
    // order.
    const std::string key = std::string(kWorkspace) + "Keyboard-0";
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Accelerators", REG_BINARY, bytes, sizeof(bytes));
    m_pMain->DestroyWindow();
    Pump();
    m_pMain = new CMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    theApp.m_pMainWnd = m_pMain;
    std::vector<ACCEL> keys(static_cast<size_t>(CopyAcceleratorTableA(m_pMain->m_hAccelTable, nullptr, 0)));
    CopyAcceleratorTableA(m_pMain->m_hAccelTable, keys.data(), static_cast<int>(keys.size()));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].cmd, 57600);
    EXPECT_EQ(keys[1].cmd, 57636);
    EXPECT_EQ(keys[1].key, 'K');
}

// ---- Options ----

TEST_F(CustomizeTest, OptionsPageShowsTheDefaultsAndEachOptionTakesEffect)
{
    CMFCToolBarsCustomizeDialog* pDialog = OpenCustomize();
    ASSERT_NE(pDialog, nullptr);
    // Index 4 is the Options page.
    ShowPage(pDialog, 4);
    CMFCCustomizeOptionsPage& page = pDialog->m_pageOptions;
    struct Box {
        UINT nID;
        bool checked;
    };
    // Each pair is a check box and its expected default state, compared through BM_GETCHECK.
    const Box defaults[] = {{16540, true}, {16541, true}, {16543, false}, {16544, true}, {16545, true}};
    for (const Box& box : defaults)
        EXPECT_EQ(SendMessageA(page.GetControl(box.nID), BM_GETCHECK, 0, 0) == BST_CHECKED, box.checked) << box.nID;

    // Large icons: the toolbar's buttons twice the image size.
    const RECT small = m_pMain->m_wndToolBar.GetButton(0)->m_rect;
    // BM_CLICK toggles the box as a user click would; Pump lets the bar lay out its buttons again.
    SendMessageA(page.GetControl(16543), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(CMFCCommandCatalogue::Get().Options().largeIcons);
    const RECT large = m_pMain->m_wndToolBar.GetButton(0)->m_rect;
    EXPECT_EQ(large.right - large.left, (small.right - small.left) + 16);
    EXPECT_EQ(large.bottom - large.top, (small.bottom - small.top) + 15);

    // Shortcut keys off: tooltips without the key.
    CMFCToolBarButton cut(57635, 3);
    EXPECT_EQ(m_pMain->m_wndToolBar.GetButtonTooltip(cut), "Cut (Ctrl+X)");
    SendMessageA(page.GetControl(16545), BM_CLICK, 0, 0);
    EXPECT_EQ(m_pMain->m_wndToolBar.GetButtonTooltip(cut), "Cut");
    // ScreenTips off: no tooltip is shown, and the key option goes grey.
    SendMessageA(page.GetControl(16544), BM_CLICK, 0, 0);
    EXPECT_FALSE(CMFCCommandCatalogue::Get().Options().showTooltips);
    EXPECT_FALSE(IsWindowEnabled(page.GetControl(16545)));

    // Usage data is forgotten only after the question.
    CMFCCommandCatalogue::Get().GetUsage().AddUse(57634, false);
    // No keeps the counts, so Copy still shows its one use; Yes clears every count.
    Prompts().answers = {IDNO, IDYES};
    page.OnResetUsage();
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(57634), 1);
    page.OnResetUsage();
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().Total(), 0);
    ASSERT_EQ(Prompts().asked.size(), 2u);
    EXPECT_EQ(Prompts().asked[0].text,
              "Forget which commands you have used? Menus will show their basic commands first again.");

    pDialog->DestroyWindow();
    // The options must come back from the saved state after the rebuild.
    Restart();
    EXPECT_TRUE(CMFCCommandCatalogue::Get().Options().largeIcons) << "kept";
    EXPECT_FALSE(CMFCCommandCatalogue::Get().Options().showTooltips) << "kept";
}

// ---- Usage and personalized menus ----

std::vector<UINT> g_shownIds;
// A timer callback that fires inside the popup's modal loop, which OpenMenu runs. It kills its own
// timer so it runs once, records the shown items with separators as 0, then cancels tracking so
// OpenMenu returns.
void CALLBACK ProbeShownMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_shownIds.clear();
    HMENU hShown = CMFCPopupMenu::GetShownMenu();
    for (int i = 0; hShown != nullptr && i < GetMenuItemCount(hShown); ++i)
        g_shownIds.push_back(GetMenuItemID(hShown, i));
    CMFCPopupMenu::CancelTracking();
}

std::vector<UINT> ShownItemsOfMenu(CMFCMenuBar& bar, int nIndex)
{
    g_shownIds.clear();
    // A thread timer with no window; OpenMenu blocks until tracking ends. The timer is killed
    // afterwards in case the menu closed before it fired, so a late tick cannot probe another
    // menu; in that case the result is empty.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ProbeShownMenu);
    bar.OpenMenu(nIndex, true);
    KillTimer(nullptr, timer);
    return g_shownIds;
}

TEST_F(CustomizeTest, TheEditMenuShowsUndoCutAndPasteUntilOthersAreUsed)
{
    // Off, so the short menu does not grow on its own while it is being probed 300 ms after
    // opening.
    CMFCCommandCatalogue::Get().Options().showAllMenusAfterDelay = false;
    NewDocument();
    Pump();
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    const UINT expand = CMFCPopupMenu::kExpandCommand;
    // A fresh Edit menu shows Undo, a separator, Cut and Paste, then the expand entry.
    EXPECT_EQ(ShownItemsOfMenu(bar, 1), (std::vector<UINT>{57643, 0, 57635, 57637, expand}));

    // Copy: 1 of 20 uses is not enough, 2 of 20 is.
    CMFCCommandCatalogue::Get().GetUsage() = core::CommandUsage(std::map<uint16_t, int32_t>{{57600, 19}, {57634, 1}});
    EXPECT_EQ(ShownItemsOfMenu(bar, 1), (std::vector<UINT>{57643, 0, 57635, 57637, expand}));
    CMFCCommandCatalogue::Get().GetUsage() = core::CommandUsage(std::map<uint16_t, int32_t>{{57600, 18}, {57634, 2}});
    EXPECT_EQ(ShownItemsOfMenu(bar, 1), (std::vector<UINT>{57643, 0, 57635, 57634, 57637, expand}));

    // With the option off every item shows.
    CMFCCommandCatalogue::Get().Options().recentlyUsedMenus = false;
    EXPECT_EQ(ShownItemsOfMenu(bar, 1),
              (std::vector<UINT>{57643, 0, 57635, 57634, 57637, 57642, 0, 57636, 57640, 57641}));
}

TEST_F(CustomizeTest, TheMenuShowsTheKeysInForce)
{
    NewDocument();
    CMFCCommandCatalogue::Get().Options().recentlyUsedMenus = false;
    std::vector<ACCEL> keys = CKeyboardManager::GetKeys(*m_pMain);
    CKeyboardManager::Assign(keys, FVIRTKEY | FCONTROL | FSHIFT, 'K', 57636);
    // Assign appended Ctrl+Shift+K after Ctrl+F, so removing Find's key 0 removes Ctrl+F.
    CKeyboardManager::RemoveKey(keys, 57636, 0);
    ASSERT_TRUE(CKeyboardManager::SetKeys(*m_pMain, keys));
    EXPECT_EQ(CKeyboardManager::KeysOf(CKeyboardManager::GetKeys(*m_pMain), 57636),
              (std::vector<std::string>{"Ctrl+Shift+K"}));
}

TEST_F(CustomizeTest, ButtonsKeysAndMenusCountTheirCommands)
{
    // With no document Copy is disabled, so the command is refused and not counted.
    m_pMain->SendMessage(WM_COMMAND, 57634, 0);  // Copy: disabled without a document, not counted
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().Total(), 0);
    // A high word of 1 in WPARAM marks the command as coming from an accelerator; it must still be
    // counted.
    m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(57600, 1), 0);  // New by its key
    Pump();
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(57600), 1);
    m_pMain->SendMessage(WM_COMMAND, 65280, 0);  // a window of the Window list: never counted
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().Total(), 1);
}

// ---- The button context menu ----

TEST_F(CustomizeTest, ButtonMenuDeletesResetsShowsTextAndStartsGroups)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    const int count = bar.GetCount();
    const int copy = bar.CommandToIndex(57634);
    // AfxDoButtonMenuCommand applies the menu command to the button at the index and returns true
    // when it acted.
    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy, 16566));  // Text
    EXPECT_FALSE(bar.GetButton(copy)->m_bImage);
    EXPECT_TRUE(bar.GetButton(copy)->m_bText);
    // Text only must make the button wider than 23 px.
    EXPECT_GT(bar.GetButton(copy)->m_rect.right - bar.GetButton(copy)->m_rect.left, 23) << "room for \"Copy\"";
    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy, 16567));  // Image and Text
    EXPECT_TRUE(bar.GetButton(copy)->m_bImage && bar.GetButton(copy)->m_bText);
    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy, 16560));  // Reset to Default
    EXPECT_TRUE(bar.GetButton(copy)->m_bImage && !bar.GetButton(copy)->m_bText);

    // A separator is inserted before Copy, so Copy moves to copy + 1 and the count grows by one.
    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy, 16568));  // Start a Group
    EXPECT_EQ(bar.GetCount(), count + 1);
    EXPECT_TRUE(bar.GetButton(copy)->IsSeparator());
    // Applied to Copy at its new index, the same command removes the separator again.
    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy + 1, 16568));  // again: the group goes
    EXPECT_EQ(bar.GetCount(), count);

    EXPECT_TRUE(AfxDoButtonMenuCommand(&bar, copy, 16563));  // Delete
    EXPECT_EQ(bar.CommandToIndex(57634), -1);
    EXPECT_EQ(bar.GetCount(), count - 1);
    // Index 99, expected to hold no button, makes the command fail.
    EXPECT_FALSE(AfxDoButtonMenuCommand(&bar, 99, 16563));
}

}  // namespace

namespace {


TEST_F(CustomizeTest, AltDragRemovesAToolbarButtonDroppedOutsideEveryBar)
{
    // The frame must be in the foreground for SendInput to reach it.
    SetForegroundWindow(m_pMain->m_hWnd);
    PumpFor(200);
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    const int print = bar.CommandToIndex(57607);
    ASSERT_GE(print, 0);
    RECT rect = bar.GetButton(print)->m_rect;
    // The button's rectangle is in bar client coordinates; mapping both corners to the screen
    // gives positions for the synthesized mouse input.
    MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const POINT from{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // 30 px right and 200 px down, a point expected to lie outside every bar.
    const POINT to{from.x + 30, from.y + 200};
    // Alt is held before the press, so the press starts an Alt drag rather than a click.
    INPUT alt = KeyEvent(VK_MENU, false);
    SendInput(1, &alt, sizeof(INPUT));
    PumpFor(100);
    INPUT down = MouseEvent(from, MOUSEEVENTF_LEFTDOWN);
    SendInput(1, &down, sizeof(INPUT));
    // The drag runs its own loop inside the press: the moves and the release are queued first.
    for (int i = 1; i <= 8; ++i) {
        // Eight evenly spaced steps; for example, step 4 is at from + (15, 100).
        INPUT move = MouseEvent(POINT{from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}, 0);
        SendInput(1, &move, sizeof(INPUT));
    }
    INPUT up = MouseEvent(to, MOUSEEVENTF_LEFTUP);
    SendInput(1, &up, sizeof(INPUT));
    // Pumping lets the drag loop consume the queued moves and release.
    PumpFor(300);
    // Alt is released only after the drop, which must not put the menu bar into keyboard mode.
    INPUT altUp = KeyEvent(VK_MENU, true);
    SendInput(1, &altUp, sizeof(INPUT));
    PumpFor(200);
    EXPECT_EQ(bar.CommandToIndex(57607), -1) << "Print dropped outside every bar is gone";
    EXPECT_FALSE(m_pMain->GetMenuBar()->IsInKeyboardMode()) << "letting Alt go after the drag lights no menu";
    ParkPointer();
}

}  // namespace

namespace {

HWND g_menuOwner = nullptr;
char g_menuKey = 0;
// Timer callback that runs once inside the menu's modal loop and posts the chosen letter to the
// frame as WM_CHAR.
void CALLBACK PressMenuKey(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    PostMessageA(g_menuOwner, WM_CHAR, static_cast<unsigned char>(g_menuKey), 0);
}

TEST_F(CustomizeTest, TheKeyOfALeftOutItemShowsTheFullMenuAndChoosesIt)
{
    CMFCCommandCatalogue::Get().Options().showAllMenusAfterDelay = false;
    CVantorDoc* pDoc = NewDocument();
    Pump();
    CVantor1View* pView = ViewOf(pDoc);
    ASSERT_NE(pView, nullptr);
    SetWindowTextA(pView->m_hWnd, "some text");
    // An empty selection at 0, so a full selection afterwards can only come from Select All.
    SendMessageA(pView->m_hWnd, EM_SETSEL, 0, 0);
    // Select All ("Select A&ll") is left out of a fresh Edit menu; its letter still chooses it.
    g_menuOwner = m_pMain->m_hWnd;
    g_menuKey = 'l';
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &PressMenuKey);
    m_pMain->m_wndMenuBar.OpenMenu(1, true);
    KillTimer(nullptr, timer);
    Pump();
    // Preset to 99 so values the message failed to fill would show as wrong.
    DWORD start = 99;
    DWORD end = 99;
    SendMessageA(pView->m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // 9 is the length of "some text".
    EXPECT_EQ(end, 9u) << "the whole text is selected";
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetUsage().CountOf(57642), 1) << "and Select All counted";
}

}  // namespace

namespace {

TEST_F(CustomizeTest, AFloatingToolbarTakesANewLookAtOnce)
{
    CMFCToolBar* pBar = NewToolbar("My Tools");
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(m_pMain->GetDockingManager()->GetMiniFrame(pBar), nullptr);
    Pump();
    // The check comes straight after SendMessage with no Pump, so the floating bar must be drawn
    // again during the command itself; m_pszDrawnBy records which look drew it last.
    m_pMain->SendMessage(WM_COMMAND, 208, 0);  // Office 2003
    EXPECT_STREQ(pBar->m_pszDrawnBy, "Office 2003") << "drawn again by the new look, without waiting";
    m_pMain->SendMessage(WM_COMMAND, 218, 0);
    EXPECT_STREQ(pBar->m_pszDrawnBy, "Office 2007 (Aqua)");
}

}  // namespace

namespace {

// A 24-bit bitmap file of two 16x16 images side by side, padded with zeros to `size` bytes when
// that is larger.
std::string UserImagesFile(size_t size = 0)
{
    // A row holds 32 * 3 = 96 bytes, a multiple of 4, so no row padding is needed; the pixel data
    // is 96 * 16 = 1536 bytes.
    const int width = 32;
    const int height = 16;
    const int row = width * 3;
    const uint32_t pixels = static_cast<uint32_t>(row * height);
    std::string bytes;
    const auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v & 0xFF); bytes += static_cast<char>(v >> 8); };
    const auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)); u16(static_cast<uint16_t>(v >> 16)); };
    // The 14-byte file header: the signature, the file size, a zero reserved field and the pixel
    // offset 54 = 14 + 40.
    bytes += "BM";
    // The size field claims the padded size when that is larger; for example, 819200 rather than
    // 54 + 1536 = 1590.
    u32(static_cast<uint32_t>(std::max<size_t>(size, 54 + pixels)));
    u32(0);
    u32(54);
    // A 40-byte info header: a positive height means bottom-up rows, 1 plane, 24 bits per pixel,
    // compression 0, the pixel byte count, 2835 pixels per metre (about 72 dpi) on each axis, and
    // no palette counts.
    u32(40);
    u32(width);
    u32(height);
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (uint32_t i = 0; i < pixels; ++i)
        bytes += static_cast<char>(i % 7 == 0 ? 0 : 0xC0);
    if (bytes.size() < size)
        bytes.resize(size, '\0');
    return bytes;
}

// Rebuilds the main frame with a chosen UserImages.bmp to see how many user images the catalogue
// reads from it.
class UserImagesTest : public CustomizeTest {
protected:
    // A frame made with the current directory in a folder holding the given UserImages.bmp.
    int ImagesLoadedFrom(const std::string& file)
    {
        // The folder and file exist only for this call, so the images must be read while LoadFrame
        // runs.
        TempDir dir;
        WriteFileBytes(dir.File("UserImages.bmp"), file);
        char previous[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof(previous), previous);
        // The working directory is switched only around LoadFrame and restored whatever the
        // result, so other tests keep their directory.
        SetCurrentDirectoryA(dir.Path().c_str());
        m_pMain->DestroyWindow();
        Pump();
        m_pMain = new CMainFrame;
        const bool loaded = m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        SetCurrentDirectoryA(previous);
        if (!loaded)
            return -2;
        theApp.m_pMainWnd = m_pMain;
        const CMFCToolBarImages* pImages = CMFCCommandCatalogue::Get().GetUserImages();
        return pImages != nullptr ? pImages->GetCount() : -1;
    }
};

TEST_F(UserImagesTest, UserImagesComeFromTheCurrentDirectoryThroughTheValidatingReader)
{
    EXPECT_EQ(ImagesLoadedFrom(UserImagesFile()), 2) << "two 16x16 images";
    // 819200 bytes is still accepted and one byte more is refused, so the size limit is inclusive.
    EXPECT_EQ(ImagesLoadedFrom(UserImagesFile(819200)), 2) << "819,200 bytes: still taken";
    EXPECT_EQ(ImagesLoadedFrom(UserImagesFile(819201)), -1) << "819,201 bytes: no user images";
    std::string cut = UserImagesFile();
    // 100 bytes short: 1490 bytes remain, while the header still claims 1536 bytes of pixels.
    cut.resize(cut.size() - 100);
    EXPECT_EQ(ImagesLoadedFrom(cut), -1) << "a file that claims more pixels than it holds";
    std::string damaged = UserImagesFile();
    // Offset 28 = 14 (file header) + 4 (size) + 4 (width) + 4 (height) + 2 (planes), the bit-count
    // field.
    damaged[28] = 99;  // bits per pixel
    EXPECT_EQ(ImagesLoadedFrom(damaged), -1) << "a damaged header";
    // None of these rejections may show a message.
    EXPECT_TRUE(Prompts().asked.empty()) << "no message either way";
}

}  // namespace
