// The eight mode buttons: lamps that follow their token and never a
// click, one key event per press inside the box however long it is held,
// nothing outside it, and the TO-GA lamp's own rule.
#include <gtest/gtest.h>

#include "tests/support/support.h"

namespace {

using namespace test;

// One row per button. bitmap is the image size, box is the click area as origin and size, and
// lamp_flags are the flags the lamp element is declared with. token is what the lamp shows, and
// key is the event a click sends.
struct Member {
    const char* gauge;
    const char* tooltip;
    PIXPOINT bitmap;  // width, height
    FLAGS lamp_flags;
    std::uint32_t token;
    PIXBOX box;
    std::uint32_t key;
};

// Lets gtest failure messages name the member by its gauge.
std::ostream& operator<<(std::ostream& out, const Member& m)
{
    return out << m.gauge;
}

constexpr int LAMP = 1;  // element index: the root, then the lamp

// Eight rows; only the autothrottle switch and the TO-GA button are not 40 by 40.
const Member members[] = {
    {"ap_heading_hold_button", "Autopilot Heading Hold", {40, 40}, 0x4083, 106, {3, 2, 33, 36}, 0x10106},
    {"ap_nav_hold_button", "Autopilot Nav Hold", {40, 40}, 0x83, 105, {2, 2, 34, 37}, 0x100c1},
    {"ap_approach_hold_button", "Autopilot Appr Hold", {40, 40}, 0x83, 112, {4, 3, 33, 34}, 0x100bc},
    {"ap_altitude_hold_button", "Autopilot Altitude Hold", {40, 40}, 0x4083, 108, {3, 2, 34, 36}, 0x10107},
    {"autopilot_master_button", "Autopilot ON/OFF", {40, 40}, 0x4083, 103, {3, 2, 34, 37}, 0x1002c},
    {"autothrottle_switch", "Autothrottle Switch", {18, 35}, 0x4083, 115, {0, 0, 17, 33}, 0x10163},
    {"flight_director_button", "Flight Director", {40, 40}, 0x83, 792, {0, 0, 39, 39}, 0x102f0},
    {"toga_button", "TO-GA Button", {20, 19}, 0x83, 124, {2, 0, 17, 19}, 0x10145},
};

std::vector<PIXPOINT> corners(PIXBOX b)
{
    // Size counts pixels, so the last pixel inside is origin plus size minus one. For example, box
    // {3, 2, 33, 36} gives corners (3,2), (35,2), (3,37) and (35,37).
    const int right = b.x + b.size_x - 1, bottom = b.y + b.size_y - 1;
    return {{b.x, b.y}, {right, b.y}, {b.x, bottom}, {right, bottom}};
}

// The pixels just beyond each edge of the box that are still on the bitmap.
std::vector<PIXPOINT> just_outside(const Member& m)
{
    const PIXBOX b = m.box;
    const int middle_x = b.x + b.size_x / 2, middle_y = b.y + b.size_y / 2;
    std::vector<PIXPOINT> points;
    // The candidates are one pixel left, right, above and below the middle of the box's edges,
    // plus one diagonally past the bottom-right corner.
    for (PIXPOINT p : {PIXPOINT{b.x - 1, middle_y}, PIXPOINT{b.x + b.size_x, middle_y}, PIXPOINT{middle_x, b.y - 1},
                       PIXPOINT{middle_x, b.y + b.size_y}, PIXPOINT{b.x + b.size_x, b.y + b.size_y}})
        if (p.x >= 0 && p.y >= 0 && p.x < m.bitmap.x && p.y < m.bitmap.y)
            points.push_back(p);
    return points;
}

TEST(ModeButtons, PressInsideTheBoxSendsTheKeyEventOnceWhileHeld)
{
    for (const Member& m : members) {
        OneGauge button(m.gauge);
        // The same button takes all four corner presses. Each press is held 8 cycles across 10
        // updates and must still yield a single key event.
        for (PIXPOINT p : corners(m.box)) {
            button.press(p, 8);
            Flown flown = button.fly(10);
            // ASSERT stops this member before keys[0] is read when no key came.
            ASSERT_EQ(flown.keys.size(), 1u) << m << " at " << p.x << "," << p.y;
            EXPECT_EQ(flown.keys[0].id, m.key) << m;
            EXPECT_EQ(flown.keys[0].value, 0u) << m;
            EXPECT_EQ(flown.keys[0].gauge, m.gauge);
        }
    }
}

TEST(ModeButtons, PressOutsideTheBoxSendsNothing)
{
    for (const Member& m : members) {
        OneGauge button(m.gauge);
        const std::vector<PIXPOINT> points = just_outside(m);
        // Each member must have at least one in-bitmap point outside its box, so the loop below
        // always tests something.
        ASSERT_FALSE(points.empty()) << m;
        for (PIXPOINT p : points) {
            button.press(p, 3);
            EXPECT_TRUE(button.fly(4).keys.empty()) << m << " at " << p.x << "," << p.y;
        }
    }
}

TEST(ModeButtons, LampFollowsItsTokenNotTheClick)
{
    for (const Member& m : members) {
        OneGauge button(m.gauge, {{m.token, 0}});
        const PIXPOINT centre{m.box.x + m.box.size_x / 2, m.box.y + m.box.size_y / 2};

        // With the token held at 0, a click still sends its key, but the lamp reads 0 on all three
        // updates.
        button.press(centre, 2);
        Flown pressed = button.fly(3);
        EXPECT_EQ(pressed.keys.size(), 1u) << m;
        EXPECT_EQ(pressed.values(LAMP), (std::vector<double>{0, 0, 0})) << m;

        button.set({{m.token, 1}});
        Flown lit = button.fly();
        EXPECT_EQ(lit.values(LAMP), std::vector<double>{1}) << m;
        EXPECT_EQ(lit.last(LAMP).flags, m.lamp_flags | 0x4) << m << ": shown, declared flags kept";

        // Pressing again while lit leaves the lamp at 1: the click does not toggle it.
        button.press(centre, 1);
        EXPECT_EQ(button.fly(2).values(LAMP), (std::vector<double>{1, 1})) << m;

        button.set({{m.token, 0}});
        EXPECT_EQ(button.fly().values(LAMP), std::vector<double>{0}) << m;
    }
}

TEST(ModeButtons, MouseListHasTheTooltipAndOneSingleClickHandArea)
{
    for (const Member& m : members) {
        sim::Host host(test::deliverables());
        // Only loading is needed, since the list is read from the gauge header. It has five
        // entries, from the parent to the end of the list.
        const MOUSERECT* list = host.load(m.gauge).header().mouse_rect;
        EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT) << m;
        EXPECT_EQ(list[1].rect_type, MOUSE_RECT_USER) << m;
        EXPECT_STREQ(list[1].mouse_function.tooltip_text, m.tooltip) << m;
        EXPECT_EQ(list[2].rect_type, MOUSE_RECT_CHILD) << m;
        EXPECT_EQ(list[2].cursor, CURSOR_HAND) << m;
        EXPECT_EQ(list[2].mouse_flags, MOUSE_LEFTSINGLE) << m;
        EXPECT_EQ(list[3].rect_type, MOUSE_RECT_END_PARENT) << m;
        EXPECT_EQ(list[4].rect_type, MOUSE_RECT_EOL) << m;
    }
}

