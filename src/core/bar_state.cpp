/*
 * Encodes and decodes the saved toolbar, menu-tree and docking layouts as tagged, versioned
 * records built with FrameRecord and unpacked with UnframeRecord. Each decoder reads through a
 * ByteReader that stays failed once Fail is called. Field readers call Fail on a bad value, loops
 * stop once the reader has failed, and a final Finished check turns a failed or partly read
 * payload into nothing. As a result a record is taken whole or not at all. Counts are bounded by
 * the bytes left before anything is reserved. BringOntoWorkArea moves a window that no monitor
 * shows enough of back onto the work area.
 */
#include "core/bar_state.h"

#include <algorithm>

#include "core/byte_codec.h"

namespace core {

namespace {

// Both toolbar formats share this tag; the version (1 or 2) tells a bare button list apart from
// the full state.
constexpr RecordTag kButtonsTag{'T', 'B', 'B', 'N'};
constexpr uint16_t kButtonsVersion = 1;
// The whole toolbar state: the button list, then a flags byte and, when its flag says so, the
// resource's buttons.
constexpr uint16_t kToolbarStateVersion = 2;
constexpr uint8_t kTextLabelsFlag = 0x01;
constexpr uint8_t kResourceButtonsFlag = 0x02;
constexpr uint8_t kKnownStateFlags = kTextLabelsFlag | kResourceButtonsFlag;
constexpr RecordTag kMenuTreeTag{'T', 'M', 'N', 'U'};
constexpr uint16_t kMenuTreeVersion = 1;
constexpr RecordTag kDockingTag{'T', 'D', 'C', 'K'};
constexpr uint16_t kDockingVersion = 1;

// Far beyond any arrangement of monitors, well inside 32-bit arithmetic.
constexpr int32_t kFarthestCoordinate = 1 << 20;
// The largest width or height of a window rectangle, and the largest docked offset ReadDocked
// accepts.
constexpr int32_t kLargestExtent = 1 << 16;
// How much of a mini-frame must show on a monitor for the user to grab it again.
constexpr int32_t kReachableExtent = 24;

bool ValidButton(const ToolbarButtonRecord& button)
{
    if ((button.flags & ~ToolbarButtonRecord::kKnownFlags) != 0)
        return false;
    const bool separator = (button.flags & ToolbarButtonRecord::Separator) != 0;
    const bool popup = (button.flags & ToolbarButtonRecord::Popup) != 0;
    if (separator && popup)
        return false;
    // A separator or popup carries no command ID, and every other button needs one; for example,
    // flags Popup with nID 5 fails.
    if ((separator || popup) != (button.nID == 0))
        return false;
    return button.iImage >= -1 && button.iImage <= kMostButtonImages;
}

void WriteDocked(ByteWriter& writer, const DockedPaneRecord& pane)
{
    writer.U16(pane.nID);
    writer.U8(static_cast<uint8_t>(pane.edge));
    writer.U16(pane.nRow);
    writer.I32(pane.nOffset);
}

DockedPaneRecord ReadDocked(ByteReader& reader)
{
    DockedPaneRecord pane;
    pane.nID = reader.U16();
    const uint8_t edge = reader.U8();
    pane.nRow = reader.U16();
    pane.nOffset = reader.I32();
    // The edge must be a DockEdge value no greater than Right. A failed read still returns a pane,
    // which the caller discards once Finished reports the failure.
    if (pane.nID == 0 || edge > static_cast<uint8_t>(DockEdge::Right) || pane.nRow >= kMostDockRows ||
        pane.nOffset < 0 || pane.nOffset > kLargestExtent)
        reader.Fail();
    // The cast stays in range even after a failure, since the pane is returned anyway.
    pane.edge = static_cast<DockEdge>(edge <= 3 ? edge : 0);
    return pane;
}

void WriteRect(ByteWriter& writer, const Rect& rect)
{
    writer.I32(rect.left);
    writer.I32(rect.top);
    writer.I32(rect.right);
    writer.I32(rect.bottom);
}

Rect ReadRect(ByteReader& reader)
{
    Rect rect;
    rect.left = reader.I32();
    rect.top = reader.I32();
    rect.right = reader.I32();
    rect.bottom = reader.I32();
    if (!IsPlausibleWindowRect(rect))
        reader.Fail();
    return rect;
}

// Count fields are checked against the bytes left before anything is reserved, so a hostile
// count cannot make us allocate.
uint32_t ReadCount(ByteReader& reader, std::size_t most, std::size_t smallestItem)
{
    const uint32_t count = reader.U32();
    // Dividing the bytes left by the smallest item size bounds the count: with 100 bytes left and
    // 11-byte buttons, at most 9 are accepted.
    if (count > most || count > reader.Remaining() / smallestItem)
        reader.Fail();
    // After a failure, returning 0 makes the caller's reserve and loop do nothing.
    return reader.Failed() ? 0 : count;
}

int64_t Overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    // Widened to 64 bits so the difference of two coordinates cannot overflow; disjoint ranges
    // such as [0,10] and [20,30] give 0.
    return std::max<int64_t>(0, int64_t(std::min(a2, b2)) - std::max(a1, b1));
}

}  // namespace

