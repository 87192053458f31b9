// The standby gauges drawn: the temperature pointer lies on the tick of
// the value it shows, the g-meter column tops out at the mark of its load,
// the compass card brings the heading under the index, and the marker
// picture lights the lamp of the beacon state.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/instruments/standby_gauge.h"

namespace {

using namespace standby_test;

constexpr double degree = std::numbers::pi / 180;

// ---------------------------------------------------------------- temperature

constexpr PIXPOINT pivot{104, 110};

sim::Pixel at_polar(const sim::Picture& picture, double angle, double radius)
{
    return picture.pixel(int(std::floor(pivot.x + radius * std::cos(angle * degree))),
                         int(std::floor(pivot.y + radius * std::sin(angle * degree))));
}

// The pointer's direction in degrees, clockwise from pointing right: the
// mean direction of the white pixels on a circle halfway along it, where
// the face has no markings.
double pointer_direction(const sim::Picture& picture)
{
    double sx = 0, sy = 0;
    for (double a = -180; a < 180; a += 0.25)
        if (white(at_polar(picture, a, 45))) {
            sx += std::cos(a * degree);
            sy += std::sin(a * degree);
        }
    EXPECT_TRUE(sx != 0 || sy != 0) << "no pointer on the circle";
    return std::atan2(sy, sx) / degree;
}

// A tick is thin and drawn at any angle: white within a pixel of the point.
bool tick_at(const sim::Picture& picture, double angle, double radius)
{
    const double x = pivot.x + radius * std::cos(angle * degree), y = pivot.y + radius * std::sin(angle * degree);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (white(picture.pixel(int(std::floor(x)) + dx, int(std::floor(y)) + dy)))
                return true;
    return false;
}

// The legend's box, where TEMP is written in the gap at the top of the face.
constexpr int legend_left = 78, legend_top = 30, legend_width = 64, legend_height = 16;
constexpr double face_inner_radius = 93;  // inside the bezel

// Every tick of the scale, 5 degrees apart: the pointer sent to its value
// ends on it, and the face beside it is dark.
TEST(OutsideAirTemperaturePicture, PointerLiesOnTheTickOfItsValue)
{
    OneGauge gauge("outside_air_temperature");
    for (int value = -60; value <= 60; value += 5) {
        SCOPED_TRACE(testing::Message() << value << " degrees");
        gauge.show(341, value);
        const sim::Picture picture = gauge.picture();
        const double direction = pointer_direction(picture);
        EXPECT_TRUE(tick_at(picture, direction, 90));
        for (double beside : {direction - 4, direction + 4})
            EXPECT_FALSE(tick_at(picture, beside, 90)) << "at " << beside;
    }
}

// TEMP stands whole inside the face, above the scale's ends: its box lies
// within the bezel, it is written there, and nothing else is white in the
// band above the ends of the scale.
TEST(OutsideAirTemperaturePicture, LegendShowsInsideTheFaceClearOfTheScale)
{
    for (int x : {legend_left, legend_left + legend_width})
        for (int y : {legend_top, legend_top + legend_height})
            EXPECT_LT(std::hypot(x - pivot.x, y - pivot.y), face_inner_radius) << "corner " << x << "," << y;
    OneGauge gauge("outside_air_temperature");
    gauge.show(341, 0);
    const sim::Picture picture = gauge.picture();
    int in_box = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool inside = x >= legend_left && x < legend_left + legend_width && y >= legend_top &&
                                y < legend_top + legend_height;
            (inside ? in_box : outside) += white(picture.pixel(x, y));
        }
    EXPECT_GT(in_box, 40) << "TEMP written";
    EXPECT_EQ(outside, 0);
}

// The table's rows: the pointer turns towards each point.
TEST(OutsideAirTemperaturePicture, PointerTurnsTowardsTheTablePoints)
{
    const struct {
        double value;
        PIXPOINT point;
    } rows[] = {{60, {178, 56}},   {40, {197, 111}}, {20, {175, 164}}, {0, {112, 194}},
                {-20, {47, 164}},  {-40, {27, 109}}, {-60, {48, 57}},  {-75, {48, 57}}};
    OneGauge gauge("outside_air_temperature");
    for (const auto& row : rows) {
        gauge.show(341, row.value);
        const double expected = std::atan2(row.point.y - pivot.y, row.point.x - pivot.x) / degree;
        const double error = std::remainder(pointer_direction(gauge.picture()) - expected, 360);
        EXPECT_NEAR(error, 0, 1.0) << row.value << " degrees";
    }
}

// ---------------------------------------------------------------- g-meter

constexpr int column_x = 20;                   // inside the column's window
constexpr int window_top = 9, window_bottom = 178;  // first and last row
constexpr int half_g_mark_x = 33;              // crosses every mark, half and whole

// Rows of each white run in one column of pixels, from the top.
std::vector<std::pair<int, int>> white_runs(const sim::Picture& picture, int x, int from_y, int to_y)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = from_y; y < to_y; ++y) {
        if (!white(picture.pixel(x, y)))
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

int column_top(const sim::Picture& picture)
{
    const auto runs = white_runs(picture, column_x, window_top, window_bottom + 1);
    EXPECT_EQ(runs.size(), 1u) << "one white column";
    EXPECT_EQ(runs.empty() ? -1 : runs.back().second, window_bottom) << "standing on the window's foot";
    return runs.empty() ? -1 : runs.front().first;
}

// The scale runs from -3 g at the column's lowest (-500) to +7 g at its
// highest (2000), 250 a g. Each mark is two rows; the column's top edge
// runs between them.
TEST(GMeterPicture, ColumnTopsOutAtTheMarkOfItsLoad)
{
    OneGauge meter("g_meter");
    const auto marks = white_runs(meter.picture(), half_g_mark_x, 0, 196);
    ASSERT_EQ(marks.size(), 21u) << "marks every half g from 7 down to -3";
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double g = 7 - 0.5 * i;
        SCOPED_TRACE(testing::Message() << g << " g");
        ASSERT_EQ(marks[i].second - marks[i].first, 1) << "two rows";
        meter.show(351, 250 * g + 250);
        EXPECT_EQ(column_top(meter.picture()), marks[i].second);
    }
}

