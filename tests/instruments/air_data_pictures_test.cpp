// Pictures of the air-data gauges: each pointer points at the mark and the
// number its table gives for a value, the reference markers stand at the
// rim where their tables point, and the red flag shows only in test.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "sim/render/render.h"
#include "tests/instruments/air_data_gauge.h"

namespace {

using namespace air_data_test;

// Radians per degree. Spreads and tolerances below are written in degrees and multiplied by this;
// `4 * degree * radius` is an arc length in pixels.
constexpr double degree = std::numbers::pi / 180;

// One rotating element as the picture tests see it: the token that moves it, the pixel it turns
// about, and its table rows, each the point it aims at for a value.
struct Needle {
    std::uint32_t token;
    // Every ray angle for this needle is measured from here through `ray_angle`.
    PIXPOINT centre;
    std::vector<Row> rows;  // the table's rows: every value there is a number on the scale
};

// One gauge for the parameterised suite: `face` is the resource id of its face bitmap, the radii
// are pixels from the pointer's centre, and `at_rest` is the token set the gauge is built with.
struct Dial {
    const char* gauge;
    std::uint32_t face;
    Needle pointer, marker;
    double mark_radius;    // on the scale's marks
    double number_radius;  // through the numbers
    double rim_radius;     // the marker stands beyond this
    Tokens at_rest;
};

const Dial airspeed{
    .gauge = "airspeed_indicator",
    .face = 0x100,
    .pointer = {61,
                {155, 148},
                {{{178, 57}, 60}, {{209, 72}, 80}, {{235, 101}, 100}, {{177, 240}, 180}, {{143, 237}, 200},
                 {{104, 188}, 250}, {{91, 151}, 300}, {{120, 103}, 400}, {{140, 94}, 480}}},
    .marker = {116,
               {156, 147},
               {{{238, 101}, 100}, {{242, 186}, 140}, {{176, 238}, 180}, {{143, 236}, 200}, {{103, 189}, 250},
                {{89, 151}, 300}, {{138, 87}, 450}}},
    .mark_radius = 108,
    .number_radius = 89,
    .rim_radius = 104,
    .at_rest = {{61, 0}, {116, 0}},
};

// The pointer's token is in metres: the values are set as the heights that
// show them, 14 ft added.
const Dial radio_altimeter{
    .gauge = "radio_altimeter",
    .face = 0x1500,
    .pointer = {614,
                {168, 165},
                {{{171, 55}, 0}, {{231, 74}, 100}, {{270, 123}, 200}, {{281, 186}, 300}, {{250, 241}, 400},
                 {{196, 273}, 500}, {{101, 259}, 1000}, {{61, 185}, 1500}, {{65, 122}, 2000}, {{79, 92}, 2500}}},
    .marker = {615,
               {168, 165},
               {{{171, 53}, 0}, {{230, 74}, 100}, {{270, 123}, 200}, {{275, 185}, 300}, {{248, 239}, 400},
                {{195, 271}, 500}, {{103, 257}, 1000}, {{61, 185}, 1500}, {{65, 122}, 2000}, {{81, 93}, 2500}}},
    .mark_radius = 115,
    .number_radius = 90,
    .rim_radius = 110,
    .at_rest = {{614, 0}, {615, 0}},
};

// Turns a scale value into the token value that shows it. Only the radio altimeter's pointer is
// converted, from feet plus 14 to metres: 500 on the scale gives (500 + 14) / 3.2808, about 156.7.
// The match is by address, so only these two constant dials are recognised; a copy is passed
// through unchanged.
double token_for(const Dial& dial, const Needle& needle, double value)
{
    if (&dial == &radio_altimeter && &needle == &dial.pointer)
        return (value + 14) / 3.2808;
    return value;
}

// Screen y grows downwards, so a positive angle turns clockwise on the picture.
double ray_angle(PIXPOINT centre, PIXPOINT towards)
{
    return std::atan2(double(towards.y - centre.y), double(towards.x - centre.x));
}

// Angle from a to b folded into (-pi, pi].
double turn(double a, double b)
{
    // Example: from 170 degrees to -170 degrees gives +20 degrees rather than -340.
    return std::remainder(b - a, 2 * std::numbers::pi);
}

// This overload reads face-bitmap colours and the next reads rendered pixels. Both use the same
// threshold of above 200 on every channel.
bool bright(sim::Rgb p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}

bool bright(sim::Pixel p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}

// Nearest bitmap pixel to a point given in continuous coordinates, where pixel centres sit at
// +0.5. For example, x 155.4 becomes lround(154.9), which is column 155.
sim::Rgb face_pixel(const sim::ModuleBitmap& face, double x, double y)
{
    return face.pixels[std::size_t(std::lround(y - 0.5)) * face.width + std::size_t(std::lround(x - 0.5))];
}

class AirDataDialPictures : public ::testing::TestWithParam<const Dial*> {
protected:
    // One update before any picture, so the gauge has drawn a frame with its rest tokens.
    AirDataDialPictures() : gauge_(GetParam()->gauge, GetParam()->at_rest) { gauge_.fly(); }

