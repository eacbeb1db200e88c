/*
 * Writes a top-row-first 0xAARRGGBB picture as a 24-bit uncompressed bitmap. A ByteWriter takes
 * the 14-byte file header and the 40-byte info header, then the rows from the bottom up, each
 * padded to a multiple of four bytes.
 */
#include "core/bmp_writer.h"

#include "core/byte_codec.h"

namespace core {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// 72 dots per inch, as pixels per metre.
constexpr int32_t kPixelsPerMetre = 2835;

}  // namespace

std::vector<uint8_t> EncodeBmp24(int32_t width, int32_t height, std::span<const uint32_t> pixels,
                                 uint32_t transparent)
{
    constexpr int32_t kLargestSide = 1 << 15;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    // Rows round up to four bytes. For example, width 5 gives 15 + 3 = 18, masked to 16, so each
    // row gets one pad byte.
    const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = row * static_cast<uint32_t>(height);
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    ByteWriter writer;
    writer.U8('B');
    writer.U8('M');
    writer.U32(offset + imageSize);
    writer.U32(0);
    writer.U32(offset);
    writer.U32(kInfoHeaderSize);
    writer.I32(width);
    writer.I32(height);  // positive: bottom-up, as plain bitmap files are
    writer.U16(1);
    writer.U16(24);
    writer.U32(0);  // no compression
    writer.U32(imageSize);
    writer.I32(kPixelsPerMetre);
    writer.I32(kPixelsPerMetre);
    writer.U32(0);
    writer.U32(0);
    // Rows go out last first, which makes the file bottom-up to match the positive height.
    for (int32_t y = height - 1; y >= 0; --y) {
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t px = pixels[start + static_cast<std::size_t>(x)];
            // Only alpha 0 is replaced. Any other alpha is dropped with the colour kept, and the
            // bytes go out blue, green, red.
            if ((px >> 24) == 0)
                px = transparent;
            writer.U8(static_cast<uint8_t>(px));
            writer.U8(static_cast<uint8_t>(px >> 8));
            writer.U8(static_cast<uint8_t>(px >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row; ++pad)
            writer.U8(0);
    }
    return writer.Take();
}

}  // namespace core
