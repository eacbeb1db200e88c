/*
 * Tests the table that turns a stored look id into display settings: a style, an optional first
 * scheme number, whether themed tabs are switched on and the docking mode, plus which Skin menu
 * item carries the radio mark. One row table drives the first two tests; ids outside 205 to 219
 * must give the same default as 211 to 214. The last test fixes the scheme numbers and their
 * resource names.
 */
#include "core/look_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using core::LookDocking;
using core::LookFor;
using core::LookStyle;
using core::Office2007Scheme;

struct LookRow {
    long id;
    LookStyle style;
    std::optional<int> scheme;  // the scheme number selected first, if any
    bool themedTabs;
    LookDocking docking;
    std::optional<unsigned> markedItem;  // the Skin item with the radio mark
};

// Every look command, the ids around them and values a damaged store may hold.
const LookRow kRows[] = {
    {205, LookStyle::Windows2000, std::nullopt, false, LookDocking::Standard, 205u},
    {206, LookStyle::OfficeXP, std::nullopt, false, LookDocking::Standard, 206u},
    {207, LookStyle::WindowsXP, std::nullopt, true, LookDocking::Standard, 207u},
    {208, LookStyle::Office2003, std::nullopt, false, LookDocking::Smart, 208u},
    {209, LookStyle::VS2005, std::nullopt, false, LookDocking::Smart, 209u},
    {210, LookStyle::VS2008, std::nullopt, false, LookDocking::Smart, 210u},
    {211, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {212, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {213, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {214, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {215, LookStyle::Office2007, 0, false, LookDocking::Smart, 215u},
    {216, LookStyle::Office2007, 1, false, LookDocking::Smart, 216u},
    {217, LookStyle::Office2007, 3, false, LookDocking::Smart, 217u},
    {218, LookStyle::Office2007, 2, false, LookDocking::Smart, 218u},
    {219, LookStyle::Windows7, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {0, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {1, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {-1, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {204, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {220, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {1000, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
    {2147483647L, LookStyle::Office2007, std::nullopt, false, LookDocking::Smart, std::nullopt},
};

TEST(LookTableTest, EachIdSelectsItsStyleSchemeAndDocking)
{
    for (const LookRow& row : kRows) {
        const core::LookChoice choice = LookFor(row.id);
        EXPECT_EQ(choice.style, row.style) << "look " << row.id;
        EXPECT_EQ(choice.scheme.has_value(), row.scheme.has_value()) << "look " << row.id;
        // The scheme is compared only when both sides have one, because the line before already
        // fails a row where just one does.
        if (choice.scheme && row.scheme) {
            EXPECT_EQ(static_cast<int>(*choice.scheme), *row.scheme) << "look " << row.id;
        }
        EXPECT_EQ(choice.turnsOnThemedTabs, row.themedTabs) << "look " << row.id;
        EXPECT_EQ(choice.docking, row.docking) << "look " << row.id;
    }
}

TEST(LookTableTest, RadioMarkOnlyOnTheItemOfTheCurrentLook)
{
    // Every Skin item is checked against every row, so besides the marked item all others must be
    // clear; looks 211 to 214, 219 and the out-of-range ids mark none.
    const unsigned kSkinItems[] = {205, 206, 207, 208, 209, 210, 215, 216, 217, 218};
    for (const LookRow& row : kRows) {
        EXPECT_EQ(core::MarkedSkinItem(row.id), row.markedItem) << "look " << row.id;
        for (unsigned item : kSkinItems) {
            // For example look 216 expects item 216 marked and 205 to 210, 215, 217 and 218 clear.
            const bool expected = row.markedItem && *row.markedItem == item;
            EXPECT_EQ(core::IsSkinItemMarked(item, row.id), expected) << "item " << item << ", look " << row.id;
        }
    }
    // The item of the extra skin menu follows the same rule as the others.
    EXPECT_TRUE(core::IsSkinItemMarked(219, 219));
    // MarkedSkinItem(219) is empty in the table, yet item 219 counts as marked under look 219, so
    // the two calls are expected to differ for this item.
    EXPECT_FALSE(core::IsSkinItemMarked(219, 218));
}

TEST(LookTableTest, SchemeNumbersAndTheirResourceNames)
{
    // With Aqua at 2 and Silver at 3, look 217 in the row table starts on Silver and 218 on Aqua.
    EXPECT_EQ(static_cast<int>(Office2007Scheme::Blue), 0);
    EXPECT_EQ(static_cast<int>(Office2007Scheme::Black), 1);
    EXPECT_EQ(static_cast<int>(Office2007Scheme::Aqua), 2);
    EXPECT_EQ(static_cast<int>(Office2007Scheme::Silver), 3);

    EXPECT_EQ(core::Office2007SchemeResourceName(0), "BLUE_IDX_OFFICE2007_STYLE");
    EXPECT_EQ(core::Office2007SchemeResourceName(1), "BLACK_IDX_OFFICE2007_STYLE");
    EXPECT_EQ(core::Office2007SchemeResourceName(2), "AQUA_IDX_OFFICE2007_STYLE");
    EXPECT_EQ(core::Office2007SchemeResourceName(3), "SILVER_IDX_OFFICE2007_STYLE");
    // Numbers outside 0 to 3 give an empty name.
    EXPECT_EQ(core::Office2007SchemeResourceName(-1), "");
    EXPECT_EQ(core::Office2007SchemeResourceName(4), "");
}

}  // namespace
