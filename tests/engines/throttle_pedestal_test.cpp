// The throttle pedestal: handles and levers slide exactly with the host's
// values and are drawn where those values put them, the fuel levers show
// their valve tokens, and each fuel lever area sends its key event once per
// press whatever the levers show.
#include <gtest/gtest.h>

#include "tests/support/support.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using test::NaN;
using test::OneGauge;
using test::same;

using Corner = std::pair<int, int>;  // x, y

// One row per slider element: the token the test writes, the bitmap resource the picture test
// looks up, and the top-left corners expected at both ends of travel, tied to the element's index
// in the flown records.
struct Slider {
    const char* name;
    int index;  // in drawing order
    std::uint32_t token;
    std::uint32_t bitmap;
    Corner at_zero;  // top-left corner drawn for the value 0
    Corner at_full;  // ... and for 16384
};

// The throttles rise as the value grows (y 63 at zero, 0 at 16384) while the single levers descend
// (right 38 to 133, left 40 to 126); x is the same at both ends of each row, matching the check
// that sliders never move sideways.
const Slider sliders[] = {
    {"left throttle", 1, 128, 0x1200, {140, 63}, {140, 0}},
    {"right throttle", 2, 163, 0x1300, {175, 63}, {175, 0}},
    {"right single lever", 3, 328, 0x1400, {222, 38}, {222, 133}},
    {"left single lever", 4, 325, 0x1500, {108, 40}, {108, 126}},
};

// Indices of the two fuel lever elements in the flown records, following the four sliders.
constexpr int LEFT_FUEL_LEVER = 5, RIGHT_FUEL_LEVER = 6;

// Where the host draws a slider for its latest results: its position moved
// by each result times the axis scale.
Corner drawn_corner(sim::Gauge& gauge, const sim::ElementRecord& record)
{
    // Views the tree element the record points at as a slider to read its header position and axis
    // scales, so this is only meaningful for records of slider elements.
    const auto* slider = reinterpret_cast<const ELEMENT_SLIDER*>(gauge.tree.elements()[record.index].element);
    const double x = slider->header.position.x + record.x.value() * slider->scale_x;
    const double y = slider->header.position.y + record.y.value() * slider->scale_y;
    // Rounds to the nearest pixel, so a result such as 62.6 compares as 63 against the table's
    // corners.
    return {(int)std::lround(x), (int)std::lround(y)};
}

// The y result must equal exactly the value written, even for 20000, -16384 and NaN, so the host
// passes values through without clamping; x stays 0 and the flags stay the declared 0x4083 with
// 0x4 added.
TEST(ThrottlePedestal, SlidersHandTheirTokenOverUnchangedAndNeverMoveSideways)
{
    OneGauge pedestal("throttle_pedestal");
    for (double value : {0.0, 1.0, 8192.5, 16384.0, 20000.0, -16384.0, NaN}) {
        for (const Slider& s : sliders)
            pedestal.set({{s.token, value}});
        const test::Flown flown = pedestal.fly();
        for (const Slider& s : sliders) {
            const sim::ElementRecord& record = flown.last(s.index);
            EXPECT_EQ(record.kind, "slider") << s.name;
            // Compared with same rather than EXPECT_EQ, because under == the NaN row could never
            // pass.
            EXPECT_TRUE(same(record.y.value(), value)) << s.name << " token " << value;
            EXPECT_EQ(record.x, 0.0) << s.name;
            // 0x4083 | 0x4 is 0x4087: the 0x4 bit is added, the declared bits are kept.
            EXPECT_EQ(record.flags, 0x4083 | 0x4) << s.name << ": shown, declared flags kept";
        }
    }
}

// Only the slider being checked is read from each flight, so the values left on the other sliders
// from earlier rows do not matter.
TEST(ThrottlePedestal, SlidersAreDrawnWhereTheirValueTakesThem)
{
    OneGauge pedestal("throttle_pedestal");
    for (const Slider& s : sliders) {
        pedestal.set({{s.token, 0}});
        EXPECT_EQ(drawn_corner(pedestal.gauge(), pedestal.fly().last(s.index)), s.at_zero) << s.name;
        pedestal.set({{s.token, 16384}});
        EXPECT_EQ(drawn_corner(pedestal.gauge(), pedestal.fly().last(s.index)), s.at_full) << s.name;
    }
}

TEST(ThrottlePedestal, PicturesShowTheHandlesAtTheirEndsOfTravel)
{
    for (double value : {0.0, 16384.0}) {
        // A fresh gauge for each end value, so nothing from the previous value's flights carries
        // into the picture.
        OneGauge pedestal("throttle_pedestal");
        for (const Slider& s : sliders)
            pedestal.set({{s.token, value}});
        pedestal.fly(2);
        const sim::Picture picture = sim::Renderer().render(pedestal.gauge(), {});
        // The picture is kept in the scratch directory under a name carrying the value, such as
        // throttle_pedestal_16384.png, for inspection.
        picture.write_png(test::process_scratch_dir() /
                          ("throttle_pedestal_" + std::to_string(int(value)) + ".png"));
        for (const Slider& s : sliders) {
            // The loop only uses 0 and 16384, so anything not 0 means the full-travel corner.
            const auto [x, y] = value == 0 ? s.at_zero : s.at_full;
            const sim::ModuleBitmap* bitmap = pedestal.gauge().resources.find(s.bitmap);
            // ASSERT rather than EXPECT, because the bitmap is dereferenced on the next line.
            ASSERT_NE(bitmap, nullptr) << s.name;
            EXPECT_TRUE(pedestal_test::drawn_at(picture, *bitmap, x, y)) << s.name << " at " << value;
        }
    }
}