// Values other than 0 and 1 are the host's business: the seven hand them
// over as they are.
TEST(ModeButtons, SevenLampsHandTheirTokenOverUnchanged)
{
    for (const Member& m : members) {
        // TO-GA is left out because its lamp maps the token to 0 or 1, which is tested below.
        if (m.token == 124)
            continue;
        OneGauge button(m.gauge);
        for (double value : {2.0, 0.5, -1.0, NaN}) {
            button.set({{m.token, value}});
            double shown = button.fly().last(LAMP).value.value();
            EXPECT_TRUE(same(shown, value)) << m << " token " << value << " gave " << shown;
        }
    }
}

TEST(TogaButton, LampLightsForAnyValueButZero)
{
    // Both zeros give frame 0; anything else, from 1e-300 to infinity and NaN, gives 1.
    const struct {
        double token;
        double frame;
    } cases[] = {
        {0, 0}, {-0.0, 0}, {1, 1}, {2, 1}, {-1, 1}, {1e-300, 1}, {INFINITY, 1}, {NaN, 1},
    };
    OneGauge toga("toga_button");
    for (const auto& c : cases) {
        toga.set({{124, c.token}});
        EXPECT_EQ(toga.fly().last(LAMP).value, c.frame) << "token 124 at " << c.token;
    }
}

}  // namespace
