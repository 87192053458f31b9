// 8-bit palette images: index 0 is black and marks exactly the transparent
// pixels; visible pixels use indices 1..255, none of them black.
#pragma once

#include <cstdint>
#include <vector>

#include "art/image.h"

namespace art {

struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;             // palette[0] is black
    std::vector<std::uint8_t> indices;    // row by row from the top
};

// Keeps the colours exactly when there are at most 255 visible ones;
// otherwise libimagequant picks 255 and each pixel takes the nearest.
PaletteImage quantise(const Image& image);

}  // namespace art
