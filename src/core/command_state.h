// Per-command state the bars keep between runs, as bytes: a set of commands (those shown
// without images) and a number per command (how often each was used; which user image a menu
// command shows). Framed records of our own, checked on read like the bar state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace core {

constexpr std::size_t kMostCommandEntries = 4096;

std::vector<uint8_t> EncodeCommandSet(const std::set<uint16_t>& commands);
// Nothing for a damaged record, a command 0 or one listed twice.
std::optional<std::set<uint16_t>> DecodeCommandSet(std::span<const uint8_t> bytes);

// Which map a record holds, so that one cannot be read as the other.
enum class CommandMapKind : uint8_t { UsageCounts = 1, MenuUserImages = 2 };

std::vector<uint8_t> EncodeCommandMap(CommandMapKind kind, const std::map<uint16_t, int32_t>& values);
// Nothing for a damaged record, another kind, a command 0 or listed twice, or a negative value.
std::optional<std::map<uint16_t, int32_t>> DecodeCommandMap(CommandMapKind kind, std::span<const uint8_t> bytes);

}  // namespace core
