// Docked bars in rows along the four edges, and where a dragged bar would dock.
#include <gtest/gtest.h>

#include <vector>

#include "core/dock_layout.h"

using namespace core;

namespace {

// Rect holds left, top, right and bottom, so this client area is 800 by 600.
const Rect kClient{0, 0, 800, 600};

TEST(DockLayout, MenuBarAndToolbarStackInTopRowsAndStatusBarSitsAtTheBottom)
{
    // The slot fields are id, edge, row, offset, length and thickness, with an optional flag that
    // stretches the pane over its whole row.
    const std::vector<DockSlot> slots = {
        {59398, DockEdge::Top, 0, 0, 300, 20, true},     // menu bar: stretches over its row
        {59392, DockEdge::Top, 1, 0, 250, 26, false},    // toolbar
        {59393, DockEdge::Bottom, 0, 0, 800, 22, true},  // status bar
    };
    // Top rows stack downward in row order, at 0..20 and then 20..46. The bottom row takes
    // 578..600, and the remainder lies between them.
    const DockLayoutResult layout = LayoutDockRows(kClient, slots);
    ASSERT_EQ(layout.panes.size(), 3u);
    EXPECT_EQ(layout.panes[0], (DockPlacement{59398, {0, 0, 800, 20}}));
    EXPECT_EQ(layout.panes[1], (DockPlacement{59392, {0, 20, 250, 46}}));
    EXPECT_EQ(layout.panes[2], (DockPlacement{59393, {0, 578, 800, 600}}));
    EXPECT_EQ(layout.remaining, (Rect{0, 46, 800, 578}));
}

TEST(DockLayout, PanesInOneRowKeepTheirOrderNeverOverlapAndArePulledBackFromTheEnd)
{
    // Panes in a row are laid out by offset, but results come back in input order. Pane 2 would
    // start at 100, but pane 1 ends at 150, so pane 2 starts there. Pane 3 would end at 900, so it
    // is shifted back to end at 800.
    const std::vector<DockSlot> slots = {
        {2, DockEdge::Top, 0, 100, 200, 26},  // wants 100..300
        {1, DockEdge::Top, 0, 0, 150, 26},    // wants 0..150: pushes the other to 150
        {3, DockEdge::Top, 0, 700, 200, 26},  // wants 700..900: pulled back to 600..800
    };
    const DockLayoutResult layout = LayoutDockRows(kClient, slots);
    EXPECT_EQ(layout.panes[0].rect, (Rect{150, 0, 350, 26}));
    EXPECT_EQ(layout.panes[1].rect, (Rect{0, 0, 150, 26}));
    EXPECT_EQ(layout.panes[2].rect, (Rect{600, 0, 800, 26}));
}

TEST(DockLayout, SideRowsTakeTheHeightBetweenTopAndBottomRows)
{
    // Side rows span only the height left by the top and bottom rows, here 20..578. A side pane's
    // offset counts from 20, so offset 10 and length 200 give 30..230. Right row 0 sits at
    // 770..800 and row 1 just inside it at 742..770.
    const std::vector<DockSlot> slots = {
        {59392, DockEdge::Left, 0, 10, 200, 24},
        {59393, DockEdge::Bottom, 0, 0, 800, 22, true},
        {59398, DockEdge::Top, 0, 0, 300, 20, true},
        {59432, DockEdge::Right, 0, 0, 120, 30},
        {59433, DockEdge::Right, 1, 0, 120, 28},
    };
    const DockLayoutResult layout = LayoutDockRows(kClient, slots);
    EXPECT_EQ(layout.panes[0].rect, (Rect{0, 30, 24, 230}));
    EXPECT_EQ(layout.panes[3].rect, (Rect{770, 20, 800, 140}));
    EXPECT_EQ(layout.panes[4].rect, (Rect{742, 20, 770, 140}));
    EXPECT_EQ(layout.remaining, (Rect{24, 20, 742, 578}));
}

TEST(DockLayout, APaneAskingForMoreThanItsRowGetsTheRow)
{
    // The length is clamped to the row's 800.
    const std::vector<DockSlot> slots = {{59393, DockEdge::Bottom, 0, 0, 32767, 22}};
    const DockLayoutResult layout = LayoutDockRows(kClient, slots);
    EXPECT_EQ(layout.panes[0].rect, (Rect{0, 578, 800, 600}));
}

TEST(DockLayout, AClientTooSmallForTheRowsLeavesAnEmptyRemainderNotAnInvertedOne)
{
    const std::vector<DockSlot> slots = {{1, DockEdge::Top, 0, 0, 100, 50}, {2, DockEdge::Bottom, 0, 0, 100, 50}};
    // The two rows need 100 pixels of a 60-pixel client, yet the remainder has no negative height
    // or width.
    const DockLayoutResult layout = LayoutDockRows(Rect{0, 0, 100, 60}, slots);
    EXPECT_GE(layout.remaining.Height(), 0);
    EXPECT_GE(layout.remaining.Width(), 0);
}

TEST(DockTargets, StandardDockingUsesTheRowUnderThePointOrANewRowNearAnEdge)
{
    const std::vector<DockSlot> slots = {
        {59398, DockEdge::Top, 0, 0, 300, 20, true},
        {59392, DockEdge::Top, 1, 0, 250, 26},
        {59393, DockEdge::Bottom, 0, 0, 800, 22, true},
    };
    const DockLayoutResult layout = LayoutDockRows(kClient, slots);
    // Offsets along a side edge count from the bottom of the top rows, 46. So y=300 gives 254 and
    // y=100 gives 54. Along the top edge the offset is x itself. A point within 16 pixels below
    // row 1 asks for a new row 2, and a point over an existing row joins that row.
    const struct {
        const char* what;
        int32_t x, y;
        std::optional<DockTarget> expected;
    } cases[] = {
        {"over the toolbar row", 400, 30, DockTarget{DockEdge::Top, 1, 400, false}},
        {"over the menu bar", 50, 5, DockTarget{DockEdge::Top, 0, 50, false}},
        {"just below the top rows", 300, 50, DockTarget{DockEdge::Top, 2, 300, true}},
        {"near the left edge", 5, 300, DockTarget{DockEdge::Left, 0, 254, true}},
        {"near the right edge", 795, 100, DockTarget{DockEdge::Right, 0, 54, true}},
        {"in the middle", 400, 300, std::nullopt},
        {"outside the frame", 900, 300, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindStandardDockTarget(kClient, slots, layout, c.x, c.y, 16), c.expected) << c.what;
}

TEST(DockTargets, SmartGuidesSitAtTheMiddleOfEachEdge)
{
    // Four guides are made, one per edge. A point hits a guide only near the middle of that edge,
    // so the centre and a corner point hit none.
    const auto guides = SmartDockGuides(kClient, 32, 8);
    ASSERT_EQ(guides.size(), 4u);
    EXPECT_EQ(HitSmartDockGuide(guides, 400, 20), DockEdge::Top);
    EXPECT_EQ(HitSmartDockGuide(guides, 400, 580), DockEdge::Bottom);
    EXPECT_EQ(HitSmartDockGuide(guides, 20, 300), DockEdge::Left);
    EXPECT_EQ(HitSmartDockGuide(guides, 780, 300), DockEdge::Right);
    EXPECT_EQ(HitSmartDockGuide(guides, 400, 300), std::nullopt);
    EXPECT_EQ(HitSmartDockGuide(guides, 5, 5), std::nullopt);
}

}  // namespace
