// The docking rows of the saved workspace: what closing the main frame writes for its bars and
// its docking layout, what the next frame takes back, and what it does with damaged values,
// a missing layout version and a floating bar saved off every monitor.
#include <windows.h>

#include <string>
#include <vector>

#include "core/bar_state.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/docking/docking_manager.h"
#include "framework/docking/pane_frame_wnd.h"
#include "program_fixture.h"

namespace {

// Every helper below reads or writes beneath this path under HKEY_CURRENT_USER. It has to agree
// with the registry key SetUp gives the application; otherwise every read reports the value as
// missing. The trailing backslash lets KeyOf append a subkey directly.
constexpr char kWorkspace[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";

// Builds the full subkey path, for example kWorkspace followed by "Pane-59392", which names one
// bar's block of saved values.
std::string KeyOf(const char* sub)
{
    return std::string(kWorkspace) + sub;
}

// Succeeds only when the value exists and is a REG_DWORD, because RRF_RT_REG_DWORD makes
// RegGetValueA reject any other type. Callers check the result before they use out.
bool ReadDword(const char* sub, const char* value, DWORD& out)
{
    DWORD size = sizeof(out);
    return RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_DWORD, nullptr, &out, &size) ==
           ERROR_SUCCESS;
}

// Returns "<missing>" when the value is absent, is not a string, or does not fit in 256 bytes. A
// failed comparison then shows a readable text instead of an empty one.
std::string ReadText(const char* sub, const char* value)
{
    char text[256] = {};
    DWORD size = sizeof(text);
    if (RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return "<missing>";
    return text;
}

// Makes two calls. The first, with a null buffer, only asks for the size; the second fills a
// vector of exactly that size. An absent value gives an empty vector, so `.empty()` in the tests
// means "not written".
std::vector<BYTE> ReadBinary(const char* sub, const char* value)
{
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_BINARY, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    std::vector<BYTE> bytes(size);
    RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    return bytes;
}

// RegSetKeyValueA creates the subkey when it is missing. Tests use this to plant handmade or
// damaged records before ReopenWithoutSaving, so the next frame loads exactly those bytes.
void WriteBinary(const char* sub, const char* value, const std::vector<BYTE>& bytes)
{
    RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, REG_BINARY, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
}

class DockingStateTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The Edit context menu is registered while the frame loads its state, as at start-up.
        theApp.InitContextMenuManager();
        // The base SetUp builds the first main frame, which is why the context menu manager must
        // exist before this call.
        ProgramTest::SetUp();
        // Sends the application's saved state to the path that kWorkspace spells out; the Read and
        // Write helpers depend on this.
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    }

    CDockingManager& Manager() { return *m_pMain->GetDockingManager(); }
    // Returns null while the toolbar is docked, so the tests use null to mean "not floating".
    HWND MiniFrameOfToolbar()
    {
        CPaneFrameWnd* pMiniFrame = Manager().GetMiniFrame(&m_pMain->m_wndToolBar);
        return pMiniFrame != nullptr ? pMiniFrame->m_hWnd : nullptr;
    }

    // Saves the workspace as closing does, and starts a new main frame that loads it.
    void Restart()
    {
        // The state is written before the frame is destroyed, because the new frame takes its
        // layout only from what is stored.
        theApp.SaveState(m_pMain);
        ReopenWithoutSaving();
    }
    // Used on its own after a test has edited the registry, so the new frame loads what the test
    // planted rather than a fresh save.
    void ReopenWithoutSaving()
    {
        m_pMain->DestroyWindow();
        // Lets the messages produced by destroying the old frame run before a second main frame
        // exists.
        Pump();
        m_pMain = new CMainFrame;
        // The layout key the tests read, "DockingManager-128", carries the same number that is
        // passed here.
        ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // Later application calls that reach the main window through m_pMainWnd now find the new
        // frame and not the destroyed one.
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();
    }
    // Describes the layout a frame falls back to when it gets no usable saved layout. The menu bar
    // is in top row 0 and the toolbar in top row 1, no mini-frame exists, and the toolbar and
    // status bar are both visible.
    void ExpectDefaultPlaces()
    {
        const auto menu = Manager().GetDockedPlace(&m_pMain->m_wndMenuBar);
        const auto tool = Manager().GetDockedPlace(&m_pMain->m_wndToolBar);
        // The ASSERT stops here if either optional is empty, before the `->` accesses below.
        ASSERT_TRUE(menu && tool);
        EXPECT_EQ(menu->edge, core::DockEdge::Top);
        EXPECT_EQ(menu->nRow, 0);
        EXPECT_EQ(tool->edge, core::DockEdge::Top);
        EXPECT_EQ(tool->nRow, 1);
        EXPECT_EQ(MiniFrameOfToolbar(), nullptr);
        EXPECT_TRUE(m_pMain->m_wndToolBar.IsVisible());
        EXPECT_TRUE(m_pMain->m_wndStatusBar.IsVisible());
    }
};

