/*
 * Tests the tab-row functions: LayoutTabRow turns label widths, the active index, the row width, a
 * scroll position and options into tab places and button positions; HitTestTabRow and
 * CloseButtonSpan read that layout to find what lies at an x; DragTargetIndex and MoveElement
 * drive tab dragging. Metrics fixes round sizes so each expected pixel can be worked out by hand.
 * Lefts and Widths flatten a layout into one number per tab for comparison. Every layout is built
 * fresh from its input, and hit tests take the same input and metrics that made the layout.
 */
#include "core/tab_row.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace core;

namespace {

// Round numbers so the expected places can be worked out by hand.
TabRowMetrics Metrics()
{
    // A tab is its label plus 10, clamped to [40, 200]; each scroll arrow is 15 and the list
    // button 20.
    TabRowMetrics m;
    m.padding = 5;
    m.closeButton = 10;
    m.minTab = 40;
    m.maxTab = 200;
    m.scrollButton = 15;
    m.listButton = 20;
    return m;
}

// -1 marks a tab that is not shown, so scrolled-out tabs keep their index in the result.
std::vector<int> Lefts(const TabRowLayout& layout)
{
    std::vector<int> lefts;
    for (const TabPlace& tab : layout.tabs)
        lefts.push_back(tab.visible ? tab.left : -1);
    return lefts;
}

std::vector<int> Widths(const TabRowLayout& layout)
{
    std::vector<int> widths;
    for (const TabPlace& tab : layout.tabs)
        widths.push_back(tab.visible ? tab.width : -1);
    return widths;
}

}  // namespace

TEST(TabRow, TabsThatFitTakeTheirLabelWidthPlusPaddingAndTheActiveOneItsCloseButton)
{
    // In a 1000-wide row nothing shrinks, and the list button takes the last 20 pixels from 980.
    TabRowInput input{{50, 30, 300}, 1, 1000, 0, true, true};
    const TabRowLayout layout = LayoutTabRow(input, Metrics());
    // 50+10; 30+10+10 (close button); 300 capped at 200.
    EXPECT_EQ(Widths(layout), (std::vector<int>{60, 50, 200}));
    EXPECT_EQ(Lefts(layout), (std::vector<int>{0, 60, 110}));
    EXPECT_FALSE(layout.scrolling);
    EXPECT_EQ(layout.listButtonX, 980);
    EXPECT_TRUE(layout.tabs[2].truncated) << "a caption longer than the widest tab is cut";
    EXPECT_FALSE(layout.tabs[0].truncated);
}

TEST(TabRow, WhenTabsDoNotFitTheWidestShrinkFirst)
{
    // Natural widths 60, 260 -> 200, 200; 460 in a row of 300 (list button off).
    TabRowInput input{{50, 250, 190}, -1, 300, 0, false, false};
    // Tab 0 is narrower than the shrunk width, so only tabs 1 and 2 are cut, sharing the 240 left
    // at about 120 each, with up to 2 pixels lost to rounding.
    const TabRowLayout layout = LayoutTabRow(input, Metrics());
    EXPECT_FALSE(layout.scrolling);
    const std::vector<int> widths = Widths(layout);
    EXPECT_EQ(widths[0], 60) << "a short tab keeps its width";
    EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), 300);
    EXPECT_GE(std::accumulate(widths.begin(), widths.end(), 0), 298) << "the room is used";
    EXPECT_EQ(widths[1], widths[2]) << "both long tabs cut to the same width";
    EXPECT_TRUE(layout.tabs[1].truncated);
    EXPECT_TRUE(layout.tabs[2].truncated);
}

