// Radar call button: a green radar beam sweeping its range arcs, in a white
// rounded frame on a black field. Outside the frame the bitmap is
// transparent.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/artwork.h"
#include "art/shapes.h"
#include "callouts/call_button_layout.h"

namespace {

using namespace art;

constexpr Point antenna{20, 32};
constexpr double sector = 45;  // half-width of the scanned sector, degrees
constexpr double reach = 22;
constexpr double deg = std::numbers::pi / 180;

void wedge(Canvas& c, double from_deg, double to_deg, double radius, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_move_to(cr, antenna.x, antenna.y);
    cairo_arc(cr, antenna.x, antenna.y, radius, (from_deg - 90) * deg, (to_deg - 90) * deg);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

void range_arc(Canvas& c, double radius, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_arc(cr, antenna.x, antenna.y, radius, (-90 - sector) * deg, (-90 + sector) * deg);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_radar_call(Canvas& c)
{
    Rect frame{1, 1, 38, 38};
    fill_rounded(c, frame, 7, colours::face_black);

    const Colour green = colours::beam_green;
    // Afterglow of the sweep, fading behind the beam.
    constexpr double beam = 18;
    for (int i = 0; i < 8; ++i) {
        double from = beam - 6 - 6 * (i + 1), to = beam - 6 - 6 * i;
        wedge(c, std::max(from, -sector), to, reach, shade(green, 0.34 - 0.04 * i));
    }
    Colour scale = shade(green, 0.55);
    range_arc(c, 9, scale);
    range_arc(c, reach - 0.6, scale);
    for (double side : {-1.0, 1.0}) {
        double a = side * sector * deg;
        line(c, antenna, {antenna.x + reach * std::sin(a), antenna.y - reach * std::cos(a)}, 1.2, scale);
    }
    wedge(c, beam - 6, beam + 6, reach, green);
    disc(c, antenna, 2.2, shade(green, 1.3));

    frame_rounded(c, frame, 7, 2, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(radar_call_button_face, draw_radar_call),
};
