// Trim panel: a grey-black plate with three black windows above their
// legends RUDDER, STAB and AILERONS, scale marks outside each window, and
// the three white markers. Each window is centred on its marker's declared
// place; the STAB window runs far enough up and down for the marker's travel
// of about 18.6 pixels per unit of trim, up for UP.
#include "airframe/trim_panel_layout.h"
#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

constexpr Colour plate = rgb(52, 55, 59);
constexpr double unit = stab_trim_factor * -stab_axis_scale;  // STAB travel per unit of trim
constexpr double legend_y = 76.5;

// The centres of the markers as declared.
constexpr Point rudder_mark = on_gauge(rudder_marker_bar, rudder_marker_position).centre();
constexpr Point stab_mark = on_gauge(stab_marker_bar, stab_marker_position).centre();
constexpr Point ailerons_mark = on_gauge(ailerons_marker_bar, ailerons_marker_position).centre();

constexpr Rect rudder_window{116, 27, 68, 30};
constexpr Rect stab_window{196, 15, 32, 55};
constexpr Rect ailerons_window{262, 27, 79, 30};

void label(Canvas& c, const char* text, Point centre, double size = 8)
{
    legend(c, text, centre, {.face = Face::sans_bold, .size = size, .colour = colours::marking_white});
}

void window(Canvas& c, Rect r)
{
    fill_rounded(c, {r.x - 2, r.y - 2, r.width + 4, r.height + 4}, 3, shade(plate, 0.45));
    fill_rounded(c, r, 2, colours::face_black);
}

void screw(Canvas& c, Point centre)
{
    disc(c, centre, 3.5, shade(plate, 0.6));
    disc(c, centre, 2.7, rgb(150, 152, 156));
    line(c, {centre.x - 2, centre.y + 0.8}, {centre.x + 2, centre.y - 0.8}, 1, rgb(60, 62, 66));
}

// Marks across the top of a window, the centre one long.
void top_marks(Canvas& c, Rect r, double centre_x)
{
    for (int step = -3; step <= 3; ++step) {
        const double x = centre_x + step * 10;
        line(c, {x, r.y - (step == 0 ? 9.0 : 6.0)}, {x, r.y - 3}, step == 0 ? 2.0 : 1.2, colours::marking_white);
    }
}

enum class Sides { right, both };

// Marks beside a window's edges, level with the marker's places.
void side_marks(Canvas& c, Rect r, double centre_y, double spacing, int steps, Sides sides)
{
    for (int step = -steps; step <= steps; ++step) {
        const double y = centre_y + step * spacing;
        const double reach = step == 0 ? 7 : 4.5;
        const double width = step == 0 ? 2.0 : 1.2;
        if (sides == Sides::both)
            line(c, {r.x - 3 - reach, y}, {r.x - 3, y}, width, colours::marking_white);
        line(c, {r.x + r.width + 3, y}, {r.x + r.width + 3 + reach, y}, width, colours::marking_white);
    }
}

void draw_face(Canvas& c)
{
    const Rect all = c.bounds();
    fill_rounded(c, all, 4, shade(plate, 0.5));
    fill_rounded_gradient(c, all.inset(2), 3, shade(plate, 1.1), shade(plate, 0.88));
    for (Point p : {Point{9, 9}, Point{391, 9}, Point{9, 73}, Point{391, 73}})
        screw(c, p);
    label(c, "TRIM", {62, 41}, 14);

    window(c, rudder_window);
    top_marks(c, rudder_window, rudder_mark.x);
    label(c, "L", {rudder_window.x - 8, rudder_mark.y}, 7);
    label(c, "R", {rudder_window.x + rudder_window.width + 6, rudder_mark.y}, 7);
    label(c, "RUDDER", {rudder_mark.x, legend_y});

    window(c, stab_window);
    side_marks(c, stab_window, stab_mark.y, unit / 2, 2, Sides::right);
    label(c, "UP", {stab_window.x + stab_window.width + 20, stab_mark.y - unit}, 7);
    label(c, "DN", {stab_window.x + stab_window.width + 20, stab_mark.y + unit}, 7);
    label(c, "STAB", {stab_mark.x, legend_y});

    window(c, ailerons_window);
    top_marks(c, ailerons_window, ailerons_mark.x);
    side_marks(c, ailerons_window, ailerons_mark.y, 8, 1, Sides::both);
    label(c, "AILERONS", {ailerons_mark.x, legend_y});
}

void bar(Canvas& c)
{
    fill_rounded(c, c.bounds(), 1.5, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(trim_panel_face, draw_face),
    art::bitmap_art(rudder_marker_bar, bar),
    art::bitmap_art(stab_marker_bar, bar),
    art::bitmap_art(ailerons_marker_bar, bar),
};
