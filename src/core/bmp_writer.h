// Writes pictures as plain Windows bitmap files: 24 bits per pixel, bottom-up rows padded to
// four bytes, no palette, no compression. What it writes the validating reader takes back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace core {

// A file of width x height pixels given top row first as 0xAARRGGBB. A pixel with alpha 0 is
// written in the colour `transparent` (0xRRGGBB), the colour the images take as see-through when
// they are read again. Empty when the sizes are not positive or the pixels do not fill them.
std::vector<uint8_t> EncodeBmp24(int32_t width, int32_t height, std::span<const uint32_t> pixels,
                                 uint32_t transparent);

}  // namespace core
