// The needle's angle from its table: rows in value order, the short way
// round between neighbours, and clockwise for a table of two rows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/render/geometry.h"

namespace {

double on_dial(double angle)
{
    return std::fmod(std::fmod(angle, 360) + 360, 360);
}

TEST(NeedleAngle, TwoRowsTurnClockwiseAndLongerTablesTheShortWay)
{
    const struct {
        const char* name;
        std::vector<NONLINEARITY> rows;
        double value;
        double angle;  // on the dial, 0 .. 360, clockwise from pointing right
    } cases[] = {
        // Lower left (135) to lower right (45) over the top: 270 at half way.
        {"two rows over the top", {{{-10, 10}, 0, 0}, {{10, 10}, 100, 0}}, 50, 270},
        {"two rows over the top, stored backwards", {{{10, 10}, 100, 0}, {{-10, 10}, 0, 0}}, 50, 270},
        {"two rows a quarter apart", {{{10, 0}, 0, 0}, {{0, 10}, 100, 0}}, 50, 45},
        {"two rows, first row", {{{-10, 10}, 0, 0}, {{10, 10}, 100, 0}}, -5, 135},
        {"two rows, beyond the last", {{{-10, 10}, 0, 0}, {{10, 10}, 100, 0}}, 500, 45},
        // Three rows: each step the short way, here counterclockwise.
        {"three rows counterclockwise", {{{10, 0}, 0, 0}, {{0, -10}, 50, 0}, {{-10, 0}, 100, 0}}, 25, 315},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(on_dial(sim::needle_angle(c.rows, {0, 0}, c.value)), c.angle, 1e-9) << c.name;
}

}  // namespace
