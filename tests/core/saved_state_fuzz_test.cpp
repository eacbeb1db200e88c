// Seeded fuzzing of every reader of bytes that come from outside the program: the registry's
// saved bar state and keyboard shortcuts, and the user's bitmap file. Each run mutates valid
// encodings (flipped bits, changed bytes, cuts, splices, random lengths) and feeds them to the
// reader under the sanitizers. A reader must either refuse the bytes or return a value that
// encodes back to something it reads again as the same value.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bmp_files.h"
#include "core/accelerator_entries.h"
#include "core/bar_state.h"
#include "core/bmp_reader.h"
#include "core/command_state.h"
#include "core/customize_state.h"
#include "core/personalized_menus.h"

using namespace core;

namespace {

// A fixed seed replays the same mt19937 sequence, so a failure reported by seed and run can be
// repeated exactly. Four seeds of 1000 runs give 4000 inputs per reader.
constexpr int kRunsPerSeed = 1000;
constexpr unsigned kSeeds[] = {1, 17, 2026, 424242};

// Entries are picked with random() % 4, so each table must keep exactly four values.
constexpr uint8_t kTellingBytes[] = {0, 0xFF, 0x7F, 0x80};
// Mutate writes these low byte first; for example 0x10000 becomes the bytes 00 00 01 00.
constexpr uint32_t kTellingNumbers[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u};

// Takes the bytes by value and applies one to four changes. Size and position are taken again
// before each change, so later changes act on what earlier ones left.
std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 5);
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
        const std::size_t size = bytes.size();
        // On empty bytes the position is 0, so cutting and growing still work, and the kinds that
        // write in place check the size first.
        const std::size_t at = size == 0 ? 0 : random() % size;
        switch (kind(random)) {
        case 0:  // flip a bit
            if (size > 0) bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 1:  // a byte that often means something: 0, 0xFF, 0x7F, 0x80
            if (size > 0) bytes[at] = kTellingBytes[random() % 4];
            break;
        case 2:  // cut
            // Keeps only the bytes before at. Because at is below the size, a non-empty input
            // always loses at least one byte.
            bytes.resize(at);
            break;
        case 3:  // grow with noise
            // Appends 0 to 15 random bytes.
            for (unsigned n = random() % 16; n > 0; --n) bytes.push_back(static_cast<uint8_t>(random()));
            break;
        case 4:  // a large 32-bit number over four bytes
            if (size >= 4) {
                // where runs from 0 to size - 4, so all four written bytes stay inside the vector.
                const std::size_t where = random() % (size - 3);
                const uint32_t value = kTellingNumbers[random() % 4];
                for (int b = 0; b < 4; ++b) bytes[where + b] = static_cast<uint8_t>(value >> (8 * b));
            }
            break;
        default:  // duplicate a slice
            if (size > 0) {
                // The slice is 1 to min(size - at, 12) bytes long. For example, with 20 bytes and
                // at = 15 it is 1 to 5 bytes.
                const std::size_t length = 1 + random() % std::min<std::size_t>(size - at, 12);
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            }
            break;
        }
    }
    return bytes;
}

