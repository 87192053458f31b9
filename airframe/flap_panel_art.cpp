// Flap and spoiler panel, on a grey-black plate: the spoiler lamps LEFT and
// RIGHT under SPOILERS-AIR BRAKES, the two green flap range teardrops, the
// flap dial (a black sector about the point the needle turns on, its scale
// standing on the needle's two table points), and the painted-only LIFT DUMP
// lamps, LAMPS TEST button and R.A.T switch. The face paints every lamp
// unlit; the lamp overlays are the same lamps drawn at (0,0), so an unlit
// overlay matches the face under it.
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "airframe/flap_panel_layout.h"
#include "art/artwork.h"
#include "art/dial.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

constexpr Colour plate = rgb(52, 55, 59);
constexpr Colour lamp_amber = colours::caution_amber;
constexpr Colour lamp_green = rgb(60, 230, 100);
constexpr Colour legend_black = rgb(16, 16, 18);
constexpr double degree = std::numbers::pi / 180;

// Where the overlays sit on the face.
constexpr Rect left_lamp = on_gauge(flap_panel_left_lamp, flap_panel_left_lamp_position);
constexpr Rect right_lamp = on_gauge(flap_panel_right_lamp, flap_panel_right_lamp_position);
constexpr Rect range_lamps = on_gauge(flap_panel_range_lamps, flap_panel_range_lamps_position);

// The needle's angle towards a table point, from three o'clock, as a dial
// angle, clockwise from twelve o'clock.
double dial_angle(PIXPOINT towards)
{
    const PIXPOINT from = flap_needle_centre;
    return 90 + std::atan2(double(towards.y - from.y), double(towards.x - from.x)) / degree;
}

constexpr Point dial_centre = point(flap_needle_centre);
const Dial flap_dial{
    .centre = dial_centre,
    .min_value = 0,
    .max_value = flap_full_scale,
    .min_angle = dial_angle(flap_up_point),
    .max_angle = dial_angle(flap_down_point),
};
constexpr double full_flaps = 40;  // degrees of flap at full scale

double flap_value(double flap_degrees) { return flap_degrees / full_flaps * flap_full_scale; }

// A square lamp in a black bezel with a black legend; lit, it glows amber.
void legend_lamp(Canvas& c, Rect r, std::string_view text, bool lit)
{
    fill_rounded(c, r, 3, colours::bezel_black);
    Rect lens = r.inset(2.5);
    if (lit)
        lamp(c, r.inset(1.5), lamp_amber, true, 2);
    else
        fill_rounded_gradient(c, lens, 1.5, shade(lamp_amber, 0.42), shade(lamp_amber, 0.3));
    fill(c, {lens.x + 1, lens.y + 0.5, lens.width - 2, 1}, rgb(255, 255, 255, lit ? 0.35 : 0.12));
    legend(c, text, lens.centre(), {.face = Face::narrow_bold, .size = 9, .colour = legend_black});
}

template <const Rect& where, bool lit>
void left_lamp_image(Canvas& c)
{
    legend_lamp(c, {0, 0, where.width, where.height}, "LEFT", lit);
}

template <const Rect& where, bool lit>
void right_lamp_image(Canvas& c)
{
    legend_lamp(c, {0, 0, where.width, where.height}, "RIGHT", lit);
}

// A teardrop lamp, the round end down and the point up: the two tangents
// from the tip and the bulb's arc round the bottom between them.
void teardrop_path(cairo_t* cr, Point tip, double radius, double height)
{
    const Point centre{tip.x, tip.y + height - radius};
    const double spread = std::acos(radius / (height - radius));  // from straight up to each tangent point
    cairo_move_to(cr, tip.x, tip.y);
    cairo_arc(cr, centre.x, centre.y, radius, -std::numbers::pi / 2 + spread, 3 * std::numbers::pi / 2 - spread);
    cairo_close_path(cr);
}

