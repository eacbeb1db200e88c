// The document windows of a tabbed client area, arranged in tab groups: which window is in
// which group and in what order, which is active in each group and overall, how the groups
// split the area, and where the splitters between them lie. Windows are opaque ids.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace core {

using WindowId = std::uintptr_t;

// How several groups share the area: side by side (split by vertical lines) or one above the
// other (split by horizontal lines). All groups follow one direction until one group is left.
enum class GroupSplit { None, Vertical, Horizontal };

struct TabGroup {
    std::vector<WindowId> windows;  // in tab order
    WindowId active = 0;            // 0 while the group has no windows
    int extent = 0;                 // share of the area along the split direction
};

struct GroupPlace {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class TabGroups {
public:
    static constexpr int kSplitterWidth = 4;
    static constexpr int kMinGroupExtent = 40;

    const std::vector<TabGroup>& Groups() const { return m_groups; }
    GroupSplit Split() const { return m_split; }
    WindowId Active() const { return m_active; }
    size_t WindowCount() const;
    bool Contains(WindowId id) const { return Find(id).has_value(); }
    // The group holding a window, or -1.
    int GroupOf(WindowId id) const;
    int IndexInGroup(WindowId id) const;
    int ActiveGroup() const { return GroupOf(m_active); }

    // A new window joins the active group (the first group when there is none) at its end and
    // becomes active.
    void Add(WindowId id);
    // Takes a window out. The next window to activate: the active one stays when another
    // window went; otherwise the closed tab's right neighbour, else its left neighbour, else
    // the active window of the group that takes the emptied group's place. An emptied group
    // disappears and its room goes to its neighbour. Returns the new active window (0 if none).
    WindowId Remove(WindowId id);
    // Makes a window the active one of its group and of the area.
    void Activate(WindowId id);

    // Moves a window to another place in its group's tab order.
    void Reorder(WindowId id, int newIndex);
    // Whether the window may start a new group in that direction: its group has other windows
    // and the area is not already split the other way.
    bool CanMoveToNewGroup(WindowId id, GroupSplit split) const;
    // Puts the window in a new group right after its own, taking half of its group's room.
    bool MoveToNewGroup(WindowId id, GroupSplit split);
    // Moves the window into another group (at its end, or at `index`), active there.
    bool MoveToGroup(WindowId id, int group, int index = -1);
    bool CanMoveToNext(WindowId id) const;
    bool CanMoveToPrevious(WindowId id) const;
    bool MoveToNext(WindowId id) { return CanMoveToNext(id) && MoveToGroup(id, GroupOf(id) + 1); }
    bool MoveToPrevious(WindowId id) { return CanMoveToPrevious(id) && MoveToGroup(id, GroupOf(id) - 1); }

    // All windows in tab order: groups in order, tabs in order.
    std::vector<WindowId> TabOrder() const;
    // The window after (or before) `from` in tab order, wrapping around; 0 when there is none.
    WindowId Next(WindowId from, bool forward) const;

    // The groups' rectangles inside `area`; the splitters lie in the gaps between them.
    std::vector<GroupPlace> Layout(const GroupPlace& area);
    // The splitter after group `index` dragged to `pos` (x or y in area coordinates): the two
    // groups beside it share their room anew, neither smaller than the minimum.
    void MoveSplitter(const GroupPlace& area, int index, int pos);
    // The splitter under a point, or -1.
    int SplitterAt(const GroupPlace& area, int x, int y);

private:
    struct Where {
        size_t group;
        size_t index;
    };
    std::optional<Where> Find(WindowId id) const;
    void RemoveGroupIfEmpty(size_t group);
    int AreaLength(const GroupPlace& area) const;

    std::vector<TabGroup> m_groups;
    GroupSplit m_split = GroupSplit::None;
    WindowId m_active = 0;
};

}  // namespace core
