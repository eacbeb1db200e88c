// The saved state of bars: button lists and docking layouts round-trip, and anything damaged,
// truncated or foreign decodes to nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/bar_state.h"
#include "core/byte_codec.h"

using namespace core;

namespace {

// The reference list for round trips, cuts and states: two plain buttons, a separator, a hidden
// button, one with a user image and text, and a named popup. Separators and popups carry id 0 and
// image -1, the forms that InconsistentButtonsAreRefused shows the decoder requires of them.
std::vector<ToolbarButtonRecord> StandardButtons()
{
    return {
        {57600, 0, 0, ""},
        {57601, 1, 0, ""},
        {0, -1, ToolbarButtonRecord::Separator, ""},
        {57635, 3, ToolbarButtonRecord::Hidden, ""},
        {57664, 7, ToolbarButtonRecord::UserImage, "&About"},
        {0, -1, ToolbarButtonRecord::Popup, "&Window"},
    };
}

// Two panes docked on different edges and rows, and one floating pane whose lastDocked entry
// repeats its own id 59432; every id differs, and the ImpossibleLayoutsAreRefused cases break that
// one rule at a time.
DockingLayout SampleLayout()
{
    DockingLayout layout;
    layout.docked = {{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Left, 1, 40}};
    layout.floating = {{59432, Rect{100, 120, 300, 180}, {59432, DockEdge::Bottom, 2, 16}}};
    return layout;
}

// Traced: the four tag bytes, then version 2 as a little-endian 16-bit value (02 00), then the
// payload length 2 as a little-endian 32-bit value (02 00 00 00), then the payload; the header
// takes ten bytes and byte 4 is the version's low byte.
TEST(ByteCodec, FramedRecordStartsWithTagVersionAndLength)
{
    const uint8_t payload[] = {0xAA, 0xBB};
    const std::vector<uint8_t> expected = {'T', 'E', 'S', 'T', 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB};
    const std::vector<uint8_t> framed = FrameRecord({'T', 'E', 'S', 'T'}, 2, payload);
    EXPECT_EQ(framed, expected);
    const auto back = UnframeRecord(framed, {'T', 'E', 'S', 'T'}, 2);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->end()), std::vector<uint8_t>(payload, payload + 2));
}

// A frame is refused when the tag or version asked for differs, and when the bytes after the
// header are one more or one fewer than the length field says.
TEST(ByteCodec, FramedRecordWithOtherTagVersionOrLengthIsRefused)
{
    const uint8_t payload[] = {0xAA, 0xBB};
    const std::vector<uint8_t> framed = FrameRecord({'T', 'E', 'S', 'T'}, 2, payload);
    EXPECT_FALSE(UnframeRecord(framed, {'T', 'E', 'S', 'X'}, 2).has_value());
    EXPECT_FALSE(UnframeRecord(framed, {'T', 'E', 'S', 'T'}, 3).has_value());
    std::vector<uint8_t> longer = framed;
    longer.push_back(0);
    EXPECT_FALSE(UnframeRecord(longer, {'T', 'E', 'S', 'T'}, 2).has_value());
    const std::vector<uint8_t> shorter(framed.begin(), framed.end() - 1);
    EXPECT_FALSE(UnframeRecord(shorter, {'T', 'E', 'S', 'T'}, 2).has_value());
}

// Traced: the first U16 takes bytes 1 and 2 as 0x0201; the second needs two bytes with only one
// left, so it yields 0 and sets the failed state, and since the last byte is never consumed the
// reader is not Finished.
TEST(ByteCodec, ReaderFailsPastTheEndAndStaysFailed)
{
    const uint8_t bytes[] = {1, 2, 3};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.U16(), 0x0201);
    EXPECT_EQ(reader.U16(), 0);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.U8(), 0);  // the byte that is left is not handed out after a failure
    EXPECT_FALSE(reader.Finished());
}

