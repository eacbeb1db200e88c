/*
 * Builds bitmap files in memory for the reader tests. The constructor allocates zeroed, padded
 * pixel rows and, at 8 bits or fewer, a zeroed palette of 2^bitCount entries; the setters change
 * pixels or header choices and clear m_built, and Build lays out file header, info header, masks,
 * palette and pixels once, until something clears m_built again. The raw offset setters build
 * first and then patch m_bytes, so a pixel or header setter called after a patch rebuilds the file
 * and drops the patch.
 */
#include "bmp_files.h"

namespace test_bmp {

namespace {
// Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 = 3 words, 12
// bytes, and at 1 bit (3 + 31) / 32 = 1 word, 4 bytes.
std::size_t Stride(int32_t width, uint16_t bitCount)
{
    return ((std::size_t(width) * bitCount + 31) / 32) * 4;
}
}  // namespace

BmpFile::BmpFile(int32_t width, int32_t height, uint16_t bitCount)
    : m_width(width), m_height(height), m_bitCount(bitCount),
      m_pixels(Stride(width, bitCount) * std::size_t(height), 0)
{
    if (bitCount <= 8)
        m_palette.assign(std::size_t(1) << bitCount, 0);
}

void BmpFile::SetPalette(const std::vector<uint32_t>& colors)
{
    m_built = false;
    m_palette = colors;
}

void BmpFile::SetTopDown()
{
    m_built = false;
    m_topDown = true;
}

void BmpFile::SetBitFields(uint32_t red, uint32_t green, uint32_t blue)
{
    m_built = false;
    m_masks = {red, green, blue};
}

uint8_t* BmpFile::Row(int32_t y)
{
    const int32_t stored = m_topDown ? y : m_height - 1 - y;
    return m_pixels.data() + Stride(m_width, m_bitCount) * std::size_t(stored);
}

void BmpFile::SetPixel(int32_t x, int32_t y, uint32_t color)
{
    m_built = false;
    uint8_t* p = Row(y) + std::size_t(x) * (m_bitCount / 8);
    for (int i = 0; i < m_bitCount / 8; ++i)
        p[i] = static_cast<uint8_t>(color >> (8 * i));
}

void BmpFile::SetIndex(int32_t x, int32_t y, uint32_t index)
{
    m_built = false;
    uint8_t* row = Row(y);
    const std::size_t bit = std::size_t(x) * m_bitCount;
    // Indexes are packed from the high end of each byte: at 4 bits, x = 1 gives bit 4 and shift 8
    // - 4 - 4 = 0, the low nibble of the first byte; at 1 bit, x = 0 gives shift 7.
    const int shift = 8 - m_bitCount - int(bit % 8);
    const uint8_t mask = static_cast<uint8_t>(((1u << m_bitCount) - 1) << shift);
    row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((index << shift) & mask));
}

void BmpFile::SetRaw16(int32_t x, int32_t y, uint16_t value)
{
    m_built = false;
    uint8_t* p = Row(y) + std::size_t(x) * 2;
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void BmpFile::SetHeader16(std::size_t offset, uint16_t value)
{
    Build();
    m_bytes[offset] = static_cast<uint8_t>(value);
    m_bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void BmpFile::Put32(std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void BmpFile::Build()
{
    if (m_built)
        return;
    m_built = true;
    // The 14-byte file header and 40-byte info header, then 12 bytes of masks when bit fields are
    // set, then 4 bytes per palette entry; the pixels start right after, at this offset.
    const std::size_t headers = 14 + 40 + m_masks.size() * 4 + m_palette.size() * 4;
    m_bytes.assign(headers, 0);
    m_bytes[0] = 'B';
    m_bytes[1] = 'M';
    Put32(2, static_cast<uint32_t>(headers + m_pixels.size()));
    Put32(10, static_cast<uint32_t>(headers));
    Put32(14, 40);
    Put32(18, static_cast<uint32_t>(m_width));
    // A negative height marks the rows as stored top-down; the compression field that follows is 3
    // when masks are set and 0 otherwise.
    Put32(22, static_cast<uint32_t>(m_topDown ? -m_height : m_height));
    m_bytes[26] = 1;
    m_bytes[28] = static_cast<uint8_t>(m_bitCount);
    Put32(30, m_masks.empty() ? 0 : 3);
    Put32(46, static_cast<uint32_t>(m_bitCount <= 8 ? m_palette.size() : 0));
    std::size_t offset = 54;
    for (uint32_t mask : m_masks) {
        Put32(offset, mask);
        offset += 4;
    }
    for (uint32_t color : m_palette) {
        Put32(offset, color);
        offset += 4;
    }
    m_bytes.insert(m_bytes.end(), m_pixels.begin(), m_pixels.end());
}

}  // namespace test_bmp