    // Sets the tokens, flies one update and renders with default lighting. Each picture reflects
    // the state after that update.
    sim::Picture picture(const Tokens& tokens)
    {
        gauge_.set(tokens);
        gauge_.fly();
        return renderer_.render(gauge_.gauge(), sim::Lighting{});
    }

    // Pixels that differ between two pictures within `spread` of the ray
    // from the centre at `angle`, between two radii: their mean angle and
    // their farthest radius.
    struct Trace {
        int count = 0;
        double mean_turn = 0;  // from `angle`, radians
        double farthest = 0;
    };
    // Scans every pixel of `a`, measured from its centre, and keeps those inside the annular
    // sector that differ from `b`. The sector test goes through `turn`, so it works across the ±pi
    // seam. With no differences, `mean_turn` and `farthest` stay 0.
    static Trace differences(const sim::Picture& a, const sim::Picture& b, PIXPOINT centre, double angle,
                             double spread, double from_radius, double to_radius)
    {
        Trace trace;
        double turns = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
                const double radius = std::hypot(dx, dy);
                const double off = turn(angle, std::atan2(dy, dx));
                if (radius < from_radius || radius > to_radius || std::abs(off) > spread ||
                    a.pixel(x, y) == b.pixel(x, y))
                    continue;
                ++trace.count;
                turns += off;
                trace.farthest = std::max(trace.farthest, radius);
            }
        if (trace.count)
            trace.mean_turn = turns / trace.count;
        return trace;
    }

    AirDataGauge gauge_;
    sim::Renderer renderer_;
};

// Checks the face bitmap along each pointer row's ray: a bright mark at `mark_radius`, dark face 4
// degrees to either side, and ink at the number radius.
TEST_P(AirDataDialPictures, ScaleHasAMarkAndANumberOnEveryRowOfThePointersTable)
{
    const Dial& dial = *GetParam();
    const sim::ModuleBitmap* face = gauge_.gauge().resources.find(dial.face);
    ASSERT_NE(face, nullptr);
    for (const Row& row : dial.pointer.rows) {
        const double a = ray_angle(dial.pointer.centre, row.point);
        // Maps (radius along the ray, offset across it) to face pixels. A positive `across` lies
        // on the clockwise side of the ray.
        auto at = [&](double radius, double across) {
            return face_pixel(*face, dial.pointer.centre.x + radius * std::cos(a) - across * std::sin(a),
                              dial.pointer.centre.y + radius * std::sin(a) + across * std::cos(a));
        };
        EXPECT_TRUE(bright(at(dial.mark_radius, 0))) << row.value << ": no mark on the ray";
        // Beside the mark, a few degrees either way, the face is dark.
        const double aside = 4 * degree * dial.mark_radius;
        EXPECT_FALSE(bright(at(dial.mark_radius, aside))) << row.value;
        EXPECT_FALSE(bright(at(dial.mark_radius, -aside))) << row.value;

        int ink = 0;
        // A 17 by 17 grid of samples around the number's place; more than 12 of the 289 must be
        // bright.
        for (double r = dial.number_radius - 8; r <= dial.number_radius + 8; r += 1)
            for (double across = -8; across <= 8; across += 1)
                ink += bright(at(r, across));
        EXPECT_GT(ink, 12) << row.value << ": no number on the ray";
    }
}