void teardrop(Canvas& c, Point tip, double radius, double height, bool lit)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    teardrop_path(cr, {tip.x, tip.y - 2}, radius + 2, height + 3.5);
    cairo_set_source_rgb(cr, colours::bezel_black.r, colours::bezel_black.g, colours::bezel_black.b);
    cairo_fill(cr);
    teardrop_path(cr, tip, radius, height);
    const Point bulb{tip.x, tip.y + height - radius};
    cairo_pattern_t* glass = cairo_pattern_create_radial(bulb.x - 2, bulb.y - 3, 0, bulb.x, bulb.y, height);
    const Colour hot = lit ? shade(lamp_green, 1.45) : shade(lamp_green, 0.34);
    const Colour edge = lit ? shade(lamp_green, 0.75) : shade(lamp_green, 0.18);
    fill_gradient(cr, glass, hot, edge);
    cairo_restore(cr);
    disc(c, {bulb.x - 3, bulb.y - 4}, 2.2, rgb(255, 255, 255, lit ? 0.45 : 0.15));
}

// The two teardrops in the range lamps' box: frame 0 both dark, 1 the
// right one lit, 2 both lit.
void range_teardrops(Canvas& c, Point at, int lit_count)
{
    teardrop(c, {at.x + 16, at.y + 5}, 11, 50, lit_count >= 2);
    teardrop(c, {at.x + 45, at.y + 5}, 11, 50, lit_count >= 1);
}

template <int lit_count>
void range_lamps_image(Canvas& c)
{
    range_teardrops(c, {0, 0}, lit_count);
}

void label(Canvas& c, std::string_view text, Point centre, double size = 8)
{
    legend(c, text, centre, {.face = Face::sans_bold, .size = size, .colour = colours::marking_white});
}

void screw(Canvas& c, Point centre)
{
    disc(c, centre, 3.5, shade(plate, 0.6));
    disc(c, centre, 2.7, rgb(150, 152, 156));
    line(c, {centre.x - 2, centre.y + 0.8}, {centre.x + 2, centre.y - 0.8}, 1, rgb(60, 62, 66));
}