namespace {

// One button's fields; a button that breaks the rules fails the reader.
void WriteButton(ByteWriter& writer, const ToolbarButtonRecord& button)
{
    writer.U16(button.nID);
    writer.I32(button.iImage);
    writer.U8(button.flags);
    // Text longer than kLongestButtonText is cut on write, so ReadButton's limit never rejects
    // what was written here.
    writer.Text(std::string_view(button.text).substr(0, kLongestButtonText));
}

ToolbarButtonRecord ReadButton(ByteReader& reader)
{
    ToolbarButtonRecord button;
    button.nID = reader.U16();
    button.iImage = reader.I32();
    button.flags = reader.U8();
    button.text = reader.Text(kLongestButtonText);
    if (!ValidButton(button))
        reader.Fail();
    return button;
}

void WriteButtons(ByteWriter& writer, std::span<const ToolbarButtonRecord> buttons)
{
    writer.U32(static_cast<uint32_t>(buttons.size()));
    for (const ToolbarButtonRecord& button : buttons)
        WriteButton(writer, button);
}

std::vector<ToolbarButtonRecord> ReadButtons(ByteReader& reader)
{
    // 2 + 4 + 1 bytes for the fixed fields, plus 4 for a text at its shortest.
    constexpr std::size_t kSmallestButton = 2 + 4 + 1 + 4;
    const uint32_t count = ReadCount(reader, kMostToolbarButtons, kSmallestButton);
    std::vector<ToolbarButtonRecord> buttons;
    buttons.reserve(count);
    // The loop stops at the first failure; the partly read list is then rejected by the caller's
    // Finished check.
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
        buttons.push_back(ReadButton(reader));
    return buttons;
}

}  // namespace

std::vector<uint8_t> EncodeToolbarButtons(std::span<const ToolbarButtonRecord> buttons)
{
    ByteWriter writer;
    WriteButtons(writer, buttons);
    // Writes version 1, the bare list, which DecodeToolbarState still reads.
    return FrameRecord(kButtonsTag, kButtonsVersion, writer.Data());
}

std::optional<std::vector<ToolbarButtonRecord>> DecodeToolbarButtons(std::span<const uint8_t> bytes)
{
    // Goes through the full-state decoder so that both versions are read; labels and resource
    // buttons are then dropped.
    auto state = DecodeToolbarState(bytes);
    if (!state)
        return std::nullopt;
    return std::move(state->buttons);
}

std::vector<uint8_t> EncodeToolbarState(const ToolbarState& state)
{
    ByteWriter writer;
    WriteButtons(writer, state.buttons);
    // Resource IDs beyond kMostToolbarButtons are dropped, so the count stays within what the
    // decoder accepts.
    const std::size_t resourceCount =
        state.resourceButtons ? std::min(state.resourceButtons->size(), kMostToolbarButtons) : 0;
    writer.U8(static_cast<uint8_t>((state.textLabels ? kTextLabelsFlag : 0) |
                                   (state.resourceButtons ? kResourceButtonsFlag : 0)));
    // The count and IDs are written only when the list is present; a present but empty list still
    // sets the flag and writes a count of 0.
    if (state.resourceButtons) {
        writer.U32(static_cast<uint32_t>(resourceCount));
        for (std::size_t i = 0; i < resourceCount; ++i)
            writer.U16((*state.resourceButtons)[i]);
    }
    return FrameRecord(kButtonsTag, kToolbarStateVersion, writer.Data());
}

std::optional<ToolbarState> DecodeToolbarState(std::span<const uint8_t> bytes)
{
    // A button list alone, as states were saved before labels and resource buttons were kept.
    if (const auto list = UnframeRecord(bytes, kButtonsTag, kButtonsVersion)) {
        ByteReader reader(*list);
        ToolbarState state;
        state.buttons = ReadButtons(reader);
        if (!reader.Finished())
            return std::nullopt;
        return state;
    }
    const auto payload = UnframeRecord(bytes, kButtonsTag, kToolbarStateVersion);
    if (!payload)
        return std::nullopt;
    ByteReader reader(*payload);
    ToolbarState state;
    state.buttons = ReadButtons(reader);
    const uint8_t flags = reader.U8();
    if ((flags & ~kKnownStateFlags) != 0)
        reader.Fail();
    state.textLabels = (flags & kTextLabelsFlag) != 0;
    // The ID list is read only when its flag is set, so a state saved without one keeps
    // resourceButtons empty rather than holding an empty vector.
    if ((flags & kResourceButtonsFlag) != 0 && !reader.Failed()) {
        const uint32_t count = ReadCount(reader, kMostToolbarButtons, 2);
        std::vector<uint16_t> ids;
        ids.reserve(count);
        // ReadCount has already bounded the count by the bytes left at 2 bytes per ID, so this
        // loop cannot run past the payload.
        for (uint32_t i = 0; i < count; ++i)
            ids.push_back(reader.U16());
        state.resourceButtons = std::move(ids);
    }
    if (!reader.Finished())
        return std::nullopt;
    return state;
}

