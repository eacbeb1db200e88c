/*
 * Decodes a bitmap file into top-row-first 0xAARRGGBB pixels, with every check done before any
 * pixel is converted. A ByteReader walks the 14-byte file header. The info header is read through
 * its own reader over exactly its declared length. Bit-field masks and the palette are then taken
 * from whichever reader holds them. Channel turns each mask into a position and width and scales
 * its value to 8 bits, and Masks groups the four channels used for 16- and 32-bit pixels. Any
 * failed check returns nullopt, so no partial image is ever returned.
 */
#include "core/bmp_reader.h"

#include <bit>

#include "core/byte_codec.h"

namespace core {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCompressionNone = 0;     // BI_RGB
constexpr uint32_t kCompressionBitFields = 3;  // BI_BITFIELDS
constexpr int32_t kLargestSide = 1 << 15;

// One colour channel given by a bit mask: where it sits and how to widen it to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Accepts only masks whose set bits form one run, and a zero mask gives a channel with no
    // bits, which reads as 0. Example: 0x7C00 gives shift 10 and 5 bits, while 0x0500 leaves 0b101
    // after shifting and is refused.
    static std::optional<Channel> FromMask(uint32_t mask)
    {
        Channel channel;
        channel.mask = mask;
        if (mask == 0)
            return channel;
        channel.shift = std::countr_zero(mask);
        const uint32_t bits = mask >> channel.shift;
        if ((bits & (bits + 1)) != 0)  // the bits must be contiguous
            return std::nullopt;
        channel.bits = std::popcount(bits);
        return channel;
    }

    // Channels of 8 or more bits keep their top 8 bits, and narrower ones are widened below.
    uint32_t Extract(uint32_t value) const
    {
        if (bits == 0)
            return 0;
        const uint32_t v = (value & mask) >> shift;
        if (bits >= 8)
            return v >> (bits - 8);
        // Widen by repeating the top bits, so that full scale stays full scale.
        uint32_t out = 0;
        // Repeats v until at least 8 bits are filled, then drops the surplus low bits. Example
        // with 5 bits and v = 31: two passes give 1023 (10 bits), the shift is (12 / 5) * 5 - 8 =
        // 2, and 1023 >> 2 = 255.
        for (int filled = 0; filled < 8; filled += bits)
            out = (out << bits) | v;
        return out >> (((8 + bits - 1) / bits) * bits - 8);
    }
};

struct Masks {
    Channel red, green, blue, alpha;
};

}  // namespace

