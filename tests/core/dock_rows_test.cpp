// Rows of docked bars as the user moves bars between them, and the decisions of a drag.
#include <gtest/gtest.h>

#include <vector>

#include "core/dock_rows.h"

using namespace core;

namespace {

using Rows = std::vector<DockedPaneRecord>;

TEST(DockRows, ANewRowPushesTheRowsFromItsNumberInwards)
{
    // Menu bar in the top row, the toolbar below it; a user bar goes in a new row between them.
    Rows rows = {{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Top, 1, 0}, {59433, DockEdge::Left, 0, 5}};
    PlaceInRows(rows, {59432, DockEdge::Top, 1, 40}, true);
    EXPECT_EQ(rows, (Rows{{59398, DockEdge::Top, 0, 0},
                          {59392, DockEdge::Top, 2, 0},
                          {59433, DockEdge::Left, 0, 5},
                          {59432, DockEdge::Top, 1, 40}}));
}

TEST(DockRows, JoiningARowKeepsTheOthersAndAMovedPaneLeavesNoEmptyRow)
{
    Rows rows = {{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Top, 1, 0}, {59432, DockEdge::Top, 2, 0}};
    // The toolbar joins the menu bar's row: its own row empties and the row after it moves up.
    PlaceInRows(rows, {59392, DockEdge::Top, 0, 300}, false);
    EXPECT_EQ(rows, (Rows{{59398, DockEdge::Top, 0, 0}, {59432, DockEdge::Top, 1, 0}, {59392, DockEdge::Top, 0, 300}}));
    // A negative offset (dropped left of the row's start) starts the row.
    PlaceInRows(rows, {59432, DockEdge::Bottom, 0, -25}, true);
    EXPECT_EQ(rows, (Rows{{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Top, 0, 300}, {59432, DockEdge::Bottom, 0, 0}}));
}

TEST(DockRows, RemovingAPaneClosesItsRowAndTellsWhetherItWasDocked)
{
    Rows rows = {{1, DockEdge::Right, 0, 0}, {2, DockEdge::Right, 1, 0}, {3, DockEdge::Right, 3, 0}, {4, DockEdge::Top, 0, 0}};
    EXPECT_TRUE(RemoveFromRows(rows, 2));
    EXPECT_EQ(rows, (Rows{{1, DockEdge::Right, 0, 0}, {3, DockEdge::Right, 1, 0}, {4, DockEdge::Top, 0, 0}}));
    EXPECT_FALSE(RemoveFromRows(rows, 2));
    EXPECT_EQ(rows.size(), 3u);
}

TEST(DockRows, NextRowIsAfterTheInnermostRowOfTheEdge)
{
    const Rows rows = {{1, DockEdge::Top, 0, 0}, {2, DockEdge::Top, 1, 0}, {3, DockEdge::Left, 0, 0}};
    EXPECT_EQ(NextRowOf(rows, DockEdge::Top), 2);
    EXPECT_EQ(NextRowOf(rows, DockEdge::Left), 1);
    EXPECT_EQ(NextRowOf(rows, DockEdge::Bottom), 0);
}

TEST(DockDrag, ADragStartsOnlyOutsideTheThresholdBox)
{
    struct Case {
        int32_t dx, dy;
        bool started;
    };
    // A 4 by 4 half-size box, as the system's usual drag rectangle gives.
    const Case cases[] = {{0, 0, false}, {4, 4, false}, {-4, 3, false}, {5, 0, true}, {0, -5, true}, {-9, 9, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPastDragThreshold(c.dx, c.dy, 4, 4), c.started) << c.dx << "," << c.dy;
}

TEST(DockDrag, SmartDockingDocksOnlyOnAGuideStandardDockingWhereTheMouseIs)
{
    const Rows rows = {{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Top, 1, 0}};
    const DockTarget underMouse{DockEdge::Left, 0, 120, true};

    // Smart: the guide decides, into a new innermost row of its edge; elsewhere the pane floats.
    EXPECT_EQ(DecideDrop(true, DockEdge::Top, underMouse, rows), (DropDecision{true, {DockEdge::Top, 2, 0, true}}));
    EXPECT_EQ(DecideDrop(true, DockEdge::Right, std::nullopt, rows), (DropDecision{true, {DockEdge::Right, 0, 0, true}}));
    EXPECT_FALSE(DecideDrop(true, std::nullopt, underMouse, rows).dock);
    // Standard: no guides; the place under the mouse.
    EXPECT_EQ(DecideDrop(false, DockEdge::Top, underMouse, rows), (DropDecision{true, underMouse}));
    EXPECT_FALSE(DecideDrop(false, std::nullopt, std::nullopt, rows).dock);
}

}  // namespace