bool ResourceButtonsDiffer(const ToolbarState& saved, std::span<const uint16_t> current)
{
    // A state without a resource list never differs; otherwise any change in length, order or ID
    // counts as a difference.
    if (!saved.resourceButtons)
        return false;
    return !std::equal(saved.resourceButtons->begin(), saved.resourceButtons->end(), current.begin(), current.end());
}

namespace {

// Checks one record against the one before it (nullptr for the first).
bool FitsAfter(const MenuTreeRecord& record, const MenuTreeRecord* pPrevious)
{
    if (!ValidButton(record.item) || record.depth >= kMostMenuDepth)
        return false;
    // A popup needs text; other items may have none.
    if ((record.item.flags & ToolbarButtonRecord::Popup) != 0 && record.item.text.empty())
        return false;
    if (pPrevious == nullptr)
        return record.depth == 0;
    // Deeper only by one, and only into the popup just before; back up to any level.
    if (record.depth > pPrevious->depth)
        return record.depth == pPrevious->depth + 1 && (pPrevious->item.flags & ToolbarButtonRecord::Popup) != 0;
    // Returning to any shallower depth is allowed; for example, depths 0 (popup), 1 (popup), 2, 0
    // form a valid tree.
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeMenuTree(std::span<const MenuTreeRecord> tree)
{
    // A longer tree keeps its first records: a prefix of a tree in pre-order is still a tree.
    const std::size_t count = std::min(tree.size(), kMostMenuTreeRecords);
    ByteWriter writer;
    writer.U32(static_cast<uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const MenuTreeRecord& record = tree[i];
        // Each record is its depth byte followed by the button fields.
        writer.U8(record.depth);
        WriteButton(writer, record.item);
    }
    return FrameRecord(kMenuTreeTag, kMenuTreeVersion, writer.Data());
}

std::optional<std::vector<MenuTreeRecord>> DecodeMenuTree(std::span<const uint8_t> bytes)
{
    const auto payload = UnframeRecord(bytes, kMenuTreeTag, kMenuTreeVersion);
    if (!payload)
        return std::nullopt;
    ByteReader reader(*payload);
    constexpr std::size_t kSmallestRecord = 1 + 2 + 4 + 1 + 4;
    const uint32_t count = ReadCount(reader, kMostMenuTreeRecords, kSmallestRecord);
    std::vector<MenuTreeRecord> tree;
    tree.reserve(count);
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i) {
        MenuTreeRecord record;
        record.depth = reader.U8();
        record.item = ReadButton(reader);
        // Each record is checked against the one read just before it, so FitsAfter's rules hold
        // across the whole tree in order.
        if (!FitsAfter(record, tree.empty() ? nullptr : &tree.back()))
            reader.Fail();
        tree.push_back(std::move(record));
    }
    if (!reader.Finished())
        return std::nullopt;
    return tree;
}

std::optional<SavedMenu> DecodeSavedMenu(std::span<const uint8_t> bytes)
{
    // The menu-tree form is tried first. Otherwise a plain toolbar button list becomes a flat tree
    // of depth-0 items, and true in SavedMenu marks the tree form.
    if (auto tree = DecodeMenuTree(bytes))
        return SavedMenu{std::move(*tree), true};
    const auto buttons = DecodeToolbarButtons(bytes);
    if (!buttons)
        return std::nullopt;
    SavedMenu saved;
    for (const ToolbarButtonRecord& button : *buttons)
        saved.records.push_back(MenuTreeRecord{0, button});
    // The flat list must still pass the tree rules; a popup without text, or more than
    // kMostMenuTreeRecords items, rejects it.
    if (saved.records.size() > kMostMenuTreeRecords || !IsMenuTree(saved.records))
        return std::nullopt;
    return saved;
}

bool IsMenuTree(std::span<const MenuTreeRecord> tree)
{
    if (tree.size() > kMostMenuTreeRecords)
        return false;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        // Unlike the decoder, this also checks text length, because records built in memory never
        // passed through ReadButton's limit.
        if (!FitsAfter(tree[i], i == 0 ? nullptr : &tree[i - 1]) || tree[i].item.text.size() > kLongestButtonText)
            return false;
    }
    return true;
}