// The written text is six characters, one over the limit of 5 passed to Text, so the reader fails
// and returns an empty string.
TEST(ByteCodec, TextLongerThanAllowedFailsWithoutReadingIt)
{
    ByteWriter writer;
    writer.Text("abcdef");
    ByteReader reader(writer.Data());
    EXPECT_EQ(reader.Text(5), "");
    EXPECT_TRUE(reader.Failed());
}

TEST(ToolbarButtons, RoundTripKeepsOrderIdsImagesFlagsAndTexts)
{
    const auto buttons = StandardButtons();
    const auto back = DecodeToolbarButtons(EncodeToolbarButtons(buttons));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, buttons);
}

TEST(ToolbarButtons, EmptyListRoundTrips)
{
    const auto back = DecodeToolbarButtons(EncodeToolbarButtons({}));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

// Each case holds one button that breaks a rule: separators and popups carry no id, plain buttons
// need one, Separator and Popup exclude each other, only known flag bits appear, and -2 and
// kMostButtonImages + 1 both lie outside the accepted image range.
TEST(ToolbarButtons, InconsistentButtonsAreRefused)
{
    const struct {
        const char* what;
        ToolbarButtonRecord button;
    } cases[] = {
        {"separator with a command", {57600, -1, ToolbarButtonRecord::Separator, ""}},
        {"button without a command", {0, 0, 0, ""}},
        {"popup with a command", {57600, -1, ToolbarButtonRecord::Popup, "&File"}},
        {"separator and popup at once", {0, -1, ToolbarButtonRecord::Separator | ToolbarButtonRecord::Popup, ""}},
        {"unknown flags", {57600, 0, 0x80, ""}},
        {"image below -1", {57600, -2, 0, ""}},
        {"image beyond any list", {57600, kMostButtonImages + 1, 0, ""}},
    };
    for (const auto& c : cases) {
        const ToolbarButtonRecord one[] = {c.button};
        EXPECT_FALSE(DecodeToolbarButtons(EncodeToolbarButtons(one)).has_value()) << c.what;
    }
}

// The payload is only a count of 0x7FFFFFFF with no records after it; the decoder has to see that
// the remaining bytes cannot hold that many buttons.
TEST(ToolbarButtons, ButtonCountBeyondTheBytesIsRefusedBeforeAnythingIsReserved)
{
    ByteWriter payload;
    payload.U32(0x7FFFFFFF);
    EXPECT_FALSE(DecodeToolbarButtons(FrameRecord({'T', 'B', 'B', 'N'}, 1, payload.Data())).has_value());
}

// Every prefix of a valid encoding, from zero bytes to one byte short, including cuts inside the
// frame header, must be refused.
TEST(ToolbarButtons, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> bytes = EncodeToolbarButtons(StandardButtons());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeToolbarButtons(std::span(bytes.data(), length)).has_value()) << length;
}

TEST(ToolbarButtons, ALayoutIsNotAButtonList)
{
    EXPECT_FALSE(DecodeToolbarButtons(EncodeDockingLayout(SampleLayout())).has_value());
    EXPECT_FALSE(DecodeDockingLayout(EncodeToolbarButtons(StandardButtons())).has_value());
}

// ---- A toolbar's whole state: buttons, text labels, the resource's buttons ----

TEST(ToolbarStates, RoundTripKeepsButtonsLabelsAndResourceButtons)
{
    // The four cases cover labels on and off with a resource list that is full, present but empty,
    // or absent; an empty list and no list must come back distinct.
    const struct {
        bool labels;
        std::optional<std::vector<uint16_t>> resource;
    } cases[] = {
        {true, std::vector<uint16_t>{57600, 57601, 57603, 0, 57635}},
        {false, std::vector<uint16_t>{}},
        {true, std::nullopt},
        {false, std::nullopt},
    };
    for (const auto& c : cases) {
        ToolbarState state;
        state.buttons = StandardButtons();
        state.textLabels = c.labels;
        state.resourceButtons = c.resource;
        const auto back = DecodeToolbarState(EncodeToolbarState(state));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, state);
        // Readers of the buttons alone take a whole state too.
        EXPECT_EQ(DecodeToolbarButtons(EncodeToolbarState(state)), StandardButtons());
    }
}

