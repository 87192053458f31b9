// What an artwork source declares: its module's bitmaps, each drawn by code.
//
// Transparency: black (0,0,0) is the host's transparent colour. A canvas
// starts transparent; a pixel painted with less than half coverage (alpha
// below 128) stays transparent and is stored as exact black. Every other
// pixel is visible and is never stored as black: visible colours darker than
// (8,8,8) are lifted to it, and the 8-bit palette keeps black for
// transparent pixels alone. A bitmap that should be all black draws nothing
// (see `nothing`).
//
//     const std::vector<art::BitmapArt> module_artwork = {
//         art::bitmap_art(radar_call_button_face, draw_radar_call),
//     };
//
// The id and size come from the gauge's layout header, which its module
// includes too.
#pragma once

#include <cstdint>
#include <vector>

#include "art/canvas.h"
#include "host/bitmap_layout.h"

namespace art {

struct BitmapArt {
    std::uint32_t id = 0;  // resource number
    int width = 0;
    int height = 0;
    int depth = 8;  // bits per pixel: 8 (palette) or 24 (true colour)
    void (*draw)(Canvas&) = nullptr;
};

// Draws nothing: every pixel of the bitmap is black.
inline void nothing(Canvas&) {}

// An 8-bit bitmap whose id and size a gauge's layout header names.
inline BitmapArt bitmap_art(const BitmapLayout& bitmap, void (*draw)(Canvas&))
{
    return {.id = std::uint32_t(bitmap.id), .width = bitmap.width, .height = bitmap.height, .depth = 8, .draw = draw};
}

// The same in 24-bit true colour.
inline BitmapArt true_colour_art(const BitmapLayout& bitmap, void (*draw)(Canvas&))
{
    BitmapArt art = bitmap_art(bitmap, draw);
    art.depth = 24;
    return art;
}

// A background and the two pictures of the icon drawn over it.
inline std::vector<BitmapArt> background_and_icon_art(const BackgroundAndIcon& bitmaps, void (*background)(Canvas&),
                                                      void (*picture_0)(Canvas&), void (*picture_1)(Canvas&))
{
    return {bitmap_art(bitmaps.background, background), bitmap_art(bitmaps.icon, picture_0),
            bitmap_art(picture_of(bitmaps.icon, 1), picture_1)};
}

// A layout's point, area and placed bitmap in drawing terms.
constexpr Point point(PIXPOINT p)
{
    return {double(p.x), double(p.y)};
}

constexpr Rect rect(PIXBOX box)
{
    return {double(box.x), double(box.y), double(box.size_x), double(box.size_y)};
}

// The middle of a bitmap, in its own pixels.
constexpr Point centre_of(const BitmapLayout& bitmap)
{
    return {bitmap.width / 2.0, bitmap.height / 2.0};
}

// Where a bitmap drawn at `position` lies on its gauge.
constexpr Rect on_gauge(const BitmapLayout& bitmap, PIXPOINT position)
{
    return {double(position.x), double(position.y), double(bitmap.width), double(bitmap.height)};
}

}  // namespace art

// Each artwork source defines its module's table.
extern const std::vector<art::BitmapArt> module_artwork;
