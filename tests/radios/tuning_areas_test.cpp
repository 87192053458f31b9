// The tuning areas: each sends its radio's key event with value 0 for every
// call of the host, again and again while held.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/radios/radio_support.h"

namespace {

struct ClickCase {
    const char* gauge;
    PIXPOINT point;
    std::uint32_t key;  // 0: nothing
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c)
{
    return out << c.gauge << " at " << c.point.x << "," << c.point.y;
}

// Each area at its top-left and bottom-right pixels, and points between
// the areas.
const ClickCase click_cases[] = {
    {"nav1_panel", {138, 83}, 0x1006b},  // right knob, right half
    {"nav1_panel", {162, 140}, 0x1006b},
    {"nav1_panel", {60, 90}, 0x10069},   // left knob, right half
    {"nav1_panel", {85, 153}, 0x10069},
    {"nav1_panel", {98, 88}, 0x1006a},   // right knob, left half
    {"nav1_panel", {124, 154}, 0x1006a},
    {"nav1_panel", {25, 87}, 0x10068},   // left knob, left half
    {"nav1_panel", {58, 152}, 0x10068},
    {"nav1_panel", {59, 120}, 0},        // between the left knob's halves
    {"nav1_panel", {130, 120}, 0},       // between the right knob's halves
    {"nav1_panel", {163, 100}, 0},
    {"nav1_panel", {100, 55}, 0},        // the frequency window
    {"nav1_panel", {60, 154}, 0},

    {"nav2_panel", {150, 110}, 0x1006f},
    {"nav2_panel", {70, 120}, 0x1006d},
    {"nav2_panel", {110, 120}, 0x1006e},
    {"nav2_panel", {40, 120}, 0x1006c},
    {"nav2_panel", {130, 120}, 0},

    {"com1_panel", {150, 110}, 0x10067},
    {"com1_panel", {70, 120}, 0x10065},
    {"com1_panel", {110, 120}, 0x10066},
    {"com1_panel", {40, 120}, 0x10064},
    {"com1_panel", {59, 120}, 0},

    {"adf_panel", {295, 78}, 0x10072},   // upper right
    {"adf_panel", {327, 112}, 0x10072},
    {"adf_panel", {267, 79}, 0x10071},   // upper middle
    {"adf_panel", {293, 114}, 0x10071},
    {"adf_panel", {237, 119}, 0x10083},  // lower middle
    {"adf_panel", {262, 152}, 0x10083},
    {"adf_panel", {197, 113}, 0x10082},  // lower left
    {"adf_panel", {227, 151}, 0x10082},
    {"adf_panel", {228, 79}, 0x10070},   // upper left
    {"adf_panel", {259, 116}, 0x10070},
    {"adf_panel", {291, 115}, 0x10084},  // lower right
    {"adf_panel", {326, 152}, 0x10084},
    // Lower left and upper left share x 227, y 113 to 116: the earlier area
    // in the list, lower left, takes the press.
    {"adf_panel", {227, 113}, 0x10082},
    {"adf_panel", {227, 116}, 0x10082},
    {"adf_panel", {227, 112}, 0x10070},
    {"adf_panel", {262, 116}, 0},        // the knob's centre, between the areas
    {"adf_panel", {294, 100}, 0},
    {"adf_panel", {180, 80}, 0},         // the frequency window
    {"adf_panel", {60, 100}, 0},
};

TEST(TuningAreas, PressSendsTheAreasKeyEventAndRepeatsWhileHeld)
{
    for (const ClickCase& c : click_cases) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.start();
        host.press(gauge, c.point, 7);
        host.run_cycles(10);

        std::vector<int> cycles;
        for (const sim::Event& event : host.events())
            if (auto* key = std::get_if<sim::KeyEventRecord>(&event.body)) {
                cycles.push_back(event.cycle);
                EXPECT_EQ(key->id, c.key) << c;
                EXPECT_EQ(key->value, 0u) << c;
            }
        EXPECT_EQ(cycles, (c.key ? std::vector<int>{1, 4, 7} : std::vector<int>{})) << c;
    }
}

// A press sends the key event and nothing else: the frequency shows only
// what the host answers.
TEST(TuningAreas, PressLeavesTheFrequencyToTheHost)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("com1_panel");
    host.set_token(23, 0x1800);
    host.start();
    host.press(gauge, {150, 110}, 1);
    host.run_cycles(2);
    EXPECT_EQ(host.records<sim::KeyEventRecord>().size(), 1u);
    EXPECT_EQ(radio_test::frequency_line(gauge).text, "118.00");
    host.set_token(23, 0x1802);
    host.run_cycle();
    EXPECT_EQ(radio_test::frequency_line(gauge).text, "118.02");
}

// The mouse list as kinds, boxes, cursors and flags, in list order.
std::vector<std::string> mouse_list(const sim::Gauge& gauge)
{
    std::vector<std::string> list;
    const MOUSERECT* rect = gauge.header().mouse_rect;
    for (int i = 0; i < 16; ++i) {
        const MOUSERECT& r = rect[i];
        char text[128];
        if (r.rect_type == MOUSE_RECT_USER)
            std::snprintf(text, sizeof text, "tooltip %s", r.mouse_function.tooltip_text);
        else
            std::snprintf(text, sizeof text, "kind %d (%d,%d,%d,%d) cursor %d flags 0x%x event %d help %d%s",
                          r.rect_type, r.relative_box.x, r.relative_box.y, r.relative_box.size_x,
                          r.relative_box.size_y, r.cursor, r.mouse_flags, r.event_id, r.help_id,
                          r.mouse_function.callback ? " callback" : "");
        list.push_back(text);
        if (r.rect_type == MOUSE_RECT_EOL)
            break;
    }
    return list;
}

TEST(TuningAreas, MouseListsHoldTheirTooltipAndArrowAreasInOrder)
{
    const std::string parent = "kind 1 (0,0,0,0) cursor -1 flags 0x0 event 0 help 0";
    const std::string end_parent = "kind 3 (0,0,0,0) cursor -1 flags 0x0 event 0 help 0";
    const std::string end_list = "kind 0 (0,0,0,0) cursor -1 flags 0x0 event 0 help 0";
    auto area = [](const char* box, int cursor) {
        return std::string("kind 2 ") + box + " cursor " + std::to_string(cursor) +
               " flags 0x20200000 event 0 help 0 callback";
    };
    const std::vector<std::string> knobs = {
        area("(138,83,25,58)", 1),
        area("(60,90,26,64)", 1),
        area("(98,88,27,67)", 2),
        area("(25,87,34,66)", 2),
    };
    auto head = [&](const char* tooltip) {
        std::vector<std::string> list = {parent, std::string("tooltip ") + tooltip};
        list.insert(list.end(), knobs.begin(), knobs.end());
        list.insert(list.end(), {end_parent, end_list});
        return list;
    };
    const struct {
        const char* gauge;
        std::vector<std::string> list;
    } cases[] = {
        {"nav1_panel", head("NAV 1 Panel")},
        {"nav2_panel", head("NAV 2 Panel")},
        {"com1_panel", head("COM 1 Panel")},
        {"adf_panel",
         {parent, area("(295,78,33,35)", 1), area("(267,79,27,36)", 1), area("(237,119,26,34)", 2),
          area("(197,113,31,39)", 2), area("(227,79,33,38)", 1), area("(291,115,36,38)", 2), end_parent,
          end_list}},
    };
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        EXPECT_EQ(mouse_list(host.load(c.gauge)), c.list) << c.gauge;
    }
}

}  // namespace
