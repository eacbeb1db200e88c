// Bitmap files the user provides: read only up to the limit, decoded by the validating reader,
// turned into a bitmap with the file's pixels.
#include <gtest/gtest.h>

#include <string>

#include "framework/files/bitmap_file.h"
#include "support/temp_dir.h"

namespace {

// A 2x1 24-bit bitmap (red, then blue) followed by padding up to the size wanted.
std::string BitmapOfSize(std::size_t size)
{
    std::string bytes(54, '\0');
    const auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    bytes[26] = 1;
    bytes[28] = 24;
    bytes += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);  // B,G,R red; B,G,R blue; row padding
    bytes.resize(size, '\0');
    return bytes;
}

uint32_t PixelAt(HBITMAP hBitmap, int x)
{
    DIBSECTION section{};
    if (GetObjectA(hBitmap, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBits == nullptr)
        return 0xDEADBEEF;
    return static_cast<const uint32_t*>(section.dsBm.bmBits)[x];
}

TEST(BitmapFile, FileOfTheLimitLoadsOneByteLongerIsIgnored)
{
    TempDir dir;
    const std::string exact = dir.File("exact.bmp");
    const std::string over = dir.File("over.bmp");
    WriteFileBytes(exact, BitmapOfSize(819200));
    WriteFileBytes(over, BitmapOfSize(819201));

    HBITMAP hBitmap = AfxLoadBitmapFile(exact.c_str(), 819200);
    ASSERT_NE(hBitmap, nullptr);
    BITMAP bm{};
    GetObjectA(hBitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(PixelAt(hBitmap, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(hBitmap, 1) & 0xFFFFFF, 0x0000FFu);
    DeleteObject(hBitmap);

    EXPECT_EQ(AfxLoadBitmapFile(over.c_str(), 819200), nullptr);
    EXPECT_FALSE(AfxReadFileUpTo(over.c_str(), 819200).has_value());
}

TEST(BitmapFile, MissingOrDamagedFilesGiveNoBitmap)
{
    TempDir dir;
    std::string claimsMore = BitmapOfSize(62);
    claimsMore[22] = 100;  // a hundred rows in a file holding one
    WriteFileBytes(dir.File("short.bmp"), claimsMore);
    WriteFileBytes(dir.File("text.bmp"), "not a picture");

    EXPECT_EQ(AfxLoadBitmapFile(dir.File("missing.bmp").c_str(), 819200), nullptr);
    EXPECT_EQ(AfxLoadBitmapFile(dir.File("short.bmp").c_str(), 819200), nullptr);
    EXPECT_EQ(AfxLoadBitmapFile(dir.File("text.bmp").c_str(), 819200), nullptr);
}

}  // namespace