TEST(ToolbarStates, AnOlderButtonListLoadsWithoutLabelsOrResourceButtons)
{
    const auto state = DecodeToolbarState(EncodeToolbarButtons(StandardButtons()));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->buttons, StandardButtons());
    EXPECT_FALSE(state->textLabels);
    EXPECT_FALSE(state->resourceButtons.has_value());
    EXPECT_FALSE(ResourceButtonsDiffer(*state, std::vector<uint16_t>{1, 2, 3})) << "not known: no change assumed";
}

TEST(ToolbarStates, DamagedCutOrForeignStatesAreRefused)
{
    ToolbarState state;
    state.buttons = StandardButtons();
    state.textLabels = true;
    state.resourceButtons = std::vector<uint16_t>{57600, 0, 57664};
    const std::vector<uint8_t> bytes = EncodeToolbarState(state);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeToolbarState(std::span(bytes.data(), length)).has_value()) << "cut at " << length;

    // The flags byte follows the six buttons; a flag nobody knows is damage.
    std::vector<uint8_t> unknownFlag = bytes;
    // The encoding ends with the resource count as a 32-bit value and three 16-bit ids, ten bytes,
    // so the flags byte sits eleven bytes from the end; with labels on and a resource list present
    // it reads 0x03.
    const std::size_t flagsAt = bytes.size() - (4 + 3 * 2) - 1;
    ASSERT_EQ(unknownFlag[flagsAt], 0x03);
    unknownFlag[flagsAt] |= 0x80;
    EXPECT_FALSE(DecodeToolbarState(unknownFlag).has_value());

    // More resource buttons claimed than the bytes hold.
    std::vector<uint8_t> tooMany = bytes;
    // flagsAt + 1 is the low byte of the little-endian resource count, so the count 3 becomes 255
    // while only six id bytes follow.
    tooMany[flagsAt + 1] = 0xFF;
    EXPECT_FALSE(DecodeToolbarState(tooMany).has_value());

    // Version 3 is not ours; a docking layout is not a toolbar.
    std::vector<uint8_t> future = bytes;
    // Byte 4 is the low byte of the frame's version, as FramedRecordStartsWithTagVersionAndLength
    // lays out.
    future[4] = 3;
    EXPECT_FALSE(DecodeToolbarState(future).has_value());
    EXPECT_FALSE(DecodeToolbarState(EncodeDockingLayout(SampleLayout())).has_value());
}

