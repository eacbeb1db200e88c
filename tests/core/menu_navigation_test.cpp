/*
 * Checks keyboard and placement helpers for popup menus. Items are MenuItemKind values holding a
 * separator flag and an access key, and navigation returns item indices with -1 for none.
 * Placement takes the menu's width and height, an anchor, alignments, an optional rectangle to
 * keep clear and the work area, and returns the menu's top-left corner; the expected points are
 * worked out for a 1280 by 1000 work area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/menu_navigation.h"

namespace {

using core::MenuItemKind;

// Undo, separator, Cut, Copy, Paste, separator, Select All: as the Edit menu has them.
const std::vector<MenuItemKind> kEdit = {{false, 'u'}, {true, '\0'}, {false, 't'}, {false, 'c'},
                                         {false, 'p'}, {true, '\0'}, {false, 'l'}};

TEST(MenuNavigation, ArrowsWrapAndPassOverSeparators)
{
    struct Case {
        int current;
        int step;
        int expected;
    };
    // A step of 1 or -1 goes to the next item that is not a separator, wrapping at either end.
    const Case cases[] = {
        {-1, 1, 0},   // nothing lit: Down lights the first
        {-1, -1, 6},  // Up the last
        {0, 1, 2},    // over the separator
        {2, -1, 0},
        {4, 1, 6},
        {6, 1, 0},    // wraps at the end
        {0, -1, 6},   // and at the start
        {3, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << " step " << c.step);
        EXPECT_EQ(core::NextMenuItem(kEdit, c.current, c.step), c.expected);
    }
    EXPECT_EQ(core::FirstMenuItem(kEdit), 0);
    EXPECT_EQ(core::LastMenuItem(kEdit), 6);
    const std::vector<MenuItemKind> onlySeparators = {{true, '\0'}, {true, '\0'}};
    // With nothing to land on, the call must still return, giving -1.
    EXPECT_EQ(core::NextMenuItem(onlySeparators, -1, 1), -1);
    EXPECT_EQ(core::NextMenuItem({}, -1, 1), -1);
}

TEST(MenuNavigation, AnAccessKeyChoosesItsOnlyItemAndCyclesThroughSeveral)
{
    // File-like: &New, &Open, &Save, Save &As, P&rint, &Print Setup... ('p' twice).
    const std::vector<MenuItemKind> file = {{false, 'n'}, {false, 'o'}, {false, 's'}, {false, 'a'},
                                            {true, '\0'}, {false, 'p'}, {false, 'p'}};
    struct Case {
        int current;
        char key;
        int index;
        bool unique;
    };
    // A key on one item chooses it from anywhere; a key on several lights the next match after the
    // current index, wrapping, without choosing; the zero key never matches, even on separators.
    const Case cases[] = {
        {-1, 'o', 1, true},
        {3, 'o', 1, true},
        {-1, 'p', 5, false},  // two items with P: the first is lit, none chosen
        {5, 'p', 6, false},   // then the next
        {6, 'p', 5, false},   // and round again
        {-1, 'x', -1, false},
        {-1, '\0', -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.current);
        const core::AccessKeyMatch match = core::FindAccessKey(file, c.current, c.key);
        EXPECT_EQ(match.index, c.index);
        EXPECT_EQ(match.unique, c.unique);
    }
}

TEST(MenuNavigation, AMenuStaysWhollyOnTheWorkAreaAndOpensToTheOtherSideWhenItMust)
{
    const core::ScreenRect work{0, 0, 1280, 1000};
    const core::ScreenRect button{1200, 0, 1260, 20};
    struct Case {
        const char* what;
        core::ScreenPoint at;
        const core::ScreenRect* exclude;
        core::MenuAlign horizontal;
        core::ScreenPoint expected;
    };
    // The menu is 200 by 300. Right edge: 1200 + 200 passes 1280, so it ends at the point, x =
    // 1000; bottom edge: 900 + 300 passes 1000, so y = 600. End puts the right edge at the point
    // (500 - 200 = 300), Centre the middle (500 - 100 = 400). With the button to avoid, 0 units
    // lie above it and 980 below, so the menu goes below and is pushed up to y = 1000 - 300 = 700.
    const Case cases[] = {
        {"fits as asked", {100, 20}, nullptr, core::MenuAlign::Start, {100, 20}},
        {"right edge: opens leftward of the point", {1200, 20}, nullptr, core::MenuAlign::Start, {1000, 20}},
        {"bottom edge: opens above the point", {100, 900}, nullptr, core::MenuAlign::Start, {100, 600}},
        {"no room above the button either: the side with more room, pushed inside", {1200, 900}, &button,
         core::MenuAlign::Start, {1000, 700}},
        {"right-aligned at the point", {500, 20}, nullptr, core::MenuAlign::End, {300, 20}},
        {"centred", {500, 20}, nullptr, core::MenuAlign::Centre, {400, 20}},
        {"left of the screen: pushed inside", {-50, 20}, nullptr, core::MenuAlign::Start, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::PlaceMenu(200, 300, c.at, c.horizontal, core::MenuAlign::Start, c.exclude, work),
                  c.expected);
    }
    // A button low on the screen: the menu goes above it, not over it.
    const core::ScreenRect low{600, 880, 650, 900};
    // 880 units lie above the low button and 100 below, so the menu ends at its top: y = 880 - 300
    // = 580.
    EXPECT_EQ(core::PlaceMenu(200, 300, {600, 900}, core::MenuAlign::Start, core::MenuAlign::Start, &low, work),
              (core::ScreenPoint{600, 580}));
    // Larger than the screen: starts at its top-left corner.
    EXPECT_EQ(core::PlaceMenu(2000, 1200, {100, 100}, core::MenuAlign::Start, core::MenuAlign::Start, nullptr, work),
              (core::ScreenPoint{0, 0}));
}

TEST(MenuNavigation, ASubmenuOpensBesideItsItemOnTheSideWithRoom)
{
    const core::ScreenRect work{0, 0, 1280, 1000};
    const core::ScreenRect menu{100, 100, 300, 400};
    const core::ScreenRect item{103, 150, 297, 172};
    // The submenu starts at the item's right edge, 297, and 3 above the item's top, 147.
    EXPECT_EQ(core::PlaceSubmenu(150, 200, item, menu, 3, 3, work), (core::ScreenPoint{297, 147}));
    const core::ScreenRect rightMenu{1100, 100, 1280, 400};
    const core::ScreenRect rightItem{1103, 150, 1277, 172};
    // Placed left, its right edge meets the item's left edge: 1103 - 150 = 953.
    EXPECT_EQ(core::PlaceSubmenu(150, 200, rightItem, rightMenu, 3, 3, work), (core::ScreenPoint{953, 147}))
        << "no room on the right: on the left";
    const core::ScreenRect lowItem{103, 950, 297, 972};
    // Moved up, its bottom sits 3 below the item's bottom: 972 + 3 - 200 = 775.
    EXPECT_EQ(core::PlaceSubmenu(150, 200, lowItem, menu, 3, 3, work), (core::ScreenPoint{297, 775}))
        << "no room below: its last item level with the item";
}

}  // namespace