// Token 895 drives the left fuel lever and 896 the right; the values come back unchanged,
// including 2 and 0.5 which are neither 0 nor 1, and the flags stay 0x87.
TEST(ThrottlePedestal, FuelLeversShowTheirValveTokens)
{
    const struct {
        double left, right;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0.5}};
    OneGauge pedestal("throttle_pedestal");
    for (const auto& c : cases) {
        pedestal.set({{895, c.left}, {896, c.right}});
        const test::Flown flown = pedestal.fly();
        EXPECT_EQ(flown.last(LEFT_FUEL_LEVER).value, c.left);
        EXPECT_EQ(flown.last(RIGHT_FUEL_LEVER).value, c.right);
        EXPECT_EQ(flown.last(LEFT_FUEL_LEVER).flags, 0x83 | 0x4);
        EXPECT_EQ(flown.last(RIGHT_FUEL_LEVER).flags, 0x83 | 0x4);
    }
}

// From the cases, the left area spans x 139 to 157 and y 151 to 181, the right x 192 to 213 and y
// 149 to 182; each is tried at two corners and its middle, then one pixel outside every edge.
TEST(ThrottlePedestal, EachFuelLeverAreaSendsItsKeyEventOncePerPress)
{
    const struct {
        PIXPOINT point;
        std::vector<std::uint32_t> keys;
    } cases[] = {
        {{139, 151}, {0x103be}},  // corners of the left area
        {{157, 181}, {0x103be}},
        {{147, 165}, {0x103be}},
        {{192, 149}, {0x103bf}},  // corners of the right area
        {{213, 182}, {0x103bf}},
        {{201, 165}, {0x103bf}},
        {{170, 160}, {}},  // between the two
        {{138, 165}, {}},  // just outside each edge
        {{158, 165}, {}},
        {{147, 150}, {}},
        {{147, 182}, {}},
        {{191, 165}, {}},
        {{214, 165}, {}},
        {{201, 148}, {}},
        {{201, 183}, {}},
        {{157, 100}, {}},  // on a throttle handle
    };
    for (const auto& c : cases) {
        // A fresh gauge per case, so the keys counted come from this one press only.
        OneGauge pedestal("throttle_pedestal");
        // Held for 10 of the 12 cycles flown, yet the expected list holds at most one key.
        pedestal.press(c.point, 10);  // held: still one call
        const test::Flown flown = pedestal.fly(12);
        std::vector<std::uint32_t> keys;
        for (const sim::KeyEventRecord& key : flown.keys) {
            keys.push_back(key.id);
            EXPECT_EQ(key.value, 0u);
        }
        EXPECT_EQ(keys, c.keys) << "press at " << c.point.x << "," << c.point.y;
    }
}

// The valves are set at load, both closed and then both open; the two key ids and their zero
// values do not depend on them, and the fuel levers still show the loaded valve values after the
// clicks.
TEST(ThrottlePedestal, ClicksChangeNothingShownAndCarryZeroWhateverTheLevers)
{
    for (double valve : {0.0, 1.0}) {
        OneGauge pedestal("throttle_pedestal", {{895, valve}, {896, valve}});
        pedestal.press({147, 165}, 1);
        test::Flown flown = pedestal.fly(2);
        pedestal.press({201, 165}, 1);
        const test::Flown second = pedestal.fly(2);
        // Both flights' keys are joined so the order across the two presses can be checked.
        flown.keys.insert(flown.keys.end(), second.keys.begin(), second.keys.end());
        ASSERT_EQ(flown.keys.size(), 2u);
        EXPECT_EQ(flown.keys[0].id, 0x103beu);
        EXPECT_EQ(flown.keys[1].id, 0x103bfu);
        EXPECT_EQ(flown.keys[0].value, 0u);
        EXPECT_EQ(flown.keys[1].value, 0u);
        EXPECT_EQ(second.last(LEFT_FUEL_LEVER).value, valve);
        EXPECT_EQ(second.last(RIGHT_FUEL_LEVER).value, valve);
    }
}

// The list must run parent, the tooltip rect, two hand-cursor child areas answering a single left
// click with event id 0, end of parent, then end of list.
TEST(ThrottlePedestal, MouseListHasTheTooltipAndTwoSingleClickHandAreas)
{
    sim::Host host(test::deliverables());
    const MOUSERECT* list = host.load("throttle_pedestal").header().mouse_rect;
    EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(list[1].rect_type, MOUSE_RECT_USER);
    EXPECT_STREQ(list[1].mouse_function.tooltip_text, "Throttles pedestal");
    for (int i : {2, 3}) {
        EXPECT_EQ(list[i].rect_type, MOUSE_RECT_CHILD) << i;
        EXPECT_EQ(list[i].cursor, CURSOR_HAND) << i;
        EXPECT_EQ(list[i].mouse_flags, MOUSE_LEFTSINGLE) << i;
        EXPECT_EQ(list[i].event_id, 0u) << i;
    }
    EXPECT_EQ(list[4].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[5].rect_type, MOUSE_RECT_EOL);
}

}  // namespace
