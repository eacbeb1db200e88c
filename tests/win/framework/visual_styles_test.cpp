// The drawn styles: their colour tables as resources, the Office 2007 scheme rules, that every
// style draws differently from every other, and that drawing keeps no GDI object it made.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/style_table.h"
#include "framework/app/trace.h"
#include "framework/bars/base_pane.h"
#include "framework/bars/docking_mode.h"
#include "framework/looks/style_resource.h"
#include "framework/looks/visual_manager.h"
#include "framework/looks/visual_manager_office2003.h"
#include "framework/looks/visual_manager_office2007.h"
#include "framework/looks/visual_manager_office_xp.h"
#include "framework/looks/visual_manager_vs2005.h"
#include "framework/looks/visual_manager_vs2008.h"
#include "framework/looks/visual_manager_windows.h"
#include "framework/looks/visual_manager_windows7.h"
#include "support/gdi_objects.h"

namespace {

std::string g_traces;
void CollectTrace(const char* text)
{
    g_traces += text;
}

// The text of a "STYLE_XML" resource of this test program, read without the styles' code.
core::StyleTable ResourceTable(const char* name)
{
    HRSRC hInfo = FindResourceA(nullptr, name, "STYLE_XML");
    if (hInfo == nullptr)
        return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, hInfo)));
    return core::ReadStyleTable(std::string_view(data, SizeofResource(nullptr, hInfo))).table;
}

COLORREF Rgb(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class VisualStylesTest : public testing::Test {
protected:
    void SetUp() override
    {
        CMFCVisualManagerOffice2007::ResetStyle();
        g_traces.clear();
        m_previousSink = AfxSetTraceSink(CollectTrace);
    }
    void TearDown() override
    {
        AfxSetTraceSink(m_previousSink);
        AfxSetStyleResourceModule(nullptr);
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::ResetStyle();
    }
    TraceSink m_previousSink = nullptr;
};

TEST_F(VisualStylesTest, SchemeSelectionLoadsOnceKeepsThePreviousWhenMissingAndRecoloursTheStyleInUse)
{
    // None chosen yet: the Office 2007 style starts in blue.
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetLoadedStyle(), -1);
    CMFCVisualManager::SetDefaultManager<CMFCVisualManagerOffice2007>();
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetLoadedStyle(), 0);
    auto* pStyle = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(pStyle, nullptr);
    EXPECT_EQ(pStyle->GetColours().barLight, Rgb(*ResourceTable("BLUE_IDX_OFFICE2007_STYLE").Colour("BarLight")));

    // Selecting silver (3) recolours the style in use at once.
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetLoadedStyle(), 3);
    const core::StyleTable silver = ResourceTable("SILVER_IDX_OFFICE2007_STYLE");
    EXPECT_EQ(pStyle->GetColours().barLight, Rgb(*silver.Colour("BarLight")));
    EXPECT_EQ(pStyle->GetColours().clientDark, Rgb(*silver.Colour("ClientDark")));
    EXPECT_STREQ(pStyle->GetStyleName(), "Office 2007 (Silver)");
    EXPECT_TRUE(g_traces.empty()) << g_traces;

    // Without the resources: the loaded scheme is not looked up again, a new one is refused
    // with the trace and the previous scheme stays.
    AfxSetStyleResourceModule(GetModuleHandleA("kernel32.dll"));
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_EQ(g_traces, "");
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Black);
    EXPECT_EQ(g_traces, "Cannot load Style: BLACK_IDX_OFFICE2007_STYLE\r\n");
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetLoadedStyle(), 3);
    EXPECT_EQ(pStyle->GetColours().barLight, Rgb(*silver.Colour("BarLight")));

    // Aqua is 2, black is 1.
    AfxSetStyleResourceModule(nullptr);
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
    EXPECT_EQ(pStyle->GetColours().barLight, Rgb(*ResourceTable("AQUA_IDX_OFFICE2007_STYLE").Colour("BarLight")));
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Black);
    EXPECT_EQ(pStyle->GetColours().barLight, Rgb(*ResourceTable("BLACK_IDX_OFFICE2007_STYLE").Colour("BarLight")));
}