// The saved list, separator 0 included, is compared in order: an added id, a dropped id, two
// swapped ids and an empty current list each count as a difference, and only the identical list
// does not.
TEST(ToolbarStates, ResourceButtonsDifferWhenAnyIdOrTheCountChanged)
{
    ToolbarState saved;
    saved.resourceButtons = std::vector<uint16_t>{57600, 57601, 0, 57635};
    const struct {
        std::vector<uint16_t> current;
        bool differ;
    } cases[] = {
        {{57600, 57601, 0, 57635}, false},
        {{57600, 57601, 0, 57635, 57664}, true},
        {{57600, 57601, 57635}, true},
        {{57601, 57600, 0, 57635}, true},
        {{}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceButtonsDiffer(saved, c.current), c.differ) << c.current.size();
}

// ---- Menus as the user arranged them ----

MenuTreeRecord Item(uint8_t depth, uint16_t nID, uint8_t flags = 0, const char* text = "")
{
    // Item gives every menu record image -1; depth places the record in the tree, with 0 at the
    // top level.
    return MenuTreeRecord{depth, ToolbarButtonRecord{nID, -1, flags, text}};
}

MenuTreeRecord Popup(uint8_t depth, const char* text, uint8_t flags = 0)
{
    // A popup is a record with id 0, the Popup flag and a name; extra flags such as Hidden are
    // added to it.
    return Item(depth, 0, static_cast<uint8_t>(ToolbarButtonRecord::Popup | flags), text);
}

// The tree shows what a valid menu allows: depth rises by one under a popup and may fall back,
// popups may be empty or hidden, and items may carry their own text. BrokenTreesAreRefused relies
// on the positions: index 1 is the first command, 2 the separator, 7 the popup New Menu.
std::vector<MenuTreeRecord> EditedMenu()
{
    return {
        Popup(0, "&File"),
        Item(1, 57600),
        Item(1, 0, ToolbarButtonRecord::Separator),
        Item(1, 57616),  // the recent files' place
        Popup(0, "&Edit", ToolbarButtonRecord::Hidden),
        Item(1, 57643, 0, "&Undo"),
        Item(1, 57636),
        Popup(1, "New Menu"),
        Item(2, 57634, 0, "&Copy"),
        Popup(2, "Deeper"),  // empty
        Item(1, 57635),
        Popup(0, "&Help"),  // empty
    };
}

// DecodeSavedMenu reports withItems for a record written by EncodeMenuTree, and an empty tree
// decodes to a present empty tree.
TEST(MenuTrees, RoundTripKeepsDepthsFlagsAndTexts)
{
    const auto tree = EditedMenu();
    const auto back = DecodeMenuTree(EncodeMenuTree(tree));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, tree);
    const auto saved = DecodeSavedMenu(EncodeMenuTree(tree));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->withItems);
    EXPECT_EQ(saved->records, tree);
    EXPECT_TRUE(DecodeMenuTree(EncodeMenuTree({})).has_value());
}

TEST(MenuTrees, BrokenTreesAreRefused)
{
    // Each change breaks one rule, and IsMenuTree and both decoders must all refuse the result.
    // Traced: inserting at position 2 puts a depth-2 item right after the depth-1 command at index
    // 1, and inserting at position 3 puts it right after the depth-1 separator at index 2.
    const auto refused = [](const char* what, auto change) {
        std::vector<MenuTreeRecord> tree = EditedMenu();
        change(tree);
        EXPECT_FALSE(IsMenuTree(tree)) << what;
        EXPECT_FALSE(DecodeMenuTree(EncodeMenuTree(tree)).has_value()) << what;
        EXPECT_FALSE(DecodeSavedMenu(EncodeMenuTree(tree)).has_value()) << what;
    };
    using Tree = std::vector<MenuTreeRecord>;
    refused("two levels down at once", [](Tree& t) { t[1].depth = 2; });
    refused("items under a command", [](Tree& t) { t.insert(t.begin() + 2, Item(2, 57601)); });
    refused("items under a separator", [](Tree& t) { t.insert(t.begin() + 3, Item(2, 57601)); });
    refused("the first record deeper than the menu", [](Tree& t) { t[0].depth = 1; });
    refused("a popup without a name", [](Tree& t) { t[7].item.text.clear(); });
    refused("a command without an id", [](Tree& t) { t[1].item.nID = 0; });
    refused("a separator with an id", [](Tree& t) { t[2].item.nID = 57600; });
    refused("a flag nobody knows", [](Tree& t) { t[1].item.flags = 0x80; });
    // Popups at depths 0 to 7 and a command at depth 8 make nine levels, one more than
    // TheBoundsThemselvesAreTaken shows is accepted.
    refused("nine levels", [](Tree& t) {
        t.clear();
        for (uint8_t depth = 0; depth < 8; ++depth)
            t.push_back(Popup(depth, "Level"));
        t.push_back(Item(8, 57600));
    });
}

