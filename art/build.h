// From an artwork table entry to the bytes of its bitmap resource.
#pragma once

#include <cstdint>
#include <vector>

#include "art/artwork.h"
#include "art/image.h"

namespace art {

struct BuiltBitmap {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    int depth = 8;
    std::vector<std::uint8_t> dib;
    std::vector<Rgb> shown;     // what the DIB holds, palette applied; row by row from the top
    std::vector<bool> visible;  // the artwork's transparency mask
};

BuiltBitmap build_bitmap(const BitmapArt& art);

// Rejects tables the host could not use: depths other than 8 and 24,
// empty sizes, missing draw functions, repeated resource numbers.
void check_table(const std::vector<BitmapArt>& table);

}  // namespace art
