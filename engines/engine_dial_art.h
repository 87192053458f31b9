// Drawing the engines' and fuel gauges' round dials: the scale laid out on
// the needle's two table marks, going clockwise from the first mark to the
// second as the value grows, and white needles drawn pointing right of
// their pivot.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/dial.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "engines/engine_dial.h"

namespace engine_art {

using namespace art;

// Degrees clockwise from twelve o'clock, as art::Dial counts.
inline double bearing(PIXPOINT from, PIXPOINT to)
{
    return std::atan2(double(to.y - from.y), double(to.x - from.x)) * 180 / std::numbers::pi + 90;
}

inline double distance(PIXPOINT from, PIXPOINT to)
{
    return std::hypot(double(to.x - from.x), double(to.y - from.y));
}

// The scale between the two marks: linear in angle, clockwise from the
// zero mark to the full mark.
inline Dial scale_of(const NeedleDial& d)
{
    const double from = bearing(d.centre, d.zero.point);
    double sweep = std::fmod(bearing(d.centre, d.full.point) - from, 360.0);
    if (sweep <= 0)
        sweep += 360;
    return {.centre = point(d.centre),
            .min_value = d.zero.value,
            .max_value = d.full.value,
            .min_angle = from,
            .max_angle = from + sweep};
}

// The radius of the scale's outer edge: just beyond the farther mark.
inline double scale_radius(const NeedleDial& d)
{
    return std::max(distance(d.centre, d.zero.point), distance(d.centre, d.full.point)) + 2;
}

// The scale's two end marks, on the table points' directions: a little
// longer than the other marks.
inline void end_marks(Canvas& c, const NeedleDial& d, double outer, double length, Colour colour)
{
    const Dial scale = scale_of(d);
    for (const DialMark& mark : {d.zero, d.full})
        line(c, scale.at(mark.value, outer - length), scale.at(mark.value, outer), 2, colour);
}

struct NeedleLook {
    double tip;         // pixels from the pivot to the point
    double tail;        // pixels behind the pivot
    double half_width;  // of the shaft
    double hub;         // radius of the cap over the pivot
};

// A white pointer along the pivot's row, its point to the right, with a
// short counterweight behind and a dark cap over the pivot.
inline void needle(Canvas& c, PIXPOINT pivot, NeedleLook look)
{
    const Point p = point(pivot);
    const double point_length = 4 * look.half_width;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, p.x - look.tail, p.y - look.half_width);
    cairo_line_to(cr, p.x + look.tip - point_length, p.y - look.half_width);
    cairo_line_to(cr, p.x + look.tip, p.y);
    cairo_line_to(cr, p.x + look.tip - point_length, p.y + look.half_width);
    cairo_line_to(cr, p.x - look.tail, p.y + look.half_width);
    cairo_close_path(cr);
    const Colour white = colours::marking_white;
    cairo_set_source_rgb(cr, white.r, white.g, white.b);
    cairo_fill(cr);
    cairo_restore(cr);
    disc(c, p, look.hub, rgb(58, 60, 64));
    ring(c, p, look.hub - 0.5, 1, rgb(150, 154, 158));
}

}  // namespace engine_art
