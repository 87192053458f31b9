// Weather radar: the indicator face (bezel, screen, PWR well, RANGE scale,
// tilt knob), the RANGE knob in its three positions, the two weather
// picture strips with their sector windows, the test pattern, the beam line
// and the PWR button.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "radar/weather_echoes.h"
#include "radar/weather_radar_layout.h"

namespace {

using namespace art;

constexpr double deg = std::numbers::pi / 180;

// The RANGE knob's centre in its bitmap and on the face.
constexpr Point knob_centre = centre_of(radar_range_knob);
constexpr Point range_knob_centre = on_gauge(radar_range_knob, radar_range_knob_position).centre();
constexpr Rect power_button = on_gauge(radar_power_button, radar_power_button_position);
constexpr Point tilt_knob_centre{279, 140};

// The sector every picture shows through: apex at the beam's pivot, seen
// from the scope's corner.
constexpr Point apex{radar_beam_centre.x - radar_scope_position.x, radar_beam_centre.y - radar_scope_position.y};
constexpr double sector_radius = 130;
constexpr double sector_half_angle = 46;
constexpr int range_rings = 5;

const Colour screen_glass = rgb(12, 16, 14);
const Colour ring_colour = rgb(70, 150, 120);
const Colour label_white = colours::marking_white;

// Angles of the RANGE scale, clockwise from up: the knob's three positions
// point at 25, 100 and TEST, where its click areas lie.
struct RangeMark {
    const char* label;
    double angle;
};
constexpr std::array<RangeMark, 8> range_marks = {{
    {"2.5", -93},
    {"5", -69},
    {"10", -43},
    {"25", -17},
    {"50", 9},
    {"100", 34.5},
    {"200", 56},
    {"TEST", 78},
}};
constexpr std::array<double, 3> knob_positions = {-17, 34.5, 78};

Point polar(Point centre, double radius, double angle_deg)
{
    return {centre.x + radius * std::sin(angle_deg * deg), centre.y - radius * std::cos(angle_deg * deg)};
}

// The sector's arc at a radius, left to right.
void sector_arc(cairo_t* cr, double radius)
{
    cairo_arc(cr, apex.x, apex.y, radius, (-90 - sector_half_angle) * deg, (-90 + sector_half_angle) * deg);
}

// The part of the sector between two radii; from 0, the whole wedge.
void fill_sector(Canvas& c, double inner, double outer, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    sector_arc(cr, outer);
    cairo_arc_negative(cr, apex.x, apex.y, inner, (-90 + sector_half_angle) * deg, (-90 - sector_half_angle) * deg);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void range_arc(Canvas& c, double radius, Colour colour, double width)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    sector_arc(cr, radius);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sector_edges(Canvas& c, Colour colour)
{
    for (double side : {-sector_half_angle, sector_half_angle})
        line(c, apex, polar(apex, sector_radius, side), 1, colour);
}

// ---------------------------------------------------------------- face

// The screen's cut-out in the bezel: rounded, with a wide bottom-left
// corner that leaves room for the RANGE scale.
void screen_path(cairo_t* cr, Rect r, double corner, double wide_corner)
{
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.width - corner, r.y + corner, corner, -pi / 2, 0);
    cairo_arc(cr, r.x + r.width - corner, r.y + r.height - corner, corner, 0, pi / 2);
    cairo_arc(cr, r.x + wide_corner, r.y + r.height - wide_corner, wide_corner, pi / 2, pi);
    cairo_arc(cr, r.x + corner, r.y + corner, corner, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void fill_screen(Canvas& c, Rect r, double corner, double wide_corner, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    screen_path(cr, r, corner, wide_corner);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void screw(Canvas& c, Point centre)
{
    disc(c, centre, 3.2, colours::bezel_black);
    disc(c, centre, 2.5, shade(colours::panel_grey, 1.2));
    line(c, {centre.x - 1.8, centre.y + 1.2}, {centre.x + 1.8, centre.y - 1.2}, 0.9, colours::bezel_black);
}

void range_scale(Canvas& c)
{
    const TextStyle style{.face = Face::narrow_bold, .size = 6.5, .colour = label_white};
    for (const RangeMark& mark : range_marks) {
        line(c, polar(range_knob_centre, 20.5, mark.angle), polar(range_knob_centre, 23, mark.angle), 1.2,
             label_white);
        // Each label's near edge clears the tick, whatever its width.
        double half_width = 1.7 * std::string(mark.label).size(), half_height = 2.5;
        double radius = 24.5 + std::abs(std::sin(mark.angle * deg)) * half_width +
                        std::abs(std::cos(mark.angle * deg)) * half_height;
        legend(c, mark.label, polar(range_knob_centre, radius, mark.angle), style);
    }
    legend(c, "RANGE", Point{range_knob_centre.x + 4, 291}, {.face = Face::sans_bold, .size = 6.5});
}

void tilt_knob(Canvas& c)
{
    const TextStyle small{.face = Face::narrow_bold, .size = 6.5, .colour = label_white};
    legend(c, "TILT", Point{tilt_knob_centre.x, tilt_knob_centre.y - 27}, small);
    legend(c, "UP", Point{tilt_knob_centre.x, tilt_knob_centre.y - 18}, small);
    legend(c, "DN", Point{tilt_knob_centre.x, tilt_knob_centre.y + 19}, small);
    knob(c, tilt_knob_centre, 11, colours::panel_dark);
    line(c, tilt_knob_centre, polar(tilt_knob_centre, 9, 0), 1.6, label_white);
}

void draw_face(Canvas& c)
{
    const Rect whole = c.bounds();
    fill_rounded(c, whole, 10, colours::bezel_black);
    fill_rounded_gradient(c, whole.inset(2), 9, shade(colours::panel_grey, 1.1), shade(colours::panel_grey, 0.8));

    // The screen: a raised bezel lip, then the dark glass.
    const Rect screen{46, 36, 216, 210};
    fill_screen(c, {screen.x - 4, screen.y - 4, screen.width + 8, screen.height + 8}, 14, 48,
                colours::bezel_black);
    fill_screen(c, {screen.x - 2, screen.y - 2, screen.width + 4, screen.height + 4}, 12, 46,
                shade(colours::panel_dark, 0.9));
    fill_screen(c, screen, 10, 44, screen_glass);

    // PWR button well and legend.
    fill_rounded(c, {power_button.x - 2, power_button.y - 2, power_button.width + 4, power_button.height + 4}, 3,
                 colours::bezel_black);
    legend(c, "PWR", Point{power_button.centre().x, power_button.y + power_button.height + 9},
           {.face = Face::sans_bold, .size = 6.5});

    // Well and scale of the RANGE knob.
    disc(c, range_knob_centre, 20, colours::bezel_black);
    range_scale(c);

    tilt_knob(c);

    for (Point p : {Point{8, 8}, Point{288, 8}, Point{8, 289}, Point{288, 289}})
        screw(c, p);
}

// ---------------------------------------------------------------- knob

void draw_knob(Canvas& c, double angle)
{
    knob(c, knob_centre, 18, colours::panel_dark);
    // The pointer: a white bar from the cap to the rim.
    line(c, polar(knob_centre, 3, angle), polar(knob_centre, 17, angle), 2.4, label_white);
    disc(c, knob_centre, 2.2, shade(colours::panel_dark, 1.4));
}

void draw_knob_position_0(Canvas& c) { draw_knob(c, knob_positions[0]); }
void draw_knob_position_1(Canvas& c) { draw_knob(c, knob_positions[1]); }
void draw_knob_position_2(Canvas& c) { draw_knob(c, knob_positions[2]); }

// ---------------------------------------------------------------- pictures

// Each strip repeats with the period of its scroll, its height less the
// window's, so that the scroll wraps without a seam.
void draw_near_weather(Canvas& c)
{
    radar_art::paint_echoes(c, {.seed = 15, .period = radar_near_picture.height - radar_near_window.height,
                                .cell_size = 125, .coverage = 0.34});
}

void draw_far_weather(Canvas& c)
{
    radar_art::paint_echoes(c, {.seed = 11, .period = radar_far_picture.height - radar_far_window.height,
                                .cell_size = 75, .coverage = 0.3});
}

// The window the pictures show through, drawn over them: glass around a
// transparent sector that carries its range rings, labelled in miles.
void draw_sector_window(Canvas& c, int miles_per_ring)
{
    fill(c, c.bounds(), screen_glass);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, apex.x, apex.y);
    sector_arc(cr, sector_radius);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    const TextStyle label{.face = Face::narrow_bold, .size = 7, .colour = ring_colour};
    for (int ring = 1; ring <= range_rings; ++ring) {
        double radius = sector_radius * ring / range_rings;
        range_arc(c, radius - 0.5, ring_colour, 1);
        legend(c, std::to_string(ring * miles_per_ring), polar(apex, radius - 6, sector_half_angle - 5), label);
    }
    sector_edges(c, ring_colour);
}

void draw_near_window(Canvas& c) { draw_sector_window(c, 5); }
void draw_far_window(Canvas& c) { draw_sector_window(c, 20); }

// Bands of every display level from the antenna out, the range rings over
// them, and the WX legend.
void draw_test_pattern(Canvas& c)
{
    const std::array<Colour, 4> bands = {rgb(30, 200, 60), rgb(235, 222, 40), rgb(232, 40, 34), rgb(222, 52, 218)};
    const double inner = 18, width = 19;
    for (std::size_t i = 0; i < bands.size(); ++i)
        fill_sector(c, inner + width * i, inner + width * (i + 1), bands[i]);
    for (int ring = 1; ring <= range_rings; ++ring)
        range_arc(c, sector_radius * ring / range_rings - 0.5, rgb(200, 230, 220), 1);
    sector_edges(c, rgb(200, 230, 220));
    legend(c, "WX", Point{14, 10}, {.face = Face::sans_bold, .size = 10, .colour = rgb(30, 200, 60)});
}

// ---------------------------------------------------------------- beam, PWR

// A bright core between two dimmer rows, from the pivot at the left.
void draw_beam(Canvas& c)
{
    fill(c, c.bounds(), shade(colours::beam_green, 0.8));
    fill(c, {0, 1, c.bounds().width, 1}, rgb(200, 255, 210));
}

void draw_power_button(Canvas& c, bool on)
{
    const Rect r = c.bounds();
    push_button(c, r, {.face = colours::button_grey, .corner = 2});
    lamp(c, {4, 4, 17, 9}, colours::beam_green, on);
    legend(c, "PWR", Point{r.centre().x, 25}, {.face = Face::sans_bold, .size = 7, .colour = colours::bezel_black});
}

void draw_power_off(Canvas& c) { draw_power_button(c, false); }
void draw_power_on(Canvas& c) { draw_power_button(c, true); }

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(radar_range_knob, draw_knob_position_0),
    art::bitmap_art(picture_of(radar_range_knob, 1), draw_knob_position_1),
    art::bitmap_art(picture_of(radar_range_knob, 2), draw_knob_position_2),
    art::bitmap_art(radar_near_picture, draw_near_weather),
    art::bitmap_art(radar_near_window, draw_near_window),
    art::bitmap_art(radar_far_picture, draw_far_weather),
    art::bitmap_art(radar_far_window, draw_far_window),
    art::bitmap_art(radar_beam, draw_beam),
    art::bitmap_art(radar_test_pattern, draw_test_pattern),
    art::bitmap_art(radar_power_button, draw_power_off),
    art::bitmap_art(picture_of(radar_power_button, 1), draw_power_on),
    art::bitmap_art(radar_face, draw_face),
};