std::optional<BmpImage> ReadBmp(std::span<const uint8_t> file, std::size_t maxFileSize)
{
    // Files over the limit are refused before any parsing, and anything shorter than the file
    // header cannot hold one.
    if (file.size() > maxFileSize || file.size() < kFileHeaderSize)
        return std::nullopt;

    ByteReader header(file);
    if (header.U8() != 'B' || header.U8() != 'M')
        return std::nullopt;
    header.U32();  // the file's own idea of its size: often wrong, never trusted
    header.U32();  // reserved
    const uint32_t pixelOffset = header.U32();

    // The size field counts itself, hence the - 4 below, which cannot wrap since the smallest
    // accepted size is 40.
    const uint32_t infoSize = header.U32();
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return std::nullopt;
    if (infoSize - 4 > header.Remaining())
        return std::nullopt;
    // The header reader advances past the whole info header, so the extra fields of a larger
    // header never end up in the palette.
    ByteReader info(header.Bytes(infoSize - 4));
    const int32_t width = info.I32();
    const int32_t rawHeight = info.I32();
    const uint16_t planes = info.U16();
    const uint16_t bitCount = info.U16();
    const uint32_t compression = info.U32();
    info.U32();  // image size: derived below instead
    info.I32();  // resolution
    info.I32();
    const uint32_t colorsUsed = info.U32();
    info.U32();  // important colours
    if (info.Failed() || header.Failed())
        return std::nullopt;

    // A negative height marks a top-down file; zero sizes and sides beyond kLargestSide are
    // refused.
    if (planes != 1 || width <= 0 || width > kLargestSide || rawHeight == 0 || rawHeight < -kLargestSide ||
        rawHeight > kLargestSide)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;

    const bool paletted = bitCount == 1 || bitCount == 4 || bitCount == 8;
    if (!paletted && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    // Only uncompressed data is taken, apart from bit-field masks on 16- or 32-bit pixels.
    if (compression != kCompressionNone && !(compression == kCompressionBitFields && (bitCount == 16 || bitCount == 32)))
        return std::nullopt;

    // Bit-field masks: in the larger headers, or right after the 40-byte one.
    Masks masks;
    if (compression == kCompressionBitFields) {
        // Reads from a copy of a reader. With a header of 52 bytes or more, the masks sit in the
        // info header's remaining fields. With the 40-byte header they follow it in the file, and
        // header is moved to the copy's position so that the palette and headersEnd come after
        // them.
        ByteReader maskSource = infoSize >= 52 ? info : header;
        const uint32_t red = maskSource.U32();
        const uint32_t green = maskSource.U32();
        const uint32_t blue = maskSource.U32();
        // Only headers of 56 bytes or more carry an alpha mask; otherwise alpha is a zero channel
        // that reads as 0.
        const uint32_t alpha = infoSize >= 56 ? maskSource.U32() : 0;
        if (maskSource.Failed())
            return std::nullopt;
        if (infoSize < 52)
            header = maskSource;
        const auto r = Channel::FromMask(red);
        const auto g = Channel::FromMask(green);
        const auto b = Channel::FromMask(blue);
        const auto a = Channel::FromMask(alpha);
        if (!r || !g || !b || !a)
            return std::nullopt;
        masks = {*r, *g, *b, *a};
    } else if (bitCount == 16) {
        // Uncompressed 16-bit pixels use the fixed 5-5-5 layout, and these constant masks are
        // contiguous, so each dereference has a value.
        masks = {*Channel::FromMask(0x7C00), *Channel::FromMask(0x03E0), *Channel::FromMask(0x001F), {}};
    }

    // The palette follows the headers and must end before the pixels start.
    std::vector<uint32_t> palette;
    if (paletted) {
        // A colorsUsed of 0 means a full palette of 2^bitCount entries. A larger count, or one the
        // remaining bytes cannot hold at 4 bytes each, is refused.
        const uint32_t most = 1u << bitCount;
        const uint32_t count = colorsUsed == 0 ? most : colorsUsed;
        if (count > most || count > header.Remaining() / 4)
            return std::nullopt;
        palette.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            palette.push_back(header.U32() & 0x00FFFFFFu);
    }
    // The offset just past the headers, masks and palette: the pixels may start there or later,
    // but not inside them or past the end.
    const std::size_t headersEnd = file.size() - header.Remaining();
    if (header.Failed() || pixelOffset < headersEnd || pixelOffset > file.size())
        return std::nullopt;

    // Each row is padded to four bytes; all rows must lie within the file.
    const uint64_t stride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    // Example: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12 bytes per row. The subtraction
    // cannot wrap because pixelOffset was checked not to exceed file.size().
    const uint64_t pixelBytes = stride * uint64_t(height);
    if (pixelBytes > file.size() - pixelOffset)
        return std::nullopt;

    BmpImage image;
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int32_t row = 0; row < height; ++row) {
        // Bottom-up files store the last image row first, so image row 0 reads file row height -
        // 1.
        const std::size_t fileRow = topDown ? std::size_t(row) : std::size_t(height - 1 - row);
        const uint8_t* source = file.data() + pixelOffset + fileRow * stride;
        uint32_t* target = image.pixels.data() + std::size_t(row) * std::size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (paletted) {
                const std::size_t bit = std::size_t(x) * bitCount;
                // Pixels narrower than 8 bits are packed from the high bits down. With 4 bits, x =
                // 0 takes the high nibble (shift 4) and x = 1 the low one (shift 0).
                const uint32_t index = (source[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                // An index beyond a shortened palette refuses the whole file.
                if (index >= palette.size())
                    return std::nullopt;
                pixel = palette[index];
            } else if (bitCount == 24) {
                const uint8_t* p = source + std::size_t(x) * 3;
                pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            } else if (bitCount == 32 && compression == kCompressionNone) {
                const uint8_t* p = source + std::size_t(x) * 4;
                // Plain 32-bit pixels keep the file's fourth byte as alpha.
                pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            } else {
                // Reached by all 16-bit pixels and by 32-bit bit-field pixels: each channel is
                // extracted and placed into its 0xAARRGGBB byte.
                const uint8_t* p = source + std::size_t(x) * (bitCount / 8);
                const uint32_t value = bitCount == 16 ? uint32_t(p[0] | p[1] << 8)
                                                      : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                                            uint32_t(p[3]) << 24;
                pixel = masks.blue.Extract(value) | masks.green.Extract(value) << 8 | masks.red.Extract(value) << 16 |
                        masks.alpha.Extract(value) << 24;
            }
            target[x] = pixel;
        }
    }
    return image;
}

}  // namespace core
