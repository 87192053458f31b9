// Outside air temperature: the dial from -60 (upper left) through 0
// (bottom) to +60 (upper right) and its pointer. The TEMP legend is the
// gauge's own text, written at the top of the face.
//
// Every tick and number stands where the host turns the pointer for that
// value: the direction from the pivot to the table's points, taken in value
// order and interpolated linearly between them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/outside_air_temperature_layout.h"

namespace {

using namespace art;

constexpr double degree = std::numbers::pi / 180;
const Point pivot{double(temperature_pointer_centre.x), double(temperature_pointer_centre.y)};

struct Row {
    double value, angle;  // angle: degrees clockwise on screen from pointing right
};

std::vector<Row> rows_in_value_order()
{
    std::vector<Row> rows;
    for (const NONLINEARITY& r : temperature_pointer_table)
        rows.push_back({r.value, std::atan2(r.pt.y - pivot.y, r.pt.x - pivot.x) / degree});
    std::ranges::sort(rows, {}, &Row::value);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        while (rows[i].angle - rows[i - 1].angle > 180)
            rows[i].angle -= 360;
        while (rows[i].angle - rows[i - 1].angle <= -180)
            rows[i].angle += 360;
    }
    return rows;
}

double pointer_angle(double value)
{
    static const std::vector<Row> rows = rows_in_value_order();
    if (value <= rows.front().value)
        return rows.front().angle;
    std::size_t i = 1;
    while (i + 1 < rows.size() && value > rows[i].value)
        ++i;
    const double t = std::min(1.0, (value - rows[i - 1].value) / (rows[i].value - rows[i - 1].value));
    return rows[i - 1].angle + t * (rows[i].angle - rows[i - 1].angle);
}

Point towards(double value, double radius)
{
    const double a = pointer_angle(value) * degree;
    return {pivot.x + radius * std::cos(a), pivot.y + radius * std::sin(a)};
}

constexpr double face_radius = 98;
constexpr double tick_outer = 92;

void draw_face(Canvas& c)
{
    bezel(c, pivot, face_radius, 5);
    for (int value = temperature_lowest; value <= temperature_highest; value += 5) {
        const double length = value % 20 == 0 ? 11 : value % 10 == 0 ? 7 : 4;
        const double width = value % 20 == 0 ? 2.2 : 1.4;
        line(c, towards(value, tick_outer - length), towards(value, tick_outer), width, colours::marking_white);
    }
    const TextStyle numbers{.face = Face::sans_bold, .size = 14};
    for (int value = temperature_lowest; value <= temperature_highest; value += 20)
        legend(c, std::to_string(value), towards(value, 67), numbers);
    legend(c, "\u00B0C", Point{pivot.x, pivot.y + 36}, {.face = Face::sans_bold, .size = 13});
    cairo_new_path(c.cr());  // the text leaves a current point the hub's arc would join
    disc(c, pivot, 9, colours::panel_dark);
    ring(c, pivot, 8.5, 1, shade(colours::panel_grey, 1.2));
}

// Points right from its pivot: a white bar four rows wide about the pivot's
// row line, narrowing to two rows for its last fifth.
void draw_pointer(Canvas& c)
{
    constexpr double axis = temperature_pointer_pivot.y, narrow_from = 68;
    fill(c, {0, axis - 2, narrow_from, 4}, colours::marking_white);
    fill(c, {narrow_from, axis - 1, temperature_pointer.width - narrow_from, 2}, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(temperature_pointer, draw_pointer),
    bitmap_art(temperature_face, draw_face),
};
