// Pictures of the horizontal situation indicator: the card turned by the
// heading, the pointers where their values put them, the aircraft symbol
// over the course pointers, and the DME windows.
#include <cmath>
#include <numbers>
#include <ostream>

#include "sim/render/render.h"
#include "tests/instruments/hsi_flight.h"

namespace {

using namespace hsi_test;

constexpr double deg = std::numbers::pi / 180;

struct Spot {
    double x, y;
};
constexpr Spot dial_centre{150, 138};
constexpr Spot marker_pivot{148, 140};

// Angle clockwise from up.
Spot polar(Spot from, double radius, double angle)
{
    return {from.x + radius * std::sin(angle * deg), from.y - radius * std::cos(angle * deg)};
}

double angle_towards(Spot from, Spot to)
{
    return std::atan2(to.x - from.x, from.y - to.y) / deg;
}

bool magenta(sim::Pixel p)
{
    return p.r > 170 && p.b > 170 && p.g < 150;
}
bool orange(sim::Pixel p)
{
    return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 90;
}
bool cyan(sim::Pixel p)
{
    return p.b > 170 && p.g > 150 && p.r < 150;
}
bool white(sim::Pixel p)
{
    return p.r > 190 && p.g > 190 && p.b > 190;
}
bool red(sim::Pixel p)
{
    return p.r > 170 && p.g < 90 && p.b < 90;
}

class HsiPictures : public Flight {
protected:
    sim::Picture picture() { return renderer.render(gauge, sim::lighting_of(host.tokens())); }

    static sim::Pixel at(const sim::Picture& picture, Spot spot)
    {
        return picture.pixel(int(std::floor(spot.x)), int(std::floor(spot.y)));
    }

    // Pixels of a kind in the square of the given half width about a spot.
    template <typename Kind>
    static int count(const sim::Picture& picture, Spot centre, int half, Kind kind)
    {
        int found = 0;
        for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x)
                found += kind(picture.pixel(x, y));
        return found;
    }

    sim::Renderer renderer;
};

// A card turned by the heading brings that heading under the lubber line:
// north stands the heading's angle to the left of the top.
TEST_F(HsiPictures, CardTurnsToBringTheHeadingToTheTop)
{
    constexpr double label_radius = 85;
    for (double h : {0.0, 15.0, 90.0, 345.0}) {
        SCOPED_TRACE(testing::Message() << "heading " << h);
        fly({{heading, h}, {adf_bearing, 135}, {selected_course, h + 180}});
        const sim::Picture p = picture();
        EXPECT_GT(count(p, polar(dial_centre, label_radius, -h), 5, white), 6);
        EXPECT_EQ(count(p, polar(dial_centre, label_radius, -h + 15), 5, white), 0);
        EXPECT_EQ(count(p, polar(dial_centre, label_radius, -h - 15), 5, white), 0);
    }
}

struct CourseCase {
    double course, heading, arrow;
};

std::ostream& operator<<(std::ostream& out, const CourseCase& c)
{
    return out << "course " << c.course << ", heading " << c.heading;
}

// The broad head stands at the arrow's angle, the narrow tail opposite it.
TEST_F(HsiPictures, CourseArrowHeadPointsAtTheCourseOnTheCard)
{
    const CourseCase cases[] = {{0, 0, 0}, {90, 0, 90}, {0, 90, 270}, {5, 10, 355}, {200, 20, 180}};
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        fly({{selected_course, c.course}, {heading, c.heading}, {adf_bearing, std::fmod(c.arrow + 90, 360)}});
        const sim::Picture p = picture();
        for (double side : {-4.0, 0.0, 4.0}) {
            const Spot head = polar(polar(dial_centre, 62, c.arrow), side, c.arrow + 90);
            const Spot tail = polar(polar(dial_centre, 62, c.arrow + 180), side, c.arrow + 90);
            EXPECT_TRUE(magenta(at(p, head))) << "head, " << side << " across";
            EXPECT_EQ(magenta(at(p, tail)), side == 0) << "tail, " << side << " across";
        }
    }
}

