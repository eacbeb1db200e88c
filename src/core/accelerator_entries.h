// The keyboard shortcuts as saved ("Accelerators" of the keyboard key): a sequence of 6-byte
// entries, each a flags byte, one filler byte, a 16-bit key code and a 16-bit command, all
// little-endian. The filler is written as 0 and ignored on read (older writers left whatever
// was in memory there).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

struct AcceleratorEntry {
    enum Flags : uint8_t {
        VirtKey = 0x01,
        NoInvert = 0x02,
        Shift = 0x04,
        Control = 0x08,
        Alt = 0x10,
    };
    static constexpr uint8_t kKnownFlags = VirtKey | NoInvert | Shift | Control | Alt;

    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t cmd = 0;

    bool operator==(const AcceleratorEntry&) const = default;
};

constexpr std::size_t kAcceleratorEntrySize = 6;
constexpr std::size_t kMostAcceleratorEntries = 4096;

std::vector<uint8_t> EncodeAccelerators(std::span<const AcceleratorEntry> entries);
// Nothing when the length is not a whole number of entries, there are too many, or an entry has
// unknown flags, no key or no command.
std::optional<std::vector<AcceleratorEntry>> DecodeAccelerators(std::span<const uint8_t> bytes);

}  // namespace core
