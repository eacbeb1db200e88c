// The saved keyboard shortcuts: 6-byte entries of flags, filler, key and command.
#include <gtest/gtest.h>

#include <vector>

#include "core/accelerator_entries.h"

using namespace core;

namespace {

// Ctrl+N -> 57600 and Shift+F6 -> 57681, typed byte by byte.
const std::vector<uint8_t> kTwoEntries = {
    0x09, 0x00, 0x4E, 0x00, 0x00, 0xE1,  // virtual key + Ctrl, 'N', 0xE100
    0x05, 0x00, 0x75, 0x00, 0x51, 0xE1,  // virtual key + Shift, VK_F6, 0xE151
};

// Each entry fills six bytes, so two entries must give exactly the twelve bytes of the table,
// compared byte for byte.
TEST(AcceleratorEntries, EncodeWritesFlagsFillerKeyAndCommandLittleEndian)
{
    const AcceleratorEntry entries[] = {{0x09, 0x4E, 57600}, {0x05, 0x75, 57681}};
    EXPECT_EQ(EncodeAccelerators(entries), kTwoEntries);
}

TEST(AcceleratorEntries, DecodeReadsEntriesAndIgnoresTheFiller)
{
    std::vector<uint8_t> bytes = kTwoEntries;
    // Byte 1 is the first entry's filler; the decoded entries must not change, so the decoder
    // reads past the filler without checking it.
    bytes[1] = 0xCC;  // whatever an older writer left in the padding
    const auto entries = DecodeAccelerators(bytes);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0], (AcceleratorEntry{0x09, 0x4E, 57600}));
    EXPECT_EQ((*entries)[1], (AcceleratorEntry{0x05, 0x75, 57681}));
}

TEST(AcceleratorEntries, DamagedTablesDecodeToNothing)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a partial entry", {0x09, 0x00, 0x4E, 0x00, 0x00}},
        {"one byte more", {0x09, 0x00, 0x4E, 0x00, 0x00, 0xE1, 0x00}},
        {"unknown flag bits", {0x89, 0x00, 0x4E, 0x00, 0x00, 0xE1}},
        {"no key", {0x09, 0x00, 0x00, 0x00, 0x00, 0xE1}},
        {"no command", {0x09, 0x00, 0x4E, 0x00, 0x00, 0x00}},
    };
    // Each damaged table, whatever the fault (a length that isn't a multiple of six, unknown
    // flags, a zero key or command), decodes to no table at all. The case name is printed when one
    // passes.
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeAccelerators(c.bytes).has_value()) << c.what;
}

TEST(AcceleratorEntries, EmptyTableIsATableWithoutShortcuts)
{
    // Empty input is a valid table with no entries, unlike a damaged one, which has no value.
    const auto entries = DecodeAccelerators({});
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->empty());
}

TEST(AcceleratorEntries, TooManyEntriesAreRefusedWithoutReadingThem)
{
    std::vector<uint8_t> bytes;
    // Appends the first six-byte entry one time more than the limit, so the table is one entry too
    // long.
    for (std::size_t i = 0; i <= kMostAcceleratorEntries; ++i)
        bytes.insert(bytes.end(), kTwoEntries.begin(), kTwoEntries.begin() + 6);
    EXPECT_FALSE(DecodeAccelerators(bytes).has_value());
    // Cut back to exactly the limit, the table decodes, so the limit itself is allowed.
    bytes.resize(kMostAcceleratorEntries * 6);
    EXPECT_TRUE(DecodeAccelerators(bytes).has_value());
}

}  // namespace
