/*
 * Reads and writes a small style table of "key = value" lines. ReadStyleTable checks each line in
 * turn and stops at the first problem, returning a Fault with its line number; otherwise every
 * entry lands in a StyleTable in file order. Values are either "#" and six hex digits, stored as a
 * Colour, or up to four decimal digits, stored as a Number. The typed accessors treat a key of the
 * other kind as absent, and WriteStyleTable emits one entry per line in the same form.
 */
#include "core/style_table.h"

#include <cstdio>

namespace core {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string_view Trim(std::string_view s)
{
    // Only spaces and tabs are trimmed.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<StyleValue> ParseValue(std::string_view text)
{
    // A colour is "#" and exactly six hex digits of either case: "#1A2B3C" accumulates to
    // 0x1A2B3C.
    if (text.size() == 7 && text[0] == '#') {
        uint32_t colour = 0;
        for (size_t i = 1; i < 7; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return std::nullopt;
            colour = colour * 16 + static_cast<uint32_t>(digit);
        }
        return StyleValue{StyleValue::Kind::Colour, colour};
    }
    // At most four digits, so the number never passes the largest one allowed.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    // Four digits allow at most 9999.
    uint32_t number = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    return StyleValue{StyleValue::Kind::Number, number};
}

StyleTableReading Fault(size_t line, std::string error)
{
    StyleTableReading reading;
    reading.errorLine = line;
    reading.error = std::move(error);
    return reading;
}

}  // namespace

bool IsStyleKey(std::string_view key)
{
    // A key starts with a letter and continues with letters, digits or underscores.
    if (key.empty() || key.size() > kLongestStyleKey || !IsLetter(key[0]))
        return false;
    for (char c : key) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_')
            return false;
    }
    return true;
}

bool StyleTable::Add(std::string key, StyleValue value)
{
    // A key can appear once; entries keep insertion order and Find scans them linearly.
    if (Find(key) != nullptr)
        return false;
    m_entries.push_back(StyleEntry{std::move(key), value});
    return true;
}

const StyleEntry* StyleTable::Find(std::string_view key) const
{
    for (const StyleEntry& entry : m_entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

std::optional<uint32_t> StyleTable::Colour(std::string_view key) const
{
    const StyleEntry* entry = Find(key);
    // A key holding the other kind of value reads as absent.
    if (entry == nullptr || entry->value.kind != StyleValue::Kind::Colour)
        return std::nullopt;
    return entry->value.value;
}

std::optional<int> StyleTable::Number(std::string_view key) const
{
    const StyleEntry* entry = Find(key);
    if (entry == nullptr || entry->value.kind != StyleValue::Kind::Number)
        return std::nullopt;
    return static_cast<int>(entry->value.value);
}

StyleTableReading ReadStyleTable(std::string_view text)
{
    if (text.size() > kLargestStyleText)
        return Fault(0, "style text too large");

    StyleTable table;
    size_t lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After the last line pos passes the end, so a final newline adds no extra line.
        pos = end + 1;
        // A CRLF line ending is accepted by dropping its carriage return.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Length and NUL checks apply to the raw line before trimming.
        if (line.size() > kLongestStyleLine)
            return Fault(lineNumber, "line too long");
        if (line.find('\0') != std::string_view::npos)
            return Fault(lineNumber, "NUL byte");

        line = Trim(line);
        // A line whose first non-blank character is "#" is a comment; a value's "#" comes after
        // "=" and is unaffected.
        if (line.empty() || line.front() == '#')
            continue;

        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return Fault(lineNumber, "expected key = value");
        const std::string_view key = Trim(line.substr(0, eq));
        // The value is one word; a comment may follow it after a space.
        std::string_view rest = Trim(line.substr(eq + 1));
        const size_t space = rest.find_first_of(" \t");
        // With no space, npos makes the whole rest the value.
        const std::string_view valueText = rest.substr(0, space);
        if (space != std::string_view::npos) {
            const std::string_view after = Trim(rest.substr(space));
            // "a = 5 # note" is accepted; "a = 5 x" is a fault.
            if (!after.empty() && after.front() != '#')
                return Fault(lineNumber, "text after the value");
        }
        if (!IsStyleKey(key))
            return Fault(lineNumber, "bad key");
        const std::optional<StyleValue> value = ParseValue(valueText);
        if (!value)
            return Fault(lineNumber, "bad value");
        // Errors come in a fixed order for one line: key, value, entry count, then repetition.
        if (table.Entries().size() >= kMostStyleEntries)
            return Fault(lineNumber, "too many entries");
        if (!table.Add(std::string(key), *value))
            return Fault(lineNumber, "repeated key");
    }

    // Only a successful read carries the table; faults return a default one.
    StyleTableReading reading;
    reading.ok = true;
    reading.table = std::move(table);
    return reading;
}

std::string WriteStyleTable(const StyleTable& table)
{
    std::string text;
    for (const StyleEntry& entry : table.Entries()) {
        char value[16];
        if (entry.value.kind == StyleValue::Kind::Colour)
            std::snprintf(value, sizeof(value), "#%06X", static_cast<unsigned>(entry.value.value & 0xFFFFFF));
        else
            std::snprintf(value, sizeof(value), "%u", static_cast<unsigned>(entry.value.value));
        text += entry.key;
        text += " = ";
        text += value;
        // Each line ends in CRLF, which the reader strips.
        text += "\r\n";
    }
    return text;
}

}  // namespace core