std::vector<uint8_t> EncodeDockingLayout(const DockingLayout& layout)
{
    ByteWriter writer;
    writer.U32(static_cast<uint32_t>(layout.docked.size()));
    for (const DockedPaneRecord& pane : layout.docked)
        WriteDocked(writer, pane);
    writer.U32(static_cast<uint32_t>(layout.floating.size()));
    for (const FloatingPaneRecord& pane : layout.floating) {
        writer.U16(pane.nID);
        WriteRect(writer, pane.rect);
        // Each floating pane saves its last docked place, and the decoder requires that place's ID
        // to match the pane's.
        WriteDocked(writer, pane.lastDocked);
    }
    return FrameRecord(kDockingTag, kDockingVersion, writer.Data());
}

std::optional<DockingLayout> DecodeDockingLayout(std::span<const uint8_t> bytes)
{
    const auto payload = UnframeRecord(bytes, kDockingTag, kDockingVersion);
    if (!payload)
        return std::nullopt;
    ByteReader reader(*payload);
    constexpr std::size_t kDockedSize = 2 + 1 + 2 + 4;
    constexpr std::size_t kFloatingSize = 2 + 16 + kDockedSize;

    DockingLayout layout;
    const uint32_t docked = ReadCount(reader, kMostDockingPanes, kDockedSize);
    for (uint32_t i = 0; i < docked && !reader.Failed(); ++i)
        layout.docked.push_back(ReadDocked(reader));
    const uint32_t floating = ReadCount(reader, kMostDockingPanes, kFloatingSize);
    for (uint32_t i = 0; i < floating && !reader.Failed(); ++i) {
        FloatingPaneRecord pane;
        pane.nID = reader.U16();
        pane.rect = ReadRect(reader);
        pane.lastDocked = ReadDocked(reader);
        if (pane.nID == 0 || pane.lastDocked.nID != pane.nID)
            reader.Fail();
        layout.floating.push_back(pane);
    }
    if (!reader.Finished())
        return std::nullopt;

    // Every pane is in one place only.
    std::vector<uint16_t> ids;
    for (const DockedPaneRecord& pane : layout.docked)
        ids.push_back(pane.nID);
    for (const FloatingPaneRecord& pane : layout.floating)
        ids.push_back(pane.nID);
    // Sorting brings equal IDs together, so one adjacent_find catches a pane saved both docked and
    // floating, or saved twice.
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
        return std::nullopt;
    return layout;
}

bool IsPlausibleWindowRect(const Rect& rect)
{
    const auto within = [](int32_t v) { return v >= -kFarthestCoordinate && v <= kFarthestCoordinate; };
    if (!within(rect.left) || !within(rect.top) || !within(rect.right) || !within(rect.bottom))
        return false;
    // Zero width or height is allowed; only inverted or oversized rectangles fail.
    return rect.left <= rect.right && rect.top <= rect.bottom && rect.Width() <= kLargestExtent &&
           rect.Height() <= kLargestExtent;
}

Rect BringOntoWorkArea(const Rect& rect, std::span<const Rect> monitors, const Rect& workArea)
{
    if (!IsPlausibleWindowRect(rect) || !IsPlausibleWindowRect(workArea))
        return Rect{workArea.left, workArea.top, workArea.left, workArea.top};
    // Reachable: its top strip (where a caption or gripper is) shows on some monitor, wide
    // and high enough to take hold of.
    const int32_t stripBottom = rect.top + std::min<int32_t>(rect.Height(), kReachableExtent);
    for (const Rect& monitor : monitors) {
        const int64_t wide = Overlap(rect.left, rect.right, monitor.left, monitor.right);
        const int64_t high = Overlap(rect.top, stripBottom, monitor.top, monitor.bottom);
        // A monitor must show at least 24 units of the window's width, or all of a narrower
        // window's width, and any part of the strip's height.
        if (wide >= std::min<int64_t>(rect.Width(), kReachableExtent) && high > 0)
            return rect;
    }
    // Otherwise the window is shrunk to fit the work area and clamped inside it. For example, a
    // 300x200 window at (5000, 50) on a 1920x1040 work area at (0,0) lands at left 1620, top 50.
    const int32_t width = std::min(rect.Width(), workArea.Width());
    const int32_t height = std::min(rect.Height(), workArea.Height());
    // Because width never exceeds the work area's width, the clamp's upper bound is never below
    // its lower bound.
    const int32_t left = std::clamp(rect.left, workArea.left, workArea.right - width);
    const int32_t top = std::clamp(rect.top, workArea.top, workArea.bottom - height);
    return Rect{left, top, left + width, top + height};
}

}  // namespace core
