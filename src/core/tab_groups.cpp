/*
 * Keeps the document windows of a tabbed area as an ordered list of groups, each with its own tab
 * order, active window and extent, plus one split direction and one active window for the whole
 * area. Every lookup goes through Find, a linear scan of all groups. Add refuses ids already
 * present, and the moves erase a window before inserting it, so a window sits in at most one
 * group. Removals and moves first repair the source group's active window, then drop a group left
 * empty, handing its extent to a neighbour and clearing the split once one group remains. Layout
 * turns extents into pixel rectangles and writes the pixel sizes back as the new extents;
 * MoveSplitter and SplitterAt call it first so they work on current positions.
 */
#include "core/tab_groups.h"

#include <algorithm>

namespace core {

namespace {

// Extents are weights relative to each other; the first Layout rescales them to pixels, so this
// value matters only until then.
constexpr int kInitialExtent = 1000;

}  // namespace

size_t TabGroups::WindowCount() const
{
    size_t count = 0;
    for (const TabGroup& group : m_groups)
        count += group.windows.size();
    return count;
}

std::optional<TabGroups::Where> TabGroups::Find(WindowId id) const
{
    // Add never stores id 0, which stands for "no window", so it can never be found.
    if (id == 0)
        return std::nullopt;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const auto& windows = m_groups[g].windows;
        const auto it = std::find(windows.begin(), windows.end(), id);
        if (it != windows.end())
            return Where{g, static_cast<size_t>(it - windows.begin())};
    }
    return std::nullopt;
}

int TabGroups::GroupOf(WindowId id) const
{
    const auto where = Find(id);
    return where ? static_cast<int>(where->group) : -1;
}

int TabGroups::IndexInGroup(WindowId id) const
{
    const auto where = Find(id);
    return where ? static_cast<int>(where->index) : -1;
}

void TabGroups::Add(WindowId id)
{
    if (id == 0 || Contains(id))
        return;
    // The first group starts with no split; MoveToNewGroup is what sets a direction.
    if (m_groups.empty())
        m_groups.push_back(TabGroup{{}, 0, kInitialExtent});
    // ActiveGroup is -1 when the active id is in no group, for example 0 in an empty area, and the
    // window then goes to group 0.
    const int active = ActiveGroup();
    TabGroup& group = m_groups[active >= 0 ? static_cast<size_t>(active) : 0];
    group.windows.push_back(id);
    group.active = id;
    m_active = id;
}

void TabGroups::Activate(WindowId id)
{
    const auto where = Find(id);
    if (!where)
        return;
    m_groups[where->group].active = id;
    m_active = id;
}

void TabGroups::RemoveGroupIfEmpty(size_t group)
{
    if (group >= m_groups.size() || !m_groups[group].windows.empty())
        return;
    // The emptied group's room goes to the group before it, or after it when it was the first.
    const int extent = m_groups[group].extent;
    // Example with three groups: removing group 0 erases it, and its extent goes to the group that
    // moved up to index 0.
    m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(group));
    if (!m_groups.empty())
        m_groups[group > 0 ? group - 1 : 0].extent += extent;
    // With one group or none left, the direction is cleared so the next MoveToNewGroup may choose
    // either one.
    if (m_groups.size() <= 1)
        m_split = GroupSplit::None;
}

WindowId TabGroups::Remove(WindowId id)
{
    const auto where = Find(id);
    // An unknown id changes nothing and just reports the current active window.
    if (!where)
        return m_active;
    TabGroup& group = m_groups[where->group];
    group.windows.erase(group.windows.begin() + static_cast<std::ptrdiff_t>(where->index));
    // Example: in [a,b,c] removing active b at index 1 picks c; removing active c at index 2 picks
    // min(2,1)=1, which is b.
    if (group.active == id) {
        // The right neighbour takes its place, or the left one at the end of the row.
        if (group.windows.empty())
            group.active = 0;
        else
            group.active = group.windows[std::min(where->index, group.windows.size() - 1)];
    }
    const bool wasActive = m_active == id;
    // Read before RemoveGroupIfEmpty, because that call may erase the group and the reference
    // would no longer name it.
    const bool emptied = group.windows.empty();
    RemoveGroupIfEmpty(where->group);
    if (wasActive) {
        if (!emptied) {
            // The group was not emptied, so it is still at the same index.
            m_active = m_groups[where->group].active;
        } else if (m_groups.empty()) {
            m_active = 0;
        } else {
            // The group that now holds the emptied group's place: the one before it, or the
            // one that moved up into its index.
            const size_t heir = where->group > 0 ? where->group - 1 : 0;
            m_active = m_groups[heir].active;
        }
    }
    return m_active;
}