// The dial: a black sector about its centre with a grey rim, ticks every
// 5 degrees of flap and numbers every 10.
void flap_dial_face(Canvas& c)
{
    cairo_t* cr = c.cr();
    const double from = -10 * degree, to = 97 * degree;
    for (auto [radius, colour] : {std::pair{95.0, shade(plate, 0.55)}, std::pair{92.0, colours::face_black}}) {
        cairo_save(cr);
        cairo_move_to(cr, dial_centre.x, dial_centre.y);
        cairo_arc(cr, dial_centre.x, dial_centre.y, radius, from, to);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    disc(c, dial_centre, 16, shade(plate, 0.55));
    disc(c, dial_centre, 14, colours::face_black);
    ticks(c, flap_dial, {.from = 0, .to = flap_value(full_flaps), .step = flap_value(5), .outer_radius = 78,
                         .length = 8, .width = 1.5});
    ticks(c, flap_dial, {.from = 0, .to = flap_value(full_flaps), .step = flap_value(10), .outer_radius = 78,
                         .length = 14, .width = 2.5});
    std::vector<std::pair<double, std::string>> numbers_shown;
    for (int flaps = 0; flaps <= 40; flaps += 10)
        numbers_shown.push_back({flap_value(flaps), std::to_string(flaps)});
    numbers(c, flap_dial, numbers_shown, 85, {.face = Face::sans_bold, .size = 11});
    label(c, "FLAPS", {dial_centre.x - 2, dial_centre.y - 28}, 9);
}

// LIFT DUMP: two amber lamps, painted only.
void lift_dump(Canvas& c)
{
    label(c, "LIFT DUMP", {362, 22}, 8);
    legend_lamp(c, {336, 31, 25, 22}, "L", false);
    legend_lamp(c, {364, 31, 25, 22}, "R", false);
}

void lamps_test(Canvas& c)
{
    Rect button{340, 82, 46, 30};
    push_button(c, button, {.face = rgb(92, 96, 102), .corner = 3});
    label(c, "LAMPS", {button.centre().x, button.centre().y - 5}, 7.5);
    label(c, "TEST", {button.centre().x, button.centre().y + 6}, 7.5);
}

// R.A.T: a toggle under a red and white striped guard, both painted.
void ram_air_turbine(Canvas& c)
{
    label(c, "R.A.T", {362, 132}, 8);
    const Point nut{362, 172};
    disc(c, nut, 9, colours::bezel_black);
    disc(c, nut, 7, rgb(150, 154, 158));
    disc(c, nut, 4, rgb(90, 92, 96));
    line(c, nut, {nut.x, nut.y - 22}, 4, rgb(205, 208, 212));
    disc(c, {nut.x, nut.y - 22}, 3.5, rgb(230, 232, 234));
    // The guard's two side rails and its hinge bar.
    const Colour red = colours::alert_red;
    fill(c, {346, 143, 4, 46}, red);
    fill(c, {374, 143, 4, 46}, red);
    fill_rounded(c, {344, 186, 36, 7}, 2, shade(red, 0.8));
    for (double x = 348; x < 380; x += 8)
        fill(c, {x, 187.5, 3, 4}, colours::marking_white);
    label(c, "NORM", {362, 204}, 6.5);
}

void draw_face(Canvas& c)
{
    const Rect all = c.bounds();
    fill_rounded(c, all, 4, shade(plate, 0.5));
    fill_rounded_gradient(c, all.inset(2), 3, shade(plate, 1.1), shade(plate, 0.88));
    for (Point p : {Point{9, 9}, Point{391, 9}, Point{9, 203}, Point{391, 203}})
        screw(c, p);

    label(c, "SPOILERS-AIR BRAKES", {112, 10}, 8);
    legend_lamp(c, left_lamp, "LEFT", false);
    legend_lamp(c, right_lamp, "RIGHT", false);

    range_teardrops(c, {range_lamps.x, range_lamps.y}, 0);
    label(c, "FLAP RANGE", {range_lamps.centre().x, 146}, 7.5);

    flap_dial_face(c);
    fill(c, {329, 16, 1.5, 182}, shade(plate, 0.6));
    lift_dump(c);
    lamps_test(c);
    ram_air_turbine(c);
}

// The needle points right in its bitmap from its pivot: a white tapered
// pointer reaching 70 pixels out into the scale's ticks, a short
// counterweight behind, a dark hub.
void draw_needle(Canvas& c)
{
    const Point hub = point(flap_needle_pivot);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_move_to(cr, hub.x - 12, hub.y - 3.5);
    cairo_line_to(cr, hub.x + 10, hub.y - 3);
    cairo_line_to(cr, hub.x + 66, hub.y - 1.3);
    cairo_line_to(cr, hub.x + 70, hub.y);
    cairo_line_to(cr, hub.x + 66, hub.y + 1.3);
    cairo_line_to(cr, hub.x + 10, hub.y + 3);
    cairo_line_to(cr, hub.x - 12, hub.y + 3.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colours::marking_white.r, colours::marking_white.g, colours::marking_white.b);
    cairo_fill(cr);
    cairo_restore(cr);
    disc(c, hub, 9, rgb(70, 73, 78));
    disc(c, hub, 6, rgb(28, 29, 31));
    disc(c, {hub.x - 1.5, hub.y - 1.5}, 1.6, rgb(120, 124, 128));
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(flap_panel_face, draw_face),
    art::bitmap_art(flap_panel_needle, draw_needle),
    art::bitmap_art(flap_panel_left_lamp, left_lamp_image<left_lamp, false>),
    art::bitmap_art(picture_of(flap_panel_left_lamp, 1), left_lamp_image<left_lamp, true>),
    art::true_colour_art(flap_panel_right_lamp, right_lamp_image<right_lamp, false>),
    art::bitmap_art(picture_of(flap_panel_right_lamp, 1), right_lamp_image<right_lamp, true>),
    art::bitmap_art(flap_panel_range_lamps, range_lamps_image<0>),
    art::bitmap_art(picture_of(flap_panel_range_lamps, 1), range_lamps_image<1>),
    art::bitmap_art(picture_of(flap_panel_range_lamps, 2), range_lamps_image<2>),
};
