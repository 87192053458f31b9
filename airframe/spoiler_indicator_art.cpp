// Spoiler indicator: the AIR BRAKES lamp, dull when unlit and orange when
// lit, over a black and white striped flag in a frame that shows only where
// the lamp is not drawn.
#include <cairo.h>

#include "airframe/two_picture_layout.h"
#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

// The flag is the background; the icon's frames 0 and 1 are the unlit and lit lamp, so token 326
// at 1 shows the lit one.
constexpr Colour orange = colours::warning_orange;
constexpr Colour legend_black = rgb(16, 16, 18);

// Black rounded body with a grey outline one pixel in, drawn first by the flag and by both lamp
// pictures.
void frame(Canvas& c)
{
    fill_rounded(c, c.bounds(), 3, colours::bezel_black);
    frame_rounded(c, c.bounds().inset(1), 2.5, 1, shade(colours::panel_grey, 1.2));
}

void draw_flag(Canvas& c)
{
    frame(c);
    const Rect field = c.bounds().inset(3);
    fill(c, field, colours::marking_white);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, field.x, field.y, field.width, field.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, colours::face_black.r, colours::face_black.g, colours::face_black.b);
    // Each stripe is a parallelogram 7 pixels wide that rises to the right by the field height h,
    // one every 14 pixels. Starting at x = −h puts the first stripe's top corner at x = 0, so the
    // field's left edge is striped too; the save and restore keep the clip off later drawing.
    for (double x = -field.height; x < c.width(); x += 14) {
        cairo_move_to(cr, x, field.y + field.height);
        cairo_line_to(cr, x + field.height, field.y);
        cairo_line_to(cr, x + field.height + 7, field.y);
        cairo_line_to(cr, x + 7, field.y + field.height);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void air_brakes_lamp(Canvas& c, bool lit)
{
    frame(c);
    const Rect lens = c.bounds().inset(3);
    // Lit, the glow spans inset 2, a pixel wider than the lens; unlit, the lens is a dark orange
    // gradient instead.
    if (lit)
        lamp(c, c.bounds().inset(2), orange, true, 2);
    else
        fill_rounded_gradient(c, lens, 1.5, shade(orange, 0.36), shade(orange, 0.24));
    // A thin highlight along the top of the lens, stronger when lit.
    fill(c, {lens.x + 1, lens.y + 0.5, lens.width - 2, 1}, rgb(255, 255, 255, lit ? 0.35 : 0.12));
    const Colour ink = lit ? legend_black : rgb(150, 140, 128);
    legend(c, "AIR BRAKES", lens.centre(), {.face = Face::narrow_bold, .size = 12, .colour = ink});
}

void unlit(Canvas& c) { air_brakes_lamp(c, false); }
void lit(Canvas& c) { air_brakes_lamp(c, true); }

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(spoiler_indicator_bitmaps, draw_flag, unlit, lit);
