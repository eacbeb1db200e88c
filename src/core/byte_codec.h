// Little-endian bytes in and out, for the state the program keeps in the registry. The reader
// never reads past its end: a read that does not fit fails, and every later read fails too, so
// a decoder can read a whole record and check once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ByteWriter {
public:
    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    // A 32-bit length, then the bytes.
    void Text(std::string_view text);
    void Bytes(std::span<const uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& Data() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // A text written by ByteWriter::Text; longer than maxLength fails without reading it.
    std::string Text(std::size_t maxLength);
    // The next count bytes, or an empty span (and failure) when fewer remain.
    std::span<const uint8_t> Bytes(std::size_t count);

    // Marks the record as damaged, for checks beyond the reader's own (ranges, counts).
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }
    std::size_t Remaining() const { return m_failed ? 0 : m_bytes.size() - m_offset; }
    // True when everything was read and nothing failed: a record with bytes left over is as
    // damaged as one that stops short.
    bool Finished() const { return !m_failed && m_offset == m_bytes.size(); }

private:
    bool Take(std::size_t count);

    std::span<const uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

// A four-character tag naming what a framed record holds.
using RecordTag = std::array<char, 4>;

// A framed record: its tag, a 16-bit version and a 32-bit payload length, then the payload.
std::vector<uint8_t> FrameRecord(const RecordTag& tag, uint16_t version, std::span<const uint8_t> payload);
// The payload of a framed record with this tag and version, or nothing when the tag, the
// version or the length does not match the bytes exactly.
std::optional<std::span<const uint8_t>> UnframeRecord(std::span<const uint8_t> bytes, const RecordTag& tag,
                                                       uint16_t version);

}  // namespace core
