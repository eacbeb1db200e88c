/*
 * Tests the TabGroups model, which keeps windows in ordered groups placed side by side or stacked,
 * through its public calls only. WithWindows builds one group of windows 1 to n, Shape flattens
 * the groups into id lists so a whole arrangement compares against a nested literal, and
 * ExpectConsistent checks the visible invariants after a change. Each test starts from a fresh
 * model and drives it through Add, Activate, the moves, Remove and Layout, then checks group
 * shapes, active windows or pixel places. The last test repeats random operations under a fixed
 * seed and checks the invariants after every step.
 */
#include "core/tab_groups.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace core;

namespace {

using Ids = std::vector<WindowId>;

// Only window lists in group order are kept, so the active windows and the split direction are not
// compared through this.
std::vector<Ids> Shape(const TabGroups& groups)
{
    std::vector<Ids> shape;
    for (const TabGroup& group : groups.Groups())
        shape.push_back(group.windows);
    return shape;
}

// Each added window joins the active group and becomes active, so the result is one group
// {1..count} with count active, as the first test checks.
TabGroups WithWindows(int count)
{
    TabGroups groups;
    for (int i = 1; i <= count; ++i)
        groups.Add(static_cast<WindowId>(i));
    return groups;
}

// Every invariant a user could see broken: no empty group, every group's active window is one
// of its own, the area's active window is in some group, a split only with several groups.
void ExpectConsistent(const TabGroups& groups, const char* context)
{
    for (const TabGroup& group : groups.Groups()) {
        EXPECT_FALSE(group.windows.empty()) << context << ": an empty group was left";
        EXPECT_NE(std::find(group.windows.begin(), group.windows.end(), group.active), group.windows.end())
            << context << ": a group's active window is not in it";
    }
    // An empty model must report 0 as its active window; these tests never use 0 as a window id.
    if (groups.WindowCount() == 0)
        EXPECT_EQ(groups.Active(), 0u) << context;
    else
        EXPECT_TRUE(groups.Contains(groups.Active())) << context << ": the active window is gone";
    // The split must be None exactly when at most one group is left, so emptying down to one group
    // resets the direction.
    EXPECT_EQ(groups.Split() == GroupSplit::None, groups.Groups().size() <= 1) << context;
}

}  // namespace

TEST(TabGroups, NewWindowsJoinTheActiveGroupAtTheEndAndBecomeActive)
{
    TabGroups groups = WithWindows(3);
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 2, 3}}));
    EXPECT_EQ(groups.Active(), 3u);
    // Moving 2 out leaves {1, 3} and, as the next Add shows, makes 2 the active window.
    ASSERT_TRUE(groups.MoveToNewGroup(2, GroupSplit::Vertical));
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 3}, {2}}));
    groups.Add(4);
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 3}, {2, 4}})) << "the active window was 2";
    groups.Activate(1);
    groups.Add(5);
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 3, 5}, {2, 4}}));
    // Adding an id that is already present is ignored.
    groups.Add(5);
    EXPECT_EQ(groups.WindowCount(), 5u) << "a window is added once";
}

TEST(TabGroups, ClosingChoosesTheNextActiveWindowAsAUserExpects)
{
    // Each case starts from {1,2,3,4}: closing the active window activates its right neighbour, or
    // its left one at the end; closing another window keeps the active one.
    const struct {
        const char* name;
        WindowId active;
        WindowId closed;
        WindowId next;
        std::vector<Ids> after;
    } cases[] = {
        {"active in the middle: right neighbour", 2, 2, 3, {{1, 3, 4}}},
        {"active at the end: left neighbour", 4, 4, 3, {{1, 2, 3}}},
        {"an inactive window: the active one stays", 2, 4, 2, {{1, 2, 3}}},
        {"the first window", 1, 1, 2, {{2, 3, 4}}},
    };
    for (const auto& c : cases) {
        TabGroups groups = WithWindows(4);
        groups.Activate(c.active);
        EXPECT_EQ(groups.Remove(c.closed), c.next) << c.name;
        EXPECT_EQ(Shape(groups), c.after) << c.name;
        ExpectConsistent(groups, c.name);
    }
    // Closing the last window removes its group too and Remove returns 0.
    TabGroups one = WithWindows(1);
    EXPECT_EQ(one.Remove(1), 0u);
    EXPECT_TRUE(one.Groups().empty());
    EXPECT_EQ(one.Remove(42), 0u) << "an unknown window changes nothing";
}

