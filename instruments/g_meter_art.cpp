// G-meter: the face with its scale from -3 to +7 g, the white column and
// the transparent window it rises in.
//
// The scale stands on the column's travel: the element's y range runs from
// its lowest value, shown as -3 g, to its highest, shown as +7 g, and
// across it the host lifts the column by the rows its image is taller than
// the window, in whole pixels.
#include <cmath>
#include <numbers>
#include <string>

#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/g_meter_layout.h"

namespace {

using namespace art;

constexpr Rect window = on_gauge(g_meter_window, g_meter_window_position);
constexpr int column_height = g_meter_column.height;
constexpr int white_from = 147;  // first white row of the column
constexpr double lowest_g = -3, highest_g = 7;
constexpr double lowest_value = g_meter_lowest_value, highest_value = g_meter_highest_value;

// The row on the face where the column's top stands when it shows g.
double top_of_column(double g)
{
    const double value = lowest_value + (g - lowest_g) * (highest_value - lowest_value) / (highest_g - lowest_g);
    const double fraction = (value - lowest_value) / (highest_value - lowest_value);
    return window.y + white_from - std::round(fraction * (column_height - window.height));
}

// Negative numbers with a true minus sign.
std::string number(int g)
{
    return g < 0 ? "\u2212" + std::to_string(-g) : std::to_string(g);
}

void band(Canvas& c, double from_g, double to_g, Colour colour)
{
    const double top = top_of_column(to_g), bottom = top_of_column(from_g);
    fill(c, {window.x + window.width + 2, top, 3, bottom - top}, colour);
}

void draw_face(Canvas& c)
{
    fill_rounded(c, c.bounds(), 6, colours::bezel_black);
    fill_rounded(c, c.bounds().inset(2), 5, colours::face_black);
    fill(c, {window.x - 1, window.y - 1, window.width + 2, window.height + 2}, colours::bezel_black);

    band(c, lowest_g, -1, colours::alert_red);
    band(c, -1, 2.5, colours::beam_green);
    band(c, 2.5, highest_g, colours::alert_red);

    const double tick_x = window.x + window.width + 6;
    for (int half = int(lowest_g * 2); half <= int(highest_g * 2); ++half) {
        const double y = top_of_column(half / 2.0);
        const bool whole = half % 2 == 0;
        // Two rows straddling the column's top edge.
        fill(c, {tick_x, y - 1, whole ? 8.0 : 4.0, 2}, colours::marking_white);
        if (whole)
            legend(c, number(half / 2), Point{tick_x + 19, y}, {.face = Face::sans_bold, .size = 10});
    }

    // G METER written downwards along the right edge.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 70, 98);
    cairo_rotate(cr, std::numbers::pi / 2);
    cairo_translate(cr, -70, -98);
    legend(c, "G METER", Point{70, 98}, {.face = Face::sans_bold, .size = 11});
    cairo_restore(cr);
}

void draw_column(Canvas& c)
{
    fill(c, {0, white_from, g_meter_column.width, double(column_height - white_from)}, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(g_meter_face, draw_face),
    bitmap_art(g_meter_column, draw_column),
    // Transparent, so the column shows in all of the window.
    bitmap_art(g_meter_window, art::nothing),
};
