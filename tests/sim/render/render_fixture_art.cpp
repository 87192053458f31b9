// Artwork of the renderer's fixture: flat colours and a picture whose every
// pixel tells where it came from (render_fixture.h).
#include "art/artwork.h"
#include "art/shapes.h"
#include "tests/sim/render/render_fixture.h"

namespace {

using namespace render_fixture;

// Converts the fixture's Colour to the artwork library's colour, one channel at a time.
art::Colour colour(Colour c)
{
    return art::rgb(c.r, c.g, c.b);
}

// Converts an integer Box to the library's double-based Rect, keeping x, y, width and height in
// the same order.
art::Rect rect(Box b)
{
    return {double(b.x), double(b.y), double(b.width), double(b.height)};
}

void draw_background(art::Canvas& c) { art::fill(c, c.bounds(), colour(background)); }

// Fills the whole bitmap red, then clears frame_hole, leaving a 10x10 area at (5,5) that is not
// painted.
void draw_frame(art::Canvas& c)
{
    art::fill(c, c.bounds(), colour(frame_red));
    art::clear(c, rect(frame_hole));
}

void draw_lamp(art::Canvas& c) { art::fill(c, c.bounds(), colour(lamp_white)); }
void draw_needle(art::Canvas& c) { art::fill(c, c.bounds(), colour(needle_yellow)); }
void draw_slider(art::Canvas& c) { art::fill(c, c.bounds(), colour(slider_cyan)); }
void draw_icon_0(art::Canvas& c) { art::fill(c, c.bounds(), colour(icon_green)); }
void draw_icon_1(art::Canvas& c) { art::fill(c, c.bounds(), colour(icon_blue)); }
void draw_below_base(art::Canvas& c) { art::fill(c, c.bounds(), colour(below_base_red)); }

// Fills one 1x1 rectangle per pixel so each pixel's colour encodes its own coordinates. For
// example, (2,3) gets (50, 58, 200). The largest values, 235 for red and 214 for green, fit in a
// byte within the 40x30 picture.
void draw_picture(art::Canvas& c)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            art::fill(c, {double(x), double(y), 1, 1}, colour(picture_pixel(x, y)));
}

// Paints only columns 14 to 19 (width 20 - 14 = 6) orange, leaving the first 14 columns unpainted.
void draw_picture_mask(art::Canvas& c)
{
    art::fill(c, {double(mask_open_columns), 0, double(c.width() - mask_open_columns), double(c.height())},
              colour(mask_orange));
}

// Grey background with a 6x8 magenta mark starting at (12,0).
void draw_texture(art::Canvas& c)
{
    art::fill(c, c.bounds(), colour(texture_grey));
    art::fill(c, rect(texture_mark), colour(mark_magenta));
}

// Moves sprite_index from gauge coordinates into the mask's own: (189 - 160, 84 - 50) = (29, 34),
// size 2x6.
void draw_sprite_mask(art::Canvas& c)
{
    art::fill(c, rect({sprite_index.x - sprite_window.x, sprite_index.y - sprite_window.y, sprite_index.width,
                       sprite_index.height}),
              colour(index_green));
}

}  // namespace

// Each bitmap id is paired with its size, depth 24 and drawing function. The three ids built from
// a base (minus 1, plus 1) give the icon's extra frames and the masks drawn over the moving image
// and the sprite.
const std::vector<art::BitmapArt> module_artwork = {
    {.id = background_bitmap, .width = width, .height = height, .depth = 24, .draw = draw_background},
    {.id = frame_bitmap, .width = frame.width, .height = frame.height, .depth = 24, .draw = draw_frame},
    {.id = lamp_bitmap, .width = lamp.width, .height = lamp.height, .depth = 24, .draw = draw_lamp},
    {.id = needle_bitmap, .width = needle_length, .height = needle_width, .depth = 24, .draw = draw_needle},
    {.id = slider_bitmap, .width = slider.width, .height = slider.height, .depth = 24, .draw = draw_slider},
    {.id = icon_bitmap - 1, .width = icon.width, .height = icon.height, .depth = 24, .draw = draw_below_base},
    {.id = icon_bitmap, .width = icon.width, .height = icon.height, .depth = 24, .draw = draw_icon_0},
    {.id = icon_bitmap + 1, .width = icon.width, .height = icon.height, .depth = 24, .draw = draw_icon_1},
    {.id = moving_bitmap, .width = picture_width, .height = picture_height, .depth = 24, .draw = draw_picture},
    {.id = moving_bitmap + 1, .width = moving.width, .height = moving.height, .depth = 24, .draw = draw_picture_mask},
    {.id = sprite_bitmap, .width = texture_size, .height = texture_size, .depth = 24, .draw = draw_texture},
    {.id = sprite_bitmap + 1, .width = sprite_window.width, .height = sprite_window.height, .depth = 24, .draw = draw_sprite_mask},
};
