// Airspeed indicator: a knots scale from 60 to 480 standing on the pointer's
// table, an inner km/h scale, the legend Kts and the reference knob with its
// yellow triangle at the bottom right. The pointer is white
// with a dark hub; the reference marker is a yellow triangle at the rim.
#include "art/artwork.h"
#include "art/panel.h"
#include "instruments/air_data_dial_art.h"
#include "instruments/airspeed_indicator_layout.h"

namespace {

using namespace art;
using namespace air_data_art;

constexpr Colour marker_yellow = rgb(255, 212, 30);
constexpr Colour hub_grey = rgb(58, 60, 64);

constexpr double face_radius = 118;
constexpr double scale_radius = 116;  // outer end of the ticks
const Point knob_centre = middle_of(asi_knob_down, asi_knob_up);

constexpr double knots_per_kmh = 1 / 1.852;

void knots_scale(Canvas& c, const TableDial& dial)
{
    std::vector<double> minor = every(10, 60, 400);
    for (double v : every(20, 420, 480))
        minor.push_back(v);
    ticks(c, dial, minor, {.outer_radius = scale_radius, .length = 8, .width = 1.6});

    std::vector<std::pair<double, std::string>> labels;
    for (double v : every(20, 60, 200))
        labels.push_back({v, std::to_string(int(v))});
    for (double v : every(50, 250, 400))
        labels.push_back({v, std::to_string(int(v))});
    labels.push_back({480, "480"});

    std::vector<double> major;
    for (const auto& label : labels)
        major.push_back(label.first);
    ticks(c, dial, major, {.outer_radius = scale_radius, .length = 15, .width = 2.8});
    numbers(c, dial, labels, 89, {.face = Face::sans_bold, .size = 15});
}

// Kilometres per hour, read inside the knots.
void inner_scale(Canvas& c, const TableDial& dial)
{
    const Colour grey = shade(colours::marking_white, 0.62);
    std::vector<double> marks;
    std::vector<std::pair<double, std::string>> labels;
    for (double kmh : every(50, 150, 850))
        marks.push_back(kmh * knots_per_kmh);
    for (double kmh : every(200, 300, 700))
        labels.push_back({kmh * knots_per_kmh, std::to_string(int(kmh))});
    ticks(c, dial, marks, {.outer_radius = 71, .length = 5, .width = 1.2, .colour = grey});
    numbers(c, dial, labels, 57, {.face = Face::narrow, .size = 10, .colour = grey});
    legend(c, "km/h", Point{dial.centre().x, 198}, {.face = Face::narrow, .size = 10, .colour = grey});
}

void draw_face(Canvas& c)
{
    const TableDial dial(asi_pointer_centre, airspeed_pointer_table);
    instrument_case(c, {{16, 16}, {284, 16}, {16, 284}});
    bezel(c, dial.centre(), face_radius, 16);
    knots_scale(c, dial);
    inner_scale(c, dial);
    legend(c, "Kts", Point{dial.centre().x, 182}, {.face = Face::sans_bold, .size = 16});
    knob(c, knob_centre, 22, colours::panel_dark);
    knob_mark(c, {knob_centre.x, knob_centre.y + 1}, 7.5, marker_yellow);
}

// Points right from its hub to the tip at the bitmap's end.
void draw_pointer(Canvas& c)
{
    constexpr Point hub = point(asi_pointer_pivot);
    needle_body(c, hub.y, {{14, 4}, {hub.x, 4.5}, {122, 2.5}, {asi_pointer.width - 0.5, 0}});
    disc(c, hub, 13, shade(hub_grey, 0.7));
    disc(c, hub, 11.5, hub_grey);
    ring(c, hub, 11, 1, shade(hub_grey, 1.5));
    disc(c, hub, 3.5, shade(hub_grey, 1.8));
}

void draw_reference_marker(Canvas& c)
{
    rim_triangle(c, 193, 208.5, asi_marker_pivot.y, 7, marker_yellow);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(asi_face, draw_face),
    bitmap_art(asi_pointer, draw_pointer),
    bitmap_art(asi_marker, draw_reference_marker),
};
