/*
 * Stores a set of command IDs and a map from command ID to number as framed records, each payload
 * a 32-bit count followed by entries in ascending command order. Decoding unframes with the same
 * tag and version, reads through one ByteReader and rejects the record whole on a short read, a
 * count out of bounds, a bad entry or leftover bytes.
 */
#include "core/command_state.h"

#include "core/byte_codec.h"

namespace core {

namespace {
constexpr RecordTag kSetTag{'T', 'C', 'M', 'D'};
constexpr RecordTag kMapTag{'T', 'C', 'M', 'V'};
constexpr uint16_t kVersion = 1;
}  // namespace

std::vector<uint8_t> EncodeCommandSet(const std::set<uint16_t>& commands)
{
    ByteWriter writer;
    // A std::set iterates in ascending order, so equal sets always encode to equal bytes.
    writer.U32(static_cast<uint32_t>(commands.size()));
    for (uint16_t nID : commands)
        writer.U16(nID);
    return FrameRecord(kSetTag, kVersion, writer.Data());
}

std::optional<std::set<uint16_t>> DecodeCommandSet(std::span<const uint8_t> bytes)
{
    const auto payload = UnframeRecord(bytes, kSetTag, kVersion);
    if (!payload)
        return std::nullopt;
    ByteReader reader(*payload);
    const uint32_t count = reader.U32();
    // Each entry is 2 bytes, so a count above Remaining()/2 cannot fit and is refused before any
    // entry is read; e.g. 10 bytes after the count allow at most 5.
    if (count > kMostCommandEntries || count > reader.Remaining() / 2)
        return std::nullopt;
    std::set<uint16_t> commands;
    // A failed read ends the loop early; Finished() below then rejects the record.
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i) {
        const uint16_t nID = reader.U16();
        if (nID == 0 || !commands.insert(nID).second)
            return std::nullopt;
    }
    if (!reader.Finished())
        return std::nullopt;
    return commands;
}

std::vector<uint8_t> EncodeCommandMap(CommandMapKind kind, const std::map<uint16_t, int32_t>& values)
{
    ByteWriter writer;
    // The kind comes first, so a decoder asked for the other kind rejects the record at its first
    // read.
    writer.U8(static_cast<uint8_t>(kind));
    writer.U32(static_cast<uint32_t>(values.size()));
    for (const auto& [nID, value] : values) {
        writer.U16(nID);
        writer.I32(value);
    }
    return FrameRecord(kMapTag, kVersion, writer.Data());
}

std::optional<std::map<uint16_t, int32_t>> DecodeCommandMap(CommandMapKind kind, std::span<const uint8_t> bytes)
{
    const auto payload = UnframeRecord(bytes, kMapTag, kVersion);
    if (!payload)
        return std::nullopt;
    ByteReader reader(*payload);
    if (reader.U8() != static_cast<uint8_t>(kind))
        return std::nullopt;
    const uint32_t count = reader.U32();
    // An entry is 6 bytes, 2 for the command and 4 for the value; e.g. 18 bytes left allow at most
    // 3 entries.
    if (count > kMostCommandEntries || count > reader.Remaining() / 6)
        return std::nullopt;
    std::map<uint16_t, int32_t> values;
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i) {
        const uint16_t nID = reader.U16();
        const int32_t value = reader.I32();
        // emplace returns false for a command already present, so a repeat rejects the record
        // rather than overwriting.
        if (nID == 0 || value < 0 || !values.emplace(nID, value).second)
            return std::nullopt;
    }
    if (!reader.Finished())
        return std::nullopt;
    return values;
}

}  // namespace core
