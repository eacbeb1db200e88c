// The looks: the stored look at start, the Skin commands, their radio marks, the docking mode
// each selects, and every bar redrawn in the new style after a switch.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/bars/docking_mode.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/looks/visual_manager_office2007.h"
#include "framework/looks/visual_manager_office_xp.h"
#include "framework/looks/visual_manager_windows.h"
#include "program_fixture.h"
#include "res/resource.h"

namespace {

// The first part matches the registry key that SetUp gives the application, so the program and
// these helpers reach the same value.
constexpr char kWorkspaceKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace";

// The Skin items of menus 128 and 130: position in the Skin menu, or in its Office 2007 submenu.
struct SkinItem {
    UINT id;
    bool inOffice2007;
    int position;
};
// There are ten items: six sit directly in the Skin menu at positions 0 to 5 and four in the
// submenu at positions 0 to 3. Ids 211, 212 and 219 have no entry, so a look with one of those ids
// shows no mark.
const SkinItem kSkinItems[] = {
    {205, false, 0}, {206, false, 1}, {207, false, 2}, {208, false, 3}, {209, false, 4},
    {210, false, 5}, {215, true, 0},  {216, true, 1},  {217, true, 2},  {218, true, 3},
};

std::optional<DWORD> ReadStoredLook()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // RRF_RT_REG_DWORD accepts only a DWORD value, so a missing value and a value of another type
    // both give nullopt.
    if (RegGetValueA(HKEY_CURRENT_USER, kWorkspaceKey, "ApplicationLook", RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void StoreLook(std::optional<DWORD> value)
{
    // nullopt deletes the value, so the next Restart behaves like a first start.
    if (!value) {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kWorkspaceKey, "ApplicationLook");
        return;
    }
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kWorkspaceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // `&*value` points at the DWORD held inside the optional.
    RegSetValueExA(hKey, "ApplicationLook", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value), sizeof(DWORD));
    RegCloseKey(hKey);
}

const char* StyleName()
{
    return CMFCVisualManager::GetInstance()->GetStyleName();
}

class LooksTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // This key makes the application keep its workspace under kWorkspaceKey, which is where
        // ReadStoredLook and StoreLook work.
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    }

    // A new run: the scheme chosen in this one is forgotten, the store holds `stored`, and a new
    // main frame is made.
    void Restart(std::optional<DWORD> stored)
    {
        // The old frame is destroyed and the style is reset before the store changes, so the new
        // frame sees only what StoreLook wrote.
        m_pMain->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        CMFCVisualManagerOffice2007::ResetStyle();
        StoreLook(stored);
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        // Pending messages run here, so the frame has finished creating and painting before any
        // check.
        Pump();
    }

    // The Skin items that show the radio mark, asked through the frame's route; every item must
    // stay enabled.
    std::vector<UINT> MarkedItems()
    {
        std::vector<UINT> marked;
        // A fresh copy of menu 130 is loaded. The Skin menu is its fourth popup, and the submenu
        // is the seventh item of that.
        HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130));
        HMENU hSkin = GetSubMenu(hMenu, 3);
        HMENU hOffice2007 = GetSubMenu(hSkin, 6);
        // States are asked through the frame's command route, as when the menu opens, and are
        // written into the loaded copy.
        UpdateMenuCommandState(hSkin, m_pMain, true);
        UpdateMenuCommandState(hOffice2007, m_pMain, true);
        for (const SkinItem& item : kSkinItems) {
            const UINT state = GetMenuState(item.inOffice2007 ? hOffice2007 : hSkin, item.position, MF_BYPOSITION);
            // The id check also guards the position table, because an item that has moved fails
            // here instead of marking the wrong id.
            EXPECT_EQ(GetMenuItemID(item.inOffice2007 ? hOffice2007 : hSkin, item.position), item.id);
            EXPECT_FALSE(state & MF_GRAYED) << "item " << item.id << " enabled";
            if (state & MF_CHECKED)
                marked.push_back(item.id);
        }
        DestroyMenu(hMenu);
        return marked;
    }

    void Choose(UINT id)
    {
        m_pMain->SendMessage(WM_COMMAND, id, 0);
    }

    std::vector<CBasePane*> Bars() { return {&m_pMain->m_wndMenuBar, &m_pMain->m_wndToolBar, &m_pMain->m_wndStatusBar}; }
};