TEST(TabGroups, AnEmptiedGroupDisappearsAndItsNeighbourTakesOver)
{
    // Three side-by-side groups {1,2} {3} {4}.
    auto make = [] {
        // The new group lands right after the group it came from, so 3 ends up between {1,2} and
        // {4}.
        TabGroups groups = WithWindows(4);
        groups.MoveToNewGroup(4, GroupSplit::Vertical);
        groups.Activate(3);
        groups.MoveToNewGroup(3, GroupSplit::Vertical);
        return groups;
    };
    TabGroups groups = make();
    ASSERT_EQ(Shape(groups), (std::vector<Ids>{{1, 2}, {3}, {4}}));
    // Emptying a middle group hands activity to the group before it.
    EXPECT_EQ(groups.Remove(3), 2u) << "the group before the emptied one gives the active window";
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 2}, {4}}));
    ExpectConsistent(groups, "middle group closed");

    // Here the first group is emptied: after 4 and 2 go, closing 1 leaves only {3}.
    groups = make();
    groups.Activate(1);
    EXPECT_EQ(groups.Remove(4), 1u);
    groups.Activate(2);
    groups.Remove(2);
    EXPECT_EQ(groups.Remove(1), 3u) << "the first group emptied: the one moving up takes over";
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{3}}));
    EXPECT_EQ(groups.Split(), GroupSplit::None) << "with one group the area may be split either way again";
    // A window alone in the only group has nothing to split from.
    EXPECT_TRUE(groups.CanMoveToNewGroup(3, GroupSplit::Horizontal) == false) << "a lone window cannot split";
}

TEST(TabGroups, NewGroupsFollowTheDirectionAlreadyChosenAndNeedASecondWindow)
{
    TabGroups groups = WithWindows(3);
    EXPECT_TRUE(groups.CanMoveToNewGroup(3, GroupSplit::Horizontal));
    EXPECT_TRUE(groups.CanMoveToNewGroup(3, GroupSplit::Vertical));
    EXPECT_FALSE(groups.CanMoveToNewGroup(3, GroupSplit::None));
    // Once split horizontally, new groups must use the same direction, and a window alone in its
    // group cannot start another.
    ASSERT_TRUE(groups.MoveToNewGroup(3, GroupSplit::Horizontal));
    EXPECT_EQ(groups.Split(), GroupSplit::Horizontal);
    EXPECT_FALSE(groups.CanMoveToNewGroup(2, GroupSplit::Vertical)) << "one direction at a time";
    EXPECT_TRUE(groups.CanMoveToNewGroup(2, GroupSplit::Horizontal));
    EXPECT_FALSE(groups.CanMoveToNewGroup(3, GroupSplit::Horizontal)) << "alone in its group";
    EXPECT_FALSE(groups.MoveToNewGroup(3, GroupSplit::Horizontal));
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 2}, {3}}));
}

TEST(TabGroups, WindowsMoveToTheNextAndPreviousGroup)
{
    TabGroups groups = WithWindows(4);
    // Shape is {1,2,3} {4}: the last group has no next group and the first none before it.
    groups.MoveToNewGroup(4, GroupSplit::Vertical);
    EXPECT_FALSE(groups.CanMoveToNext(4));
    EXPECT_TRUE(groups.CanMoveToPrevious(4));
    EXPECT_FALSE(groups.CanMoveToPrevious(1));
    groups.Activate(2);
    // 2 is appended to the next group and stays active, while its old group activates 3, the right
    // neighbour of where 2 was.
    ASSERT_TRUE(groups.MoveToNext(2));
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 3}, {4, 2}}));
    EXPECT_EQ(groups.Active(), 2u);
    EXPECT_EQ(groups.Groups()[0].active, 3u) << "the group left behind activates the right neighbour";
    // Moving 4 and then 2 back empties the second group, which is dropped.
    ASSERT_TRUE(groups.MoveToPrevious(4));
    ASSERT_TRUE(groups.MoveToPrevious(2));
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{1, 3, 4, 2}})) << "the emptied group went";
    ExpectConsistent(groups, "after moving back");
    EXPECT_FALSE(groups.MoveToNext(2));
}

TEST(TabGroups, DroppingATabOnAnotherGroupInsertsItThere)
{
    TabGroups groups = WithWindows(4);
    groups.MoveToNewGroup(4, GroupSplit::Vertical);
    // Window 1 goes to group index 1 at position 0; a group index out of range or the group it is
    // already in is refused.
    ASSERT_TRUE(groups.MoveToGroup(1, 1, 0));
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{2, 3}, {1, 4}}));
    EXPECT_FALSE(groups.MoveToGroup(1, 1)) << "already there";
    EXPECT_FALSE(groups.MoveToGroup(1, 5));
    // Reorder moves a window within its own group; a position past the end puts it last.
    groups.Reorder(4, 0);
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{2, 3}, {4, 1}}));
    groups.Reorder(4, 99);
    EXPECT_EQ(Shape(groups), (std::vector<Ids>{{2, 3}, {1, 4}}));
}