std::vector<uint8_t> Noise(std::mt19937& random)
{
    // Gives 0 to 95 bytes with no relation to any valid encoding, so the empty input is covered as
    // well.
    std::vector<uint8_t> bytes(random() % 96);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// Decode must return something testable with ! and readable with *, such as std::optional. Every
// tenth run uses Noise and the others mutate the valid bytes. An accepted value is encoded and
// decoded again, and the second value must equal the first. The re-encoded bytes need not match
// the input.
template <class Decode, class Encode>
void FuzzCodec(const std::vector<uint8_t>& valid, Decode decode, Encode encode)
{
    for (unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        int accepted = 0;
        for (int run = 0; run < kRunsPerSeed; ++run) {
            const std::vector<uint8_t> bytes = run % 10 == 0 ? Noise(random) : Mutate(valid, random);
            const auto value = decode(bytes);
            if (!value)
                continue;
            ++accepted;
            const auto again = decode(encode(*value));
            ASSERT_TRUE(again.has_value()) << "seed " << seed << " run " << run;
            ASSERT_TRUE(*again == *value) << "seed " << seed << " run " << run;
        }
        // Some mutations must get through, or the round trip above was never exercised.
        EXPECT_GT(accepted, 0) << "seed " << seed;
    }
}

TEST(SavedStateFuzz, ToolbarButtonLists)
{
    // A plain button, a separator and a hidden button with text, so mutations reach each kind of
    // record.
    const std::vector<ToolbarButtonRecord> buttons = {
        {57600, 0, 0, ""}, {0, -1, ToolbarButtonRecord::Separator, ""}, {57664, 7, ToolbarButtonRecord::Hidden, "About"}};
    FuzzCodec(EncodeToolbarButtons(buttons), [](const std::vector<uint8_t>& b) { return DecodeToolbarButtons(b); },
              [](const std::vector<ToolbarButtonRecord>& v) { return EncodeToolbarButtons(v); });
}

TEST(SavedStateFuzz, WholeToolbarStates)
{
    // Buttons, the text labels flag and the resource's buttons; and a state without them.
    ToolbarState state;
    state.buttons = {{57600, 0, 0, ""}, {0, -1, ToolbarButtonRecord::Separator, ""},
                     {57634, 2, ToolbarButtonRecord::UserImage | ToolbarButtonRecord::ShowText, "Copy"}};
    state.textLabels = true;
    state.resourceButtons = std::vector<uint16_t>{57600, 57601, 0, 57634};
    ToolbarState plain;
    plain.buttons = state.buttons;
    // Runs the round trip once with the text labels flag and the resource's buttons present and
    // once with both left at their defaults.
    for (const ToolbarState& valid : {state, plain}) {
        FuzzCodec(EncodeToolbarState(valid), [](const std::vector<uint8_t>& b) { return DecodeToolbarState(b); },
                  [](const ToolbarState& v) { return EncodeToolbarState(v); });
    }
    // Older states, a button list alone, mutated and read as whole states.
    FuzzCodec(EncodeToolbarButtons(state.buttons), [](const std::vector<uint8_t>& b) { return DecodeToolbarState(b); },
              [](const ToolbarState& v) { return EncodeToolbarState(v); });
}

TEST(SavedStateFuzz, MenuTrees)
{
    // A menu with a popup of the user's own inside another, and a menu saved as its popups only.
    const auto item = [](uint8_t depth, uint16_t nID, uint8_t flags, const char* text) {
        return MenuTreeRecord{depth, ToolbarButtonRecord{nID, -1, flags, text}};
    };
    // Depth never rises by more than one from a record to the next. The depth-2 record belongs to
    // the popup at depth 1 before it.
    const std::vector<MenuTreeRecord> tree = {
        item(0, 0, ToolbarButtonRecord::Popup, "&Edit"),   item(1, 57643, 0, "&Undo"),
        item(1, 0, ToolbarButtonRecord::Separator, ""),     item(1, 0, ToolbarButtonRecord::Popup, "New Menu"),
        item(2, 57636, 0, ""),                              item(0, 0, ToolbarButtonRecord::Popup | ToolbarButtonRecord::Hidden, "&Help"),
        item(1, 57664, 0, "&About"),
    };
    // With withItems the tree encoding is used. Otherwise only the items are written as a button
    // list and the depths are lost, which is why checkedDecode requires depth 0 in that case.
    const auto encodeSaved = [](const SavedMenu& v) {
        if (v.withItems)
            return EncodeMenuTree(v.records);
        std::vector<ToolbarButtonRecord> buttons;
        for (const MenuTreeRecord& record : v.records)
            buttons.push_back(record.item);
        return EncodeToolbarButtons(buttons);
    };
    // Adds checks to the round trip: any accepted menu must pass IsMenuTree.
    const auto checkedDecode = [](const std::vector<uint8_t>& b) {
        auto saved = DecodeSavedMenu(b);
        if (saved) {
            EXPECT_TRUE(IsMenuTree(saved->records));
            if (!saved->withItems) {
                for (const MenuTreeRecord& record : saved->records)
                    EXPECT_EQ(record.depth, 0);
            }
        }
        return saved;
    };
    FuzzCodec(EncodeMenuTree(tree), [](const std::vector<uint8_t>& b) { return DecodeMenuTree(b); },
              [](const std::vector<MenuTreeRecord>& v) { return EncodeMenuTree(v); });
    // The same valid bytes go through DecodeSavedMenu, which also decides between the two saved
    // forms.
    FuzzCodec(EncodeMenuTree(tree), checkedDecode, encodeSaved);
    const std::vector<ToolbarButtonRecord> popups = {{0, -1, ToolbarButtonRecord::Popup, "&File"},
                                                     {0, -1, ToolbarButtonRecord::Popup | ToolbarButtonRecord::Hidden, "&View"}};
    // A list of popups alone is the form without items and must come back with withItems false.
    FuzzCodec(EncodeToolbarButtons(popups), checkedDecode, encodeSaved);
}

TEST(SavedStateFuzz, DockingLayouts)
{
    DockingLayout layout;
    // Three docked bars on two edges plus a floating entry, so both lists in the encoding are
    // non-empty for mutations to reach.
    layout.docked = {{59398, DockEdge::Top, 0, 0}, {59392, DockEdge::Top, 1, 0}, {59393, DockEdge::Bottom, 0, 0}};
    layout.floating = {{59432, Rect{10, 20, 210, 80}, {59432, DockEdge::Left, 0, 0}}};
    FuzzCodec(EncodeDockingLayout(layout), [](const std::vector<uint8_t>& b) { return DecodeDockingLayout(b); },
              [](const DockingLayout& v) { return EncodeDockingLayout(v); });
}

TEST(SavedStateFuzz, AcceleratorEntries)
{
    const AcceleratorEntry entries[] = {{0x09, 'N', 57600}, {0x11, 0x08, 57643}, {0x05, 0x75, 57681}};
    FuzzCodec(EncodeAccelerators(entries), [](const std::vector<uint8_t>& b) { return DecodeAccelerators(b); },
              [](const std::vector<AcceleratorEntry>& v) { return EncodeAccelerators(v); });
}

TEST(SavedStateFuzz, CommandSetsAndMaps)
{
    FuzzCodec(EncodeCommandSet({57600, 57634, 205}), [](const std::vector<uint8_t>& b) { return DecodeCommandSet(b); },
              [](const std::set<uint16_t>& v) { return EncodeCommandSet(v); });
    // Usage counts are the map kind whose values CommandUsage reads back in UsageCountsAndOptions.
    FuzzCodec(EncodeCommandMap(CommandMapKind::UsageCounts, {{57600, 12}, {57664, 3}}),
              [](const std::vector<uint8_t>& b) { return DecodeCommandMap(CommandMapKind::UsageCounts, b); },
              [](const std::map<uint16_t, int32_t>& v) { return EncodeCommandMap(CommandMapKind::UsageCounts, v); });
}

TEST(SavedStateFuzz, UserToolbars)
{
    // A user toolbar is its name and its buttons; both come from the registry as they are.
    const std::vector<ToolbarButtonRecord> buttons = {
        {57634, 5, 0, ""}, {0, -1, ToolbarButtonRecord::Separator, ""}, {57636, -1, ToolbarButtonRecord::ShowText, "Find"}};
    const std::vector<uint8_t> valid = EncodeToolbarButtons(buttons);
    // Besides a plain name: an empty one, a leading space, 129 characters, an embedded null and a
    // tab.
    const std::string names[] = {"My Tools", "", " x", std::string(129, 'y'), std::string("a\0b", 3), "\t"};
    for (unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        int accepted = 0;
        for (int run = 0; run < kRunsPerSeed; ++run) {
            // Every seventh run picks one of names[1] to names[5]; the other runs use the plain
            // name.
            const std::string& name = names[run % 7 == 0 ? 1 + random() % 5 : 0];
            const std::vector<uint8_t> bytes = run % 10 == 0 ? Noise(random) : Mutate(valid, random);
            const auto toolbar = ReadUserToolbar(name, bytes);
            if (!toolbar)
                continue;
            ++accepted;
            // An accepted toolbar's name is already in the form CleanToolbarName gives, is not
            // empty, and none of its buttons is a popup.
            ASSERT_EQ(toolbar->name, CleanToolbarName(toolbar->name)) << "seed " << seed << " run " << run;
            ASSERT_FALSE(toolbar->name.empty());
            for (const ToolbarButtonRecord& record : toolbar->buttons)
                ASSERT_EQ(record.flags & ToolbarButtonRecord::Popup, 0);
            ToolbarState state;
            state.buttons = toolbar->buttons;
            state.textLabels = toolbar->textLabels;
            // Writes the toolbar back as a whole state, text labels included, and reads it again
            // under the same name.
            const auto again = ReadUserToolbar(toolbar->name, EncodeToolbarState(state));
            ASSERT_TRUE(again.has_value());
            ASSERT_TRUE(*again == *toolbar);
        }
        EXPECT_GT(accepted, 0) << "seed " << seed;
    }
}

TEST(SavedStateFuzz, KeyMapsSkipWhatCannotWork)
{
    const AcceleratorEntry entries[] = {{0x09, 'N', 57600}, {0x0D, 'K', 57636}, {0x11, 0x08, 57643}, {0x05, 0x2E, 57635}};
    // All four commands in entries lie in 57600 to 57700, so before mutation every entry passes
    // this test.
    const auto isCommand = [](uint16_t cmd) { return cmd >= 57600 && cmd <= 57700; };
    for (unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        int kept = 0;
        for (int run = 0; run < kRunsPerSeed; ++run) {
            const std::vector<uint8_t> bytes = run % 10 == 0 ? Noise(random) : Mutate(EncodeAccelerators(entries), random);
            const auto decoded = DecodeAccelerators(bytes);
            if (!decoded)
                continue;
            // Every kept entry must have VirtKey set, a command passing the test and a key from 1
            // to 0xFE.
            const auto usable = UsableKeyMap(*decoded, isCommand);
            kept += static_cast<int>(usable.size());
            for (const AcceleratorEntry& entry : usable) {
                ASSERT_TRUE(entry.flags & AcceleratorEntry::VirtKey);
                ASSERT_TRUE(isCommand(entry.cmd));
                ASSERT_NE(entry.key, 0);
                ASSERT_LE(entry.key, 0xFE);
            }
            // What is usable stays usable: filtering again changes nothing.
            ASSERT_EQ(UsableKeyMap(usable, isCommand), usable) << "seed " << seed << " run " << run;
        }
        // A count above zero shows that some entries survived filtering, so the checks inside the
        // loop were reached.
        EXPECT_GT(kept, 0) << "seed " << seed;
    }
}

TEST(SavedStateFuzz, UsageCountsAndOptions)
{
    // One count is at the int limit, so the cap on Total is exercised by the mutations.
    const std::map<uint16_t, int32_t> counts = {{57600, 18}, {57634, 2}, {57664, 0x7FFFFFFF}};
    for (unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        for (int run = 0; run < kRunsPerSeed; ++run) {
            const auto bytes = run % 10 == 0 ? Noise(random) : Mutate(EncodeCommandMap(CommandMapKind::UsageCounts, counts), random);
            if (const auto decoded = DecodeCommandMap(CommandMapKind::UsageCounts, bytes)) {
                // Whatever the decoded counts, Total must stay from 0 to 0x7FFFFFFF, and every
                // kept count must be above zero and no larger than Total.
                const CommandUsage usage(*decoded);
                ASSERT_GE(usage.Total(), 0);
                ASSERT_LE(usage.Total(), 0x7FFFFFFF);
                for (const auto& [nID, count] : usage.Counts()) {
                    ASSERT_GT(count, 0);
                    ASSERT_LE(count, usage.Total());
                    (void)usage.IsFrequentlyUsed(nID);
                }
            }
        }
        // Options arrive one value at a time: any name with any number is taken only when it
        // fits, and what was taken saves back as the same value.
        const char* names[] = {"Tooltips", "ShortcutKeys", "LargeIcons", "RecentlyUsedMenus", "ShowAllMenusAfterDelay",
                               "MenuAnimation", "MenuShadows", "menuanimation", "Other", ""};
        // The options runs continue the same random sequence for each seed, so their inputs depend
        // on the usage runs before them.
        for (int run = 0; run < kRunsPerSeed; ++run) {
            BarOptions options;
            const char* name = names[random() % 10];
            // Every third run uses one of the large numbers converted to int, giving extreme
            // values. The other runs use -1 to 4.
            const int value = run % 3 == 0 ? static_cast<int>(kTellingNumbers[random() % 4]) : static_cast<int>(random() % 6) - 1;
            const BarOptions before = options;
            // A refused option must leave every setting as it was.
            if (!ApplyBarOption(options, name, value)) {
                ASSERT_TRUE(options == before) << name << " " << value;
                continue;
            }
            // Each saved name and value must be accepted again and give back equal options.
            for (const NamedOption& saved : SaveBarOptions(options)) {
                BarOptions again = options;
                ASSERT_TRUE(ApplyBarOption(again, saved.name, saved.value));
                ASSERT_TRUE(again == options);
            }
        }
    }
}

TEST(SavedStateFuzz, BitmapFiles)
{
    // Every depth and layout the reader knows, mutated; an accepted picture has exactly the
    // pixels its size says.
    std::vector<std::vector<uint8_t>> samples;
    // One five-by-three sample per depth. The depths up to 8 get a three-color palette.
    for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
        test_bmp::BmpFile bmp(5, 3, bits);
        if (bits <= 8) bmp.SetPalette({0x000000, 0xFFFFFF, 0xC0C0C0});
        samples.push_back(bmp.Bytes());
    }
    // A 32-bit sample with explicit color masks, stored top-down, covers the layouts the samples
    // above leave out.
    test_bmp::BmpFile fields(3, 2, 32);
    fields.SetBitFields(0x00FF0000, 0x0000FF00, 0x000000FF);
    fields.SetTopDown();
    samples.push_back(fields.Bytes());

    for (unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        for (int run = 0; run < kRunsPerSeed; ++run) {
            // Picks one of the samples at random. Noise is not used here, so mutations always
            // start from a readable file.
            const std::vector<uint8_t> bytes = Mutate(samples[random() % samples.size()], random);
            const auto image = ReadBmp(bytes);
            if (image) {
                ASSERT_GT(image->width, 0);
                ASSERT_GT(image->height, 0);
                // Width and height are multiplied as size_t, so large accepted sizes cannot
                // overflow int in the check.
                ASSERT_EQ(image->pixels.size(), std::size_t(image->width) * std::size_t(image->height));
            }
        }
    }
}

}  // namespace
