// The colour tables of the styles, one per look ("STYLE_XML" resources): a
// small line format of our own, one entry per line,
//
//     # a comment line
//     MenuHighlight    = #FFE7A2
//     MenuItemHeight   = 23      # a comment after the value
//
// A key is a letter followed by letters, digits or '_'; a value is a colour "#RRGGBB" or a
// whole number 0-9999. Blank lines and comments are skipped; CR LF and LF both end a line.
// The reader is bounded: it refuses text, lines, keys and tables past the limits below, NUL
// bytes, unknown syntax and repeated keys, and names the first line it could not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

constexpr size_t kLargestStyleText = 64 * 1024;
constexpr size_t kLongestStyleLine = 256;
constexpr size_t kLongestStyleKey = 48;
constexpr size_t kMostStyleEntries = 512;
constexpr int kLargestStyleNumber = 9999;

struct StyleValue {
    enum class Kind { Colour, Number };
    Kind kind = Kind::Colour;
    // A colour as 0xRRGGBB, or the number.
    uint32_t value = 0;

    bool operator==(const StyleValue&) const = default;
};

struct StyleEntry {
    std::string key;
    StyleValue value;

    bool operator==(const StyleEntry&) const = default;
};

class StyleTable {
public:
    // Adds an entry; false (and nothing added) when the key is already there.
    bool Add(std::string key, StyleValue value);

    // The value of a key of the right kind; none when missing or of the other kind.
    std::optional<uint32_t> Colour(std::string_view key) const;
    std::optional<int> Number(std::string_view key) const;

    const std::vector<StyleEntry>& Entries() const { return m_entries; }
    bool operator==(const StyleTable&) const = default;

private:
    const StyleEntry* Find(std::string_view key) const;
    std::vector<StyleEntry> m_entries;  // in the order they were read
};

struct StyleTableReading {
    bool ok = false;
    size_t errorLine = 0;   // 1-based line of the first fault; 0 when the whole text is refused
    std::string error;      // what was wrong, for the debug trace
    StyleTable table;       // empty unless ok
};

StyleTableReading ReadStyleTable(std::string_view text);

// The text ReadStyleTable reads back into an equal table.
std::string WriteStyleTable(const StyleTable& table);

// Whether a key has the form the reader accepts.
bool IsStyleKey(std::string_view key);

}  // namespace core
