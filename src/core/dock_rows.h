// The rows of docked panes of a frame as a list of places, and the decisions a drag makes:
// whether the mouse has moved far enough to start it, and where a pane dropped at its end goes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/bar_state.h"
#include "core/dock_layout.h"

namespace core {

// Puts a pane into the rows (taking it out of its old place first). In a new row, the rows of
// that edge from the target row on move one row inwards to make room.
void PlaceInRows(std::vector<DockedPaneRecord>& rows, const DockedPaneRecord& pane, bool newRow);
// Takes a pane out of the rows; false when it was not docked.
bool RemoveFromRows(std::vector<DockedPaneRecord>& rows, uint16_t nID);
// Numbers every edge's rows 0, 1, 2 ... in their order, so an emptied row takes no number.
void CompactRows(std::vector<DockedPaneRecord>& rows);
// The number of the row after the innermost one of an edge (0 when the edge has none).
uint16_t NextRowOf(std::span<const DockedPaneRecord> rows, DockEdge edge);

// A press becomes a drag once the mouse has left the box of half-size (cx, cy) around it.
bool IsPastDragThreshold(int32_t dx, int32_t dy, int32_t cx, int32_t cy);

// Where a pane dropped at the end of a drag goes.
struct DropDecision {
    bool dock = false;  // false: it floats where it was dropped
    DockTarget target;
    bool operator==(const DropDecision&) const = default;
};
// With smart docking only a guide docks: into a new row innermost on the guide's edge. With
// standard docking the place under the mouse decides (the standard target, if any).
DropDecision DecideDrop(bool smartDocking, std::optional<DockEdge> guide, std::optional<DockTarget> standardTarget,
                        std::span<const DockedPaneRecord> rows);

}  // namespace core