TEST(MenuTrees, TheBoundsThemselvesAreTaken)
{
    std::vector<MenuTreeRecord> deep;
    for (uint8_t depth = 0; depth < 7; ++depth)
        deep.push_back(Popup(depth, "Level"));
    deep.push_back(Item(7, 57600));
    EXPECT_EQ(DecodeMenuTree(EncodeMenuTree(deep)), deep);
    const std::vector<MenuTreeRecord> wide(1024, Item(0, 57600));
    EXPECT_EQ(DecodeMenuTree(EncodeMenuTree(wide)), wide);

    // One more is not a tree; saving one keeps its first 1024 records, and bytes that claim
    // 1025 are refused.
    std::vector<MenuTreeRecord> wider = wide;
    wider.push_back(Item(0, 57601));
    EXPECT_FALSE(IsMenuTree(wider));
    EXPECT_EQ(DecodeMenuTree(EncodeMenuTree(wider)), wide);
    // Each hand-written record is a valid top-level command (depth 0, id 57600, image -1, no
    // flags, empty text), so only the count of 1025 can cause the refusal.
    ByteWriter payload;
    payload.U32(1025);
    for (int i = 0; i < 1025; ++i) {
        payload.U8(0);
        payload.U16(57600);
        payload.I32(-1);
        payload.U8(0);
        payload.Text("");
    }
    EXPECT_FALSE(DecodeMenuTree(FrameRecord({'T', 'M', 'N', 'U'}, 1, payload.Data())).has_value());
}

// Besides every cut, a trailing byte, a count too large for the bytes, version 2 in byte 4 and a
// docking layout are all refused.
TEST(MenuTrees, EveryCutAndForeignBytesAreRefused)
{
    const std::vector<uint8_t> bytes = EncodeMenuTree(EditedMenu());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeSavedMenu(std::span(bytes.data(), length)).has_value()) << length;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeSavedMenu(longer).has_value());
    // A record count larger than the bytes.
    ByteWriter payload;
    payload.U32(0x7FFFFFFF);
    EXPECT_FALSE(DecodeMenuTree(FrameRecord({'T', 'M', 'N', 'U'}, 1, payload.Data())).has_value());
    std::vector<uint8_t> future = bytes;
    future[4] = 2;
    EXPECT_FALSE(DecodeSavedMenu(future).has_value());
    EXPECT_FALSE(DecodeSavedMenu(EncodeDockingLayout(SampleLayout())).has_value());
    // A tree is not a toolbar's button list.
    EXPECT_FALSE(DecodeToolbarButtons(bytes).has_value());
}

// DecodeSavedMenu also takes a plain button list, marking it withItems false and turning each
// button into a depth-0 record with the same id, image, flags and text.
TEST(MenuTrees, MenusSavedAsButtonListsStillLoadAtTheTopLevel)
{
    const std::vector<ToolbarButtonRecord> popups = {
        {0, -1, ToolbarButtonRecord::Popup, "&Help"},
        {0, -1, ToolbarButtonRecord::Popup | ToolbarButtonRecord::Hidden, "&File"},
    };
    const auto saved = DecodeSavedMenu(EncodeToolbarButtons(popups));
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->withItems);
    const std::vector<MenuTreeRecord> expected = {Popup(0, "&Help"), Popup(0, "&File", ToolbarButtonRecord::Hidden)};
    EXPECT_EQ(saved->records, expected);
    // A context menu's flat items, as saved before.
    const std::vector<ToolbarButtonRecord> items = {
        {57637, -1, 0, ""}, {0, -1, ToolbarButtonRecord::Separator, ""}, {57634, -1, ToolbarButtonRecord::Hidden, ""}};
    const auto flat = DecodeSavedMenu(EncodeToolbarButtons(items));
    ASSERT_TRUE(flat.has_value());
    EXPECT_EQ(flat->records, (std::vector<MenuTreeRecord>{Item(0, 57637), Item(0, 0, ToolbarButtonRecord::Separator),
                                                          Item(0, 57634, ToolbarButtonRecord::Hidden)}));
    // A popup without a name cannot be matched to anything.
    const std::vector<ToolbarButtonRecord> unnamed = {{0, -1, ToolbarButtonRecord::Popup, ""}};
    EXPECT_FALSE(DecodeSavedMenu(EncodeToolbarButtons(unnamed)).has_value());
}

