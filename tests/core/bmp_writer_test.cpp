// The bitmap writer of the user images file: what it writes is a plain 24-bit file that the
// validating reader takes back pixel for pixel, with see-through pixels in the given colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/bmp_reader.h"
#include "core/bmp_writer.h"

using namespace core;

namespace {

// Reads size bytes at offset as a little-endian value, the byte order of every bitmap header
// field.
uint32_t At(const std::vector<uint8_t>& bytes, std::size_t offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

// Every pixel has top byte 0xFF and channels that vary with x and y, so a swapped channel or a
// misplaced row shows up.
std::vector<uint32_t> Picture(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | static_cast<uint32_t>((x * 37) << 16 | (y * 53) << 8 | (x + y)));
    }
    return pixels;
}

TEST(BmpWriter, WritesAPlain24BitFileWithPaddedBottomUpRows)
{
    // Widths whose rows need 0, 1, 2 and 3 bytes of padding.
    struct Case {
        int32_t width;
        uint32_t rowBytes;
    };
    // rowBytes is three bytes per pixel rounded up to four: width 1 gives 3 to 4, 2 gives 6 to 8,
    // 3 gives 9 to 12, 5 gives 15 to 16.
    for (const Case c : {Case{4, 12}, Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{5, 16}, Case{16, 48}}) {
        const int32_t height = 3;
        const std::vector<uint8_t> file = EncodeBmp24(c.width, height, Picture(c.width, height), 0xC0C0C0);
        ASSERT_EQ(file.size(), 54u + c.rowBytes * 3) << "width " << c.width;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(At(file, 2, 4), file.size()) << "file size";
        EXPECT_EQ(At(file, 10, 4), 54u) << "pixels follow the two headers";
        EXPECT_EQ(At(file, 14, 4), 40u) << "info header size";
        EXPECT_EQ(At(file, 18, 4), static_cast<uint32_t>(c.width));
        EXPECT_EQ(At(file, 22, 4), 3u) << "positive height: bottom-up";
        EXPECT_EQ(At(file, 28, 2), 24u) << "bits per pixel";
        EXPECT_EQ(At(file, 30, 4), 0u) << "no compression";
        // The first row in the file is the picture's bottom row; its first pixel is blue, green, red.
        const uint32_t bottomLeft = Picture(c.width, height)[static_cast<std::size_t>(2 * c.width)];
        EXPECT_EQ(At(file, 54, 3), bottomLeft & 0xFFFFFF);
    }
}

TEST(BmpWriter, TheReaderTakesBackWhatWasWritten)
{
    for (const int32_t width : {1, 3, 16, 32, 33}) {
        for (const int32_t height : {1, 15, 16}) {
            std::vector<uint32_t> pixels = Picture(width, height);
            // Pixel 0 becomes 0, unlike the opaque pixels around it; the writer must store it as
            // 0xC0C0C0.
            pixels[0] = 0;  // see-through
            const std::vector<uint8_t> file = EncodeBmp24(width, height, pixels, 0xC0C0C0);
            const auto image = ReadBmp(file);
            ASSERT_TRUE(image) << width << "x" << height;
            EXPECT_EQ(image->width, width);
            EXPECT_EQ(image->height, height);
            EXPECT_EQ(image->bitCount, 24);
            ASSERT_EQ(image->pixels.size(), pixels.size());
            // Only the low 24 bits are compared, since a 24-bit file keeps no top byte.
            EXPECT_EQ(image->pixels[0] & 0xFFFFFF, 0xC0C0C0u) << "a see-through pixel in the given colour";
            for (std::size_t i = 1; i < pixels.size(); ++i)
                ASSERT_EQ(image->pixels[i] & 0xFFFFFF, pixels[i] & 0xFFFFFF) << "pixel " << i;
        }
    }
}

// A zero width, a negative height, or a pixel count of 3 or 5 for a 2x2 picture each give an empty
// vector instead of a file.
TEST(BmpWriter, RefusesSizesThePixelsDoNotFill)
{
    EXPECT_TRUE(EncodeBmp24(0, 4, {}, 0).empty());
    EXPECT_TRUE(EncodeBmp24(4, -1, {}, 0).empty());
    EXPECT_TRUE(EncodeBmp24(2, 2, std::vector<uint32_t>(3, 0xFF000000u), 0).empty());
    EXPECT_TRUE(EncodeBmp24(2, 2, std::vector<uint32_t>(5, 0xFF000000u), 0).empty());
}

}  // namespace
