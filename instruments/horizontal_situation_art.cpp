// Horizontal situation indicator: a square case with a black glass, the
// fixed marks around the compass card (lubber line, 45° index marks), the
// aircraft symbol at the centre, the glideslope dots at the right, the DME
// windows in the top corners, the HDG and COURSE windows and the two set
// knobs below; the turning compass card; the orange heading marker; the
// magenta course arrow with its deviation dots and the magenta deviation
// bar; the cyan bearing pointer; the magenta glideslope pointer. The card,
// the course arrow and the deviation bar are seen through masks the size of
// the gauge that leave the aircraft symbol on top of them.
#include <cmath>
#include <numbers>
#include <string>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/horizontal_situation_layout.h"

namespace {

using namespace art;

constexpr double deg = std::numbers::pi / 180;

// Gauge pixels, as the element tree places things.
constexpr int gauge_width = hsi_face.width, gauge_height = hsi_face.height;
constexpr Point dial_centre = point(hsi_dial_centre);  // where the card, arrow and bar turn
constexpr double card_radius = 107;
constexpr Point glideslope_zero = on_gauge(hsi_glideslope_pointer, hsi_glideslope_position).centre();  // the pointer at 0
constexpr double glideslope_dot_step = hsi_needle_full_scale * hsi_glideslope_scale / 2;  // two dots to full scale

// A window behind a text element, a little left of and above where its
// text starts.
constexpr Rect window_at(PIXPOINT text, double width)
{
    return {text.x - 3.0, text.y - 1.0, width, 25};
}
constexpr Rect dme1_window = window_at(hsi_dme1_text, 57);
constexpr Rect dme2_window = window_at(hsi_dme2_text, 52);
constexpr Rect heading_window = window_at(hsi_heading_text, 37);
constexpr Rect course_window = window_at(hsi_course_text, 37);

// The set knobs, centred on their pairs of click areas.
constexpr Point heading_knob{34, 274};
constexpr Point course_knob{264, 274};
constexpr double knob_radius = 24;

const Colour case_grey = colours::panel_dark;
const Colour glass = colours::face_black;
const Colour card_face = rgb(26, 27, 30);
const Colour white = colours::marking_white;
const Colour magenta = rgb(236, 84, 232);
const Colour orange = colours::warning_orange;
const Colour cyan = colours::info_cyan;

const TextStyle label{.face = Face::narrow_bold, .size = 8, .colour = white};

Point polar(Point centre, double radius, double angle_deg)
{
    return {centre.x + radius * std::sin(angle_deg * deg), centre.y - radius * std::cos(angle_deg * deg)};
}

// ---------------------------------------------------------------- aircraft symbol

// The fixed aircraft: fuselage, wings and tailplane about the dial's centre.
void aircraft_symbol_path(cairo_t* cr)
{
    const double x = dial_centre.x, y = dial_centre.y;
    cairo_move_to(cr, x, y - 13);
    cairo_line_to(cr, x, y + 14);
    cairo_move_to(cr, x - 15, y - 2);
    cairo_line_to(cr, x + 15, y - 2);
    cairo_move_to(cr, x - 6, y + 12);
    cairo_line_to(cr, x + 6, y + 12);
}

void stroke_aircraft_symbol(Canvas& c, double width, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    aircraft_symbol_path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

constexpr double symbol_width = 3;

// ---------------------------------------------------------------- face

void window_with_label(Canvas& c, Rect window, const char* text, double label_y)
{
    readout_window(c, window);
    legend(c, text, Point{window.x + window.width / 2, label_y}, label);
}

// A small white triangle outside the card pointing at it.
void index_mark(Canvas& c, double angle, double length, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, dial_centre.x, dial_centre.y);
    cairo_rotate(cr, angle * deg);
    const double tip = card_radius + 2;
    cairo_move_to(cr, 0, -tip);
    cairo_line_to(cr, -3, -tip - length);
    cairo_line_to(cr, 3, -tip - length);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The lubber line and the 45° index marks.
void card_marks(Canvas& c)
{
    index_mark(c, 0, 10, orange);
    for (double angle : {45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0})
        index_mark(c, angle, 5, white);
}

// What stays in front of the course arrow and the deviation bar.
void draw_inner_mask(Canvas& c)
{
    stroke_aircraft_symbol(c, symbol_width, white);
}

// What stays in front of the card. The heading marker, drawn after the
// card, straddles the marks; the inner masks leave them out so as not to
// cover it.
void draw_card_mask(Canvas& c)
{
    card_marks(c);
    draw_inner_mask(c);
}

void glideslope_scale(Canvas& c)
{
    cairo_new_path(c.cr());  // a ring joins whatever path is left open
    for (int dot : {-2, -1, 1, 2})
        ring(c, {glideslope_zero.x, glideslope_zero.y + dot * glideslope_dot_step}, 2.5, 1.3, white);
    line(c, {glideslope_zero.x - 7, glideslope_zero.y}, {glideslope_zero.x + 7, glideslope_zero.y}, 2, white);
}

void set_knob(Canvas& c, Point centre, const char* name)
{
    disc(c, centre, knob_radius + 2, colours::bezel_black);
    knob(c, centre, knob_radius, colours::panel_grey);
    legend(c, name, Point{centre.x, 307}, label);
}

void draw_face(Canvas& c)
{
    fill_rounded(c, c.bounds(), 12, colours::bezel_black);
    fill_rounded(c, c.bounds().inset(1.5), 11, case_grey);
    fill_rounded(c, {5, 5, gauge_width - 10.0, 246}, 16, glass);

    ring(c, dial_centre, card_radius + 1, 1.5, shade(colours::panel_grey, 1.2));
    card_marks(c);

    window_with_label(c, dme1_window, "DME 1", 64);
    window_with_label(c, dme2_window, "DME 2", 64);
    glideslope_scale(c);
    stroke_aircraft_symbol(c, symbol_width, white);

    window_with_label(c, heading_window, "HDG", 286);
    window_with_label(c, course_window, "COURSE", 286);
    set_knob(c, heading_knob, "HEADING SET");
    set_knob(c, course_knob, "COURSE SET");
}

// ---------------------------------------------------------------- card

// The card in its own pixels: centred in its bitmap, north up.
constexpr Point card_centre = centre_of(hsi_card);

void card_label(Canvas& c, const std::string& text, double angle, double size)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const Point at = polar(card_centre, card_radius - 22, angle);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle * deg);
    legend(c, text, Point{0, 0}, {.face = Face::sans_bold, .size = size, .colour = white});
    cairo_restore(cr);
}

