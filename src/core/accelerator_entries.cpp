/*
 * Converts keyboard shortcuts to and from their saved byte form using ByteWriter and ByteReader.
 * Decoding rejects the whole list on any bad entry rather than skipping that entry.
 */
#include "core/accelerator_entries.h"

#include "core/byte_codec.h"

namespace core {

std::vector<uint8_t> EncodeAccelerators(std::span<const AcceleratorEntry> entries)
{
    ByteWriter writer;
    for (const AcceleratorEntry& entry : entries) {
        writer.U8(entry.flags);
        writer.U8(0);
        writer.U16(entry.key);
        writer.U16(entry.cmd);
    }
    return writer.Take();
}

std::optional<std::vector<AcceleratorEntry>> DecodeAccelerators(std::span<const uint8_t> bytes)
{
    // Both limits are checked up front. A 14-byte input (two entries plus two bytes) fails before
    // anything is reserved, and the reserve below is bounded by 4096 entries.
    if (bytes.size() % kAcceleratorEntrySize != 0 || bytes.size() / kAcceleratorEntrySize > kMostAcceleratorEntries)
        return std::nullopt;
    ByteReader reader(bytes);
    std::vector<AcceleratorEntry> entries;
    entries.reserve(bytes.size() / kAcceleratorEntrySize);
    while (reader.Remaining() > 0) {
        AcceleratorEntry entry;
        entry.flags = reader.U8();
        reader.U8();  // filler
        entry.key = reader.U16();
        entry.cmd = reader.U16();
        if ((entry.flags & ~AcceleratorEntry::kKnownFlags) != 0 || entry.key == 0 || entry.cmd == 0)
            return std::nullopt;
        entries.push_back(entry);
    }
    if (!reader.Finished())
        return std::nullopt;
    return entries;
}

}  // namespace core
