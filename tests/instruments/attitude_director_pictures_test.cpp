// Rendered pictures of the attitude director: the bank pointer stands on
// the face's mark of its value, the ball turns and shifts the right way,
// the limits hold the picture still, and each pointer and bar shows where
// its scale says.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "sim/render/render.h"
#include "tests/instruments/attitude_flight.h"

namespace {

using namespace attitude_test;

constexpr PIXPOINT bank_pivot{149, 141};
constexpr PIXPOINT ball_centre{150, 128};

bool white(sim::Pixel p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}

bool magenta(sim::Pixel p)
{
    return p.r > 180 && p.b > 160 && p.g < 130;
}

bool green(sim::Pixel p)
{
    return p.g > 150 && p.r < 130 && p.b < 150;
}

bool sky(sim::Pixel p)
{
    return p.b > p.r + 60;
}

bool ground(sim::Pixel p)
{
    return p.r > p.b + 40;
}

std::string describe(sim::Pixel p)
{
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class AttitudePictures : public AttitudeDirector {
protected:
    sim::Picture picture(Tokens tokens)
    {
        fly(tokens);
        return renderer.render(gauge, sim::lighting_of(host.tokens()));
    }

    static bool same(const sim::Picture& a, const sim::Picture& b)
    {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.pixel(x, y) == b.pixel(x, y)))
                    return false;
        return true;
    }

    sim::Renderer renderer;
};

// The bank pointer's table: where it points for each bank value.
struct ScalePoint {
    double bank;
    PIXPOINT towards;
};
constexpr ScalePoint bank_scale_points[] = {
    {0, {150, 42}},  {30, {209, 58}},  {45, {230, 76}},   {60, {247, 101}},
    {-30, {90, 56}}, {-45, {70, 72}}, {-60, {54, 100}},
};

// The point at a distance from the pivot towards a table point.
PIXPOINT along(PIXPOINT towards, double distance)
{
    const double dx = towards.x - bank_pivot.x, dy = towards.y - bank_pivot.y;
    const double length = std::hypot(dx, dy);
    return {int(std::lround(bank_pivot.x + dx * distance / length)),
            int(std::lround(bank_pivot.y + dy * distance / length))};
}

constexpr double pointer_body = 104;  // inside the pointer's triangle
constexpr double scale_mark = 118;    // on the face's bank mark

TEST_F(AttitudePictures, BankPointerStandsOnTheMarkOfItsValue)
{
    for (const ScalePoint& shown : bank_scale_points) {
        SCOPED_TRACE("bank " + std::to_string(shown.bank));
        const sim::Picture frame = picture({{bank, shown.bank}});
        for (const ScalePoint& point : bank_scale_points) {
            const PIXPOINT body = along(point.towards, pointer_body);
            const PIXPOINT mark = along(point.towards, scale_mark);
            EXPECT_EQ(white(frame.pixel(body.x, body.y)), point.bank == shown.bank)
                << "pointer at the mark of " << point.bank << ": " << describe(frame.pixel(body.x, body.y));
            EXPECT_TRUE(white(frame.pixel(mark.x, mark.y))) << "the face's mark of " << point.bank;
        }
    }
}

// Beyond the limits nothing moves any further.
TEST_F(AttitudePictures, LimitsHoldThePicture)
{
    struct Pair {
        Tokens at_limit, beyond;
    };
    const Pair pairs[] = {
        {{{bank, 60}}, {{bank, 90}}},
        {{{bank, -60}}, {{bank, -61}}},
        {{{bank, 0}, {pitch, -40}}, {{pitch, -55}}},
        {{{pitch, 40}}, {{pitch, 41}}},
        {{{pitch, 0}, {airspeed, 270}, {selected_airspeed, 250}}, {{airspeed, 300}}},
    };
    for (const Pair& pair : pairs) {
        const sim::Picture at_limit = picture(pair.at_limit);
        const sim::Picture beyond = picture(pair.beyond);
        EXPECT_TRUE(same(at_limit, beyond)) << "pair " << &pair - pairs;
    }
    const sim::Picture inside = picture({{bank, 59}});
    EXPECT_FALSE(same(inside, picture({{bank, 60}}))) << "a picture that never changes proves nothing";
}

// Points 60 px either side of the ball's centre along the horizon of a
// 30-degree turn, 8 px above and below it: the ball turns clockwise for a
// positive bank, as the pointer does.
TEST_F(AttitudePictures, BallTurnsWithTheBankPointer)
{
    const double turn = 30 * std::numbers::pi / 180;
    auto turned = [&](double along_horizon, double below) {
        return PIXPOINT{int(std::lround(ball_centre.x + along_horizon * std::cos(turn) - below * std::sin(turn))),
                        int(std::lround(ball_centre.y + along_horizon * std::sin(turn) + below * std::cos(turn)))};
    };
    const PIXPOINT right_above = turned(60, -8), left_below = turned(-60, 8);

    const sim::Picture level = picture({{bank, 0}});
    EXPECT_TRUE(ground(level.pixel(right_above.x, right_above.y))) << describe(level.pixel(right_above.x, right_above.y));
    EXPECT_TRUE(sky(level.pixel(left_below.x, left_below.y))) << describe(level.pixel(left_below.x, left_below.y));

    const sim::Picture turning = picture({{bank, 30}});
    EXPECT_TRUE(sky(turning.pixel(right_above.x, right_above.y))) << describe(turning.pixel(right_above.x, right_above.y));
    EXPECT_TRUE(ground(turning.pixel(left_below.x, left_below.y))) << describe(turning.pixel(left_below.x, left_below.y));
}

