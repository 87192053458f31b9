// Radio altimeter: the HEIGHT ×100 FEET scale from 0 to 25 standing on the
// pointer's table, the TEST button at the bottom left and the marker knob
// with its orange triangle at the bottom right. The pointer is white; the
// reference marker an orange triangle at the rim; the warning flag a red
// flag that drops over the top of the scale.
#include "art/artwork.h"
#include "art/panel.h"
#include "instruments/air_data_dial_art.h"
#include "instruments/radio_altimeter_layout.h"

namespace {

using namespace art;
using namespace air_data_art;

constexpr Colour marker_orange = colours::warning_orange;
constexpr Colour hub_grey = rgb(58, 60, 64);

constexpr double face_radius = 134;
constexpr double scale_radius = 125;  // outer end of the ticks
const Point knob_centre = middle_of(radio_altimeter_knob_down, radio_altimeter_knob_up);
constexpr Rect test_button = rect(radio_altimeter_test_area).inset(5);

void height_scale(Canvas& c, const TableDial& dial)
{
    std::vector<double> minor = every(25, 0, 500);
    for (double v : every(100, 600, 900))
        minor.push_back(v);
    for (double v : every(250, 1250, 2250))
        minor.push_back(v);
    ticks(c, dial, minor, {.outer_radius = scale_radius, .length = 9, .width = 1.6});
    ticks(c, dial, every(100, 50, 450), {.outer_radius = scale_radius, .length = 13, .width = 2});

    std::vector<std::pair<double, std::string>> labels;
    for (double v : every(100, 0, 500))
        labels.push_back({v, std::to_string(int(v / 100))});
    for (double v : every(500, 1000, radio_altimeter_full_scale_ft))
        labels.push_back({v, std::to_string(int(v / 100))});
    std::vector<double> major;
    for (const auto& label : labels)
        major.push_back(label.first);
    ticks(c, dial, major, {.outer_radius = scale_radius, .length = 19, .width = 3});
    numbers(c, dial, labels, 90, {.face = Face::sans_bold, .size = 19});
}

void draw_face(Canvas& c)
{
    const TableDial dial(radio_altimeter_centre, height_pointer_table);
    instrument_case(c, {{17, 17}, {318, 17}});
    bezel(c, dial.centre(), face_radius, 15);
    height_scale(c, dial);
    const TextStyle small{.face = Face::sans_bold, .size = 11};
    legend(c, "HEIGHT", Point{dial.centre().x, 205}, small);
    legend(c, "\u00d7100 FEET", Point{dial.centre().x, 221}, small);

    // The hub the pointer turns about; the pointer starts 15 px out.
    disc(c, dial.centre(), 14, hub_grey);
    ring(c, dial.centre(), 13.5, 1, shade(hub_grey, 1.7));
    disc(c, dial.centre(), 4, shade(hub_grey, 2));

    push_button(c, test_button, {.face = shade(colours::button_grey, 0.8), .corner = 8, .rim = 1.5, .bevel = 2});
    legend(c, "TEST", test_button.centre(), {.face = Face::sans_bold, .size = 12, .colour = colours::face_black});
    knob(c, knob_centre, 30, colours::panel_dark);
    knob_mark(c, {knob_centre.x, knob_centre.y + 1}, 9.5, marker_orange);
}

// From 15 px beyond the centre (outside the bitmap, to its left) to the tip.
void draw_pointer(Canvas& c)
{
    needle_body(c, radio_altimeter_pointer_pivot.y, {{0, 4.5}, {80, 3}, {radio_altimeter_pointer.width - 0.5, 0}});
}

void draw_reference_marker(Canvas& c)
{
    rim_triangle(c, 112, 128.5, radio_altimeter_marker_pivot.y, 8, marker_orange);
}

void draw_warning_flag(Canvas& c)
{
    const Rect flag{2, 2, 49, 57};
    fill_rounded(c, flag, 3, shade(colours::alert_red, 0.5));
    fill_rounded(c, flag.inset(1.5), 2, colours::alert_red);
    legend(c, "RA", flag.centre(), {.face = Face::sans_bold, .size = 20, .colour = colours::marking_white});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(radio_altimeter_pointer, draw_pointer),
    bitmap_art(radio_altimeter_marker, draw_reference_marker),
    bitmap_art(radio_altimeter_flag, art::nothing),
    bitmap_art(picture_of(radio_altimeter_flag, 1), draw_warning_flag),
    bitmap_art(radio_altimeter_face, draw_face),
};
