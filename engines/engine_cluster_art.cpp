// Engine cluster: ten round dials on a dark panel, the left engine's column
// on the left, each row titled with its instrument and unit. Scales stand
// on the needles' table marks and go clockwise as the value grows; the EPR
// scale runs on past the needle's 1.8 stop to 2.4, compressed.
#include <string>
#include <utility>
#include <vector>

#include "art/artwork.h"
#include "art/text.h"
#include "engines/engine_cluster_layout.h"
#include "engines/engine_dial_art.h"

namespace {

using namespace engine_art;

constexpr int face_width = engine_cluster_face.width;
constexpr int face_height = engine_cluster_face.height;
constexpr double bezel_width = 4;
constexpr double major_length = 7;
constexpr double minor_length = 4;
const Colour white = colours::marking_white;

using Labels = std::vector<std::pair<double, std::string>>;

struct Scale {
    double minor_step;
    double major_step;
    Labels labels;
};

// The two dials of a row, the same size: each scale's edge lies just
// beyond the farthest table mark of the row.
struct Row {
    const NeedleDial& left;
    const NeedleDial& right;
};
const Row rows[] = {
    {epr_left_dial, epr_right_dial},
    {n2_left_dial, n2_right_dial},
    {egt_left_dial, egt_right_dial},
    {n1_left_dial, n1_right_dial},
    {fuel_flow_left_dial, fuel_flow_right_dial},
};

double radius_of(const NeedleDial& d)
{
    for (const Row& row : rows)
        if (&row.left == &d || &row.right == &d)
            return std::max(scale_radius(row.left), scale_radius(row.right));
    return scale_radius(d);
}

void dial_body(Canvas& c, const NeedleDial& d)
{
    bezel(c, point(d.centre), radius_of(d) + 3, bezel_width);
}

void scale(Canvas& c, const NeedleDial& d, const Scale& s)
{
    const Dial dial = scale_of(d);
    const double outer = radius_of(d);
    ticks(c, dial, {.from = d.zero.value, .to = d.full.value, .step = s.minor_step, .outer_radius = outer,
                    .length = minor_length, .width = 1, .colour = white});
    ticks(c, dial, {.from = d.zero.value, .to = d.full.value, .step = s.major_step, .outer_radius = outer,
                    .length = major_length, .width = 1.6, .colour = white});
    end_marks(c, d, outer, major_length + 2, white);
    numbers(c, dial, s.labels, outer - major_length - 11, {.face = Face::sans_bold, .size = 10, .colour = white});
}

// Beyond the needle's stop at 1.8 the EPR scale goes on to 2.4 in a
// shorter stretch the needle never reaches.
void epr_scale(Canvas& c, const NeedleDial& d)
{
    scale(c, d, {.minor_step = 0.05, .major_step = 0.2, .labels = {{1.0, "1.0"}, {1.4, "1.4"}, {1.8, "1.8"}}});
    const Dial main = scale_of(d);
    const double stop = main.angle_of(epr_range.full);
    const Dial beyond{.centre = main.centre, .min_value = epr_range.full, .max_value = 2.4, .min_angle = stop,
                      .max_angle = stop + 54};
    const double outer = radius_of(d);
    const Colour grey = shade(white, 0.75);
    ticks(c, beyond, {.from = 1.9, .to = 2.4, .step = 0.1, .outer_radius = outer, .length = minor_length,
                      .width = 1, .colour = grey});
    ticks(c, beyond, {.from = 2.0, .to = 2.4, .step = 0.2, .outer_radius = outer, .length = major_length,
                      .width = 1.6, .colour = grey});
    numbers(c, beyond, {{2.0, "2.0"}, {2.4, "2.4"}}, outer - major_length - 10,
            {.face = Face::sans_bold, .size = 8, .colour = grey});
    numbers(c, main, {{1.2, "1.2"}, {1.6, "1.6"}}, outer - major_length - 10,
            {.face = Face::sans_bold, .size = 8, .colour = white});
}

const Scale percent = {.minor_step = 5,
                       .major_step = 10,
                       .labels = {{0, "0"}, {20, "20"}, {40, "40"}, {60, "60"}, {80, "80"}, {100, "100"}}};
const Scale egt = {.minor_step = 50,
                   .major_step = 100,
                   .labels = {{0, "0"}, {200, "2"}, {400, "4"}, {600, "6"}, {800, "8"}}};
const Scale fuel_flow = {.minor_step = 1000,
                         .major_step = 2000,
                         .labels = {{0, "0"}, {4000, "4"}, {8000, "8"}, {12000, "12"}, {16000, "16"}}};

// The row's title, centred over the panel between its dials and the row
// above.
void title(Canvas& c, double y, const char* name, const char* unit)
{
    legend(c, name, Point{face_width / 2.0, y}, {.face = Face::sans_bold, .size = 12, .colour = white});
    if (unit[0])
        legend(c, unit, Point{face_width / 2.0, y + 13}, {.face = Face::sans, .size = 9, .colour = white});
}

void draw_face(Canvas& c)
{
    fill(c, c.bounds(), colours::panel_dark);
    frame_rounded(c, c.bounds().inset(1), 4, 2, shade(colours::panel_grey, 0.8));

    for (const Row& row : rows) {
        dial_body(c, row.left);
        dial_body(c, row.right);
    }

    epr_scale(c, epr_left_dial);
    epr_scale(c, epr_right_dial);
    for (const NeedleDial* d : {&n2_left_dial, &n2_right_dial, &n1_left_dial, &n1_right_dial})
        scale(c, *d, percent);
    scale(c, egt_left_dial, egt);
    scale(c, egt_right_dial, egt);
    scale(c, fuel_flow_left_dial, fuel_flow);
    scale(c, fuel_flow_right_dial, fuel_flow);

    title(c, 18, "EPR", "");
    title(c, 168, "N2", "RPM %");
    title(c, 344, "EGT", "\u00b0C \u00d7 100");
    title(c, 500, "N1", "RPM %");
    title(c, 668, "FUEL FLOW", "KGPH \u00d7 1000");
}

struct NeedleShape {
    double half_width, hub, tail;
};
constexpr NeedleShape epr_needle = {.half_width = 1, .hub = 3.5, .tail = 7};
constexpr NeedleShape engine_needle = {.half_width = 2, .hub = 6, .tail = 14};
constexpr NeedleShape fuel_flow_needle = {.half_width = 1, .hub = 3.5, .tail = 10};

// Each needle reaches the scale's outer edge or its bitmap's right edge,
// whichever is nearer.
template <const NeedleDial& dial, const NeedleShape& shape>
void draw_needle(Canvas& c)
{
    const double tip = std::min(dial.bitmap.width - dial.pivot.x - 0.5, radius_of(dial) - 1);
    needle(c, dial.pivot, {.tip = tip, .tail = shape.tail, .half_width = shape.half_width, .hub = shape.hub});
}

template <const NeedleDial& dial, const NeedleShape& shape>
art::BitmapArt needle_art()
{
    return bitmap_art(dial.bitmap, draw_needle<dial, shape>);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(engine_cluster_face, draw_face),
    needle_art<epr_left_dial, epr_needle>(),
    needle_art<epr_right_dial, epr_needle>(),
    needle_art<n2_left_dial, engine_needle>(),
    needle_art<n2_right_dial, engine_needle>(),
    needle_art<egt_left_dial, engine_needle>(),
    needle_art<egt_right_dial, engine_needle>(),
    needle_art<n1_left_dial, engine_needle>(),
    needle_art<n1_right_dial, engine_needle>(),
    needle_art<fuel_flow_left_dial, fuel_flow_needle>(),
    needle_art<fuel_flow_right_dial, fuel_flow_needle>(),
};