TEST_F(DockingStateTest, AFloatedToolbarAndAHiddenStatusBarComeBackAfterARestart)
{
    const int buttons = m_pMain->m_wndToolBar.GetCount();
    // Hiding one button makes the toolbar's button state differ from its resource, so the Buttons
    // record can be checked after the restart.
    m_pMain->m_wndToolBar.SetButtonHidden(1, true);
    // The rectangle has zero size, so only its top-left corner (333, 222) matters; the check after
    // the restart compares against that corner.
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{333, 222, 333, 222});
    // Hides the status bar; after the restart, m_wndStatusBar must still be hidden.
    m_pMain->ShowPane(59393, false);
    Restart();

    // What the closing frame wrote, under the names the workspace uses.
    EXPECT_FALSE(ReadBinary("DockingManager-128", "DockingPaneAndPaneDividers").empty());
    EXPECT_EQ(ReadText("MFCToolBar-59392", "Name"), "Standard");
    EXPECT_FALSE(ReadBinary("MFCToolBar-59392", "Buttons").empty());
    EXPECT_EQ(ReadText("MFCToolBar-59398", "Name"), "Menu Bar");
    DWORD value = 0;
    ASSERT_TRUE(ReadDword("Pane-59392", "ID", value));
    EXPECT_EQ(value, 59392u);
    ASSERT_TRUE(ReadDword("Pane-59392", "IsFloating", value));
    EXPECT_EQ(value, 1u);
    ASSERT_TRUE(ReadDword("Pane-59392", "RecentFrameAlignment", value));
    // Even though the toolbar is floating when it is saved, the record keeps the edge it was last
    // docked on.
    EXPECT_EQ(value, 0x2000u) << "last docked on the top edge";
    ASSERT_TRUE(ReadDword("Pane-59392", "RecentRowIndex", value));
    // Row 1 is the toolbar's default row, directly under the menu bar in row 0.
    EXPECT_EQ(value, 1u);
    // Only presence is checked for these two values; their numbers depend on the layout.
    for (const char* name : {"MRUWidth", "PinState"})
        EXPECT_TRUE(ReadDword("Pane-59392", name, value)) << name;
    // Sixteen bytes is one RECT stored as four 32-bit LONGs.
    EXPECT_EQ(ReadBinary("Pane-59392", "RectRecentFloat").size(), 16u);
    EXPECT_EQ(ReadBinary("Pane-59392", "RectRecentDocked").size(), 16u);
    // Each bar saves its own visibility: 0 for the status bar hidden above, 1 for the toolbar and
    // the menu bar.
    ASSERT_TRUE(ReadDword("BasePane-59393", "IsVisible", value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(ReadDword("BasePane-59392", "IsVisible", value));
    EXPECT_EQ(value, 1u);
    ASSERT_TRUE(ReadDword("BasePane-59398", "IsVisible", value));
    EXPECT_EQ(value, 1u);

    // What the new frame took back.
    const HWND hMiniFrame = MiniFrameOfToolbar();
    ASSERT_NE(hMiniFrame, nullptr) << "the toolbar floats again";
    RECT mini{};
    GetWindowRect(hMiniFrame, &mini);
    EXPECT_EQ(mini.left, 333);
    EXPECT_EQ(mini.top, 222);
    EXPECT_TRUE(IsWindowVisible(hMiniFrame));
    // The toolbar is a child of the restored mini-frame, not of the main frame.
    EXPECT_EQ(GetParent(m_pMain->m_wndToolBar.m_hWnd), hMiniFrame);
    // In front of the frame that owns it.
    bool frameBelow = false;
    // GW_HWNDNEXT walks down the z-order from the mini-frame. Meeting the main frame on the way
    // proves the mini-frame lies above it.
    for (HWND h = GetWindow(hMiniFrame, GW_HWNDNEXT); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        frameBelow = frameBelow || h == m_pMain->m_hWnd;
    EXPECT_TRUE(frameBelow) << "the mini-frame is above its frame";
    EXPECT_FALSE(m_pMain->m_wndStatusBar.IsVisible());
    // Asserting the count first guarantees that buttons 0 and 1 exist for GetButton below.
    ASSERT_EQ(m_pMain->m_wndToolBar.GetCount(), buttons);
    EXPECT_TRUE(m_pMain->m_wndToolBar.GetButton(1)->IsHidden());
    EXPECT_FALSE(m_pMain->m_wndToolBar.GetButton(0)->IsHidden());

    // And its docked place: a double-click on the caption docks it in the second top row.
    Manager().ToggleDocking(&m_pMain->m_wndToolBar);
    const auto place = Manager().GetDockedPlace(&m_pMain->m_wndToolBar);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->edge, core::DockEdge::Top);
    // Row 1 matches the RecentRowIndex written before the restart.
    EXPECT_EQ(place->nRow, 1);
}

TEST_F(DockingStateTest, DamagedLayoutAndButtonsAreSkippedAndTheDefaultsStand)
{
    const int buttons = m_pMain->m_wndToolBar.GetCount();
    // Floating the toolbar makes the saved layout differ from the defaults. If any part of a
    // damaged layout were applied, ExpectDefaultPlaces would catch it.
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{300, 200, 300, 200});
    theApp.SaveState(m_pMain);
    std::vector<BYTE> layout = ReadBinary("DockingManager-128", "DockingPaneAndPaneDividers");
    std::vector<BYTE> saved = ReadBinary("MFCToolBar-59392", "Buttons");
    // Guarantees there is something to cut: a copy one byte shorter is then a truncated record,
    // not an empty one.
    ASSERT_GT(layout.size(), 12u);
    ASSERT_GT(saved.size(), 12u);

    const std::vector<std::vector<BYTE>> damaged = {
        {},                                                       // empty
        std::vector<BYTE>(layout.begin(), layout.end() - 1),      // cut short
        std::vector<BYTE>(64, 0xFF),                              // foreign
    };
    for (const auto& bytes : damaged) {
        // The trace prints the size of the planted layout, which tells the three cases apart in a
        // failure message.
        SCOPED_TRACE(bytes.size());
        WriteBinary("DockingManager-128", "DockingPaneAndPaneDividers", bytes);
        // Pairs each damaged layout with damaged buttons. With the empty layout the buttons are
        // empty as well; in the other two cases they are the saved record minus its last byte.
        std::vector<BYTE> buttonBytes = bytes.empty() ? bytes : std::vector<BYTE>(saved.begin(), saved.end() - 1);
        WriteBinary("MFCToolBar-59392", "Buttons", buttonBytes);
        ReopenWithoutSaving();
        ExpectDefaultPlaces();
        // An unchanged count shows that no damaged button record removed or added buttons.
        EXPECT_EQ(m_pMain->m_wndToolBar.GetCount(), buttons);
    }
}

