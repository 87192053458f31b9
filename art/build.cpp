/*
 * Turns an artwork table entry into bitmap resource bytes, and vets whole tables. build_bitmap
 * draws the entry on a new canvas, then either quantises it to a palette for depth 8 or keeps true
 * colour, and encodes the DIB. It calls draw without checking it, so entries should pass
 * check_table first.
 */
#include "art/build.h"

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

#include "art/dib.h"
#include "art/quantise.h"

namespace art {
namespace {

std::string name_of(std::uint32_t id)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return text;
}

}  // namespace

BuiltBitmap build_bitmap(const BitmapArt& art)
{
    Canvas canvas(art.width, art.height);
    art.draw(canvas);
    Image image = to_image(canvas);

    BuiltBitmap built{art.id, art.width, art.height, art.depth, {}, {}, image.visible};
    if (art.depth == 8) {
        PaletteImage quantised = quantise(image);
        built.dib = encode_dib(quantised);
        // shown maps each index back through the palette, so it holds the quantised colours rather
        // than the drawn ones.
        for (std::uint8_t index : quantised.indices)
            built.shown.push_back(quantised.palette[index]);
    } else {
        built.dib = encode_dib(image);
        built.shown = image.pixels;
    }
    return built;
}

void check_table(const std::vector<BitmapArt>& table)
{
    std::set<std::uint32_t> seen;
    for (const BitmapArt& art : table) {
        std::string what = "bitmap " + name_of(art.id);
        if (art.depth != 8 && art.depth != 24)
            throw std::runtime_error(what + ": depth must be 8 or 24, not " + std::to_string(art.depth));
        if (art.width <= 0 || art.height <= 0)
            throw std::runtime_error(what + ": empty size");
        if (!art.draw)
            throw std::runtime_error(what + ": no draw function");
        // insert reports false for an id that is already in the set.
        if (!seen.insert(art.id).second)
            throw std::runtime_error(what + ": listed twice");
    }
}

}  // namespace art
