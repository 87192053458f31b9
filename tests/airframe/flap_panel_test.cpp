// The flap and spoiler panel: the flap range lamps' open ranges, the
// spoiler lamps' threshold, the needle on its scale, and the range lamps
// reading the token table rather than the needle's source.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

// Token ids the panel reads. set() writes them into the host's token table and fly() runs an
// update that uses the new values.
constexpr std::uint32_t FLAPS = 329, SPOILERS_LEFT = 326, SPOILERS_RIGHT = 327;
// Indices into the gauge tree's elements. Index 0 is the face, so value() and last() take these to
// pick one element's record.
constexpr int NEEDLE = 1, LEFT_LAMP = 2, RIGHT_LAMP = 3, RANGE_LAMPS = 4;

// One flap position and the frame the range lamps element must show for it.
struct RangeCase {
    double flaps;
    double frame;  // 0 both dark, 1 the right lamp, 2 both
};

// Frame 1 covers flaps strictly between 0 and 5500 and frame 2 covers flaps strictly between 5500
// and 12000. Both ends of each range are dark, and so are negatives, infinity and NaN. For
// example, 5499.5 gives 1, 5500 gives 0 and 5500.5 gives 2, while 1e-9 already gives 1. -0.0 stays
// dark like 0.
TEST(FlapPanel, RangeLampsLightInTheirOpenRangesOnly)
{
    const RangeCase cases[] = {
        {0, 0},       {-0.0, 0},    {-1, 0},        {-20000, 0},   {1e-9, 1},   {1, 1},
        {4000, 1},    {5499.5, 1},  {5500, 0},      {5500.5, 2},   {8000, 2},   {11999.9, 2},
        {12000, 0},   {14000, 0},   {16384, 0},     {INFINITY, 0}, {NaN, 0},
    };
    // One gauge serves every case. Each set() replaces the flap token before the next fly() reads
    // it.
    AirframeGauge panel("flap_panel");
    for (const RangeCase& c : cases) {
        panel.set({{FLAPS, c.flaps}});
        EXPECT_EQ(panel.fly().value(RANGE_LAMPS), c.frame) << "flaps " << c.flaps;
    }
}

// A spoiler token value and the frame its lamp must show.
struct SpoilerCase {
    double spoilers;
    double frame;
};

// Each lamp lights only above 10: 10 is dark and 10.5 is lit. Infinity lights the lamp, while
// negatives and NaN leave it dark.
TEST(FlapPanel, SpoilerLampsLightAboveTenEachFromItsOwnToken)
{
    const SpoilerCase cases[] = {
        {0, 0}, {10, 0}, {10.5, 1}, {11, 1}, {16384, 1}, {-50, 0}, {INFINITY, 1}, {NaN, 0},
    };
    AirframeGauge panel("flap_panel");
    for (const SpoilerCase& c : cases) {
        // The other side is held at 0, so a lit left lamp next to a dark right lamp shows that
        // each lamp reads only its own token.
        panel.set({{SPOILERS_LEFT, c.spoilers}, {SPOILERS_RIGHT, 0}});
        Flown left = panel.fly();
        EXPECT_EQ(left.value(LEFT_LAMP), c.frame) << "left at " << c.spoilers;
        EXPECT_EQ(left.value(RIGHT_LAMP), 0) << "right at 0 while left at " << c.spoilers;

        // This mirrors the step above with the sides swapped, so the right lamp is checked against
        // the same table of cases.
        panel.set({{SPOILERS_LEFT, 0}, {SPOILERS_RIGHT, c.spoilers}});
        Flown right = panel.fly();
        EXPECT_EQ(right.value(RIGHT_LAMP), c.frame) << "right at " << c.spoilers;
        EXPECT_EQ(right.value(LEFT_LAMP), 0) << "left at 0 while right at " << c.spoilers;
    }
}