TEST_F(DockingStateTest, WithoutTheLayoutVersionTheLayoutIsIgnoredButTheButtonsApply)
{
    m_pMain->m_wndToolBar.SetButtonHidden(0, true);
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{300, 200, 300, 200});
    theApp.SaveState(m_pMain);
    // Deleting the version key is asserted, so the test cannot pass just because the key was never
    // written.
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, KeyOf("ControlBarVersion").c_str()), ERROR_SUCCESS);
    ReopenWithoutSaving();
    // The toolbar was saved floating, yet it comes back docked in its default row, so the layout
    // was ignored.
    ExpectDefaultPlaces();
    // Button 0, hidden before the save, stays hidden, so the button record was still applied.
    EXPECT_TRUE(m_pMain->m_wndToolBar.GetButton(0)->IsHidden());
}

TEST_F(DockingStateTest, AMiniFrameSavedOffEveryMonitorComesBackOntoTheWorkArea)
{
    // The zero-size rectangle puts the mini-frame's corner far to the negative side, off any
    // monitor.
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{-20000, -15000, -20000, -15000});
    Restart();
    const HWND hMiniFrame = MiniFrameOfToolbar();
    ASSERT_NE(hMiniFrame, nullptr);
    RECT mini{};
    GetWindowRect(hMiniFrame, &mini);
    RECT work{};
    // SPI_GETWORKAREA gives the primary monitor's work area without the taskbar. The restored
    // mini-frame has to lie entirely inside it.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(mini.left, work.left);
    EXPECT_GE(mini.top, work.top);
    EXPECT_LE(mini.right, work.right);
    EXPECT_LE(mini.bottom, work.bottom);
}

TEST_F(DockingStateTest, AHiddenMenuBarComesBackSoTheBarsCanBeShownAgain)
{
    // All three bars are hidden before the save, the menu bar included.
    m_pMain->ShowPane(59398, false);
    m_pMain->ShowPane(59392, false);
    m_pMain->ShowPane(59393, false);
    Restart();
    // Only the menu bar comes back visible; the other two keep their saved hidden state.
    EXPECT_TRUE(m_pMain->m_wndMenuBar.IsVisible());
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsVisible());
    EXPECT_FALSE(m_pMain->m_wndStatusBar.IsVisible());
}

