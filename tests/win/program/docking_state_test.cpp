// The docking rows of the saved workspace: what closing the main frame writes for its bars and
// its docking layout, what the next frame takes back, and what it does with damaged values,
// a missing layout version and a floating bar saved off every monitor.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/docking/docking_manager.h"
#include "framework/docking/pane_frame_wnd.h"
#include "program_fixture.h"

namespace {

constexpr char kWorkspace[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";

std::string KeyOf(const char* sub)
{
    return std::string(kWorkspace) + sub;
}

bool ReadDword(const char* sub, const char* value, DWORD& out)
{
    DWORD size = sizeof(out);
    return RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_DWORD, nullptr, &out, &size) ==
           ERROR_SUCCESS;
}

std::string ReadText(const char* sub, const char* value)
{
    char text[256] = {};
    DWORD size = sizeof(text);
    if (RegGetValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return "<missing>";
    return text;
}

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

void WriteBinary(const char* sub, const char* value, const std::vector<BYTE>& bytes)
{
    RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf(sub).c_str(), value, REG_BINARY, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
}

class DockingStateTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    }

    CDockingManager& Manager() { return *m_pMain->GetDockingManager(); }
    HWND MiniFrameOfToolbar()
    {
        CPaneFrameWnd* pMiniFrame = Manager().GetMiniFrame(&m_pMain->m_wndToolBar);
        return pMiniFrame != nullptr ? pMiniFrame->m_hWnd : nullptr;
    }

    // Saves the workspace as closing does, and starts a new main frame that loads it.
    void Restart()
    {
        theApp.SaveState(m_pMain);
        ReopenWithoutSaving();
    }
    void ReopenWithoutSaving()
    {
        m_pMain->DestroyWindow();
        Pump();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();
    }
    void ExpectDefaultPlaces()
    {
        const auto menu = Manager().GetDockedPlace(&m_pMain->m_wndMenuBar);
        const auto tool = Manager().GetDockedPlace(&m_pMain->m_wndToolBar);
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
    m_pMain->m_wndToolBar.SetButtonHidden(1, true);
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{333, 222, 333, 222});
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
    EXPECT_EQ(value, 0x2000u) << "last docked on the top edge";
    ASSERT_TRUE(ReadDword("Pane-59392", "RecentRowIndex", value));
    EXPECT_EQ(value, 1u);
    for (const char* name : {"MRUWidth", "PinState"})
        EXPECT_TRUE(ReadDword("Pane-59392", name, value)) << name;
    EXPECT_EQ(ReadBinary("Pane-59392", "RectRecentFloat").size(), 16u);
    EXPECT_EQ(ReadBinary("Pane-59392", "RectRecentDocked").size(), 16u);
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
    EXPECT_EQ(GetParent(m_pMain->m_wndToolBar.m_hWnd), hMiniFrame);
    // In front of the frame that owns it.
    bool frameBelow = false;
    for (HWND h = GetWindow(hMiniFrame, GW_HWNDNEXT); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        frameBelow = frameBelow || h == m_pMain->m_hWnd;
    EXPECT_TRUE(frameBelow) << "the mini-frame is above its frame";
    EXPECT_FALSE(m_pMain->m_wndStatusBar.IsVisible());
    ASSERT_EQ(m_pMain->m_wndToolBar.GetCount(), buttons);
    EXPECT_TRUE(m_pMain->m_wndToolBar.GetButton(1)->IsHidden());
    EXPECT_FALSE(m_pMain->m_wndToolBar.GetButton(0)->IsHidden());

    // And its docked place: a double-click on the caption docks it in the second top row.
    Manager().ToggleDocking(&m_pMain->m_wndToolBar);
    const auto place = Manager().GetDockedPlace(&m_pMain->m_wndToolBar);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->edge, core::DockEdge::Top);
    EXPECT_EQ(place->nRow, 1);
}

TEST_F(DockingStateTest, DamagedLayoutAndButtonsAreSkippedAndTheDefaultsStand)
{
    const int buttons = m_pMain->m_wndToolBar.GetCount();
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{300, 200, 300, 200});
    theApp.SaveState(m_pMain);
    std::vector<BYTE> layout = ReadBinary("DockingManager-128", "DockingPaneAndPaneDividers");
    std::vector<BYTE> saved = ReadBinary("MFCToolBar-59392", "Buttons");
    ASSERT_GT(layout.size(), 12u);
    ASSERT_GT(saved.size(), 12u);

    const std::vector<std::vector<BYTE>> damaged = {
        {},                                                       // empty
        std::vector<BYTE>(layout.begin(), layout.end() - 1),      // cut short
        std::vector<BYTE>(64, 0xFF),                              // foreign
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        WriteBinary("DockingManager-128", "DockingPaneAndPaneDividers", bytes);
        std::vector<BYTE> buttonBytes = bytes.empty() ? bytes : std::vector<BYTE>(saved.begin(), saved.end() - 1);
        WriteBinary("MFCToolBar-59392", "Buttons", buttonBytes);
        ReopenWithoutSaving();
        ExpectDefaultPlaces();
        EXPECT_EQ(m_pMain->m_wndToolBar.GetCount(), buttons);
    }
}

TEST_F(DockingStateTest, WithoutTheLayoutVersionTheLayoutIsIgnoredButTheButtonsApply)
{
    m_pMain->m_wndToolBar.SetButtonHidden(0, true);
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{300, 200, 300, 200});
    theApp.SaveState(m_pMain);
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, KeyOf("ControlBarVersion").c_str()), ERROR_SUCCESS);
    ReopenWithoutSaving();
    ExpectDefaultPlaces();
    EXPECT_TRUE(m_pMain->m_wndToolBar.GetButton(0)->IsHidden());
}

TEST_F(DockingStateTest, AMiniFrameSavedOffEveryMonitorComesBackOntoTheWorkArea)
{
    Manager().FloatPane(&m_pMain->m_wndToolBar, RECT{-20000, -15000, -20000, -15000});
    Restart();
    const HWND hMiniFrame = MiniFrameOfToolbar();
    ASSERT_NE(hMiniFrame, nullptr);
    RECT mini{};
    GetWindowRect(hMiniFrame, &mini);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(mini.left, work.left);
    EXPECT_GE(mini.top, work.top);
    EXPECT_LE(mini.right, work.right);
    EXPECT_LE(mini.bottom, work.bottom);
}

TEST_F(DockingStateTest, AHiddenMenuBarComesBackSoTheBarsCanBeShownAgain)
{
    m_pMain->ShowPane(59398, false);
    m_pMain->ShowPane(59392, false);
    m_pMain->ShowPane(59393, false);
    Restart();
    EXPECT_TRUE(m_pMain->m_wndMenuBar.IsVisible());
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsVisible());
    EXPECT_FALSE(m_pMain->m_wndStatusBar.IsVisible());
}

}  // namespace