// Six 40-wide tabs fit in 250. firstBefore is the scroll position passed in and firstAfter the one
// chosen: it moves just enough to show the active tab and never past 20 - 6 = 14, so the end of
// the row stays filled.
TEST(TabRow, WhenEvenTheSmallestTabsDoNotFitTheRowScrollsAndKeepsTheActiveTabInView)
{
    // Twenty tabs of at least 40 in 300 - 20 (list) - 30 (arrows) = 250: six fit.
    const struct {
        const char* name;
        int active;
        int firstBefore;
        int firstAfter;
    } cases[] = {
        {"start", 0, 0, 0},
        {"active right of the view scrolls to it", 10, 0, 5},
        {"active left of the view scrolls back", 2, 8, 2},
        {"position kept while the active tab is shown", 9, 7, 7},
        {"no empty room at the end", 19, 18, 14},
        {"a position past the end is pulled back", -1, 40, 14},
    };
    for (const auto& c : cases) {
        TabRowInput input{std::vector<int>(20, 100), c.active, 300, c.firstBefore, true, true};
        const TabRowLayout layout = LayoutTabRow(input, Metrics());
        EXPECT_TRUE(layout.scrolling) << c.name;
        EXPECT_EQ(layout.firstVisible, c.firstAfter) << c.name;
        // The arrows sit right before the list button, at 300 - 20 - 30 = 250.
        EXPECT_EQ(layout.scrollLeftX, 250) << c.name;
        if (c.active >= 0) {
            EXPECT_TRUE(layout.tabs[static_cast<size_t>(c.active)].visible) << c.name;
        }
        // Shown tabs must follow each other from 0 and end before the arrows.
        int right = 0, shown = 0;
        for (const TabPlace& tab : layout.tabs) {
            if (tab.visible) {
                EXPECT_EQ(tab.left, right) << c.name << ": shown tabs follow each other";
                right = tab.left + tab.width;
                ++shown;
            }
        }
        EXPECT_LE(right, 250) << c.name;
        EXPECT_GE(shown, 5) << c.name;
        EXPECT_EQ(layout.canScrollLeft, c.firstAfter > 0) << c.name;
        EXPECT_EQ(layout.canScrollRight, c.firstAfter + shown < 20) << c.name;
    }
}

TEST(TabRow, TheUserMayScrollTheActiveTabOutOfView)
{
    // Scroll position 6 with tab 0 active: with keepActiveInView off, the position is kept as
    // given.
    TabRowInput input{std::vector<int>(20, 100), 0, 300, 6, true, true};
    input.keepActiveInView = false;
    const TabRowLayout layout = LayoutTabRow(input, Metrics());
    EXPECT_EQ(layout.firstVisible, 6);
    EXPECT_FALSE(layout.tabs[0].visible);
    EXPECT_TRUE(layout.canScrollLeft);
}

TEST(TabRow, AHundredTabsStayUsable)
{
    // A hundred tabs cannot fit 800 even at 40 each, so the row scrolls.
    TabRowInput input{std::vector<int>(100, 70), 57, 800, 0, true, true};
    const TabRowLayout layout = LayoutTabRow(input, Metrics());
    EXPECT_TRUE(layout.scrolling);
    EXPECT_TRUE(layout.tabs[57].visible);
    EXPECT_GE(layout.tabs[57].width, 50) << "the active tab keeps room for its label and close button";
    const TabHit hit = HitTestTabRow(layout, input, Metrics(), layout.listButtonX + 1);
    EXPECT_EQ(hit.part, TabPart::ListButton);
}

TEST(TabRow, NarrowRowsAndNoTabsLayOutWithoutTrouble)
{
    // Widths below, at and around the button sizes, including negative ones, must never put a
    // shown tab outside [0, width].
    for (int width : {-5, 0, 1, 19, 20, 21, 35, 60}) {
        TabRowInput input{{100, 100}, 1, width, 3, true, true};
        const TabRowLayout layout = LayoutTabRow(input, Metrics());
        for (const TabPlace& tab : layout.tabs) {
            if (tab.visible) {
                EXPECT_GE(tab.left, 0) << width;
                EXPECT_LE(tab.left + tab.width, std::max(0, width)) << width;
            }
        }
    }
    // With no tabs the list button still takes its place at 500 - 20.
    TabRowInput empty{{}, -1, 500, 0, true, true};
    const TabRowLayout layout = LayoutTabRow(empty, Metrics());
    EXPECT_TRUE(layout.tabs.empty());
    EXPECT_EQ(layout.listButtonX, 480);
}

TEST(TabRow, HitTestingFindsTabsTheActiveTabsCloseButtonAndTheButtons)
{
    // Tabs 60, 50 (active, close button 10 wide ending 2 before its right edge), 60.
    TabRowInput input{{50, 30, 50}, 1, 400, 0, true, true};
    const TabRowMetrics metrics = Metrics();
    const TabRowLayout layout = LayoutTabRow(input, metrics);
    // The active tab ends at 110 and its close button ends 2 before that, covering 98 to 107.
    const Span close = CloseButtonSpan(layout, input, metrics);
    EXPECT_EQ(close.left, 60 + 50 - 10 - 2);
    EXPECT_EQ(close.width, 10);
    // Each x probes a boundary: the last pixel of each tab, both ends of the close button, the gap
    // after the tabs, the list button from 380, and left of the row.
    const struct {
        int x;
        TabPart part;
        int index;
    } cases[] = {
        {0, TabPart::Tab, 0},          {59, TabPart::Tab, 0},         {60, TabPart::Tab, 1},
        {97, TabPart::Tab, 1},         {98, TabPart::CloseButton, 1}, {107, TabPart::CloseButton, 1},
        {108, TabPart::Tab, 1},        {110, TabPart::Tab, 2},        {169, TabPart::Tab, 2},
        {170, TabPart::None, -1},      {379, TabPart::None, -1},      {380, TabPart::ListButton, -1},
        {399, TabPart::ListButton, -1}, {-1, TabPart::None, -1},
    };
    for (const auto& c : cases) {
        const TabHit hit = HitTestTabRow(layout, input, metrics, c.x);
        EXPECT_EQ(hit.part, c.part) << "x=" << c.x;
        EXPECT_EQ(hit.index, c.index) << "x=" << c.x;
    }
    // No close button on a tab that is not active, nor with the option off.
    input.closeOnActive = false;
    // x = 100 lies in the close button's span, which is only hit while the option is on.
    EXPECT_EQ(HitTestTabRow(LayoutTabRow(input, metrics), input, metrics, 100).part, TabPart::Tab);
}