TEST(TabGroups, CyclingFollowsTabOrderAcrossGroupsAndWraps)
{
    TabGroups groups = WithWindows(4);
    groups.MoveToNewGroup(2, GroupSplit::Vertical);  // {1,3,4} {2}
    // Tab order lists the windows group by group.
    EXPECT_EQ(groups.TabOrder(), (Ids{1, 3, 4, 2}));
    const struct {
        WindowId from;
        bool forward;
        WindowId to;
    } cases[] = {{1, true, 3}, {4, true, 2}, {2, true, 1}, {1, false, 2}, {3, false, 1}, {99, true, 1}, {99, false, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(groups.Next(c.from, c.forward), c.to) << c.from << (c.forward ? " forward" : " back");
    EXPECT_EQ(TabGroups().Next(1, true), 0u);
}

TEST(TabGroups, GroupsFillTheAreaWithSplittersBetweenThem)
{
    TabGroups groups = WithWindows(3);
    // GroupPlace is {left, top, right, bottom}, so the area is 400 wide and 300 high.
    const GroupPlace area{10, 20, 410, 320};
    std::vector<GroupPlace> places = groups.Layout(area);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].left, 10);
    EXPECT_EQ(places[0].right, 410);

    // Two groups share 400 minus a 4-pixel splitter: 198 each, so the first ends at 10 + 198 = 208
    // and the second starts at 212.
    groups.MoveToNewGroup(3, GroupSplit::Vertical);
    places = groups.Layout(area);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].left, 10);
    EXPECT_EQ(places[0].right, 208) << "(400 - 4) / 2";
    EXPECT_EQ(places[1].left, 212);
    EXPECT_EQ(places[1].right, 410);
    EXPECT_EQ(places[1].top, 20);
    EXPECT_EQ(places[1].bottom, 320);
    // The splitter is hit for x in [208, 212), the gap between the groups, and -1 is returned
    // elsewhere.
    EXPECT_EQ(groups.SplitterAt(area, 208, 100), 0);
    EXPECT_EQ(groups.SplitterAt(area, 211, 100), 0);
    EXPECT_EQ(groups.SplitterAt(area, 212, 100), -1);
    EXPECT_EQ(groups.SplitterAt(area, 207, 100), -1);

    // The position given becomes the right edge of the group before the splitter, and the next
    // group starts 4 later.
    groups.MoveSplitter(area, 0, 110);
    places = groups.Layout(area);
    EXPECT_EQ(places[0].right, 110);
    EXPECT_EQ(places[1].left, 114);
    // Dragging past either end is clamped so each group keeps kMinGroupExtent.
    groups.MoveSplitter(area, 0, 0);
    EXPECT_EQ(groups.Layout(area)[0].right, 10 + TabGroups::kMinGroupExtent) << "no group smaller than the minimum";
    groups.MoveSplitter(area, 0, 10000);
    EXPECT_EQ(groups.Layout(area)[1].left, 410 - TabGroups::kMinGroupExtent);

    // A resized area keeps the proportions.
    const GroupPlace wide{0, 0, 804, 300};
    // The first group had taken almost all of the width, and keeps that share in the 804-wide
    // area.
    places = groups.Layout(wide);
    EXPECT_EQ(places[1].right, 804);
    EXPECT_GT(places[0].right - places[0].left, 700);
}

TEST(TabGroups, StackedGroupsSplitTheHeight)
{
    TabGroups groups = WithWindows(2);
    groups.MoveToNewGroup(2, GroupSplit::Horizontal);
    // Height 204 minus the 4-pixel splitter leaves 100 per group: the first ends at 100, the
    // second starts at 104, both full width.
    const std::vector<GroupPlace> places = groups.Layout(GroupPlace{0, 0, 300, 204});
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].bottom, 100);
    EXPECT_EQ(places[1].top, 104);
    EXPECT_EQ(places[1].left, 0);
    EXPECT_EQ(places[1].right, 300);
}

TEST(TabGroups, ClosingInAnyOrderNeverLeavesADanglingGroupOrAWrongActiveWindow)
{
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        TabGroups groups = WithWindows(8);
        const GroupSplit split = round % 2 ? GroupSplit::Vertical : GroupSplit::Horizontal;
        for (int step = 0; step < 30 && groups.WindowCount() > 0; ++step) {
            const Ids order = groups.TabOrder();
            // Picking from the current tab order means the chosen id always exists.
            const WindowId id = order[random() % order.size()];
            switch (random() % 6) {
            case 0: groups.MoveToNewGroup(id, split); break;
            case 1: groups.MoveToNext(id); break;
            case 2: groups.MoveToPrevious(id); break;
            case 3: groups.Activate(id); break;
            case 4: groups.Reorder(id, static_cast<int>(random() % 8)); break;
            default: {
                const WindowId wasActive = groups.Active();
                const WindowId next = groups.Remove(id);
                EXPECT_FALSE(groups.Contains(id));
                // Only closing a window other than the active one has a fixed expected result.
                if (id != wasActive) {
                    EXPECT_EQ(next, wasActive) << "closing another window keeps the active one";
                }
                break;
            }
            }
            // Layout runs every step so any state that would trip it is reached.
            groups.Layout(GroupPlace{0, 0, 500, 400});
            ExpectConsistent(groups, "random step");
            // Stops at the first failure so one broken state does not repeat through later steps
            // and rounds.
            if (HasFailure())
                return;
        }
    }
}