TEST_F(DockingStateTest, AFloatingToolbarFollowsTheCommandsAtIdleTimeLikeADockedOne)
{
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    Manager().FloatPane(&bar, RECT{300, 200, 300, 200});
    ASSERT_NE(MiniFrameOfToolbar(), nullptr);
    // CommandToIndex turns a command id into the toolbar's button index, so the check works on
    // whichever button carries Save.
    auto disabled = [&](UINT id) { return bar.GetButton(bar.CommandToIndex(id))->IsDisabled(); };
    // OnIdle(0) runs the idle pass that updates the command states of every bar, floating ones
    // included.
    theApp.OnIdle(0);
    EXPECT_TRUE(disabled(57603)) << "Save without a document";
    ASSERT_NE(NewDocument(), nullptr);
    // Lets the new document's window become active before the next idle pass looks at the
    // commands.
    Pump();
    theApp.OnIdle(0);
    EXPECT_FALSE(disabled(57603)) << "Save with a document";
}


// Encodes one popup record per text, in the given order. A record gets the Hidden flag only when
// its text equals `hidden`, and a hidden item later shows with a leading "-" in MenuBarButtons.
std::vector<BYTE> PopupRecords(std::initializer_list<const char*> texts, const char* hidden = "")
{
    std::vector<core::ToolbarButtonRecord> records;
    for (const char* text : texts) {
        core::ToolbarButtonRecord record;
        record.flags = core::ToolbarButtonRecord::Popup;
        if (std::string(text) == hidden)
            record.flags |= core::ToolbarButtonRecord::Hidden;
        record.text = text;
        records.push_back(record);
    }
    return core::EncodeToolbarButtons(records);
}

TEST_F(DockingStateTest, EachMenuOfTheMenuBarAndTheEditContextMenuKeepTheirOwnState)
{
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    // The document's menu: Help hidden by the user.
    CMFCMenuBar& bar = m_pMain->m_wndMenuBar;
    ASSERT_EQ(MenuBarButtons(bar), "&File &Edit &View &Skin &Window &Help");
    // Index 5 is "&Help" in the six popups asserted just above.
    bar.SetButtonHidden(5, true);
    Restart();

    for (const char* key : {"MFCToolBar-5939880", "MFCToolBar-5939882", "MFCToolBar-077"}) {
        SCOPED_TRACE(key);
        // The context menu's block is named "Edit"; the two menu-bar blocks are both named "Menu
        // Bar".
        EXPECT_EQ(ReadText(key, "Name"), std::string(key) == "MFCToolBar-077" ? "Edit" : "Menu Bar");
        EXPECT_FALSE(ReadBinary(key, "Buttons").empty());
    }
    DWORD value = 0;
    ASSERT_TRUE(ReadDword("Pane-5939882", "ID", value));
    // The menu-bar state blocks store the menu bar's own id, 59398.
    EXPECT_EQ(value, 59398u);
    ASSERT_TRUE(ReadDword("BasePane-5939880", "IsVisible", value));
    EXPECT_EQ(value, 1u);
    ASSERT_TRUE(ReadDword("Pane-077", "ID", value));
    // The context menu's block stores id 0 and is marked as not visible.
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(ReadDword("BasePane-077", "IsVisible", value));
    EXPECT_EQ(value, 0u);

    // The main menu is whole; the document's comes back without Help.
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &View &Skin &Help");
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &View &Skin &Window -&Help");

    // A saved order is taken; a state naming a popup the menu does not have, a foreign record
    // or a damaged one is not, and the menu shows as its resource has it.
    WriteBinary("MFCToolBar-5939880", "Buttons", PopupRecords({"&Help", "&File", "&View", "&Skin"}, "&View"));
    ReopenWithoutSaving();
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&Help &File -&View &Skin");
    // Three records that are refused: one names "&Tools" and lacks three popups, one repeats
    // "&File", and one is 40 foreign bytes. After each of them, the main menu shows in its
    // resource order.
    const std::vector<std::vector<BYTE>> refused = {
        PopupRecords({"&File", "&Tools"}),
        PopupRecords({"&File", "&File"}),
        std::vector<BYTE>(40, 0xAB),
    };
    for (const auto& bytes : refused) {
        WriteBinary("MFCToolBar-5939880", "Buttons", bytes);
        ReopenWithoutSaving();
        EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &View &Skin &Help");
    }
}

