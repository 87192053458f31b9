// The battery switch: a click inside the box sends the key event and then
// plays the switch sound once, held or not, whatever the switch shows;
// without the sound library it still sends. The guard follows token 364.
#include <gtest/gtest.h>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

constexpr std::uint32_t MASTER_BATTERY = 364;
// The recorded key call shows the event number in decimal.
const std::string BATTERY_KEY = "key " + std::to_string(0x102c1);
const std::string SWITCH_SOUND = "sound sound\\switch.wav";

TEST(BatterySwitch, ClickInsideSendsTheKeyThenPlaysTheSwitchOnce)
{
    // The centre and four corners, all inside. The outside test's points at x 1 and 56 and at y 1
    // and 69 put the box at x 2 to 55 and y 2 to 68.
    for (PIXPOINT point : {PIXPOINT{30, 35}, PIXPOINT{2, 2}, PIXPOINT{55, 2}, PIXPOINT{2, 68}, PIXPOINT{55, 68}}) {
        // Both token values, to show that the click does not depend on what the switch shows.
        for (double battery : {0.0, 1.0}) {
            AirframeGauge battery_switch("battery_switch", {{MASTER_BATTERY, battery}});
            battery_switch.press(point, 10);
            Flown flown = battery_switch.fly(12);
            // The key comes before the sound, and nothing else is recorded over twelve updates.
            EXPECT_EQ(flown.order, (std::vector<std::string>{BATTERY_KEY, SWITCH_SOUND}))
                << point.x << "," << point.y << " battery " << battery;
            ASSERT_EQ(flown.sounds.size(), 1u);
            EXPECT_EQ(flown.sounds[0].call, "GaugePlaySound");
            EXPECT_EQ(flown.keys[0].value, 0u);
            // Element 1 still shows the token it started with: the gauge does not move the guard
            // itself.
            EXPECT_EQ(flown.value(1), battery) << "the guard waits for the host";
        }
    }
}

TEST(BatterySwitch, ClickOutsideDoesNothing)
{
    for (PIXPOINT point : {PIXPOINT{1, 35}, PIXPOINT{56, 35}, PIXPOINT{30, 1}, PIXPOINT{30, 69}, PIXPOINT{59, 70}}) {
        AirframeGauge battery_switch("battery_switch");
        battery_switch.press(point, 2);
        EXPECT_TRUE(battery_switch.fly(3).order.empty()) << point.x << "," << point.y;
    }
}

TEST(BatterySwitch, EveryPressClicksAgain)
{
    AirframeGauge battery_switch("battery_switch");
    std::vector<std::string> all;
    for (int press = 0; press < 3; ++press) {
        battery_switch.press({30, 35});
        for (const std::string& happened : battery_switch.fly(2).order)
            all.push_back(happened);
    }
    // Repeated presses are not merged: each press gives its own key and sound, in the same order.
    EXPECT_EQ(all, (std::vector<std::string>{BATTERY_KEY, SWITCH_SOUND, BATTERY_KEY, SWITCH_SOUND, BATTERY_KEY,
                                             SWITCH_SOUND}));
}

TEST(BatterySwitch, WithoutTheSoundLibraryTheClickStillSends)
{
    // With the third argument false, only the key is recorded.
    AirframeGauge battery_switch("battery_switch", {}, false);
    battery_switch.press({30, 35});
    EXPECT_EQ(battery_switch.fly(2).order, std::vector<std::string>{BATTERY_KEY});
}

TEST(BatterySwitch, MouseListHasOneHandArea)
{
    AirframeGauge battery_switch("battery_switch");
    const MOUSERECT* list = battery_switch.mouse_list();
    // One hand area: a user rectangle between parent and end, with a child rectangle that carries
    // the cursor and the click flags.
    ASSERT_EQ(mouse_kinds(list), (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_CHILD,
                                                   MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_EQ(list[2].cursor, CURSOR_HAND);
    EXPECT_EQ(list[2].mouse_flags, MOUSE_LEFTSINGLE);
}

bool guard_red(const sim::Pixel& p)
{
    return p.a == 255 && p.r > 150 && p.g < 80 && p.b < 80;
}

// Lifted (0): the toggle shows where the closed guard (1) covers it red.
TEST(BatterySwitchPicture, GuardFollowsTheToken)
{
    // The area holds 16 x 28 = 448 pixels, so the closed guard must turn more than 300 of them
    // red, about two thirds.
    const Area toggle{22, 26, 16, 28};
    AirframeGauge battery_switch("battery_switch");
    for (double battery : {0.0, 1.0}) {
        battery_switch.set({{MASTER_BATTERY, battery}});
        const sim::Picture picture = battery_switch.picture();
        EXPECT_EQ(count_pixels(picture, toggle, guard_red) > 300, battery == 1) << "token " << battery;
        EXPECT_EQ(count_pixels(picture, toggle, bright_white) > 20, battery == 0) << "token " << battery;
    }
}

}  // namespace
