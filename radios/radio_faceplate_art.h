// Pieces of the radio control heads' pictures: the screwed faceplate, the
// legend written downwards at the left, recessed windows and knobs with a
// pointer line.
#pragma once

#include <cmath>
#include <numbers>
#include <string_view>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"

namespace radio_art {

using namespace art;

inline constexpr Colour plate = rgb(58, 61, 65);
inline constexpr Colour plate_edge = rgb(34, 36, 39);
inline constexpr Colour window_field = rgb(12, 12, 14);
inline constexpr double radians_per_degree = std::numbers::pi / 180;

// A slotted screw head, the slot turned a little so the screws do not all
// look alike.
inline void screw(Canvas& c, Point centre, double turn_deg)
{
    disc(c, centre, 4, plate_edge);
    disc(c, centre, 3.2, rgb(150, 153, 156));
    const double a = turn_deg * radians_per_degree, r = 2.6;
    line(c, {centre.x - r * std::cos(a), centre.y - r * std::sin(a)},
         {centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, 1.1, rgb(44, 46, 49));
}

// The whole bitmap a rounded grey plate with a dark edge and a screw in
// each corner.
inline void faceplate(Canvas& c)
{
    const Rect all = c.bounds();
    fill_rounded(c, all, 5, plate_edge);
    fill_rounded_gradient(c, all.inset(1.5), 4, shade(plate, 1.12), shade(plate, 0.9));
    const double w = all.width, h = all.height;
    screw(c, {9, 9}, 30);
    screw(c, {w - 9, 9}, 75);
    screw(c, {9, h - 9}, 115);
    screw(c, {w - 9, h - 9}, 160);
}

// The radio's name, one upright letter under the other; blanks leave a gap.
inline void legend_downwards(Canvas& c, std::string_view name, double x, double top, double step)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != ' ')
            legend(c, name.substr(i, 1), Point{x, top + step * double(i)}, {.face = Face::sans_bold, .size = 13});
}

// A dark window sunk into the plate: shaded above and left, lit below and
// right.
inline void window(Canvas& c, Rect r)
{
    fill(c, r.inset(-2), shade(plate, 1.45));
    fill(c, {r.x - 2, r.y - 2, r.width + 2, r.height + 2}, plate_edge);
    fill(c, r, window_field);
}

// A knurled knob with a white pointer line towards `pointer_deg` (0 up,
// clockwise).
inline void pointer_knob(Canvas& c, Point centre, double radius, double pointer_deg)
{
    disc(c, centre, radius + 2, plate_edge);
    knob(c, centre, radius, rgb(46, 48, 52));
    const double a = pointer_deg * radians_per_degree;
    line(c, {centre.x + 0.25 * radius * std::sin(a), centre.y - 0.25 * radius * std::cos(a)},
         {centre.x + 0.72 * radius * std::sin(a), centre.y - 0.72 * radius * std::cos(a)}, 2, colours::marking_white);
}

// A white tick on a circle round `centre`, from `inner` to `outer`.
inline void tick(Canvas& c, Point centre, double angle_deg, double inner, double outer, double width = 1.2)
{
    const double a = angle_deg * radians_per_degree;
    line(c, {centre.x + inner * std::sin(a), centre.y - inner * std::cos(a)},
         {centre.x + outer * std::sin(a), centre.y - outer * std::cos(a)}, width, colours::marking_white);
}

// A small legend at `radius` from `centre` in the direction `angle_deg`.
inline void label_at(Canvas& c, std::string_view text, Point centre, double angle_deg, double radius, double size)
{
    const double a = angle_deg * radians_per_degree;
    legend(c, text, Point{centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)},
           {.face = Face::sans_bold, .size = size});
}

}  // namespace radio_art
