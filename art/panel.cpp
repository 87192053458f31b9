/*
 * Draws the panel's recurring hardware with the shape helpers and direct cairo calls. Each piece
 * layers fills back to front, later fills covering earlier ones, and every direct use of the
 * context sits between cairo_save and cairo_restore so clips and sources do not carry into the
 * next drawing.
 */
#include "art/panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/shapes.h"

namespace art {

// The same inset push_button uses for its face: rim 1 and bevel 1 shrink a 20-pixel square to 16.
Rect button_face(Rect r, ButtonLook look) { return r.inset(look.rim + look.bevel); }

void push_button(Canvas& c, Rect r, ButtonLook look)
{
    fill_rounded(c, r, look.corner, colours::bezel_black);
    Rect lit = r.inset(look.rim);
    // The corner shrinks with each inset so the rounding stays concentric; max keeps the radius
    // from going negative.
    double corner = std::max(0.0, look.corner - look.rim);
    // Bevel: the lit top-left half and the shaded bottom-right half, then
    // the face over both.
    fill_rounded(c, lit, corner, shade(look.face, 0.55));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Clips to the triangle above the lit rectangle's top-right to bottom-left diagonal, so the
    // brighter fill covers only the top-left half.
    cairo_move_to(cr, lit.x, lit.y);
    cairo_line_to(cr, lit.x + lit.width, lit.y);
    cairo_line_to(cr, lit.x, lit.y + lit.height);
    cairo_close_path(cr);
    cairo_clip(cr);
    fill_rounded(c, lit, corner, shade(look.face, 1.45));
    cairo_restore(cr);
    // The face sits a further bevel inside, leaving a bevel-wide strip of the bright and dark
    // halves around it.
    fill_rounded_gradient(c, button_face(r, look), std::max(0.0, corner - look.bevel), shade(look.face, 1.1),
                          shade(look.face, 0.9));
}

void lamp(Canvas& c, Rect r, Colour colour, bool lit, double corner)
{
    fill_rounded(c, r, corner, colours::bezel_black);
    Rect lens = r.inset(1);
    if (!lit) {
        fill_rounded_gradient(c, lens, corner, shade(colour, 0.30), shade(colour, 0.18));
        return;
    }
    cairo_t* cr = c.cr();
    cairo_save(cr);
    rounded_rect_path(cr, lens, corner);
    Point m = lens.centre();
    // Half the lens diagonal, so the last stop lands at the corners: a 10 by 6 lens gives about
    // 5.83.
    double reach = std::hypot(lens.width, lens.height) / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(m.x, m.y, 0, m.x, m.y, reach);
    Colour hot = shade(colour, 1.35), edge = shade(colour, 0.8);
    cairo_pattern_add_color_stop_rgb(glow, 0, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(glow, 0.6, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void readout_window(Canvas& c, Rect r)
{
    fill(c, r, shade(colours::panel_grey, 1.3));                  // lit lower-right lip
    // Width and height minus 1 is what leaves the lit lip: one column on the right and one row at
    // the bottom.
    fill(c, {r.x, r.y, r.width - 1, r.height - 1}, colours::bezel_black);  // shaded upper-left lip
    fill(c, r.inset(1), colours::face_black);
}

void knob(Canvas& c, Point centre, double radius, Colour colour)
{
    disc(c, centre, radius, colours::bezel_black);
    constexpr int ridges = 24;
    for (int i = 0; i < ridges; ++i) {
        double a = 2 * std::numbers::pi * i / ridges;
        Point outer{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        // Ridges run from 0.8 to 1 of the radius, outside the cap drawn next at 0.75, which leaves
        // them showing as a knurled ring.
        Point inner{centre.x + 0.8 * radius * std::cos(a), centre.y + 0.8 * radius * std::sin(a)};
        line(c, inner, outer, std::max(0.6, radius / 10), shade(colour, 1.4));
    }
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_arc(cr, centre.x, centre.y, 0.75 * radius, 0, 2 * std::numbers::pi);
    cairo_pattern_t* cap = cairo_pattern_create_linear(centre.x - radius, centre.y - radius, centre.x + radius,
                                                       centre.y + radius);
    Colour light = shade(colour, 1.6), dark = shade(colour, 0.8);
    fill_gradient(cr, cap, light, dark);
    cairo_restore(cr);
}

void bezel(Canvas& c, Point centre, double face_radius, double bezel_width)
{
    double outer = face_radius + bezel_width;
    disc(c, centre, outer, colours::bezel_black);
    // The highlight sits mid-bezel: face 20 and width 4 give an outer disc of 24 and a 1-wide ring
    // at 22.
    ring(c, centre, outer - bezel_width / 2, std::max(0.5, bezel_width / 4), shade(colours::panel_grey, 1.1));
    disc(c, centre, face_radius, colours::face_black);
}

}  // namespace art