TEST_P(AirDataDialPictures, PointerPointsAlongItsRowsAndReachesTheMarks)
{
    const Dial& dial = *GetParam();
    const Needle& pointer = dial.pointer;
    for (const Row& row : pointer.rows) {
        // Compared with the pointer half a turn away, at the row the most
        // nearly opposite.
        const double a = ray_angle(pointer.centre, row.point);
        // The row whose ray turns farthest from this one. A later row replaces the current choice
        // only when it is strictly farther. For airspeed's row 100, at about -30 degrees, row 250
        // at about 142 degrees is 172 degrees away and is chosen. This keeps the other pointer
        // image out of the 25-degree sector.
        const Row* opposite = &pointer.rows.front();
        for (const Row& other : pointer.rows)
            if (std::abs(turn(a, ray_angle(pointer.centre, other.point))) >
                std::abs(turn(a, ray_angle(pointer.centre, opposite->point))))
                opposite = &other;
        const sim::Picture here = picture({{pointer.token, token_for(dial, pointer, row.value)}});
        const sim::Picture away = picture({{pointer.token, token_for(dial, pointer, opposite->value)}});

        // Skips the 20 px hub and looks to 30 px past the rim. The changed pixels must centre on
        // the row's ray within 1 degree and reach the marks without running far past the rim.
        const Trace trace = differences(here, away, pointer.centre, a, 25 * degree, 20, dial.rim_radius + 30);
        ASSERT_GT(trace.count, 100) << row.value;
        EXPECT_LT(std::abs(trace.mean_turn), 1.0 * degree) << row.value << " off by " << trace.mean_turn / degree;
        EXPECT_GT(trace.farthest, dial.mark_radius - 10) << row.value << ": short of the marks";
        EXPECT_LT(trace.farthest, dial.rim_radius + 14) << row.value;
    }
}

TEST_P(AirDataDialPictures, MarkerStandsAtTheRimOnItsRows)
{
    const Dial& dial = *GetParam();
    const Needle& marker = dial.marker;
    // Every marker picture is compared with the marker at its first row, which is skipped in the
    // loop.
    const Row& parked = marker.rows.front();
    const sim::Picture away = picture({{marker.token, parked.value}});
    for (const Row& row : marker.rows) {
        if (&row == &parked)
            continue;
        const sim::Picture here = picture({{marker.token, row.value}});
        const double a = ray_angle(marker.centre, row.point);
        const Trace trace = differences(here, away, marker.centre, a, 15 * degree, 0, 200);
        ASSERT_GT(trace.count, 30) << row.value;
        EXPECT_LT(std::abs(trace.mean_turn), 1.5 * degree) << row.value << " off by " << trace.mean_turn / degree;
        EXPECT_GT(trace.farthest, dial.rim_radius) << row.value;
        // Only a triangle at the rim: nothing changes near the centre.
        EXPECT_EQ(differences(here, away, marker.centre, a, 15 * degree, 0, dial.rim_radius - 10).count, 0)
            << row.value;
    }
}

// Each instance is named by its gauge string.
INSTANTIATE_TEST_SUITE_P(Gauges, AirDataDialPictures, ::testing::Values(&airspeed, &radio_altimeter),
                         [](const auto& info) { return std::string(info.param->gauge); });

bool red(sim::Pixel p)
{
    return p.r > 180 && p.g < 90 && p.b < 90;
}

// Counts red pixels in the 53 by 61 box whose corner is at (160, 55). The box must hold none
// before the test value is written, more than half of its 3233 pixels (over 1616) while `ratest`
// is 1, and none again after it returns to 0. Each write is followed by an update before the
// picture, because the drawing follows the state after `fly`.
TEST(RadioAltimeterPictures, RedFlagShowsOnlyInTest)
{
    AirDataGauge ra("radio_altimeter", {{614, 100}, {615, 200}});
    ra.fly();
    sim::Renderer renderer;
    auto red_in_flag_box = [&] {
        const sim::Picture picture = renderer.render(ra.gauge(), sim::Lighting{});
        int count = 0;
        for (int y = 55; y < 55 + 61; ++y)
            for (int x = 160; x < 160 + 53; ++x)
                count += red(picture.pixel(x, y));
        return count;
    };
    EXPECT_EQ(red_in_flag_box(), 0);
    ra.host().write_named("ratest", 1);
    ra.fly();
    EXPECT_GT(red_in_flag_box(), 53 * 61 / 2);
    ra.host().write_named("ratest", 0);
    ra.fly();
    EXPECT_EQ(red_in_flag_box(), 0);
}

}  // namespace
