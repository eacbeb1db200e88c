/*
 * Lays docked panes out in rows around a client rectangle and finds where a dragged bar would
 * dock. LayoutDockRows groups slots by edge and row number, places rows edge by edge in the order
 * top, bottom, left, right, each row shrinking the remaining rectangle, and returns placements in
 * slot order with what is left. FindStandardDockTarget takes that result for the same client and
 * slots, since it pairs panes with slots by index. SmartDockGuides places four guide squares
 * around the client's centre and HitSmartDockGuide tests a point against them.
 */
#include "core/dock_layout.h"

#include <algorithm>
#include <map>

namespace core {

namespace {

bool Horizontal(DockEdge edge)
{
    return edge == DockEdge::Top || edge == DockEdge::Bottom;
}

bool Contains(const Rect& rect, int32_t x, int32_t y)
{
    // Half-open: the right and bottom edges are outside, so adjoining rectangles never both
    // contain a point.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Lays one row out: the slots' indexes in offset order, the row's band, the length available.
void LayoutRow(std::span<const DockSlot> slots, std::vector<std::size_t> row, DockEdge edge, int32_t start,
               int32_t end, int32_t bandNear, int32_t thickness, std::vector<DockPlacement>& out)
{
    // The row is a copy, and the stable sort keeps slot order among equal offsets.
    std::stable_sort(row.begin(), row.end(),
                     [&](std::size_t a, std::size_t b) { return slots[a].nOffset < slots[b].nOffset; });
    // A row with no room gives every pane in it length 0.
    const int32_t available = std::max(0, end - start);
    std::vector<int32_t> lengths;
    int32_t total = 0;
    for (std::size_t i : row) {
        // No pane is longer than its row (a bar that asks for "all of it" gets the row).
        lengths.push_back(std::clamp(slots[i].length, 0, available));
        total += lengths.back();
    }
    // A stretching pane takes the row's slack.
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Only the first stretching pane gets the slack, since total then equals available; e.g.
        // with 100 available and lengths 30 and 20, a stretching first pane becomes 80.
        if (slots[row[k]].stretch && total < available) {
            lengths[k] += available - total;
            total = available;
        }
    }
    // Forwards: wanted offsets, never overlapping the pane before.
    std::vector<int32_t> positions(row.size());
    int32_t next = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        // For example offsets 0 and 10 with a first length of 30 put the second pane at 30.
        positions[k] = std::max(next, std::max(0, slots[row[k]].nOffset));
        next = positions[k] + lengths[k];
    }
    // Backwards: pull panes in from the row's end while they fit.
    int32_t limit = available;
    for (std::size_t k = row.size(); k-- > 0;) {
        // For example with 100 available, panes at 0 and 80 of lengths 30 and 40: the second moves
        // to 60, and the first, ending at 30, stays; panes too long together clamp at 0 and
        // overlap.
        if (positions[k] + lengths[k] > limit)
            positions[k] = std::max(0, limit - lengths[k]);
        limit = positions[k];
    }
    for (std::size_t k = 0; k < row.size(); ++k) {
        const DockSlot& slot = slots[row[k]];
        const int32_t along = start + positions[k];
        Rect rect;
        if (Horizontal(edge)) {
            // Top and Left bands grow inward from bandNear; Bottom and Right bands reach back from
            // it by the thickness.
            const int32_t top = edge == DockEdge::Top ? bandNear : bandNear - thickness;
            rect = Rect{along, top, along + lengths[k], top + thickness};
        } else {
            const int32_t left = edge == DockEdge::Left ? bandNear : bandNear - thickness;
            rect = Rect{left, along, left + thickness, along + lengths[k]};
        }
        out.push_back({slot.nID, rect});
    }
}

}  // namespace

