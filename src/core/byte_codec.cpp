/*
 * Writes little-endian integers, length-prefixed text and byte runs, reads them back with bounds
 * checks, and wraps records in a tag, version and length frame. ByteReader keeps an offset and a
 * failure flag. Once a read would pass the end, the flag stays set and every later read returns
 * zero or empty, so callers can read a run of fields and test Failed() once. UnframeRecord uses
 * this reader to check the layout that FrameRecord writes.
 */
#include "core/byte_codec.h"

#include <algorithm>

namespace core {

void ByteWriter::U16(uint16_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value)
{
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void ByteWriter::Text(std::string_view text)
{
    U32(static_cast<uint32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

// count > size - offset cannot wrap, because the offset only advances after this check passes.
// Once failed, even a zero-byte read is refused.
bool ByteReader::Take(std::size_t count)
{
    if (m_failed || count > m_bytes.size() - m_offset) {
        m_failed = true;
        return false;
    }
    return true;
}

uint8_t ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return m_bytes[m_offset++];
}

uint16_t ByteReader::U16()
{
    if (!Take(2))
        return 0;
    const uint16_t value = static_cast<uint16_t>(m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8));
    m_offset += 2;
    return value;
}

uint32_t ByteReader::U32()
{
    // Both halves are read before testing the flag, so a failure in either gives 0 rather than
    // half a value.
    const uint32_t low = U16();
    const uint32_t high = U16();
    return m_failed ? 0 : low | (high << 16);
}

std::string ByteReader::Text(std::size_t maxLength)
{
    // The length is checked against maxLength before any bytes are taken. A failed prefix read
    // gives length 0, and the failed reader then returns an empty string.
    const uint32_t length = U32();
    if (length > maxLength) {
        m_failed = true;
        return {};
    }
    const std::span<const uint8_t> bytes = Bytes(length);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> ByteReader::Bytes(std::size_t count)
{
    if (!Take(count))
        return {};
    const std::span<const uint8_t> bytes = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return bytes;
}

std::vector<uint8_t> FrameRecord(const RecordTag& tag, uint16_t version, std::span<const uint8_t> payload)
{
    ByteWriter writer;
    // Layout: the tag's characters, a 16-bit version, a 32-bit payload length, then the payload.
    for (char c : tag)
        writer.U8(static_cast<uint8_t>(c));
    writer.U16(version);
    writer.U32(static_cast<uint32_t>(payload.size()));
    writer.Bytes(payload);
    return writer.Take();
}

std::optional<std::span<const uint8_t>> UnframeRecord(std::span<const uint8_t> bytes, const RecordTag& tag,
                                                       uint16_t version)
{
    ByteReader reader(bytes);
    const std::span<const uint8_t> found = reader.Bytes(tag.size());
    if (reader.Failed() || !std::equal(found.begin(), found.end(), tag.begin(), tag.end(),
                                       [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
        return std::nullopt;
    if (reader.U16() != version)
        return std::nullopt;
    const uint32_t length = reader.U32();
    const std::span<const uint8_t> payload = reader.Bytes(length);
    // A wrong tag or version has already returned. From here the answer rests on Finished() once
    // the stated length has been taken.
    if (!reader.Finished())
        return std::nullopt;
    return payload;
}

}  // namespace core
