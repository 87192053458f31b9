// Device-independent bitmaps as Windows keeps them in a BITMAP resource:
// BITMAPINFOHEADER, the palette (8-bit), then the rows bottom-up, each
// padded to 4 bytes. A .bmp file is the same bytes after a 14-byte header.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "art/image.h"
#include "art/quantise.h"

namespace art {

std::vector<std::uint8_t> encode_dib(const PaletteImage& image);  // 8 bits per pixel
std::vector<std::uint8_t> encode_dib(const Image& image);         // 24 bits per pixel

std::vector<std::uint8_t> bmp_file(std::span<const std::uint8_t> dib);

}  // namespace art