TEST_F(VisualStylesTest, ReplacingTheStyleResetsDockingToStandard)
{
    AfxSetDockingMode(DockingMode::Smart);
    CMFCVisualManager::SetDefaultManager<CMFCVisualManagerVS2008>();
    EXPECT_EQ(AfxGetDockingMode(), DockingMode::Standard);
}

// A bar that is only what it says it is: the style asks the bar what it draws, and nothing else.
class BarOfKind : public CBasePane {
public:
    explicit BarOfKind(bool bMenuBar) : m_bMenuBar(bMenuBar) {}
    bool IsMenuBar() const override { return m_bMenuBar; }

private:
    bool m_bMenuBar;
};

// The colour in the middle of a bar's background as the current style fills it.
COLORREF FilledBackground(CBasePane* pBar)
{
    HDC screen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 24);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(hdc, pBar, RECT{0, 0, 60, 24});
    const COLORREF colour = GetPixel(hdc, 30, 12);
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(VisualStylesTest, OfficeXPFillsTheMenuBarInItsOwnColourAndEveryOtherBarInTheBarColour)
{
    CMFCVisualManager::SetDefaultManager<CMFCVisualManagerOfficeXP>();
    BarOfKind menuBar(true);
    BarOfKind toolBar(false);
    EXPECT_EQ(FilledBackground(&menuBar), RGB(212, 208, 200)) << "the menu bar's grey";
    EXPECT_EQ(FilledBackground(&toolBar), RGB(239, 237, 222)) << "the toolbars' lighter grey";
    EXPECT_EQ(FilledBackground(nullptr), RGB(239, 237, 222)) << "a background with no bar is a toolbar's";
}

// Every style, with its name as the bars report it.
struct NamedStyle {
    const char* name;
    std::function<void()> make;
};

std::vector<NamedStyle> AllStyles()
{
    using VM = CMFCVisualManager;
    auto office2007 = [](CMFCVisualManagerOffice2007::Style s) {
        return [s] {
            CMFCVisualManagerOffice2007::SetStyle(s);
            VM::SetDefaultManager<CMFCVisualManagerOffice2007>();
        };
    };
    return {
        {"Windows 2000", [] { VM::SetDefaultManager<CMFCVisualManager>(); }},
        {"Office XP", [] { VM::SetDefaultManager<CMFCVisualManagerOfficeXP>(); }},
        {"Windows XP", [] { VM::SetDefaultManager<CMFCVisualManagerWindows>(); }},
        {"Office 2003", [] { VM::SetDefaultManager<CMFCVisualManagerOffice2003>(); }},
        {"Visual Studio 2005", [] { VM::SetDefaultManager<CMFCVisualManagerVS2005>(); }},
        {"Visual Studio 2008", [] { VM::SetDefaultManager<CMFCVisualManagerVS2008>(); }},
        {"Office 2007 (Blue)", office2007(CMFCVisualManagerOffice2007::Office2007_Blue)},
        {"Office 2007 (Black)", office2007(CMFCVisualManagerOffice2007::Office2007_Black)},
        {"Office 2007 (Aqua)", office2007(CMFCVisualManagerOffice2007::Office2007_Aqua)},
        {"Office 2007 (Silver)", office2007(CMFCVisualManagerOffice2007::Office2007_Silver)},
        {"Windows 7", [] { VM::SetDefaultManager<CMFCVisualManagerWindows7>(); }},
    };
}

