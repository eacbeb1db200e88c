// Bitmap files built byte by byte for the reader's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace test_bmp {

// A bitmap file with a 40-byte info header; the pixel rows are stored bottom-up unless
// SetTopDown is called. Coordinates are (x, y) with y = 0 the top row.
class BmpFile {
public:
    BmpFile(int32_t width, int32_t height, uint16_t bitCount);

    void SetPalette(const std::vector<uint32_t>& colors);
    void SetTopDown();
    void SetBitFields(uint32_t red, uint32_t green, uint32_t blue);
    void SetPixel(int32_t x, int32_t y, uint32_t color);  // 24 and 32 bits
    void SetIndex(int32_t x, int32_t y, uint32_t index);  // 1, 4 and 8 bits
    void SetRaw16(int32_t x, int32_t y, uint16_t value);

    // Raw changes at file offsets (the info header starts at 14).
    void Poke8(std::size_t offset, uint8_t value) { Build(); m_bytes[offset] = value; }
    void SetFile32(std::size_t offset, uint32_t value) { Build(); Put32(offset, value); }
    void SetHeader32(std::size_t offset, uint32_t value) { SetFile32(offset, value); }
    void SetHeader16(std::size_t offset, uint16_t value);
    void Truncate(std::size_t size) { Build(); m_bytes.resize(size); }

    std::vector<uint8_t> Bytes() { Build(); return m_bytes; }

private:
    void Build();
    void Put32(std::size_t offset, uint32_t value);
    uint8_t* Row(int32_t y);

    int32_t m_width;
    int32_t m_height;
    uint16_t m_bitCount;
    bool m_topDown = false;
    std::vector<uint32_t> m_palette;
    std::vector<uint32_t> m_masks;
    std::vector<uint8_t> m_pixels;
    std::vector<uint8_t> m_bytes;
    bool m_built = false;
};

}  // namespace test_bmp
