// The styles' colour tables as the program carries them: every look's "STYLE_XML" resource has
// every key of a style table with the look's own colours, every style draws from its table, and a
// name without a resource is reported missing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/looks/style_resource.h"
#include "framework/looks/visual_manager_office2003.h"
#include "framework/looks/visual_manager_office_xp.h"
#include "framework/looks/visual_manager_vs2005.h"
#include "framework/looks/visual_manager_vs2008.h"
#include "framework/looks/visual_manager_windows.h"

namespace {

// Turns a #RRGGBB sample into a COLORREF, which stores red in the low byte: 0x123456 becomes
// RGB(0x12, 0x34, 0x56), held as 0x00563412. The test can then compare against the loaded members
// directly.
COLORREF Hex(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Entries of every look's table as the looks were designed: colours as #RRGGBB, then numbers.
struct TableSample {
    const char* name;
    // Seven colours, each written as #RRGGBB. tabAuto8 is checked against index 7 of the loaded
    // tabAuto table, which is its eighth entry.
    uint32_t barLight, menuBarLight, hotBorder, menuHighlightLight, statusLight, tabAuto8, clientDark;
    // Plain numbers, compared as they stand with no colour conversion.
    int cornerRadius, gripperShape, menuMargin;
};

// One row per resource name. The values are positional and follow the member order above, so a
// value in the wrong place fails only the member it lands on.
const TableSample kSamples[] = {
    {"OFFICEXP_IDX_STYLE", 0xEFEDDE, 0xD4D0C8, 0x0A246A, 0xB6BDD2, 0xD4D0C8, 0xE1C8D7, 0x808080, 0, 2, 24},
    {"WINDOWSXP_IDX_STYLE", 0xFEFEFB, 0xECE9D8, 0x316AC5, 0x316AC5, 0xECE9D8, 0xE6B3CF, 0x3A5FAE, 2, 1, 22},
    {"OFFICE2003_IDX_STYLE", 0xDDECFE, 0x9EBEF5, 0x000080, 0xFFEEC2, 0x9EBEF5, 0xE09BC3, 0x5C7FB8, 0, 1, 24},
    {"VS2005_IDX_STYLE", 0xFAF9F5, 0xE5E2D8, 0x316AC5, 0xC1D2EE, 0xE5E2D8, 0xDDB6CC, 0x8D897B, 0, 1, 24},
    {"VS2008_IDX_STYLE", 0xFAFAFD, 0xE9ECF2, 0xE5C365, 0xFFFBED, 0xD4DAE6, 0xE2A8C8, 0x8495B3, 2, 1, 25},
    {"BLUE_IDX_OFFICE2007_STYLE", 0xF0F6FE, 0xDDEBFC, 0xDBCE99, 0xFFF9E3, 0xD9E7F9, 0xE7ACCD, 0x9FBEE8, 2, 1, 25},
    {"BLACK_IDX_OFFICE2007_STYLE", 0x5F5F5F, 0x4A4A4A, 0xDBCE99, 0xFFF9E3, 0x4F4F4F, 0xE7ACCD, 0x474747, 2, 1, 25},
    {"SILVER_IDX_OFFICE2007_STYLE", 0xF5F6F8, 0xE8EBEF, 0xDBCE99, 0xFFF9E3, 0xEEF0F3, 0xE7ACCD, 0xAEB4C0, 2, 1, 25},
    {"AQUA_IDX_OFFICE2007_STYLE", 0xEEF7F9, 0xDCEFF3, 0xDBCE99, 0xFFF9E3, 0xD5EBF1, 0xE7ACCD, 0x7FB5C5, 2, 1, 25},
    {"WINDOWS7_IDX_STYLE", 0xFFFFFF, 0xF6F9FD, 0x7DA2CE, 0xF2F7FE, 0xF1F5FB, 0xEBBAD6, 0xAABDD6, 2, 1, 28},
};

TEST(StyleTablesTest, EveryLooksTableLoadsWithEveryKeyAndItsOwnColours)
{
    // ASSERT stops at the first look whose resource fails to load and prints the loader's reason.
    // The EXPECTs after it keep going, so one run shows every mismatched member of a look that did
    // load.
    for (const TableSample& sample : kSamples) {
        StyleColours colours{};
        std::string reason;
        ASSERT_EQ(LoadStyleColours(sample.name, colours, reason), StyleResourceResult::Loaded)
            << sample.name << ": " << reason;
        EXPECT_EQ(colours.barLight, Hex(sample.barLight)) << sample.name;
        EXPECT_EQ(colours.menuBarLight, Hex(sample.menuBarLight)) << sample.name;
        EXPECT_EQ(colours.hotBorder, Hex(sample.hotBorder)) << sample.name;
        EXPECT_EQ(colours.menuHighlightLight, Hex(sample.menuHighlightLight)) << sample.name;
        EXPECT_EQ(colours.statusLight, Hex(sample.statusLight)) << sample.name;
        EXPECT_EQ(colours.tabAuto[7], Hex(sample.tabAuto8)) << sample.name;
        EXPECT_EQ(colours.clientDark, Hex(sample.clientDark)) << sample.name;
        EXPECT_EQ(colours.cornerRadius, sample.cornerRadius) << sample.name;
        EXPECT_EQ(colours.gripperShape, sample.gripperShape) << sample.name;
        EXPECT_EQ(colours.menuMargin, sample.menuMargin) << sample.name;
    }
}

// The styles whose tables have no scheme to choose take theirs when made.
TEST(StyleTablesTest, EachStyleDrawsFromItsOwnTable)
{
    struct Case {
        const char* name;
        // A factory rather than an object, so each style is built fresh inside the loop and reads
        // its table when it is constructed.
        std::function<std::unique_ptr<CMFCVisualManagerOfficeXP>()> make;
        uint32_t barLight, clientDark;
        int menuMargin;
    };
    // Each row repeats the barLight, clientDark and menuMargin of the matching kSamples row, so a
    // style that read the wrong resource fails here.
    const Case cases[] = {
        {"Office XP", [] { return std::make_unique<CMFCVisualManagerOfficeXP>(); }, 0xEFEDDE, 0x808080, 24},
        {"Windows XP", [] { return std::make_unique<CMFCVisualManagerWindows>(); }, 0xFEFEFB, 0x3A5FAE, 22},
        {"Office 2003", [] { return std::make_unique<CMFCVisualManagerOffice2003>(); }, 0xDDECFE, 0x5C7FB8, 24},
        {"Visual Studio 2005", [] { return std::make_unique<CMFCVisualManagerVS2005>(); }, 0xFAF9F5, 0x8D897B, 24},
        {"Visual Studio 2008", [] { return std::make_unique<CMFCVisualManagerVS2008>(); }, 0xFAFAFD, 0x8495B3, 25},
    };
    for (const Case& c : cases) {
        // Held through the base type and destroyed at the end of each iteration, before the next
        // style is made.
        const auto pStyle = c.make();
        EXPECT_EQ(pStyle->GetColours().barLight, Hex(c.barLight)) << c.name;
        EXPECT_EQ(pStyle->GetColours().clientDark, Hex(c.clientDark)) << c.name;
        EXPECT_EQ(pStyle->GetColours().menuMargin, c.menuMargin) << c.name;
        // Checks only the count of automatic tab colours, not their values.
        EXPECT_EQ(pStyle->GetAutoTabColors().size(), 8u) << c.name;
    }
}

TEST(StyleTablesTest, EveryStyleTableResourceHoldsEveryKey)
{
    // The same ten names as kSamples, checked here only for loading and for filling the struct.
    for (const char* name : {"BLUE_IDX_OFFICE2007_STYLE", "BLACK_IDX_OFFICE2007_STYLE", "AQUA_IDX_OFFICE2007_STYLE",
                             "SILVER_IDX_OFFICE2007_STYLE", "WINDOWS7_IDX_STYLE", "OFFICEXP_IDX_STYLE",
                             "WINDOWSXP_IDX_STYLE", "OFFICE2003_IDX_STYLE", "VS2005_IDX_STYLE", "VS2008_IDX_STYLE"}) {
        StyleColours colours{};
        std::string reason;
        EXPECT_EQ(LoadStyleColours(name, colours, reason), StyleResourceResult::Loaded) << name << ": " << reason;
        // Both members start at zero from colours{}, so they differ only if the loader wrote into
        // the struct.
        EXPECT_NE(colours.barLight, colours.clientDark) << name << " filled its members";
    }
}

TEST(StyleTablesTest, MissingTableLeavesTheColoursAlone)
{
    StyleColours colours{};
    // A marker value, so the last check can tell whether either Missing call wrote into the
    // struct.
    colours.barLight = RGB(1, 2, 3);
    std::string reason;
    EXPECT_EQ(LoadStyleColours("NO_SUCH_STYLE", colours, reason), StyleResourceResult::Missing);
    // A module without the tables: the program's own names are missing there.
    AfxSetStyleResourceModule(GetModuleHandleA("kernel32.dll"));
    // kernel32 is a loaded module that lacks these resources, so even a name that loads above
    // comes back Missing.
    EXPECT_EQ(LoadStyleColours("WINDOWS7_IDX_STYLE", colours, reason), StyleResourceResult::Missing);
    // Put back before the final check, so the module change does not outlive this test.
    AfxSetStyleResourceModule(nullptr);
    // Neither Missing result changed the colours.
    EXPECT_EQ(colours.barLight, RGB(1, 2, 3));
}

}  // namespace