// Draws one of each part a style draws (a bar with a hot and a checked button and a separator,
// a menu bar item, a highlighted and a checked menu item, a status bar, a tooltip, a tab, the
// client area) into a bitmap and returns its pixels.
std::vector<COLORREF> Sample(CMFCVisualManager* pStyle)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 240;
    HDC screen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(hdc, bitmap);

    pStyle->OnFillBarBackground(hdc, nullptr, RECT{0, 0, kWidth, 28});
    pStyle->OnDrawBarGripper(hdc, RECT{0, 2, 8, 26}, true, nullptr);
    pStyle->OnFillButtonInterior(hdc, nullptr, RECT{10, 2, 34, 26}, ButtonState::Hot);
    pStyle->OnDrawButtonBorder(hdc, nullptr, RECT{10, 2, 34, 26}, ButtonState::Hot);
    pStyle->OnDrawCheckedButton(hdc, nullptr, RECT{36, 2, 60, 26}, false);
    pStyle->OnDrawSeparator(hdc, nullptr, RECT{60, 2, 68, 26}, true);
    pStyle->OnDrawMenuBarButton(hdc, nullptr, RECT{70, 2, 110, 26}, ButtonState::Pressed);
    pStyle->OnDrawCustomizeButton(hdc, nullptr, RECT{186, 0, kWidth, 28}, ButtonState::Normal, true, false);
    MenuItemLook item;
    item.text = "&Open";
    item.highlighted = true;
    pStyle->OnDrawMenuItem(hdc, RECT{0, 30, kWidth, 52}, item);
    item.highlighted = false;
    item.checked = true;
    item.radio = true;
    pStyle->OnDrawMenuItem(hdc, RECT{0, 52, kWidth, 74}, item);
    pStyle->OnFillStatusBarBackground(hdc, nullptr, RECT{0, 76, kWidth, 98});
    pStyle->OnDrawStatusBarSizeBox(hdc, nullptr, RECT{kWidth - 16, 82, kWidth, 98});
    pStyle->OnFillToolTip(hdc, RECT{0, 100, kWidth, 120});
    pStyle->OnEraseTabsArea(hdc, RECT{0, 122, kWidth, 146});
    pStyle->OnDrawTab(hdc, RECT{4, 124, 90, 146}, "Tessaro1", true, RGB(0, 0, 0), false);
    pStyle->OnDrawTab(hdc, RECT{92, 124, 180, 146}, "Tessaro2", false, pStyle->GetAutoTabColors()[1], true);
    const RECT client{0, 148, kWidth, 170};
    if (!pStyle->OnEraseMDIClientArea(hdc, client))
        FillRect(hdc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    pStyle->OnFillMiniFrameCaption(hdc, RECT{0, 172, kWidth, 190}, true);
    pStyle->OnDrawDockingGuide(hdc, RECT{0, 192, 32, 224}, DockEdge::Left, false);

    std::vector<COLORREF> pixels;
    pixels.reserve(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(GetPixel(hdc, x, y));
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_F(VisualStylesTest, EveryStyleDrawsEveryPartDifferentlyFromEveryOther)
{
    const std::vector<NamedStyle> styles = AllStyles();
    std::vector<std::vector<COLORREF>> samples;
    for (const NamedStyle& style : styles) {
        style.make();
        EXPECT_STREQ(CMFCVisualManager::GetInstance()->GetStyleName(), style.name);
        samples.push_back(Sample(CMFCVisualManager::GetInstance()));
    }
    // Told apart at a glance: a good share of the picture differs between any two styles.
    for (size_t a = 0; a < styles.size(); ++a) {
        for (size_t b = a + 1; b < styles.size(); ++b) {
            size_t differing = 0;
            for (size_t i = 0; i < samples[a].size(); ++i)
                differing += samples[a][i] != samples[b][i] ? 1 : 0;
            EXPECT_GT(differing, samples[a].size() / 4) << styles[a].name << " and " << styles[b].name;
        }
    }
}

TEST_F(VisualStylesTest, DrawingKeepsNoGdiObjectItMade)
{
    for (const NamedStyle& style : AllStyles()) {
        style.make();
        Sample(CMFCVisualManager::GetInstance());  // the style's own brushes are made once, here
        const DWORD before = GdiObjectCount();
        ASSERT_GT(before, 0u);
        for (int i = 0; i < 20; ++i)
            Sample(CMFCVisualManager::GetInstance());
        EXPECT_EQ(GdiObjectCount(), before) << style.name;
    }
}

}  // namespace