TEST_F(LooksTest, FirstStartIsAquaMarkedAndWrittenAtOnce)
{
    Restart(std::nullopt);
    // With nothing stored, the start picks 218, shows its style, ends in smart docking and writes
    // 218 to the store at once.
    EXPECT_EQ(theApp.m_nLookId, 218u);
    EXPECT_EQ(ReadStoredLook(), std::optional<DWORD>(218));
    EXPECT_STREQ(StyleName(), "Office 2007 (Aqua)");
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart);
    EXPECT_EQ(MarkedItems(), std::vector<UINT>{218});
}

TEST_F(LooksTest, AStoredLookStartsInItsStyleWithItsMarkAndIsWrittenBackUnchanged)
{
    struct Case {
        DWORD stored;
        const char* style;
        std::vector<UINT> marked;
    };
    // 212, 0 and 1000 have no Skin item of their own and start in the blue style, while 219 starts
    // in its own style; none of them marks an item, and each is stored back as read.
    const Case cases[] = {
        {219, "Windows 7", {}},
        {212, "Office 2007 (Blue)", {}},
        {0, "Office 2007 (Blue)", {}},
        {1000, "Office 2007 (Blue)", {}},
        {205, "Windows 2000", {205}},
        {206, "Office XP", {206}},
        {216, "Office 2007 (Black)", {216}},
        {217, "Office 2007 (Silver)", {217}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart(c.stored);
        EXPECT_EQ(theApp.m_nLookId, c.stored);
        EXPECT_STREQ(StyleName(), c.style);
        EXPECT_EQ(ReadStoredLook(), std::optional<DWORD>(c.stored));
        EXPECT_EQ(MarkedItems(), c.marked);
        EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart) << "start-up ends in smart docking";
    }
}

// A pixel of a bar's background as the screen shows it, for comparison with the style's colours.
COLORREF BarPixel(CBasePane* pBar, int x, int y)
{
    // The pixel is read through the bar's own window DC, so it is what that bar painted in its
    // client area.
    HDC hdc = GetDC(pBar->m_hWnd);
    const COLORREF pixel = GetPixel(hdc, x, y);
    ReleaseDC(pBar->m_hWnd, hdc);
    return pixel;
}

// Whether a pixel lies on the gradient between two colours (each channel between theirs).
bool OnGradient(COLORREF pixel, COLORREF a, COLORREF b)
{
    // Each channel may be up to 3 outside the two colours' range. For reds of 200 and 220, any red
    // from 197 to 223 passes.
    auto within = [](int v, int x, int y) { return v >= (x < y ? x : y) - 3 && v <= (x < y ? y : x) + 3; };
    // GetPixel gives CLR_INVALID for a point it cannot read, and that never counts as on the
    // gradient.
    return pixel != CLR_INVALID && within(GetRValue(pixel), GetRValue(a), GetRValue(b)) &&
           within(GetGValue(pixel), GetGValue(a), GetGValue(b)) && within(GetBValue(pixel), GetBValue(a), GetBValue(b));
}