DockLayoutResult LayoutDockRows(const Rect& client, std::span<const DockSlot> slots)
{
    // edge -> row number -> slot indexes
    std::map<int, std::map<uint16_t, std::vector<std::size_t>>> rows;
    for (std::size_t i = 0; i < slots.size(); ++i)
        rows[static_cast<int>(slots[i].edge)][slots[i].nRow].push_back(i);

    std::vector<DockPlacement> placed;
    Rect remaining = client;
    // Top and bottom rows span the width left; left and right rows come afterwards and span only
    // the height between them.
    for (DockEdge edge : {DockEdge::Top, DockEdge::Bottom, DockEdge::Left, DockEdge::Right}) {
        for (auto& [number, row] : rows[static_cast<int>(edge)]) {
            // A row is as thick as its thickest pane, and every pane in it gets that thickness.
            int32_t thickness = 0;
            for (std::size_t i : row)
                thickness = std::max(thickness, slots[i].thickness);
            switch (edge) {
            case DockEdge::Top:
                LayoutRow(slots, row, edge, remaining.left, remaining.right, remaining.top, thickness, placed);
                // The clamp keeps the remaining rectangle from inverting when rows are thicker
                // than the space left.
                remaining.top = std::min(remaining.bottom, remaining.top + thickness);
                break;
            case DockEdge::Bottom:
                LayoutRow(slots, row, edge, remaining.left, remaining.right, remaining.bottom, thickness, placed);
                remaining.bottom = std::max(remaining.top, remaining.bottom - thickness);
                break;
            case DockEdge::Left:
                LayoutRow(slots, row, edge, remaining.top, remaining.bottom, remaining.left, thickness, placed);
                remaining.left = std::min(remaining.right, remaining.left + thickness);
                break;
            case DockEdge::Right:
                LayoutRow(slots, row, edge, remaining.top, remaining.bottom, remaining.right, thickness, placed);
                remaining.right = std::max(remaining.left, remaining.right - thickness);
                break;
            }
        }
    }

    // Back into the order of the slots.
    DockLayoutResult result;
    result.remaining = remaining;
    for (const DockSlot& slot : slots) {
        const auto found = std::find_if(placed.begin(), placed.end(),
                                        [&](const DockPlacement& p) { return p.nID == slot.nID; });
        // Matched by nID, so slots sharing an ID all get the first placement with it; a slot never
        // placed gets an empty Rect.
        result.panes.push_back(found != placed.end() ? *found : DockPlacement{slot.nID, Rect{}});
    }
    return result;
}

std::optional<DockTarget> FindStandardDockTarget(const Rect& client, std::span<const DockSlot> slots,
                                                 const DockLayoutResult& layout, int32_t x, int32_t y, int32_t zone)
{
    // Points outside the client never dock.
    if (!Contains(client, x, y))
        return std::nullopt;
    // Over a row: the band of that row along its edge.
    for (std::size_t i = 0; i < slots.size() && i < layout.panes.size(); ++i) {
        const DockSlot& slot = slots[i];
        const Rect& rect = layout.panes[i].rect;
        const bool inBand = Horizontal(slot.edge) ? (y >= rect.top && y < rect.bottom)
                                                  : (x >= rect.left && x < rect.right);
        // Top and bottom bands count across the whole client width; left and right bands only
        // across the height the top and bottom rows left, as LayoutDockRows placed them.
        const bool alongClient = Horizontal(slot.edge) ? (x >= client.left && x < client.right)
                                                       : (y >= layout.remaining.top && y < layout.remaining.bottom);
        // Panes of zero size are not targets.
        if (inBand && alongClient && rect.Width() > 0 && rect.Height() > 0) {
            const int32_t along = Horizontal(slot.edge) ? x - client.left : y - layout.remaining.top;
            return DockTarget{slot.edge, slot.nRow, std::max(0, along), false};
        }
    }
    // Near an edge of what the rows leave: a new row on that edge's inner side.
    const Rect& free = layout.remaining;
    const auto nextRow = [&](DockEdge edge) {
        uint16_t row = 0;
        for (const DockSlot& slot : slots)
            if (slot.edge == edge)
                row = std::max<uint16_t>(row, static_cast<uint16_t>(slot.nRow + 1));
        return row;
    };
    // Tested top, bottom, left, right, so in a corner within the zone of two edges top or bottom
    // wins.
    if (y >= free.top && y < free.top + zone)
        return DockTarget{DockEdge::Top, nextRow(DockEdge::Top), std::max(0, x - client.left), true};
    if (y < free.bottom && y >= free.bottom - zone)
        return DockTarget{DockEdge::Bottom, nextRow(DockEdge::Bottom), std::max(0, x - client.left), true};
    if (x >= free.left && x < free.left + zone)
        return DockTarget{DockEdge::Left, nextRow(DockEdge::Left), std::max(0, y - free.top), true};
    if (x < free.right && x >= free.right - zone)
        return DockTarget{DockEdge::Right, nextRow(DockEdge::Right), std::max(0, y - free.top), true};
    return std::nullopt;
}

std::vector<DockGuide> SmartDockGuides(const Rect& client, int32_t size, int32_t inset)
{
    const int32_t midX = client.left + client.Width() / 2;
    const int32_t midY = client.top + client.Height() / 2;
    // Halving rounds down: with size 25, half is 12 and a guide spans midX - 12 to midX + 13.
    const int32_t half = size / 2;
    return {
        {DockEdge::Top, Rect{midX - half, client.top + inset, midX - half + size, client.top + inset + size}},
        {DockEdge::Bottom, Rect{midX - half, client.bottom - inset - size, midX - half + size, client.bottom - inset}},
        {DockEdge::Left, Rect{client.left + inset, midY - half, client.left + inset + size, midY - half + size}},
        {DockEdge::Right, Rect{client.right - inset - size, midY - half, client.right - inset, midY - half + size}},
    };
}

std::optional<DockEdge> HitSmartDockGuide(std::span<const DockGuide> guides, int32_t x, int32_t y)
{
    // The first guide that contains the point wins.
    for (const DockGuide& guide : guides)
        if (Contains(guide.rect, x, y))
            return guide.edge;
    return std::nullopt;
}

}  // namespace core