void TabGroups::Reorder(WindowId id, int newIndex)
{
    const auto where = Find(id);
    if (!where)
        return;
    auto& windows = m_groups[where->group].windows;
    // The target is clamped into the row, e.g. [a,b,c] with Reorder(a, 5): to=2, erasing gives
    // [b,c], and inserting at 2 gives [b,c,a].
    const size_t to = static_cast<size_t>(std::clamp(newIndex, 0, static_cast<int>(windows.size()) - 1));
    if (to == where->index)
        return;
    windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(where->index));
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(to), id);
}

bool TabGroups::CanMoveToNewGroup(WindowId id, GroupSplit split) const
{
    const auto where = Find(id);
    if (!where || split == GroupSplit::None || m_groups[where->group].windows.size() < 2)
        return false;
    // Groups may only be added along the direction the area is already split in.
    return m_split == GroupSplit::None || m_split == split;
}

bool TabGroups::MoveToNewGroup(WindowId id, GroupSplit split)
{
    if (!CanMoveToNewGroup(id, split))
        return false;
    const auto where = Find(id);
    TabGroup& from = m_groups[where->group];
    from.windows.erase(from.windows.begin() + static_cast<std::ptrdiff_t>(where->index));
    if (from.active == id)
        from.active = from.windows[std::min(where->index, from.windows.size() - 1)];
    // Example: extent 601 gives the new group 300 and leaves 301; the max(1, ...) keeps both
    // positive when the extent is tiny.
    const int half = std::max(1, from.extent / 2);
    from.extent = std::max(1, from.extent - half);
    m_groups.insert(m_groups.begin() + static_cast<std::ptrdiff_t>(where->group + 1), TabGroup{{id}, id, half});
    m_split = split;
    m_active = id;
    return true;
}

bool TabGroups::MoveToGroup(WindowId id, int group, int index)
{
    const auto where = Find(id);
    if (!where || group < 0 || group >= static_cast<int>(m_groups.size()) ||
        static_cast<size_t>(group) == where->group)
        return false;
    TabGroup& from = m_groups[where->group];
    from.windows.erase(from.windows.begin() + static_cast<std::ptrdiff_t>(where->index));
    // Same neighbour rule as Remove; the group gets 0 when it has no windows left.
    if (from.active == id)
        from.active = from.windows.empty() ? 0 : from.windows[std::min(where->index, from.windows.size() - 1)];
    TabGroup& to = m_groups[static_cast<size_t>(group)];
    // A negative index appends, and one past the end is clamped to the end.
    const size_t at = index < 0 ? to.windows.size() : std::min(static_cast<size_t>(index), to.windows.size());
    to.windows.insert(to.windows.begin() + static_cast<std::ptrdiff_t>(at), id);
    to.active = id;
    m_active = id;
    // Done last because erasing the source group shifts the indexes of later groups and could
    // leave the `from` and `to` references pointing elsewhere.
    RemoveGroupIfEmpty(where->group);
    return true;
}

bool TabGroups::CanMoveToNext(WindowId id) const
{
    const int group = GroupOf(id);
    return group >= 0 && group + 1 < static_cast<int>(m_groups.size());
}

bool TabGroups::CanMoveToPrevious(WindowId id) const
{
    return GroupOf(id) > 0;
}

std::vector<WindowId> TabGroups::TabOrder() const
{
    std::vector<WindowId> order;
    for (const TabGroup& group : m_groups)
        order.insert(order.end(), group.windows.begin(), group.windows.end());
    return order;
}

WindowId TabGroups::Next(WindowId from, bool forward) const
{
    const std::vector<WindowId> order = TabOrder();
    if (order.empty())
        return 0;
    const auto it = std::find(order.begin(), order.end(), from);
    // An unknown starting id, 0 included, starts at the first window going forward or the last
    // going back.
    if (it == order.end())
        return forward ? order.front() : order.back();
    const size_t n = order.size();
    const size_t at = static_cast<size_t>(it - order.begin());
    // Wraps around, e.g. n=3 and at=0 backward gives (0+2)%3=2, the last window.
    return order[forward ? (at + 1) % n : (at + n - 1) % n];
}