// The offset moves the bar along its own axes, so it turns with the course;
// full deflection is 39.5 pixels.
TEST_F(HsiPictures, DeviationBarMovesSidewaysAcrossTheCourse)
{
    const struct {
        double course, deviation;
        Spot on_bar[2];
    } cases[] = {
        {0, 127, {{110.5, 110}, {110.5, 170}}},
        {0, -127, {{189.5, 110}, {189.5, 170}}},
        {90, 127, {{120, 98.5}, {180, 98.5}}},
        {180, 127, {{189.5, 110}, {189.5, 170}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "course " << c.course << ", deviation " << c.deviation);
        fly({{selected_course, c.course}, {heading, 0}, {localizer, c.deviation}, {adf_bearing, 45}});
        const sim::Picture p = picture();
        for (Spot spot : c.on_bar)
            EXPECT_TRUE(magenta(at(p, spot))) << spot.x << "," << spot.y;
        EXPECT_FALSE(magenta(at(p, polar(dial_centre, 25, c.course)))) << "centred bar";
    }
}

// The card, the course arrow and the deviation bar are seen around the
// aircraft symbol, never over it.
TEST_F(HsiPictures, AircraftSymbolStaysOverTheCentredBar)
{
    fly({{selected_course, 0}, {heading, 0}, {localizer, 0}, {adf_bearing, 45}});
    const sim::Picture p = picture();
    for (double y : {127.0, 131.0, 145.0, 150.0})
        EXPECT_TRUE(white(at(p, {150.5, y}))) << "fuselage at " << y;
    for (double y : {100.0, 115.0, 160.0, 178.0})
        EXPECT_TRUE(magenta(at(p, {150.5, y}))) << "bar at " << y;
}

struct MarkerCase {
    double selected, heading, marker;
};

// The heading marker stands over the card's number of the selected
// heading, at the angle its table gives the marker's value.
TEST_F(HsiPictures, HeadingMarkerPointsAtTheSelectedHeadingOnTheCard)
{
    const Spot row_0{149, 33}, row_90{254, 137}, row_180{149, 237}, row_270{48, 137};
    const double a0 = angle_towards(marker_pivot, row_0), a90 = angle_towards(marker_pivot, row_90);
    const double a180 = angle_towards(marker_pivot, row_180), a270 = angle_towards(marker_pivot, row_270) + 360;
    const struct {
        double selected, heading, angle, label_angle;
    } cases[] = {
        {0, 0, a0, 0},
        {90, 0, a90, 90},
        {120, 30, a90, 90},
        {180, 0, a180, 180},
        {0, 90, a270, 270},
        {30, 0, a0 + (a90 - a0) / 3, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", heading " << c.heading);
        fly({{selected_heading, c.selected}, {heading, c.heading}, {adf_bearing, std::fmod(c.label_angle + 135, 360)},
             {selected_course, c.selected + 225}});
        const sim::Picture p = picture();
        EXPECT_TRUE(orange(at(p, polar(marker_pivot, 112, c.angle))));
        EXPECT_FALSE(orange(at(p, polar(marker_pivot, 112, c.angle + 20))));
        EXPECT_GT(count(p, polar(dial_centre, 85, c.label_angle), 5, white), 6) << "the card's number";
    }
}

// The head ahead of the hub at the bearing's angle; nothing beyond the tail.
TEST_F(HsiPictures, BearingPointerHeadAtTheRelativeBearing)
{
    const struct {
        double bearing;
        Spot row;
    } cases[] = {{0, {149, 37}}, {90, {258, 135}}, {180, {149, 238}}, {270, {51, 138}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bearing " << c.bearing);
        fly({{adf_bearing, c.bearing}, {selected_course, c.bearing + 90}, {heading, 0}});
        const sim::Picture p = picture();
        const double angle = angle_towards(dial_centre, c.row);
        EXPECT_TRUE(cyan(at(p, polar(dial_centre, 83, angle))));
        EXPECT_TRUE(cyan(at(p, polar(dial_centre, 50, angle + 180)))) << "tail";
        EXPECT_FALSE(cyan(at(p, polar(dial_centre, 88, angle + 180)))) << "beyond the tail";
    }
}

TEST_F(HsiPictures, GlideslopePointerMovesPointThreePixelsPerUnit)
{
    for (double deviation : {0.0, 127.0, -127.0, 63.5}) {
        SCOPED_TRACE(testing::Message() << "deviation " << deviation);
        fly({{glideslope, deviation}});
        const sim::Picture p = picture();
        const double y = 136.5 + std::round(deviation * 0.3);
        EXPECT_TRUE(magenta(at(p, {276, y})));
        EXPECT_FALSE(magenta(at(p, {276, y + 8})));
        EXPECT_FALSE(magenta(at(p, {276, y - 8})));
    }
}

// Red slashes, a white distance or a blank window.
TEST_F(HsiPictures, DmeWindowsShowDistanceSlashesOrNothing)
{
    const struct {
        double distance;
        bool white_digits, red_slashes;
    } cases[] = {{12.3, true, false}, {-1, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        fly({{dme1, c.distance}, {dme2, c.distance}});
        const sim::Picture p = picture();
        for (Spot window : {Spot{51, 43}, Spot{266, 43}}) {
            EXPECT_EQ(count(p, window, 6, white) > 4, c.white_digits) << "window at " << window.x;
            EXPECT_EQ(count(p, window, 6, red) > 4, c.red_slashes) << "window at " << window.x;
        }
    }
}

}  // namespace
