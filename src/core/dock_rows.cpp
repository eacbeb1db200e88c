/*
 * Keeps a frame's docked panes as a flat list of records, each with an edge and a row number, and
 * edits that list. PlaceInRows and RemoveFromRows change the list and then call CompactRows, so
 * each edge's rows stay numbered 0, 1, 2 with no gaps. NextRowOf reads the list, and DecideDrop
 * uses it to send a smart-docked pane to a new innermost row.
 */
#include "core/dock_rows.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace core {

void CompactRows(std::vector<DockedPaneRecord>& rows)
{
    // Old row number -> new, per edge, in the order of the old numbers.
    std::map<DockEdge, std::map<uint16_t, uint16_t>> renumber;
    for (const DockedPaneRecord& pane : rows)
        renumber[pane.edge][pane.nRow] = 0;
    // std::map walks the old numbers in ascending order, so rows keep their order: old rows 0, 2
    // and 5 on one edge become 0, 1 and 2.
    for (auto& [edge, numbers] : renumber) {
        uint16_t next = 0;
        for (auto& [old, fresh] : numbers)
            fresh = next++;
    }
    // Every key was inserted by the first pass, so this lookup never adds an entry.
    for (DockedPaneRecord& pane : rows)
        pane.nRow = renumber[pane.edge][pane.nRow];
}

bool RemoveFromRows(std::vector<DockedPaneRecord>& rows, uint16_t nID)
{
    const auto it = std::remove_if(rows.begin(), rows.end(), [&](const DockedPaneRecord& p) { return p.nID == nID; });
    // remove_if returns a new end that differs from end() only when some record matched.
    const bool removed = it != rows.end();
    rows.erase(it, rows.end());
    CompactRows(rows);
    return removed;
}

void PlaceInRows(std::vector<DockedPaneRecord>& rows, const DockedPaneRecord& pane, bool newRow)
{
    // The pane's old record is dropped first, so the shift below cannot move it and it appears
    // only once.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const DockedPaneRecord& p) { return p.nID == pane.nID; }),
               rows.end());
    if (newRow) {
        // Example: a new row 1 on the left edge moves left rows 1 and 2 to 2 and 3, which frees
        // row 1; other edges are untouched.
        for (DockedPaneRecord& other : rows)
            if (other.edge == pane.edge && other.nRow >= pane.nRow)
                ++other.nRow;
    }
    DockedPaneRecord placed = pane;
    placed.nOffset = std::max(0, placed.nOffset);
    rows.push_back(placed);
    // Compacting also closes a row the pane emptied and pulls a too-large nRow down to the next
    // free number.
    CompactRows(rows);
}

uint16_t NextRowOf(std::span<const DockedPaneRecord> rows, DockEdge edge)
{
    // Gives 0 for an edge with no panes, otherwise innermost row plus one: rows 0 and 2 give 3.
    uint16_t next = 0;
    for (const DockedPaneRecord& pane : rows)
        if (pane.edge == edge)
            next = std::max<uint16_t>(next, static_cast<uint16_t>(pane.nRow + 1));
    return next;
}

bool IsPastDragThreshold(int32_t dx, int32_t dy, int32_t cx, int32_t cy)
{
    // The test is strict, so moving exactly cx or cy pixels is still a click; either axis alone is
    // enough.
    return std::abs(dx) > cx || std::abs(dy) > cy;
}

DropDecision DecideDrop(bool smartDocking, std::optional<DockEdge> guide, std::optional<DockTarget> standardTarget,
                        std::span<const DockedPaneRecord> rows)
{
    if (smartDocking) {
        // With smart docking the standard target is ignored, and with no guide the default
        // decision (dock false) floats the pane.
        if (!guide)
            return {};
        return {true, DockTarget{*guide, NextRowOf(rows, *guide), 0, true}};
    }
    if (!standardTarget)
        return {};
    return {true, *standardTarget};
}

}  // namespace core
