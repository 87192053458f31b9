// The gear lever: up and down areas with a dead band between them, one key
// event per press however long it is held, whatever the lever shows, and
// a picture that follows token 331 alone.
#include <gtest/gtest.h>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

constexpr std::uint32_t GEAR_HANDLE = 331;
constexpr std::uint32_t GEAR_UP = 0x1021f, GEAR_DOWN = 0x10220;

struct ClickCase {
    PIXPOINT point;
    std::vector<std::uint32_t> keys;
};

TEST(GearLever, EachPartSendsItsKeyEventAndTheBandNothing)
{
    const ClickCase cases[] = {
        {{15, 30}, {GEAR_UP}},    {{2, 1}, {GEAR_UP}},      {{29, 56}, {GEAR_UP}},
        {{15, 100}, {GEAR_DOWN}}, {{1, 84}, {GEAR_DOWN}},   {{30, 143}, {GEAR_DOWN}},
        {{15, 70}, {}},           {{15, 57}, {}},           {{15, 83}, {}},
        {{1, 30}, {}},            {{30, 30}, {}},           {{15, 0}, {}},
        {{0, 100}, {}},           {{31, 100}, {}},          {{15, 144}, {}},
    };
    for (const ClickCase& c : cases) {
        AirframeGauge lever("gear_lever");
        lever.press(c.point);
        std::vector<std::uint32_t> sent;
        for (const sim::KeyEventRecord& key : lever.fly(2).keys) {
            EXPECT_EQ(key.value, 0u);
            sent.push_back(key.id);
        }
        EXPECT_EQ(sent, c.keys) << "click at " << c.point.x << "," << c.point.y;
    }
}

TEST(GearLever, HoldingSendsOnce)
{
    for (PIXPOINT point : {PIXPOINT{15, 30}, PIXPOINT{15, 100}}) {
        AirframeGauge lever("gear_lever");
        lever.press(point, 12);
        EXPECT_EQ(lever.fly(15).keys.size(), 1u) << point.y;
    }
}

// The click leaves the lever where the host has it; a click towards where
// it already stands still sends.
TEST(GearLever, LeverMovesOnlyWithTheToken)
{
    AirframeGauge lever("gear_lever", {{GEAR_HANDLE, 0}});
    lever.press({15, 30});
    Flown up_again = lever.fly(2);
    ASSERT_EQ(up_again.keys.size(), 1u);
    EXPECT_EQ(up_again.keys[0].id, GEAR_UP);
    EXPECT_EQ(up_again.value(1), 0);

    lever.press({15, 100});
    Flown asked_down = lever.fly(2);
    ASSERT_EQ(asked_down.keys.size(), 1u);
    EXPECT_EQ(asked_down.keys[0].id, GEAR_DOWN);
    EXPECT_EQ(asked_down.value(1), 0) << "not before the host answers";

    lever.set({{GEAR_HANDLE, 1}});
    EXPECT_EQ(lever.fly().value(1), 1);
}

TEST(GearLever, MouseListHasUpThenDownSingleClickAreas)
{
    AirframeGauge lever("gear_lever");
    const MOUSERECT* list = lever.mouse_list();
    ASSERT_EQ(mouse_kinds(list), (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_CHILD,
                                                   MOUSE_RECT_CHILD, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_EQ(list[2].cursor, CURSOR_UPARROW);
    EXPECT_EQ(list[3].cursor, CURSOR_DOWNARROW);
    for (int i : {2, 3}) {
        EXPECT_EQ(list[i].mouse_flags, MOUSE_LEFTSINGLE) << i;
        EXPECT_EQ(list[i].event_id, 0u) << i;
    }
}

// The white handle at the top of the gate for 0, at the bottom for 1.
TEST(GearLeverPicture, HandleStandsWhereTheTokenSays)
{
    const Area top{4, 10, 24, 20}, bottom{4, 115, 24, 20};
    AirframeGauge lever("gear_lever");
    for (double handle : {0.0, 1.0}) {
        lever.set({{GEAR_HANDLE, handle}});
        const sim::Picture picture = lever.picture();
        EXPECT_EQ(count_pixels(picture, top, bright_white) > 150, handle == 0) << "token " << handle;
        EXPECT_EQ(count_pixels(picture, bottom, bright_white) > 150, handle == 1) << "token " << handle;
    }
}

}  // namespace
