// The bitmap reader for outside pictures: what it reads, and what it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "bmp_files.h"
#include "core/bmp_reader.h"

using namespace core;
using test_bmp::BmpFile;

namespace {

// ReadBmp hands pixels back top row first as 0xRRGGBB values, whatever order the file stores its
// rows in.
TEST(BmpReader, ReadsA24BitBottomUpPictureTopRowFirst)
{
    // 2x2: top row red, green; bottom row blue, white.
    BmpFile bmp(2, 2, 24);
    bmp.SetPixel(0, 0, 0xFF0000);
    bmp.SetPixel(1, 0, 0x00FF00);
    bmp.SetPixel(0, 1, 0x0000FF);
    bmp.SetPixel(1, 1, 0xFFFFFF);
    const std::vector<uint8_t> bytes = bmp.Bytes();
    // The file stores the bottom row first: blue as blue, green, red bytes.
    ASSERT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.begin() + 57), (std::vector<uint8_t>{0xFF, 0x00, 0x00}));
    const auto image = ReadBmp(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
}

TEST(BmpReader, ReadsPalettedPicturesOfEveryDepth)
{
    // SetPalette replaces the 2, 16 or 256 zero entries with two colours, so the written colour
    // count is 2 at every depth and indices 0 and 1 select black and silver.
    for (uint16_t bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        BmpFile bmp(3, 1, bits);
        bmp.SetPalette({0x000000, 0xC0C0C0});
        bmp.SetIndex(0, 0, 1);
        bmp.SetIndex(1, 0, 0);
        bmp.SetIndex(2, 0, 1);
        const auto image = ReadBmp(bmp.Bytes());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xC0C0C0, 0x000000, 0xC0C0C0}));
    }
}

// A 32-bit pixel comes back with its top byte as stored; with 5-6-5 bit fields the full five-bit
// red 0xF800 widens to 0xFF.
TEST(BmpReader, ReadsTopDownAnd32BitAndBitFieldPictures)
{
    BmpFile topDown(1, 2, 32);
    topDown.SetTopDown();
    topDown.SetPixel(0, 0, 0x80112233);  // first stored row is the top one
    topDown.SetPixel(0, 1, 0x00445566);
    const auto image = ReadBmp(topDown.Bytes());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0x80112233, 0x00445566}));

    BmpFile fields(1, 1, 16);
    fields.SetBitFields(0xF800, 0x07E0, 0x001F);  // 5-6-5
    fields.SetRaw16(0, 0, 0xF800);
    const auto red = ReadBmp(fields.Bytes());
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(red->pixels, (std::vector<uint32_t>{0xFF0000}));
}

// A 16x15 24-bit picture needs 54 + 15 * 48 = 774 bytes; zero padding grows the file to 819200
// bytes, the largest size accepted, and one more byte is refused.
TEST(BmpReader, FileOfTheLargestSizeLoadsOneByteMoreIsRefused)
{
    // Padding after the pixels makes a valid file of exactly the size wanted.
    BmpFile bmp(16, 15, 24);
    std::vector<uint8_t> bytes = bmp.Bytes();
    bytes.resize(819200, 0);
    EXPECT_TRUE(ReadBmp(bytes).has_value());
    bytes.push_back(0);
    EXPECT_FALSE(ReadBmp(bytes).has_value());
}

TEST(BmpReader, DamagedOrForeignFilesAreRefused)
{
    // Each case starts from a valid 4x4 8-bit file with a two-colour palette, so 4-byte rows with
    // pixels at offset 62, and changes one thing.
    const auto refused = [](const char* what, auto change) {
        BmpFile bmp(4, 4, 8);
        bmp.SetPalette({0x000000, 0xFFFFFF});
        change(bmp);
        EXPECT_FALSE(ReadBmp(bmp.Bytes()).has_value()) << what;
    };
    refused("not a bitmap", [](BmpFile& b) { b.Poke8(0, 'X'); });
    refused("claims more rows than it holds", [](BmpFile& b) { b.SetHeader32(22, 400); });
    refused("claims a wider picture than it holds", [](BmpFile& b) { b.SetHeader32(18, 4000); });
    refused("pixels start past the end", [](BmpFile& b) { b.SetFile32(10, 0x7FFFFFFF); });
    refused("pixels start inside the headers", [](BmpFile& b) { b.SetFile32(10, 20); });
    refused("zero width", [](BmpFile& b) { b.SetHeader32(18, 0); });
    refused("negative width", [](BmpFile& b) { b.SetHeader32(18, static_cast<uint32_t>(-4)); });
    refused("zero height", [](BmpFile& b) { b.SetHeader32(22, 0); });
    // Read as a signed height, 0x80000000 is the lowest 32-bit value, which has no positive
    // counterpart as a row count.
    refused("the most negative height", [](BmpFile& b) { b.SetHeader32(22, 0x80000000u); });
    refused("two planes", [](BmpFile& b) { b.SetHeader16(26, 2); });
    refused("an odd bit depth", [](BmpFile& b) { b.SetHeader16(28, 7); });
    refused("run-length compressed", [](BmpFile& b) { b.SetHeader32(30, 1); });
    refused("an unknown header size", [](BmpFile& b) { b.SetHeader32(14, 41); });
    // The header claims 124 bytes while the file is cut to 60, fewer than the 14 + 124 that the
    // headers alone would take.
    refused("a header larger than the file", [](BmpFile& b) { b.SetHeader32(14, 124); b.Truncate(60); });
    refused("more colours than the depth has", [](BmpFile& b) { b.SetHeader32(46, 257); });
    // 200 colours take 800 bytes from offset 54, far past the pixel offset 62.
    refused("a palette running into the pixels", [](BmpFile& b) { b.SetHeader32(46, 200); });
    refused("a pixel beyond the palette", [](BmpFile& b) { b.SetIndex(2, 2, 9); });
    refused("only the file header", [](BmpFile& b) { b.Truncate(14); });
    refused("cut inside the pixels", [](BmpFile& b) { b.Truncate(b.Bytes().size() - 1); });
    // The whole file is replaced by a 1x1 32-bit one whose red mask has a gap between its two runs
    // of set bits.
    refused("non-contiguous bit fields", [](BmpFile& b) {
        b = BmpFile(1, 1, 32);
        b.SetBitFields(0x00FF00FF, 0x0000FF00, 0x000000FF);
    });
}

}  // namespace