TEST(TabRow, ScrollArrowsAreHitLeftThenRight)
{
    // The left arrow covers 250 to 264 and the right 265 to 279, each 15 wide, before the 20-pixel
    // list button.
    TabRowInput input{std::vector<int>(20, 100), 0, 300, 0, false, true};
    const TabRowMetrics metrics = Metrics();
    const TabRowLayout layout = LayoutTabRow(input, metrics);
    EXPECT_EQ(HitTestTabRow(layout, input, metrics, 250).part, TabPart::ScrollLeft);
    EXPECT_EQ(HitTestTabRow(layout, input, metrics, 264).part, TabPart::ScrollLeft);
    EXPECT_EQ(HitTestTabRow(layout, input, metrics, 265).part, TabPart::ScrollRight);
    EXPECT_EQ(HitTestTabRow(layout, input, metrics, 279).part, TabPart::ScrollRight);
}

TEST(TabRow, ADraggedTabTakesThePlaceOfTheTabUnderThePointerWithoutJumpingBack)
{
    // Tabs: 0 [0,40) narrow, 1 [40,240) wide, 2 [240,280), 3 [280,320).
    TabRowInput input{{30, 400, 30, 30}, -1, 1000, 0, false, false};
    // Tabs are 30 + 10 = 40 wide except tab 1, capped at 200.
    const TabRowLayout layout = LayoutTabRow(input, Metrics());
    ASSERT_EQ(Lefts(layout), (std::vector<int>{0, 40, 240, 280}));
    // The target is the index where the dragged tab, once moved there, would lie under x; a narrow
    // tab over the start of a wide one stays put, because moving would bring the wide tab under
    // the pointer and drag it straight back.
    const struct {
        const char* name;
        int dragged;
        int x;
        int target;
    } cases[] = {
        {"over itself", 0, 20, 0},
        {"narrow over the start of a wide tab stays", 0, 100, 0},
        {"narrow past where it would land moves", 0, 205, 1},
        {"far right goes to the end", 0, 900, 3},
        {"wide tab over a narrow neighbour moves at once", 1, 250, 2},
        {"narrow tab over a narrow neighbour on the left", 3, 250, 2},
        {"wide tab dragged left over the first tab", 1, 10, 0},
        {"left of the row goes to the start", 2, -30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DragTargetIndex(layout, c.dragged, c.x), c.target) << c.name;

    // After the move the pointer is over the dragged tab, so the next step does not undo it.
    std::vector<int> labels = input.labelWidths;
    // Tab 0 moves to index 1, giving {400, 30, 30, 30}; the moved tab now spans [200, 240), so x =
    // 205 is on it and the target stays 1.
    MoveElement(labels, 0, 1);
    TabRowInput moved{labels, -1, 1000, 0, false, false};
    EXPECT_EQ(DragTargetIndex(LayoutTabRow(moved, Metrics()), 1, 205), 1);
}

TEST(TabRow, MoveElementShiftsTheOthers)
{
    // The element is taken out and put back at the target index, shifting the ones between.
    std::vector<std::string> v{"a", "b", "c", "d"};
    MoveElement(v, 0, 2);
    EXPECT_EQ(v, (std::vector<std::string>{"b", "c", "a", "d"}));
    MoveElement(v, 3, 0);
    EXPECT_EQ(v, (std::vector<std::string>{"d", "b", "c", "a"}));
    // An index past the end on either side leaves the vector unchanged.
    MoveElement(v, 1, 9);
    MoveElement(v, 9, 1);
    EXPECT_EQ(v, (std::vector<std::string>{"d", "b", "c", "a"}));
}
