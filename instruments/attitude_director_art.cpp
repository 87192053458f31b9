// Attitude director: the face with its ball window, bank scale and the
// fast/slow, glideslope and localizer scales; the pitch-and-bank ball and its
// window mask; the bank pointer, rising runway, aircraft symbol, deviation
// pointers, command bars and speed pointer.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/attitude_director_layout.h"

namespace {

using namespace art;

constexpr double deg = std::numbers::pi / 180;

// Gauge pixels, as the element records place things.
constexpr Point ball_centre = point(adi_ball_centre);  // the sprite's texture centre on the face
constexpr double window_radius = 86;
constexpr double window_left = 72, window_right = 228;  // flattened sides
constexpr Point bank_centre = point(adi_bank_pointer_centre);  // where the bank pointer turns

// Ball texture: its centre on ball_centre.
constexpr double texture_width = adi_ball.width, texture_height = adi_ball.height;
constexpr Point texture_centre = centre_of(adi_ball);
constexpr double pixels_per_degree = adi_pitch_scale;

// Bank pointer image: the needle points right; its pivot lies left of the
// image, so the tip at the image's far end is 112 px out.
constexpr double pointer_tip_radius = 112;
constexpr double bank_marks_inner = 114;

// Rest positions of the pointers' centres (position plus half the image).
constexpr Point speed_rest = on_gauge(adi_speed_pointer, adi_speed_pointer_position).centre();
constexpr double speed_pixels_per_unit = adi_speed_scale, speed_travel = adi_speed_travel;
constexpr Point glideslope_rest = on_gauge(adi_glideslope_pointer, adi_glideslope_pointer_position).centre();
constexpr double glideslope_full_scale = 119 * adi_glideslope_scale;  // 34 px
constexpr Point localizer_rest = on_gauge(adi_localizer_pointer, adi_localizer_pointer_position).centre();
constexpr double localizer_full_scale = 127 * adi_localizer_scale;   // 46.5 px

const Colour sky_top = rgb(20, 90, 170);
const Colour sky_horizon = rgb(70, 150, 220);
const Colour ground_horizon = rgb(150, 95, 45);
const Colour ground_bottom = rgb(95, 55, 25);
const Colour white = colours::marking_white;
const Colour magenta = rgb(235, 70, 225);
const Colour runway_green = rgb(50, 200, 80);
const Colour outline = colours::bezel_black;

Point polar(Point centre, double radius, double angle_deg)
{
    return {centre.x + radius * std::cos(angle_deg * deg), centre.y + radius * std::sin(angle_deg * deg)};
}

// ---------------------------------------------------------------- bank scale

// The needle's direction for a bank value, in degrees clockwise from
// pointing right: each table point seen from where the needle turns, linear
// between neighbouring values, as the host turns the needle.
double bank_direction(double value)
{
    struct Row {
        double value, angle;
    };
    std::vector<Row> rows;
    for (const NONLINEARITY& row : bank_scale)
        rows.push_back({row.value, std::atan2(row.pt.y - bank_centre.y, row.pt.x - bank_centre.x) / deg});
    std::ranges::sort(rows, {}, &Row::value);
    if (value <= rows.front().value)
        return rows.front().angle;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (value <= rows[i].value) {
            const double t = (value - rows[i - 1].value) / (rows[i].value - rows[i - 1].value);
            return rows[i - 1].angle + t * (rows[i].angle - rows[i - 1].angle);
        }
    return rows.back().angle;
}

void polygon_path(cairo_t* cr, const std::vector<Point>& points)
{
    cairo_new_path(cr);
    for (const Point& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// A filled shape with an outline of the given width around it.
void outlined(Canvas& c, const std::vector<Point>& points, Colour fill_colour, double outline_width,
              Colour outline_colour = outline)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    polygon_path(cr, points);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr, outline_colour.r, outline_colour.g, outline_colour.b);
    cairo_set_line_width(cr, 2 * outline_width);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fill_colour.r, fill_colour.g, fill_colour.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bank_marks(Canvas& c)
{
    struct Mark {
        double value, length, width;
    };
    const Mark marks[] = {
        {-60, 11, 2.4}, {-45, 7, 1.8}, {-30, 11, 2.4}, {-20, 7, 1.6}, {-10, 7, 1.6},
        {10, 7, 1.6},   {20, 7, 1.6},  {30, 11, 2.4},  {45, 7, 1.8},  {60, 11, 2.4},
    };
    for (const Mark& mark : marks) {
        const double a = bank_direction(mark.value);
        line(c, polar(bank_centre, bank_marks_inner, a), polar(bank_centre, bank_marks_inner + mark.length, a),
             mark.width, white);
    }
    // Zero: a filled index pointing down at the pointer's tip.
    const double a = bank_direction(0);
    const Point tip = polar(bank_centre, bank_marks_inner, a);
    const Point base = polar(bank_centre, bank_marks_inner + 10, a);
    const Point across = polar({0, 0}, 6, a + 90);
    outlined(c, {tip, {base.x + across.x, base.y + across.y}, {base.x - across.x, base.y - across.y}}, white, 0);
}

// ---------------------------------------------------------------- face

// A circle with flattened sides.
void clip_to_window(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_arc(cr, ball_centre.x, ball_centre.y, window_radius, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    cairo_rectangle(cr, window_left, 0, window_right - window_left, texture_height);
    cairo_clip(cr);
}

void fill_window(Canvas& c, Colour top, Colour bottom)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    clip_to_window(cr);
    cairo_rectangle(cr, 0, 0, texture_width, ball_centre.y);
    cairo_set_source_rgb(cr, top.r, top.g, top.b);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, ball_centre.y, texture_width, texture_height - ball_centre.y);
    cairo_set_source_rgb(cr, bottom.r, bottom.g, bottom.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A dark lip around the ball's window, lit along its lower edge.
void window_rim(Canvas& c)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    const double r = window_radius + 2;
    const double flat = std::sqrt(r * r - std::pow(ball_centre.x - (window_left - 2), 2));
    const double a = std::atan2(flat, ball_centre.x - (window_left - 2));  // below the horizontal
    cairo_arc(cr, ball_centre.x, ball_centre.y, r, -std::numbers::pi + a, -a);
    cairo_arc(cr, ball_centre.x, ball_centre.y, r, a, std::numbers::pi - a);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, ball_centre.y - r, 0, ball_centre.y + r);
    const Colour dark = shade(colours::panel_dark, 0.6), light = shade(colours::panel_grey, 1.1);
    stroke_gradient(cr, lip, dark, light);
    cairo_restore(cr);
}

void screw(Canvas& c, Point centre)
{
    disc(c, centre, 4, outline);
    disc(c, centre, 3.2, shade(colours::panel_grey, 1.15));
    line(c, {centre.x - 2.3, centre.y + 1.4}, {centre.x + 2.3, centre.y - 1.4}, 1, outline);
}

// F at the top, S at the bottom: the pointer's centre at each mark.
void speed_scale(Canvas& c)
{
    for (double units : {-20.0, -10.0, 0.0, 10.0, 20.0}) {
        const double y = speed_rest.y - units * speed_pixels_per_unit;
        const double half = units == 0 ? 9 : std::abs(units) == speed_travel ? 7 : 4;
        line(c, {speed_rest.x - half, y}, {speed_rest.x + half, y}, 2, white);
    }
    const TextStyle letter{.face = Face::sans_bold, .size = 13, .colour = white};
    legend(c, "F", Point{27, speed_rest.y - speed_travel * speed_pixels_per_unit}, letter);
    legend(c, "S", Point{27, speed_rest.y + speed_travel * speed_pixels_per_unit}, letter);
}

// A hollow scale dot. Text leaves cairo's pen where it ended, and an arc
// would be joined to it by a line, so the path starts afresh.
void dot(Canvas& c, Point centre)
{
    cairo_new_path(c.cr());
    ring(c, centre, 3, 1.6, white);
}

// Two dots each way and a centre index; the pointer's tip runs along them.
void glideslope_scale(Canvas& c)
{
    const double x = 246;
    for (double dots : {-2.0, -1.0, 1.0, 2.0})
        dot(c, {x, glideslope_rest.y + dots * glideslope_full_scale / 2});
    line(c, {x - 6, glideslope_rest.y}, {x + 6, glideslope_rest.y}, 2, white);
}

void localizer_scale(Canvas& c)
{
    const double y = localizer_rest.y;
    for (double dots : {-2.0, -1.0, 1.0, 2.0})
        dot(c, {localizer_rest.x + dots * localizer_full_scale / 2, y});
    line(c, {localizer_rest.x, y - 9}, {localizer_rest.x, y + 9}, 2, white);
}

// Everything of the face around the ball's window.
void surround(Canvas& c, double corner)
{
    const Rect whole = c.bounds();
    fill_rounded_gradient(c, whole, corner, shade(colours::panel_grey, 1.1), shade(colours::panel_grey, 0.8));
    fill_rounded(c, whole.inset(8), 10, colours::face_black);
    for (Point p : {Point{12, 12}, Point{290, 12}, Point{12, 259}, Point{290, 259}})
        screw(c, p);
    window_rim(c);
    bank_marks(c);
    speed_scale(c);
    glideslope_scale(c);
    localizer_scale(c);
}

void draw_face(Canvas& c)
{
    surround(c, 14);
    // Seen only where the ball leaves the window uncovered.
    fill_window(c, sky_top, ground_bottom);
}

// ---------------------------------------------------------------- ball

double pitch_y(double degrees)
{
    return texture_centre.y - degrees * pixels_per_degree;
}

void pitch_ladder(Canvas& c)
{
    const TextStyle numbers{.face = Face::sans_bold, .size = 9, .colour = white};
    for (int step = -16; step <= 16; ++step) {
        if (step == 0)
            continue;
        const double degrees = step * 2.5;
        const double y = pitch_y(degrees);
        const double half = step % 4 == 0 ? 24 : step % 2 == 0 ? 12 : 6;
        line(c, {texture_centre.x - half, y}, {texture_centre.x + half, y}, step % 4 == 0 ? 1.6 : 1.2, white);
        if (step % 4 == 0) {
            // The 40s sit on the texture's edges: their numbers stay inside.
            const double label_y = std::clamp(y, 6.0, texture_height - 6);
            const std::string label = std::to_string(std::abs(step) * 5 / 2);
            legend(c, label, Point{texture_centre.x - half - 11, label_y}, numbers);
            legend(c, label, Point{texture_centre.x + half + 11, label_y}, numbers);
        }
    }
}

void draw_ball(Canvas& c)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, texture_centre.y);
    cairo_rectangle(cr, 0, 0, texture_width, texture_centre.y);
    fill_gradient(cr, sky, sky_top, sky_horizon);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, texture_centre.y, 0, texture_height);
    cairo_rectangle(cr, 0, texture_centre.y, texture_width, texture_height - texture_centre.y);
    fill_gradient(cr, ground, ground_horizon, ground_bottom);
    cairo_restore(cr);

    line(c, {0, texture_centre.y}, {texture_width, texture_centre.y}, 2, white);
    pitch_ladder(c);
}