void draw_card(Canvas& c)
{
    disc(c, card_centre, card_radius, card_face);
    for (int angle = 0; angle < 360; angle += 5) {
        const bool long_tick = angle % 10 == 0;
        const double length = long_tick ? 10 : 5;
        line(c, polar(card_centre, card_radius - length, angle), polar(card_centre, card_radius - 0.5, angle),
             long_tick ? 1.8 : 1.3, white);
    }
    const char* const labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i)
        card_label(c, labels[i], i * 30, i % 3 == 0 ? 17 : 15);
}

// ---------------------------------------------------------------- course arrow and deviation bar

// Both turned about their centre; north (the selected course) up.
constexpr Point inner_centre = centre_of(hsi_course_arrow);
constexpr double deviation_dot_step = hsi_needle_full_scale * hsi_deviation_scale / 2;  // two dots to full scale
constexpr double bar_half_length = 44;

void draw_course_arrow(Canvas& c)
{
    const double x = inner_centre.x, y = inner_centre.y;
    arrow(c, {x, y - bar_half_length - 2}, {x, y - 75},
          {.shaft_width = 5, .head_width = 17, .head_length = 16}, magenta);
    fill(c, {x - 2.5, y + bar_half_length + 2, 5, 28}, magenta);
    for (int dot : {-2, -1, 1, 2})
        ring(c, {x + dot * deviation_dot_step, y}, 3, 1.5, white);
}

void draw_deviation_bar(Canvas& c)
{
    fill(c, {inner_centre.x - 2.5, inner_centre.y - bar_half_length, 5, 2 * bar_half_length}, magenta);
}

// ---------------------------------------------------------------- needles

// Heading marker: a notched orange block straddling the card's edge at the
// far end.
void draw_heading_marker(Canvas& c)
{
    constexpr double axis = hsi_heading_marker_pivot.y;
    fill(c, {103, axis - 8, 13, 16}, orange);
    clear(c, {103, axis - 2.5, 5, 5});
}

// Bearing pointer: head ahead of the hub, tail behind it.
void draw_bearing_pointer(Canvas& c)
{
    constexpr double axis = hsi_bearing_pointer_pivot.y, hub = hsi_bearing_pointer_pivot.x;
    arrow(c, {hub + 5, axis}, {176, axis}, {.shaft_width = 2, .head_width = 8, .head_length = 14}, cyan);
    line(c, {1, axis}, {hub - 5, axis}, 2, cyan);
    line(c, {1, axis - 3}, {10, axis}, 1.5, cyan);
    line(c, {1, axis + 3}, {10, axis}, 1.5, cyan);
    ring(c, {hub, axis}, 4.2, 1.6, cyan);
}

// Glideslope pointer: a triangle across the bitmap pointing left at the dots.
void draw_glideslope_pointer(Canvas& c)
{
    constexpr double width = hsi_glideslope_pointer.width, height = hsi_glideslope_pointer.height;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_move_to(cr, 0, height / 2);
    cairo_line_to(cr, width, 0);
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, magenta.r, magenta.g, magenta.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(hsi_face, draw_face),
    bitmap_art(hsi_card, draw_card),
    bitmap_art(mask_of(hsi_card, hsi_face), draw_card_mask),
    bitmap_art(hsi_heading_marker, draw_heading_marker),
    bitmap_art(hsi_course_arrow, draw_course_arrow),
    bitmap_art(mask_of(hsi_course_arrow, hsi_face), draw_inner_mask),
    bitmap_art(hsi_bearing_pointer, draw_bearing_pointer),
    bitmap_art(hsi_deviation_bar, draw_deviation_bar),
    bitmap_art(mask_of(hsi_deviation_bar, hsi_face), draw_inner_mask),
    bitmap_art(hsi_glideslope_pointer, draw_glideslope_pointer),
};