// Nose up, the ball moves down 3.3375 px a degree: the horizon sinks below
// the aircraft symbol and the ball's own 10-degree mark comes to the centre
// line, between the aircraft symbol's wing and its centre.
TEST_F(AttitudePictures, BallShowsPitchOnItsLadder)
{
    const PIXPOINT below_centre{ball_centre.x - 60, ball_centre.y + 30};
    const PIXPOINT on_centre_line{ball_centre.x - 12, ball_centre.y};
    const sim::Picture level = picture({{pitch, 0}});
    EXPECT_TRUE(ground(level.pixel(below_centre.x, below_centre.y)));
    const sim::Picture climbing = picture({{pitch, 10}});
    EXPECT_TRUE(sky(climbing.pixel(below_centre.x, below_centre.y)));
    EXPECT_TRUE(white(climbing.pixel(on_centre_line.x, on_centre_line.y))) << "the 10-degree mark";
    const sim::Picture steeper = picture({{pitch, 12}});
    EXPECT_TRUE(sky(steeper.pixel(on_centre_line.x, on_centre_line.y)));
    const sim::Picture diving = picture({{pitch, -40}});
    EXPECT_TRUE(ground(diving.pixel(ball_centre.x - 50, ball_centre.y - 53)));
}

TEST_F(AttitudePictures, CommandBarsCrossAtTheCentreAndMoveByTheirDifferences)
{
    const PIXPOINT pitch_bar{110, 129}, roll_bar{150, 100};
    const sim::Picture off = picture({{flight_director, 0}});
    EXPECT_FALSE(magenta(off.pixel(pitch_bar.x, pitch_bar.y)));
    EXPECT_FALSE(magenta(off.pixel(roll_bar.x, roll_bar.y)));

    const sim::Picture centred = picture({{flight_director, 1}});
    EXPECT_TRUE(magenta(centred.pixel(pitch_bar.x, pitch_bar.y))) << describe(centred.pixel(pitch_bar.x, pitch_bar.y));
    EXPECT_TRUE(magenta(centred.pixel(roll_bar.x, roll_bar.y))) << describe(centred.pixel(roll_bar.x, roll_bar.y));

    // 10 units of roll command: 21.75 px right; 10 of pitch: 16 px up.
    const sim::Picture commanding = picture({{commanded_bank, 10}, {commanded_pitch, 10}});
    EXPECT_FALSE(magenta(commanding.pixel(roll_bar.x, roll_bar.y)));
    EXPECT_TRUE(magenta(commanding.pixel(roll_bar.x + 22, roll_bar.y)));
    EXPECT_FALSE(magenta(commanding.pixel(pitch_bar.x, pitch_bar.y)));
    EXPECT_TRUE(magenta(commanding.pixel(pitch_bar.x, pitch_bar.y - 16)));
}

TEST_F(AttitudePictures, RunwayRisesToTheAircraftSymbol)
{
    // Its centre line at x 150, 5 px below its top edge.
    EXPECT_TRUE(green(picture({{radio_height, test::metres_for(200)}}).pixel(145, 132 + 75 + 5)));
    EXPECT_FALSE(green(picture({{radio_height, 61}}).pixel(145, 132 + 75 + 5)));
    const sim::Picture landing = picture({{radio_height, 0}});
    EXPECT_TRUE(green(landing.pixel(145, 132 + 5))) << describe(landing.pixel(145, 137));
}

// Each pointer at the end of its scale stands on the face's last mark.
TEST_F(AttitudePictures, PointersReachTheEndsOfTheirScales)
{
    const sim::Picture rest = picture({{airspeed, 250}, {selected_airspeed, 250}});
    const sim::Picture full = picture({{airspeed, 300}, {glideslope, -119}, {localizer, 127}});
    const sim::Picture other_way = picture({{airspeed, 100}, {glideslope, 119}, {localizer, -127}});

    // Speed: the diamond's centre on the F mark (33.5 above rest is 50 px
    // up), then on S; its upper half clear of the mark.
    const PIXPOINT fast{53, 77}, slow{53, 177};
    EXPECT_FALSE(white(rest.pixel(fast.x, fast.y)));
    EXPECT_TRUE(white(full.pixel(fast.x, fast.y))) << describe(full.pixel(fast.x, fast.y));
    EXPECT_TRUE(white(other_way.pixel(slow.x, slow.y))) << describe(other_way.pixel(slow.x, slow.y));

    // Glideslope: the triangle's centre level with the outer dots.
    const PIXPOINT fly_up{265, 132 - 34}, fly_down{265, 132 + 34};
    EXPECT_FALSE(magenta(rest.pixel(fly_up.x, fly_up.y)));
    EXPECT_TRUE(magenta(full.pixel(fly_up.x, fly_up.y))) << describe(full.pixel(fly_up.x, fly_up.y));
    EXPECT_TRUE(magenta(other_way.pixel(fly_down.x, fly_down.y)));

    // Localizer: the bar on the outer dots, 46.5 px either side.
    const PIXPOINT right_dot{202, 222}, left_dot{109, 222};
    EXPECT_FALSE(magenta(rest.pixel(right_dot.x, right_dot.y)));
    EXPECT_TRUE(magenta(full.pixel(right_dot.x, right_dot.y))) << describe(full.pixel(right_dot.x, right_dot.y));
    EXPECT_TRUE(magenta(other_way.pixel(left_dot.x, left_dot.y))) << describe(other_way.pixel(left_dot.x, left_dot.y));
}

}  // namespace