TEST(DockingLayoutCodec, RoundTripKeepsEdgesRowsOffsetsAndFloatingRectangles)
{
    const DockingLayout layout = SampleLayout();
    const auto back = DecodeDockingLayout(EncodeDockingLayout(layout));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, layout);
}

// Each change breaks one rule of a layout: ids are nonzero and appear once across docked and
// floating panes, the edge value 4 lies outside the four edges, rows stay below kMostDockRows,
// offsets are not negative, mini-frame rectangles are upright and in range, and a floating pane
// remembers only its own id.
TEST(DockingLayoutCodec, ImpossibleLayoutsAreRefused)
{
    const auto refused = [](const char* what, auto change) {
        DockingLayout layout = SampleLayout();
        change(layout);
        EXPECT_FALSE(DecodeDockingLayout(EncodeDockingLayout(layout)).has_value()) << what;
    };
    refused("a pane in two places", [](DockingLayout& l) { l.docked[1].nID = 59398; });
    // Both the floating id and its lastDocked id become 59392, already docked on the left, so the
    // pane is docked and floating at once while its memory still matches.
    refused("docked and floating", [](DockingLayout& l) { l.floating[0].nID = l.floating[0].lastDocked.nID = 59392; });
    refused("an edge beyond the four", [](DockingLayout& l) { l.docked[0].edge = static_cast<DockEdge>(4); });
    refused("a row beyond the last", [](DockingLayout& l) { l.docked[0].nRow = kMostDockRows; });
    refused("a negative offset", [](DockingLayout& l) { l.docked[0].nOffset = -1; });
    refused("a pane without id", [](DockingLayout& l) { l.docked[0].nID = 0; });
    refused("an upside-down mini-frame", [](DockingLayout& l) { l.floating[0].rect = Rect{10, 10, 0, 0}; });
    refused("a mini-frame beyond any screen",
            [](DockingLayout& l) { l.floating[0].rect = Rect{0x7FFFFF00, 0, 0x7FFFFFFF, 10}; });
    refused("a mini-frame remembering another pane", [](DockingLayout& l) { l.floating[0].lastDocked.nID = 59433; });
}

TEST(DockingLayoutCodec, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> bytes = EncodeDockingLayout(SampleLayout());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeDockingLayout(std::span(bytes.data(), length)).has_value()) << length;
}

// Two monitors side by side, each 1280x1024, with a work area of the first one minus 30 pixels at
// the bottom. Traced: a rectangle beyond every monitor keeps its 200x60 size and lands at the work
// area's bottom-right, 1280 - 200 = 1080 and 994 - 60 = 934; one above the screens moves down to
// top 0; the 200x55 sliver is pulled in to 1080..1280 and 0..55; one larger than the work area
// becomes the work area; an upside-down one becomes all zeros.
TEST(BringOntoWorkArea, ReachableRectanglesStayAndLostOnesComeBack)
{
    const Rect monitors[] = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
    const Rect work{0, 0, 1280, 994};
    const struct {
        const char* what;
        Rect saved;
        Rect expected;
    } cases[] = {
        {"on the first monitor", {100, 100, 300, 160}, {100, 100, 300, 160}},
        {"on the second monitor", {1500, 100, 1700, 160}, {1500, 100, 1700, 160}},
        {"half off the right edge", {2500, 100, 2700, 160}, {2500, 100, 2700, 160}},
        {"beyond every monitor", {4000, 3000, 4200, 3060}, {1080, 934, 1280, 994}},
        {"above the screens", {100, -500, 300, -440}, {100, 0, 300, 60}},
        {"only a sliver showing", {1270, -50, 1470, 5}, {1080, 0, 1280, 55}},
        {"larger than the work area", {-5000, 0, -1000, 2000}, {0, 0, 1280, 994}},
        {"not a rectangle at all", {10, 10, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BringOntoWorkArea(c.saved, monitors, work), c.expected) << c.what;
}

}  // namespace