// The needle shows the flap token unchanged, including values off the scale such as -1 and 20000,
// and NaN. The check uses same(), since NaN never compares equal under ==.
TEST(FlapPanel, NeedleTakesTheFlapTokenUnchanged)
{
    AirframeGauge panel("flap_panel");
    for (double flaps : {0.0, 4000.0, 16384.0, -1.0, 20000.0, NaN}) {
        panel.set({{FLAPS, flaps}});
        const double shown = panel.fly().value(NEEDLE);
        EXPECT_TRUE(same(shown, flaps)) << flaps << " gave " << shown;
    }
}

TEST(FlapPanel, EveryElementIsMarkedShownWithItsDeclaredFlags)
{
    // Declared flags by element index, with 0 as the face. The face and needle share one value and
    // the three lamps share another.
    const FLAGS declared[] = {0x83, 0x4083, 0x4083, 0x4083, 0x83};
    // Flaps 8000 puts the range lamps on frame 2 and left spoilers 20 lights the left lamp, so the
    // lit frames are flown too.
    AirframeGauge panel("flap_panel", {{FLAPS, 8000}, {SPOILERS_LEFT, 20}});
    Flown flown = panel.fly();
    for (int index = NEEDLE; index <= RANGE_LAMPS; ++index)
        EXPECT_EQ(flown.last(index).flags, (std::int32_t)(declared[index] | 0x4)) << "element " << index;
    // The face keeps its declared flags exactly. The elements above it carry their declared flags
    // with 0x4 added.
    EXPECT_EQ(flown.last(0).flags, 0x83) << "the face has no callback";
}

// The needle's source is refreshed with its element; the range lamps see a
// new flap position only once PRE_UPDATE has looked the token up again.
TEST(FlapPanel, RangeLampsFollowTheTokenTableNotTheNeedleSource)
{
    // The first fly() stores 8000 in the token table that the range lamps read.
    AirframeGauge panel("flap_panel", {{FLAPS, 8000}});
    panel.fly();
    panel.set({{FLAPS, 4000}});
    sim::Gauge& gauge = panel.gauge();
    // Updating the tree directly refreshes each element from its own source without PRE_UPDATE.
    // The needle moves to 4000 while the lamps keep frame 2 from 8000.
    gauge.tree.update(panel.host().tokens(), {});
    EXPECT_EQ(gauge.tree.elements()[NEEDLE].value, 4000);
    EXPECT_EQ(gauge.tree.elements()[RANGE_LAMPS].value, 2) << "still the looked-up 8000";

    // A full fly() runs PRE_UPDATE, which looks the flap token up again. 4000 lies in the first
    // range, so the lamps fall to frame 1.
    Flown next = panel.fly();
    EXPECT_EQ(next.value(RANGE_LAMPS), 1);
}

