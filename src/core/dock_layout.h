// Where docked bars go: rows of panes along the four edges of a frame's client area, laid out
// from the edge inwards, and what the area they leave is. Also where a dragged pane would dock:
// near an edge (standard docking) or on one of the four guides (smart docking).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/bar_state.h"
#include "core/window_placement.h"

namespace core {

// A pane as the layout sees it: its place in a row and the size it asks for. Length runs along
// the edge, thickness across it.
struct DockSlot {
    uint16_t nID = 0;
    DockEdge edge = DockEdge::Top;
    uint16_t nRow = 0;    // 0 is the row nearest the edge
    int32_t nOffset = 0;  // wanted distance from the row's start
    int32_t length = 0;
    int32_t thickness = 0;
    bool stretch = false;  // takes whatever length its row leaves (the menu bar)
};

struct DockPlacement {
    uint16_t nID = 0;
    Rect rect;
    bool operator==(const DockPlacement&) const = default;
};

struct DockLayoutResult {
    std::vector<DockPlacement> panes;  // in the order of the slots given
    Rect remaining;                    // what is left for the document windows
};

// Top and bottom rows span the whole width; left and right rows the height between them. In a
// row panes keep their order and wanted offsets, pushed along so that they neither overlap nor
// (when they fit) run past the row's end. Empty row numbers take no space.
DockLayoutResult LayoutDockRows(const Rect& client, std::span<const DockSlot> slots);

// Where a pane dropped at a point would dock.
struct DockTarget {
    DockEdge edge = DockEdge::Top;
    uint16_t nRow = 0;
    int32_t nOffset = 0;
    bool newRow = false;  // a new row inserted at nRow (the rows from nRow on move inwards)
    bool operator==(const DockTarget&) const = default;
};

// Standard docking: a point over an edge's rows docks into the row under it; a point within
// `zone` pixels inside an edge that has no row there docks into a new row at the inner side.
// `layout` is the current layout of the same slots. Nothing when the point is elsewhere.
std::optional<DockTarget> FindStandardDockTarget(const Rect& client, std::span<const DockSlot> slots,
                                                 const DockLayoutResult& layout, int32_t x, int32_t y, int32_t zone);

// The smart-docking guides: one square marker at the middle of each edge of the client area.
struct DockGuide {
    DockEdge edge;
    Rect rect;
};
std::vector<DockGuide> SmartDockGuides(const Rect& client, int32_t size, int32_t inset);
// The guide under a point, if any.
std::optional<DockEdge> HitSmartDockGuide(std::span<const DockGuide> guides, int32_t x, int32_t y);

}  // namespace core
