// The two engine starter buttons: the lamp follows the member's token and
// never a click, a press sends the member's key event and repeats it at the
// host's rate while held, and nothing happens outside the box.
#include <gtest/gtest.h>

#include "sim/host/mouse.h"
#include "tests/support/support.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using test::NaN;
using test::OneGauge;
using test::same;

// token is what the lamp reads; key is the event id a press sends.
struct Member {
    const char* gauge;
    const char* tooltip;
    std::uint32_t token;
    std::uint32_t key;
};

// Lets `<< m` name the gauge in failure messages.
std::ostream& operator<<(std::ostream& out, const Member& m)
{
    return out << m.gauge;
}

const Member members[] = {
    {"engine1_starter", "Engine 1 starter", 563, 0x102fc},
    {"engine2_starter", "Engine 2 starter", 573, 0x102fd},
};

constexpr int LAMP = 1;
// Middle of the clickable box; also used as a press point.
constexpr PIXPOINT centre{40, 39};

TEST(EngineStarters, LampHandsItsOwnTokenOverUnchanged)
{
    for (const Member& m : members) {
        OneGauge button(m.gauge);
        // Values outside 0 to 1, along with NaN, come through unchanged: the lamp is not clamped
        // like a needle.
        for (double value : {0.0, 1.0, 0.0, 2.0, 0.5, -1.0, NaN}) {
            button.set({{m.token, value}});
            const sim::ElementRecord& lamp = button.fly().last(LAMP);
            EXPECT_TRUE(same(lamp.value.value(), value)) << m << " token " << value;
            EXPECT_EQ(lamp.flags, 0x4083 | 0x4) << m;
        }
    }
}

TEST(EngineStarters, EachReadsOnlyItsOwnToken)
{
    for (const Member& m : members) {
        // Both starter tokens are set to 1, then the member's own token is set to 0 last; a lamp
        // showing 0 means the later entry won and the other token is ignored.
        OneGauge button(m.gauge, {{563, 1}, {573, 1}, {m.token, 0}});
        EXPECT_EQ(button.fly().last(LAMP).value, 0.0) << m;
    }
}

TEST(EngineStarters, HeldPressRepeatsTheKeyEventUntilRelease)
{
    // A press sends one event, then one more after each further MOUSE_REPEAT_CYCLES of holding:
    // hold R sends 1, R+1 sends 2, and 3R+1 sends 4.
    const struct {
        int hold_cycles;
        std::size_t calls;
    } cases[] = {
        {1, 1},
        {sim::MOUSE_REPEAT_CYCLES, 1},
        {sim::MOUSE_REPEAT_CYCLES + 1, 2},
        {3 * sim::MOUSE_REPEAT_CYCLES + 1, 4},
    };
    for (const Member& m : members)
        for (const auto& c : cases) {
            OneGauge button(m.gauge);
            button.press(centre, c.hold_cycles);
            // Six extra cycles after release, so a repeat that came after release would be
            // counted.
            const test::Flown flown = button.fly(c.hold_cycles + 6);
            ASSERT_EQ(flown.keys.size(), c.calls) << m << " held " << c.hold_cycles;
            for (const sim::KeyEventRecord& key : flown.keys) {
                EXPECT_EQ(key.id, m.key) << m;
                EXPECT_EQ(key.value, 0u) << m;
            }
        }
}

TEST(EngineStarters, ShortPressInsideTheBoxSendsOnceAndNothingOutside)
{
    // These cases bound the box at x 3 to 77 and y 1 to 76; x 2, x 78, y 0 and y 77 each fall just
    // outside.
    const struct {
        PIXPOINT point;
        bool inside;
    } cases[] = {
        {{3, 1}, true},   {{77, 1}, true},   {{3, 76}, true},   {{77, 76}, true},  {centre, true},
        {{1, 0}, false},  {{2, 40}, false},  {{78, 40}, false}, {{40, 0}, false},  {{40, 77}, false},
        {{79, 79}, false},
    };
    for (const Member& m : members)
        for (const auto& c : cases) {
            OneGauge button(m.gauge);
            button.press(c.point, 1);
            const test::Flown flown = button.fly(3);
            EXPECT_EQ(flown.keys.size(), c.inside ? 1u : 0u) << m << " at " << c.point.x << "," << c.point.y;
        }
}

TEST(EngineStarters, PressingDoesNotLightTheLamp)
{
    for (const Member& m : members) {
        OneGauge button(m.gauge, {{m.token, 0}});
        // Seven held cycles send three events, yet all eight lamp values stay 0; the lamp turns on
        // only when the token is set to 1 afterwards.
        button.press(centre, 7);
        const test::Flown pressed = button.fly(8);
        EXPECT_EQ(pressed.keys.size(), 3u) << m;
        EXPECT_EQ(pressed.values(LAMP), std::vector<double>(8, 0.0)) << m;
        button.set({{m.token, 1}});
        EXPECT_EQ(button.fly().last(LAMP).value, 1.0) << m;
    }
}

TEST(EngineStarters, MouseListHasTheTooltipAndOneRepeatingHandArea)
{
    for (const Member& m : members) {
        sim::Host host(test::deliverables());
        // Only loaded, never started: the mouse list is read straight from the header.
        const MOUSERECT* list = host.load(m.gauge).header().mouse_rect;
        EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT) << m;
        EXPECT_EQ(list[1].rect_type, MOUSE_RECT_USER) << m;
        EXPECT_STREQ(list[1].mouse_function.tooltip_text, m.tooltip) << m;
        EXPECT_EQ(list[2].rect_type, MOUSE_RECT_CHILD) << m;
        EXPECT_EQ(list[2].cursor, CURSOR_HAND) << m;
        EXPECT_EQ(list[2].mouse_flags, 0x20200000u) << m;
        EXPECT_EQ(list[3].rect_type, MOUSE_RECT_END_PARENT) << m;
        EXPECT_EQ(list[4].rect_type, MOUSE_RECT_EOL) << m;
    }
}

// Orange: red high, green in between, blue low.
bool orange(sim::Pixel p)
{
    // Thresholds for an orange the lamp glows with; the unlit face must contain no pixel that
    // passes them.
    return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 80;
}

TEST(EngineStarters, LitButtonGlowsOrangeAndUnlitShowsNone)
{
    for (const Member& m : members)
        for (double value : {0.0, 1.0}) {
            OneGauge button(m.gauge, {{m.token, value}});
            button.fly(2);
            const sim::Picture picture = sim::Renderer().render(button.gauge(), {});
            // Each picture is saved as, for example, engine1_starter_1.png for inspection.
            picture.write_png(test::process_scratch_dir() /
                              (std::string(m.gauge) + "_" + std::to_string(int(value)) + ".png"));
            const int glowing = pedestal_test::count_pixels(picture, orange);
            // Lit must give over 1000 orange pixels, and unlit must give exactly none.
            if (value == 1)
                EXPECT_GT(glowing, 1000) << m;
            else
                EXPECT_EQ(glowing, 0) << m;
        }
}

}  // namespace