TEST_F(LooksTest, EachSkinCommandSelectsItsStyleAndEveryBarIsRedrawnInIt)
{
    struct Case {
        UINT id;
        const char* style;
        DockingMode docking;
    };
    // In an order where each look follows a different one; 219 is reached by its command too.
    const Case cases[] = {
        {205, "Windows 2000", DockingMode::Standard},      {206, "Office XP", DockingMode::Standard},
        {207, "Windows XP", DockingMode::Standard},        {208, "Office 2003", DockingMode::Smart},
        {209, "Visual Studio 2005", DockingMode::Smart},   {210, "Visual Studio 2008", DockingMode::Smart},
        {215, "Office 2007 (Blue)", DockingMode::Smart},   {216, "Office 2007 (Black)", DockingMode::Smart},
        {217, "Office 2007 (Silver)", DockingMode::Smart}, {218, "Office 2007 (Aqua)", DockingMode::Smart},
        {219, "Windows 7", DockingMode::Smart},            {211, "Office 2007 (Aqua)", DockingMode::Smart},
        {205, "Windows 2000", DockingMode::Standard},
    };
    // Two document windows stay open through every switch.
    NewDocument();
    NewDocument();
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Choose(c.id);
        // The id is what gets stored and kept, not the style. After 211, m_nLookId is 211 while
        // the style shown is Aqua.
        EXPECT_EQ(theApp.m_nLookId, c.id);
        EXPECT_STREQ(StyleName(), c.style);
        EXPECT_EQ(AfxGetDockingMode(), c.docking);
        EXPECT_EQ(ReadStoredLook(), std::optional<DWORD>(c.id));
        // The handler repainted at once: every bar was last drawn by the new style...
        for (CBasePane* pBar : Bars())
            EXPECT_STREQ(pBar->m_pszDrawnBy, c.style) << pBar->GetPaneName();
        // ...and shows its colours: the menu bar's free right end and the status bar's message pane.
        RECT menu{};
        GetClientRect(m_pMain->m_wndMenuBar.m_hWnd, &menu);
        RECT status{};
        GetClientRect(m_pMain->m_wndStatusBar.m_hWnd, &status);
        // The samples are taken 20 pixels in from the menu bar's right end at half height, and at
        // the middle of the status bar three quarters of the way down.
        const COLORREF menuPixel = BarPixel(&m_pMain->m_wndMenuBar, menu.right - 20, menu.bottom / 2);
        const COLORREF statusPixel = BarPixel(&m_pMain->m_wndStatusBar, status.right / 2, status.bottom * 3 / 4);
        // A style that derives from the Office XP manager supplies a colour table, and both pixels
        // must fall within its gradients. Any other style must paint plainly in the system
        // button-face colour.
        if (auto* pTable = dynamic_cast<CMFCVisualManagerOfficeXP*>(CMFCVisualManager::GetInstance())) {
            const StyleColours& k = pTable->GetColours();
            EXPECT_TRUE(OnGradient(menuPixel, k.menuBarLight, k.menuBarDark)) << std::hex << menuPixel;
            EXPECT_TRUE(OnGradient(statusPixel, k.statusLight, k.statusDark)) << std::hex << statusPixel;
        } else {
            const COLORREF face = GetGlobalData().clrBtnFace;
            EXPECT_EQ(menuPixel, face);
            EXPECT_EQ(statusPixel, face);
        }
    }
}

TEST_F(LooksTest, Windows2000BetweenTwoAquasTurnsDockingGuidesOffAndOn)
{
    // Aqua turns smart docking on, Windows 2000 switches to standard docking, and Aqua again turns
    // smart docking back on.
    Choose(218);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart);
    Choose(205);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Standard);
    Choose(218);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Smart);
}

TEST_F(LooksTest, ChoosingTheActiveLookRepeatsTheWholeSequence)
{
    Choose(206);
    ASSERT_STREQ(StyleName(), "Office XP");
    AfxSetDockingMode(DockingMode::Smart);  // a replaced style would reset this
    // The stored value is deleted, so the check after the second choice shows that the look was
    // written again and is not a leftover.
    StoreLook(std::nullopt);
    std::vector<unsigned long> paints;
    // Paint counts are taken before the repeated choice, so a repaint after it shows up as a
    // higher count.
    for (CBasePane* pBar : Bars())
        paints.push_back(pBar->m_nPaintCount);

    Choose(206);
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Standard) << "the style was replaced";
    EXPECT_EQ(ReadStoredLook(), std::optional<DWORD>(206)) << "written again";
    for (size_t i = 0; i < Bars().size(); ++i)
        EXPECT_GT(Bars()[i]->m_nPaintCount, paints[i]) << "redrawn: " << Bars()[i]->GetPaneName();
}

TEST_F(LooksTest, WindowsXPTurnsOnThemedTabsForTheRestOfTheRun)
{
    Choose(207);
    // The static flag set by 207 stays set through 219 and 205, as the next two checks show.
    EXPECT_TRUE(CMFCVisualManagerWindows::m_b3DTabsXPTheme);
    Choose(219);
    EXPECT_TRUE(CMFCVisualManagerWindows::m_b3DTabsXPTheme);
    Choose(205);
    EXPECT_TRUE(CMFCVisualManagerWindows::m_b3DTabsXPTheme);
}

}  // namespace
