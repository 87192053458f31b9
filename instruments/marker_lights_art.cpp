// Marker lights: a plate with three round lamps, I (top, white), M (amber)
// and O (bottom, blue). The base shows them unlit; each picture lays the
// three lenses over it with at most one lit. The first picture is true
// colour.
#include <numbers>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/marker_lights_layout.h"

namespace {

using namespace art;

struct Lamp {
    const char* letter;
    Point centre;
    Colour colour;
};

constexpr Colour marker_blue = rgb(60, 130, 255);
constexpr Lamp inner{"I", {52, 45}, colours::marking_white};
constexpr Lamp middle{"M", {52, 125}, colours::caution_amber};
constexpr Lamp outer{"O", {52, 205}, marker_blue};
constexpr double lens_radius = 29;

void lens(Canvas& c, const Lamp& lamp, bool lit)
{
    disc(c, lamp.centre, lens_radius + 1.5, colours::bezel_black);
    if (lit) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_arc(cr, lamp.centre.x, lamp.centre.y, lens_radius, 0, 2 * std::numbers::pi);
        cairo_pattern_t* glow = cairo_pattern_create_radial(lamp.centre.x, lamp.centre.y, 0, lamp.centre.x,
                                                            lamp.centre.y, lens_radius);
        const Colour hot = shade(lamp.colour, 1.5), edge = shade(lamp.colour, 0.8);
        cairo_pattern_add_color_stop_rgb(glow, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(glow, 0.55, lamp.colour.r, lamp.colour.g, lamp.colour.b);
        cairo_pattern_add_color_stop_rgb(glow, 1, edge.r, edge.g, edge.b);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
    } else {
        disc(c, lamp.centre, lens_radius, shade(lamp.colour, 0.22));
        // A glint on the dark glass, top left.
        disc(c, {lamp.centre.x - 10, lamp.centre.y - 11}, 5, shade(lamp.colour, 0.34));
    }
    const Colour letter = lit ? shade(lamp.colour, 0.3) : shade(lamp.colour, 0.55);
    legend(c, lamp.letter, lamp.centre, {.face = Face::sans_bold, .size = 26, .colour = letter});
    cairo_new_path(c.cr());  // the text leaves a current point the next arc would join
}

void lenses(Canvas& c, const Lamp* lit)
{
    for (const Lamp* lamp : {&inner, &middle, &outer})
        lens(c, *lamp, lamp == lit);
}

void draw_base(Canvas& c)
{
    fill_rounded(c, c.bounds(), 8, colours::bezel_black);
    fill_rounded(c, c.bounds().inset(2), 7, colours::panel_dark);
    for (const Lamp* lamp : {&inner, &middle, &outer}) {
        ring(c, lamp->centre, lens_radius + 4, 3, shade(colours::panel_grey, 1.2));
        lens(c, *lamp, false);
    }
    for (Point p : {Point{10, 10}, Point{94, 10}, Point{10, 240}, Point{94, 240}})
        disc(c, p, 3, shade(colours::panel_grey, 1.3));
}

void draw_none_lit(Canvas& c) { lenses(c, nullptr); }
void draw_outer_lit(Canvas& c) { lenses(c, &outer); }
void draw_middle_lit(Canvas& c) { lenses(c, &middle); }

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(marker_plate, draw_base),
    true_colour_art(marker_pictures, draw_none_lit),
    bitmap_art(picture_of(marker_pictures, 1), draw_outer_lit),
    bitmap_art(picture_of(marker_pictures, 2), draw_middle_lit),
};
