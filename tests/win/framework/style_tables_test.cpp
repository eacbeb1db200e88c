// The styles' colour tables as the program carries them: each "STYLE_XML" resource has every
// key of a style table, and a name without a resource is reported missing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/looks/style_resource.h"

namespace {

TEST(StyleTablesTest, EveryStyleTableResourceHoldsEveryKey)
{
    for (const char* name : {"BLUE_IDX_OFFICE2007_STYLE", "BLACK_IDX_OFFICE2007_STYLE", "AQUA_IDX_OFFICE2007_STYLE",
                             "SILVER_IDX_OFFICE2007_STYLE", "WINDOWS7_IDX_STYLE"}) {
        StyleColours colours{};
        std::string reason;
        EXPECT_EQ(LoadStyleColours(name, colours, reason), StyleResourceResult::Loaded) << name << ": " << reason;
        EXPECT_NE(colours.barLight, colours.clientDark) << name << " filled its members";
    }
}

TEST(StyleTablesTest, MissingTableLeavesTheColoursAlone)
{
    StyleColours colours{};
    colours.barLight = RGB(1, 2, 3);
    std::string reason;
    EXPECT_EQ(LoadStyleColours("NO_SUCH_STYLE", colours, reason), StyleResourceResult::Missing);
    // A module without the tables: the program's own names are missing there.
    AfxSetStyleResourceModule(GetModuleHandleA("kernel32.dll"));
    EXPECT_EQ(LoadStyleColours("WINDOWS7_IDX_STYLE", colours, reason), StyleResourceResult::Missing);
    AfxSetStyleResourceModule(nullptr);
    EXPECT_EQ(colours.barLight, RGB(1, 2, 3));
}

}  // namespace