// The panel offers only a tooltip. The parent area has no cursor and no mouse flags, and there is
// no child area.
TEST(FlapPanel, MouseListIsParentTooltipAndEndsOnly)
{
    AirframeGauge panel("flap_panel");
    const MOUSERECT* list = panel.mouse_list();
    EXPECT_EQ(mouse_kinds(list),
              (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_STREQ(list[1].mouse_function.tooltip_text, "Flaps and spoilers Panel");
    EXPECT_EQ(list[0].cursor, CURSOR_NONE);
    EXPECT_EQ(list[0].mouse_flags, 0u);
}

// A gauge pixel `distance` from the needle's pivot (232, 80) towards a
// table point.
PIXPOINT towards(PIXPOINT point, double distance)
{
    // y grows downward on screen, and atan2 gives the direction from the pivot. Towards (300, 83),
    // for example, 30 px out lands at floor(261.97), floor(81.32), which is (261, 81).
    const double angle = std::atan2(point.y - 80.0, point.x - 232.0);
    return {(int)std::floor(232 + distance * std::cos(angle)), (int)std::floor(80 + distance * std::sin(angle))};
}

bool white_near(const sim::Picture& picture, PIXPOINT p)
{
    // Searching the 3 by 3 block centred on p absorbs the one-pixel rounding that towards() can
    // introduce.
    return count_pixels(picture, {p.x - 1, p.y - 1, 3, 3}, bright_white) > 0;
}

struct NeedlePicture {
    double flaps;
    PIXPOINT row_point;   // where the needle must point
    PIXPOINT other_point; // the other table point, with the scale's tick on it
};

// The needle lies along the line to its table point, over the black dial,
// and the painted scale's end tick stands on the other table point.
TEST(FlapPanelPicture, NeedlePointsAtTheScaleEndsOfItsTable)
{
    // The two ends of the needle's table. Flaps 0 points at up_point and flaps 16384 points at
    // down_point.
    const PIXPOINT up_point{300, 83}, down_point{243, 150};
    const NeedlePicture cases[] = {{0, up_point, down_point}, {16384, down_point, up_point}};
    AirframeGauge panel("flap_panel");
    for (const NeedlePicture& c : cases) {
        panel.set({{FLAPS, c.flaps}});
        const sim::Picture picture = panel.picture();
        // White at 30, 45 and 60 px along the pointing line, and none at 30 or 45 px towards the
        // other end, shows which way the needle points.
        for (double distance : {30.0, 45.0, 60.0})
            EXPECT_TRUE(white_near(picture, towards(c.row_point, distance)))
                << "flaps " << c.flaps << ", needle " << distance << " px out";
        for (double distance : {30.0, 45.0})
            EXPECT_FALSE(white_near(picture, towards(c.other_point, distance)))
                << "flaps " << c.flaps << ", no needle towards the other end";
        // The other table point is white even when the needle points away, because the scale's end
        // tick is painted there.
        EXPECT_TRUE(white_near(picture, c.other_point)) << "flaps " << c.flaps << ": the scale's end tick";
    }
}

bool lit_green(const sim::Pixel& p)
{
    // The pixel must be opaque and strongly green, with green beating red by more than 60 and blue
    // by more than 40.
    return p.a == 255 && p.g > 170 && p.g > p.r + 60 && p.g > p.b + 40;
}

bool lit_amber(const sim::Pixel& p)
{
    // The pixel must be opaque, with high red, fairly high green and low blue.
    return p.a == 255 && p.r > 200 && p.g > 130 && p.b < 120;
}

struct LampPicture {
    double flaps, left_spoilers;
    bool left_teardrop, right_teardrop, left_lamp;
};

TEST(FlapPanelPicture, LampsLightWhereTheirFramesSay)
{
    // Each area is written as a base plus an offset. The two teardrops are 16 by 20 boxes 29 px
    // apart, and the lamp is 25 by 24.
    const Area left_teardrop{39 + 8, 76 + 30, 16, 20}, right_teardrop{39 + 37, 76 + 30, 16, 20};
    const Area left_lamp{70 + 4, 19 + 4, 25, 24};
    // Flaps 4000 gives frame 1 and lights only the right teardrop, 8000 gives frame 2 and lights
    // both, and 0 and 12000 light neither. Left spoilers at 10 stay dark and 10.5 lights the lamp.
    const LampPicture cases[] = {
        {0, 0, false, false, false},
        {4000, 10, false, true, false},
        {8000, 10.5, true, true, true},
        {12000, 0, false, false, false},
    };
    AirframeGauge panel("flap_panel");
    for (const LampPicture& c : cases) {
        panel.set({{FLAPS, c.flaps}, {SPOILERS_LEFT, c.left_spoilers}});
        const sim::Picture picture = panel.picture();
        // An area counts as lit when more than 100 of its pixels match the colour test.
        EXPECT_EQ(count_pixels(picture, left_teardrop, lit_green) > 100, c.left_teardrop) << "flaps " << c.flaps;
        EXPECT_EQ(count_pixels(picture, right_teardrop, lit_green) > 100, c.right_teardrop) << "flaps " << c.flaps;
        EXPECT_EQ(count_pixels(picture, left_lamp, lit_amber) > 100, c.left_lamp) << "spoilers " << c.left_spoilers;
    }
}

}  // namespace
