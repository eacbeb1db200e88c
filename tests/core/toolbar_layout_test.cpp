// A toolbar's row of buttons: places, hits and where a dropped button goes.
#include <gtest/gtest.h>

#include <vector>

#include "core/toolbar_layout.h"

using namespace core;

namespace {

// New, Open, a separator, Cut (hidden), Copy: 23, 23, 8, 23, 23 long.
const std::vector<ButtonSlot> kSlots = {{23, false, false}, {23, false, false}, {8, false, true},
                                        {23, true, false},  {23, false, false}};

TEST(ToolbarLayout, ButtonsFollowEachOtherAndHiddenOnesTakeNoRoom)
{
    const auto placed = LayoutButtonRow(kSlots, 10, 200);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0].begin, 10);
    EXPECT_EQ(placed[0].end, 33);
    EXPECT_EQ(placed[1].begin, 33);
    EXPECT_EQ(placed[2].begin, 56);
    EXPECT_EQ(placed[2].end, 64);
    EXPECT_FALSE(placed[3].onBar);
    EXPECT_EQ(placed[4].begin, 64);
    EXPECT_EQ(placed[4].end, 87);
    EXPECT_TRUE(placed[4].onBar);
}

TEST(ToolbarLayout, ButtonsPastTheEndAreOffTheBar)
{
    const auto placed = LayoutButtonRow(kSlots, 0, 50);
    EXPECT_TRUE(placed[0].onBar);
    EXPECT_TRUE(placed[1].onBar) << "ends at 46, within 50";
    EXPECT_FALSE(placed[2].onBar) << "the separator ends at 54";
    EXPECT_FALSE(placed[4].onBar) << "nothing after a button that did not fit";
}

TEST(ToolbarLayout, OnlyButtonsOnTheBarAreHit)
{
    const auto placed = LayoutButtonRow(kSlots, 10, 200);
    struct Case {
        int pos;
        int hit;
    };
    const Case cases[] = {{9, -1}, {10, 0}, {32, 0}, {33, 1}, {58, -1}, {64, 4}, {86, 4}, {87, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ButtonAt(placed, kSlots, c.pos), c.hit) << c.pos;
}

TEST(ToolbarLayout, ADroppedButtonGoesBeforeTheButtonWhoseMiddleIsPastIt)
{
    const auto placed = LayoutButtonRow(kSlots, 10, 200);
    struct Case {
        int pos;
        int index;
        int marker;
    };
    const Case cases[] = {
        {0, 0, 10},    // before the bar's first button
        {20, 0, 10},   // on New's first half
        {22, 1, 33},   // New's middle is 21: past it
        {43, 1, 33},
        {44, 2, 56},   // at the middle itself: after it
        {45, 2, 56},   // Open's middle is 44
        {61, 4, 64},   // past the separator's middle (60): before Copy; hidden Cut is skipped
        {76, 5, 87},   // Copy's middle is 75
        {500, 5, 87},
    };
    for (const Case& c : cases) {
        const DropPlace place = DropPlaceAt(placed, c.pos, 10);
        EXPECT_EQ(place.index, c.index) << c.pos;
        EXPECT_EQ(place.marker, c.marker) << c.pos;
    }
    EXPECT_EQ(DropPlaceAt({}, 40, 7).index, 0);
    EXPECT_EQ(DropPlaceAt({}, 40, 7).marker, 7) << "an empty bar takes it at its start";
}

TEST(ToolbarLayout, MovingAButtonAccountsForItsOwnPlace)
{
    EXPECT_EQ(IndexAfterMove(2, 2), -1) << "dropped just before itself";
    EXPECT_EQ(IndexAfterMove(2, 3), -1) << "dropped just after itself";
    EXPECT_EQ(IndexAfterMove(2, 0), 0);
    EXPECT_EQ(IndexAfterMove(2, 5), 4);
    EXPECT_EQ(IndexAfterMove(0, 2), 1);
}

}  // namespace
