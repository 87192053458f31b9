// Radar call button: a green radar beam sweeping its range arcs, in a white
// rounded frame. Outside the frame the bitmap is transparent.
#include <numbers>

#include "art/artwork.h"
#include "art/shapes.h"

namespace {

using namespace art;

constexpr Point antenna{20, 31};

void arc(Canvas& c, double radius, double width, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    constexpr double deg = std::numbers::pi / 180;
    cairo_arc(cr, antenna.x, antenna.y, radius, (-90 - 50) * deg, (-90 + 50) * deg);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The beam: a narrow wedge fading from the antenna outwards.
void beam(Canvas& c, double bearing_deg, double reach)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    constexpr double deg = std::numbers::pi / 180;
    double centre = (bearing_deg - 90) * deg;
    cairo_move_to(cr, antenna.x, antenna.y);
    cairo_arc(cr, antenna.x, antenna.y, reach, centre - 9 * deg, centre + 9 * deg);
    cairo_close_path(cr);
    Colour g = colours::beam_green;
    cairo_pattern_t* fade = cairo_pattern_create_radial(antenna.x, antenna.y, 0, antenna.x, antenna.y, reach);
    cairo_pattern_add_color_stop_rgb(fade, 0, g.r, g.g, g.b);
    Colour far = shade(g, 0.55);
    cairo_pattern_add_color_stop_rgb(fade, 1, far.r, far.g, far.b);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

void draw_radar_call(Canvas& c)
{
    Rect frame{1, 1, 38, 38};
    fill_rounded(c, frame, 7, colours::face_black);
    frame_rounded(c, frame, 7, 2, colours::marking_white);

    Colour dim = shade(colours::beam_green, 0.6);
    arc(c, 9, 1.2, dim);
    arc(c, 17, 1.2, dim);
    line(c, antenna, {antenna.x - 21 * 0.77, antenna.y - 21 * 0.64}, 1, shade(dim, 0.8));
    line(c, antenna, {antenna.x + 21 * 0.77, antenna.y - 21 * 0.64}, 1, shade(dim, 0.8));
    beam(c, 22, 21);
    disc(c, antenna, 2, colours::beam_green);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x1200, .width = 40, .height = 40, .depth = 8, .draw = draw_radar_call},
};