TEST_F(DockingStateTest, TheEditContextMenuComesBackAsArrangedAndSkipsCommandsTheProgramDoesNotKnow)
{
    CContextMenuManager& menus = *theApp.GetContextMenuManager();
    auto command = [](uint16_t id, uint8_t flags = 0) {
        core::MenuTreeRecord record;
        record.item.nID = id;
        record.item.flags = flags;
        return record;
    };
    // Paste first, Copy hidden, the separator and Select All dropped.
    const std::vector<core::MenuTreeRecord> arranged = {
        command(57637), command(57635), command(57634, core::ToolbarButtonRecord::Hidden)};
    // The records are stored for menu 119 and read back after Restart under the same number.
    ASSERT_TRUE(menus.SetMenuRecords(119, arranged));
    Restart();
    EXPECT_EQ(menus.GetMenuRecords(119), arranged);

    // Records that are no tree (an item under a command) change nothing.
    std::vector<core::MenuTreeRecord> broken = {command(57637), command(57600)};
    // Depth 1 puts New under Paste, a command, so the list does not form a tree.
    broken[1].depth = 1;
    EXPECT_FALSE(menus.SetMenuRecords(119, broken));
    // A refused set leaves the previous arrangement in place.
    EXPECT_EQ(menus.GetMenuRecords(119), arranged);
    // A saved list naming a command the program does not know (12345) loads without it; New
    // (57600), a command of the program's though not of this menu's, is taken, as the user may
    // have put it there.
    const std::vector<core::ToolbarButtonRecord> foreign = {command(57637).item, command(12345).item,
                                                            command(57600).item};
    WriteBinary("MFCToolBar-077", "Buttons", core::EncodeToolbarButtons(foreign));
    ReopenWithoutSaving();
    const auto loaded = menus.GetMenuRecords(119);
    // Three items were planted and two load back: 57637 first, then 57600, with 12345 dropped.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], command(57637));
    EXPECT_EQ(loaded[1].item.nID, 57600);
}

TEST_F(DockingStateTest, TheBarOptionsAreSavedWithTheirDefaultsAndDamagedOnesAreSkipped)
{
    // The defaults of the customization options, as a fresh start writes them.
    theApp.SaveState(m_pMain);
    const std::pair<const char*, DWORD> defaults[] = {{"Tooltips", 1},          {"ShortcutKeys", 1},
                                                      {"LargeIcons", 0},        {"MenuAnimation", 0},
                                                      {"RecentlyUsedMenus", 1}, {"MenuShadows", 1},
                                                      {"ShowAllMenusAfterDelay", 1}};
    for (const auto& [name, expected] : defaults) {
        // 99 is neither 0 nor 1, so a read that left the variable untouched could never match an
        // expected default.
        DWORD value = 99;
        EXPECT_TRUE(ReadDword("MFCToolBarParameters", name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    EXPECT_FALSE(ReadBinary("MFCToolBarParameters", "CommandsUsage").empty());
    EXPECT_FALSE(ReadBinary("CommandManager", "CommandsWithoutImages").empty());
    EXPECT_FALSE(ReadBinary("CommandManager", "MenuUserImages").empty());

    // A stored choice is taken back; a value out of range or a damaged record is not.
    const DWORD shadowsOff = 0;
    const DWORD animation = 2;
    const DWORD bogus = 7;
    // Four bytes is the size of a DWORD.
    RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf("MFCToolBarParameters").c_str(), "MenuShadows", REG_DWORD, &shadowsOff, 4);
    RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf("MFCToolBarParameters").c_str(), "MenuAnimation", REG_DWORD, &animation, 4);
    RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf("MFCToolBarParameters").c_str(), "Tooltips", REG_DWORD, &bogus, 4);
    // Nine bytes of 0xEE form a damaged usage record that must be skipped.
    WriteBinary("MFCToolBarParameters", "CommandsUsage", std::vector<BYTE>(9, 0xEE));
    // The catalogue is a single object that outlives the frames. Its usage is set before the
    // reopen, so a skipped damaged record leaves exactly these counts.
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    catalogue.GetUsage() = core::CommandUsage(std::map<uint16_t, int32_t>{{57600, 3}});
    ReopenWithoutSaving();
    EXPECT_FALSE(catalogue.Options().menuShadows);
    EXPECT_EQ(catalogue.Options().menuAnimation, core::MenuAnimation::Slide);
    EXPECT_TRUE(catalogue.Options().showTooltips);
    EXPECT_EQ(catalogue.GetUsage().Counts(), (std::map<uint16_t, int32_t>{{57600, 3}}));
    // Resets the shared catalogue so that these options do not carry into later tests.
    catalogue.Reset();
}

}  // namespace