int TabGroups::AreaLength(const GroupPlace& area) const
{
    // Both None and Vertical measure the width; with a single group there are no splitters to
    // subtract.
    const int length = m_split == GroupSplit::Horizontal ? area.bottom - area.top : area.right - area.left;
    const int splitters = static_cast<int>(m_groups.size() > 0 ? m_groups.size() - 1 : 0) * kSplitterWidth;
    return std::max(0, length - splitters);
}

std::vector<GroupPlace> TabGroups::Layout(const GroupPlace& area)
{
    std::vector<GroupPlace> places;
    if (m_groups.empty())
        return places;
    const int length = AreaLength(area);
    long long total = 0;
    for (const TabGroup& group : m_groups)
        total += std::max(1, group.extent);
    // Extents become pixels; each group's start is rounded from the running sum, so the
    // groups fill the area exactly.
    long long running = 0;
    int start = m_split == GroupSplit::Horizontal ? area.top : area.left;
    int prevEnd = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        running += std::max(1, m_groups[g].extent);
        // Example: extents 1000 and 500 with length 600 give ends at 400 and 600, so the sizes are
        // 400 and 200 and the last group ends exactly at the length.
        const int end = static_cast<int>(running * length / total);
        const int size = end - prevEnd;
        prevEnd = end;
        // Extents become pixel sizes, which MoveSplitter relies on when it writes pixel values
        // back.
        m_groups[g].extent = std::max(1, size);
        GroupPlace place = area;
        // With no split there is one group, and it gets the whole area.
        if (m_split == GroupSplit::Horizontal) {
            place.top = start;
            place.bottom = start + size;
        } else if (m_split == GroupSplit::Vertical) {
            place.left = start;
            place.right = start + size;
        }
        // Skips the splitter gap between this group and the next.
        start += size + kSplitterWidth;
        places.push_back(place);
    }
    return places;
}

void TabGroups::MoveSplitter(const GroupPlace& area, int index, int pos)
{
    // Only an index that has a group after it names a splitter.
    if (index < 0 || index + 1 >= static_cast<int>(m_groups.size()))
        return;
    // Runs Layout first so the extents are pixels that match the places read below.
    const std::vector<GroupPlace> places = Layout(area);
    const bool horizontal = m_split == GroupSplit::Horizontal;
    const GroupPlace& a = places[static_cast<size_t>(index)];
    const GroupPlace& b = places[static_cast<size_t>(index) + 1];
    const int begin = horizontal ? a.top : a.left;
    const int end = horizontal ? b.bottom : b.right;
    // Example: groups at 0..400 and 404..604 give begin 0, end 604, and room 600 to share.
    const int room = end - begin - kSplitterWidth;
    if (room < 2 * kMinGroupExtent)
        return;  // too cramped to move at all
    // Example: pos 100 clamps into [40, 560], giving extents 100 and 500.
    const int first = std::clamp(pos - begin, kMinGroupExtent, room - kMinGroupExtent);
    m_groups[static_cast<size_t>(index)].extent = first;
    m_groups[static_cast<size_t>(index) + 1].extent = room - first;
}

int TabGroups::SplitterAt(const GroupPlace& area, int x, int y)
{
    if (m_groups.size() < 2)
        return -1;
    const std::vector<GroupPlace> places = Layout(area);
    const bool horizontal = m_split == GroupSplit::Horizontal;
    for (size_t g = 0; g + 1 < places.size(); ++g) {
        const int from = horizontal ? places[g].bottom : places[g].right;
        const int v = horizontal ? y : x;
        const int across = horizontal ? x : y;
        const int acrossBegin = horizontal ? area.left : area.top;
        const int acrossEnd = horizontal ? area.right : area.bottom;
        // Splitter g occupies kSplitterWidth pixels right after group g along the split axis, and
        // the whole area across it.
        if (v >= from && v < from + kSplitterWidth && across >= acrossBegin && across < acrossEnd)
            return static_cast<int>(g);
    }
    return -1;
}

}  // namespace core
