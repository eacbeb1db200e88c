// A bounded, validating reader of Windows bitmap files (".bmp"), for pictures that come from
// outside the program, such as the user's button images. Every size, offset and count in the
// file is checked against the file's own length before anything is read; a file that claims
// more than it holds, or anything the reader does not know, is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

// The largest user image file the program takes.
constexpr std::size_t kLargestUserImagesFile = 819200;

struct BmpImage {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;  // of the file
    // width * height pixels, top row first, each 0xAARRGGBB; alpha is the file's for 32-bit
    // pictures and 0 otherwise.
    std::vector<uint32_t> pixels;
};

// Reads a whole bitmap file of at most maxFileSize bytes: 1, 4 or 8 bits with a palette, 16, 24
// or 32 bits uncompressed or with bit-field masks; bottom-up or top-down.
std::optional<BmpImage> ReadBmp(std::span<const uint8_t> file, std::size_t maxFileSize = kLargestUserImagesFile);

}  // namespace core
