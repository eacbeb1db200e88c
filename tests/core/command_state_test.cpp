// Per-command state kept between runs: command sets and command maps.
#include <gtest/gtest.h>

#include "core/byte_codec.h"
#include "core/command_state.h"

using namespace core;

namespace {

// Any set of command numbers round-trips, including the empty set. Map values of zero survive as
// well.
TEST(CommandState, SetsAndMapsRoundTrip)
{
    const std::set<uint16_t> commands = {57600, 57634, 205};
    EXPECT_EQ(DecodeCommandSet(EncodeCommandSet(commands)), commands);
    EXPECT_EQ(DecodeCommandSet(EncodeCommandSet({})), std::set<uint16_t>{});

    const std::map<uint16_t, int32_t> usage = {{57600, 12}, {57601, 0}, {57664, 3}};
    EXPECT_EQ(DecodeCommandMap(CommandMapKind::UsageCounts, EncodeCommandMap(CommandMapKind::UsageCounts, usage)),
              usage);
}

// A record names its kind, so a menu-image map is refused both as usage counts and as a command
// set, and the result is an empty optional.
TEST(CommandState, OneKindOfMapIsNotReadAsTheOther)
{
    const auto bytes = EncodeCommandMap(CommandMapKind::MenuUserImages, {{57600, 2}});
    EXPECT_FALSE(DecodeCommandMap(CommandMapKind::UsageCounts, bytes).has_value());
    EXPECT_FALSE(DecodeCommandSet(bytes).has_value());
}

TEST(CommandState, DamagedRecordsAreRefused)
{
    // Builds a record by hand: a 32-bit count, then 16-bit command numbers, framed with the set's
    // tag and version 1. Each call breaks exactly one rule.
    const auto refusedSet = [](const char* what, std::vector<uint16_t> ids, uint32_t count) {
        ByteWriter payload;
        payload.U32(count);
        for (uint16_t nID : ids) payload.U16(nID);
        EXPECT_FALSE(DecodeCommandSet(FrameRecord({'T', 'C', 'M', 'D'}, 1, payload.Data())).has_value()) << what;
    };
    refusedSet("command 0", {0}, 1);
    refusedSet("a command twice", {57600, 57600}, 2);
    // The count says two, but only one command number follows.
    refusedSet("more than it holds", {57600}, 2);
    refusedSet("a count beyond reason", {}, 0xFFFFFFFF);

    // A map payload here is a leading byte, a 32-bit count, then one pair of a 16-bit command and
    // a 32-bit value.
    const auto refusedMap = [](const char* what, uint16_t nID, int32_t value) {
        ByteWriter payload;
        payload.U8(1);
        payload.U32(1);
        payload.U16(nID);
        payload.I32(value);
        EXPECT_FALSE(DecodeCommandMap(CommandMapKind::UsageCounts, FrameRecord({'T', 'C', 'M', 'V'}, 1, payload.Data()))
                         .has_value())
            << what;
    };
    refusedMap("command 0", 0, 1);
    refusedMap("a negative value", 57600, -1);

    // Every shortened copy of a valid record is refused, down to zero bytes.
    const std::vector<uint8_t> bytes = EncodeCommandSet({57600, 57601});
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeCommandSet(std::span(bytes.data(), length)).has_value()) << length;
}

}  // namespace