// Drawn over the ball: the face's surround, square-cornered so that no
// corner of the ball shows, around the transparent window.
void draw_ball_mask(Canvas& c)
{
    surround(c, 0);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    clip_to_window(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- pointers

// Pointing outward at the bank scale from the far end of the image.
void draw_bank_pointer(Canvas& c)
{
    const double pivot_left = -adi_bank_pointer_pivot.x, axis = adi_bank_pointer_pivot.y;
    const double tip = pointer_tip_radius - pivot_left, base = tip - 15;
    outlined(c, {{tip, axis}, {base, axis - 5.5}, {base, axis + 5.5}}, white, 0.8);
}

// The runway in perspective, narrow end up, on the instrument's centre line.
void draw_runway(Canvas& c)
{
    const double centre = ball_centre.x - adi_runway_position.x;
    outlined(c, {{centre - 8, 1.5}, {centre + 8, 1.5}, {centre + 18, 8.5}, {centre - 18, 8.5}}, runway_green, 0.8);
    line(c, {centre, 2.5}, {centre, 7.5}, 1, white);
}

// Two L-shaped wings and a centre square, dark with white edges, their
// top edges on the horizon.
void draw_aircraft_symbol(Canvas& c)
{
    const double centre = ball_centre.x - adi_aircraft_symbol_position.x;
    const double top = 1, thickness = 4;
    for (double side : {-1.0, 1.0}) {
        const double inner = centre + side * 20, outer = centre + side * 55, leg = inner + side * 4;
        outlined(c,
                 {{outer, top}, {inner, top}, {inner, 22}, {leg, 22}, {leg, top + thickness}, {outer, top + thickness}},
                 outline, 1, white);
    }
    outlined(c, {{centre - 3, top}, {centre + 3, top}, {centre + 3, top + thickness}, {centre - 3, top + thickness}},
             outline, 1, white);
}

void draw_glideslope_pointer(Canvas& c)
{
    outlined(c, {{1.5, 9.5}, {17, 2}, {17, 17}}, magenta, 0.8);
}

void draw_localizer_pointer(Canvas& c)
{
    outlined(c, {{1, 1}, {6, 1}, {6, 20}, {1, 20}}, magenta, 0.8);
}

// Centred on the aircraft symbol's centre at rest.
void draw_roll_command_bar(Canvas& c)
{
    const double x = ball_centre.x - adi_roll_command_bar_position.x;
    const double y = ball_centre.y - adi_roll_command_bar_position.y;
    fill(c, {x - 1.5, y - 50, 3, 100}, magenta);
}

void draw_pitch_command_bar(Canvas& c)
{
    const double x = ball_centre.x - adi_pitch_command_bar_position.x;
    fill(c, {x - 58, 0, 116, 3}, magenta);
}

void draw_speed_pointer(Canvas& c)
{
    outlined(c, {{13.5, 2}, {25, 13.5}, {13.5, 25}, {2, 13.5}}, white, 0.8);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(adi_ball, draw_ball),
    bitmap_art(mask_of(adi_ball, adi_ball), draw_ball_mask),
    bitmap_art(adi_runway, draw_runway),
    bitmap_art(adi_bank_pointer, draw_bank_pointer),
    bitmap_art(adi_glideslope_pointer, draw_glideslope_pointer),
    bitmap_art(adi_localizer_pointer, draw_localizer_pointer),
    bitmap_art(adi_roll_command_bar, draw_roll_command_bar),
    bitmap_art(adi_pitch_command_bar, draw_pitch_command_bar),
    bitmap_art(adi_speed_pointer, draw_speed_pointer),
    bitmap_art(adi_aircraft_symbol, draw_aircraft_symbol),
    bitmap_art(adi_face, draw_face),
};