// Loads beyond the scale stop the column at its ends.
TEST(GMeterPicture, LoadsBeyondTheScaleStopAtItsEnds)
{
    const struct {
        double load;
        double same_as;
    } cases[] = {{4000, 2000}, {2500, 2000}, {-2000, -500}, {-700, -500}};
    OneGauge meter("g_meter");
    for (const auto& c : cases) {
        meter.show(351, c.same_as);
        const int expected = column_top(meter.picture());
        meter.show(351, c.load);
        EXPECT_EQ(column_top(meter.picture()), expected) << "load " << c.load;
    }
}

// ---------------------------------------------------------------- compass

constexpr double index_x = 85;  // the white line in the middle of the 170-pixel window
constexpr int label_top = 9, label_bottom = 22;  // the card's letters and numbers

// The card's ink only: the index line's two columns count as blank (a
// label behind them is joined across the gap).
bool ink_in_column(const sim::Picture& picture, int x)
{
    if (x == int(index_x) - 1 || x == int(index_x))
        return false;
    for (int y = label_top; y < label_bottom; ++y)
        if (white(picture.pixel(x, y)))
            return true;
    return false;
}

// Centre of the label nearest the index: the columns with ink around it,
// gaps of up to three columns joining the glyphs of one label.
double label_centre_near_index(const sim::Picture& picture)
{
    int left = int(index_x), right = int(index_x);
    while (left > 60 && !ink_in_column(picture, left) && !ink_in_column(picture, right)) {
        --left;
        ++right;
    }
    if (!ink_in_column(picture, left))
        left = right;
    right = left;
    auto grow = [&](int& edge, int step) {
        for (int gap = 0; gap <= 3;) {
            if (ink_in_column(picture, edge + step + gap * step)) {
                edge += step * (gap + 1);
                gap = 0;
            } else {
                ++gap;
            }
        }
    };
    grow(left, -1);
    grow(right, +1);
    return (left + right + 1) / 2.0;
}

TEST(StandbyCompassPicture, CardBringsTheHeadingUnderTheIndex)
{
    OneGauge compass("standby_compass");
    for (int heading : {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 359}) {
        compass.show(81, heading);
        EXPECT_NEAR(label_centre_near_index(compass.picture()), index_x, 1.5) << "heading " << heading;
    }
}

// The window's white index line stays in front of the card at every
// heading, over labels and ticks alike.
TEST(StandbyCompassPicture, IndexLineShowsAtEveryHeading)
{
    OneGauge compass("standby_compass");
    for (int heading = 0; heading <= 359; heading += 7) {
        compass.show(81, heading);
        const sim::Picture picture = compass.picture();
        for (int y = 0; y < picture.height(); ++y)
            ASSERT_TRUE(white(picture.pixel(int(index_x), y))) << "heading " << heading << " row " << y;
    }
}

// The gauge does not wrap: beyond the card's ends the host holds it there.
TEST(StandbyCompassPicture, HeadingsBeyondTheCardHoldItsEnds)
{
    const struct {
        double heading, same_as;
    } cases[] = {{370, 359}, {-10, 0}};
    OneGauge compass("standby_compass");
    for (const auto& c : cases) {
        compass.show(81, c.same_as);
        const sim::Picture expected = compass.picture();
        compass.show(81, c.heading);
        const sim::Picture picture = compass.picture();
        for (int x = 0; x < 170; ++x)
            ASSERT_EQ(picture.pixel(x, 15), expected.pixel(x, 15)) << "heading " << c.heading << " x " << x;
    }
}

// ---------------------------------------------------------------- marker lights

struct Lamps {
    bool inner, middle, outer;
    friend bool operator==(Lamps, Lamps) = default;
};

std::ostream& operator<<(std::ostream& out, Lamps l)
{
    return out << "I " << l.inner << " M " << l.middle << " O " << l.outer;
}

// A point on each lens below its letter.
bool lit(const sim::Picture& picture, int lens_y)
{
    const sim::Pixel p = picture.pixel(52, lens_y + 20);
    return std::max({p.r, p.g, p.b}) > 200;
}

TEST(MarkerLightsPicture, LightsTheLampOfTheBeaconState)
{
    const struct {
        double state;
        Lamps lamps;
    } cases[] = {
        {0, {false, false, false}}, {1, {false, false, true}}, {2, {false, true, false}},
        {3, {false, false, false}}, {-1, {false, false, false}}, {NaN, {false, false, false}},
    };
    OneGauge gauge("marker_lights");
    for (const auto& c : cases) {
        gauge.show(354, c.state);
        const sim::Picture picture = gauge.picture();
        EXPECT_EQ((Lamps{lit(picture, 45), lit(picture, 125), lit(picture, 205)}), c.lamps) << "state " << c.state;
    }
}

TEST(MarkerLightsPicture, OuterLampIsBlueMiddleLampAmber)
{
    OneGauge gauge("marker_lights");
    gauge.show(354, 1);
    const sim::Pixel outer = gauge.picture().pixel(52, 225);
    EXPECT_GT(outer.b, outer.r + 80);
    gauge.show(354, 2);
    const sim::Pixel middle = gauge.picture().pixel(52, 145);
    EXPECT_GT(middle.r, middle.b + 100);
    EXPECT_GT(middle.g, middle.b + 60);
}

}  // namespace
