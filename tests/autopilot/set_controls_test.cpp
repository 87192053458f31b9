// The arrow areas of the readout windows and selectors, and the frames
// they run in.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace {

// A point on one gauge and what pressing it there must produce.
struct ClickCase {
    const char* gauge;
    PIXPOINT point;
    std::uint32_t key;  // 0: nothing
    bool repeats;       // while held, every third cycle
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c)
{
    return out << c.gauge << " at " << c.point.x << "," << c.point.y;
}

// Each area at its top-left and bottom-right pixels, and points just
// outside.
const ClickCase click_cases[] = {
    {"heading_window", {18, 1}, 0x10157, false},
    {"heading_window", {39, 12}, 0x10157, false},
    {"heading_window", {0, 0}, 0x10158, false},
    {"heading_window", {13, 10}, 0x10158, false},
    {"heading_window", {15, 5}, 0, false},
    {"heading_window", {18, 0}, 0, false},
    {"heading_window", {5, 11}, 0, false},

    {"altitude_window", {21, 0}, 0x10164, true},
    {"altitude_window", {40, 9}, 0x10164, true},
    {"altitude_window", {0, 0}, 0x10165, true},
    {"altitude_window", {17, 11}, 0x10165, true},
    {"altitude_window", {19, 5}, 0, false},
    {"altitude_window", {30, 10}, 0, false},

    {"vertical_speed_window", {18, 1}, 0x10166, false},
    {"vertical_speed_window", {39, 12}, 0x10166, false},
    {"vertical_speed_window", {0, 0}, 0x10167, false},
    {"vertical_speed_window", {13, 10}, 0x10167, false},
    {"vertical_speed_window", {15, 5}, 0, false},

    {"speed_window", {37, 3}, 0x10168, true},
    {"speed_window", {69, 18}, 0x10168, true},
    {"speed_window", {1, 2}, 0x10169, true},
    {"speed_window", {33, 18}, 0x10169, true},
    {"speed_window", {35, 10}, 0, false},
    {"speed_window", {0, 10}, 0, false},
    {"speed_window", {50, 2}, 0, false},
    {"speed_window", {70, 10}, 0, false},

    {"course_window", {5, 5}, 0, false},
    {"course_window", {30, 8}, 0, false},

    {"heading_selector", {19, 0}, 0x10157, true},
    {"heading_selector", {37, 19}, 0x10157, true},
    {"heading_selector", {0, 1}, 0x10158, true},
    {"heading_selector", {17, 17}, 0x10158, true},
    {"heading_selector", {18, 5}, 0, false},
    {"heading_selector", {0, 0}, 0, false},
    {"heading_selector", {38, 5}, 0, false},

    {"altitude_selector", {18, 0}, 0x10164, true},
    {"altitude_selector", {38, 16}, 0x10164, true},
    {"altitude_selector", {1, 0}, 0x10165, true},
    {"altitude_selector", {17, 16}, 0x10165, true},
    {"altitude_selector", {0, 5}, 0, false},
    {"altitude_selector", {39, 5}, 0, false},
    {"altitude_selector", {25, 17}, 0, false},

    {"course_selector", {20, 0}, 0x1007f, true},
    {"course_selector", {42, 16}, 0x1007f, true},
    {"course_selector", {0, 0}, 0x1007e, true},
    {"course_selector", {15, 17}, 0x1007e, true},
    {"course_selector", {17, 5}, 0, false},
    {"course_selector", {30, 17}, 0, false},
};

// Each case gets a fresh host, so earlier presses leave no events behind.
TEST(ArrowAreas, PressSendsTheAreasKeyEventOnceOrWhileHeld)
{
    for (const ClickCase& c : click_cases) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.start();
        // The press is held for 7 cycles and flown for 10. A repeating area fires on cycles 1, 4
        // and 7, every third cycle while held; a single-click area fires on cycle 1 only.
        host.press(gauge, c.point, 7);
        host.run_cycles(10);

        std::vector<int> cycles;
        // Only key events are collected, each with the cycle it came in. For cases with key 0,
        // none may appear, so the checks inside the loop never run.
        for (const sim::Event& event : host.events())
            if (auto* key = std::get_if<sim::KeyEventRecord>(&event.body)) {
                cycles.push_back(event.cycle);
                EXPECT_EQ(key->id, c.key) << c;
                EXPECT_EQ(key->value, 0u) << c;
            }
        std::vector<int> expected;
        // A key of 0 leaves expected empty.
        if (c.key)
            expected = c.repeats ? std::vector<int>{1, 4, 7} : std::vector<int>{1};
        EXPECT_EQ(cycles, expected) << c;
    }
}

// The mouse list as kinds, cursors and flags, in list order.
std::vector<std::string> mouse_list(const sim::Gauge& gauge)
{
    // Each entry is flattened to a string, so whole lists compare in one EXPECT_EQ and print
    // readably when they differ.
    std::vector<std::string> list;
    const MOUSERECT* rect = gauge.header().mouse_rect;
    // At most 16 entries are read, so a list without an end marker still stops; the end-of-list
    // entry itself is included.
    for (int i = 0; i < 16; ++i) {
        const MOUSERECT& r = rect[i];
        // snprintf cuts off any tooltip too long for the 96 bytes.
        char text[96];
        // Tooltip entries show only their text; the others show kind, cursor, flags and event id.
        if (r.rect_type == MOUSE_RECT_USER)
            snprintf(text, sizeof text, "tooltip %s", r.mouse_function.tooltip_text);
        else
            snprintf(text, sizeof text, "kind %d cursor %d flags 0x%x event %d", r.rect_type, r.cursor,
                     r.mouse_flags, r.event_id);
        list.push_back(text);
        if (r.rect_type == MOUSE_RECT_EOL)
            break;
    }
    return list;
}

TEST(ArrowAreas, MouseListsHoldTheirTooltipAndArrowCursors)
{
    // Kinds as mouse_list prints them are 1 for parent, 2 for an arrow area, 3 for end of parent
    // and 0 for end of list. The up and down cursors are 1 and 2, and repeating areas carry
    // 0x00200000 on top of the single-click flags.
    const std::string parent = "kind 1 cursor -1 flags 0x0 event 0";
    const std::string single_up = "kind 2 cursor 1 flags 0x20000000 event 0";
    const std::string single_down = "kind 2 cursor 2 flags 0x20000000 event 0";
    const std::string repeat_up = "kind 2 cursor 1 flags 0x20200000 event 0";
    const std::string repeat_down = "kind 2 cursor 2 flags 0x20200000 event 0";
    const std::string end_parent = "kind 3 cursor -1 flags 0x0 event 0";
    const std::string end_list = "kind 0 cursor -1 flags 0x0 event 0";
    // Each gauge's areas match its click cases: the heading and vertical speed windows step once
    // per press, and the other arrow areas repeat. The course window has no arrow area, and the
    // speed window and the two knobs have no tooltip.
    const struct {
        const char* gauge;
        std::vector<std::string> list;
    } cases[] = {
        {"heading_window",
         {parent, "tooltip Autopilot Heading", single_up, single_down, end_parent, end_list}},
        {"altitude_window",
         {parent, "tooltip Autopilot Altitude", repeat_up, repeat_down, end_parent, end_list}},
        {"vertical_speed_window",
         {parent, "tooltip Autopilot Vertical Speed", single_up, single_down, end_parent, end_list}},
        {"speed_window", {parent, repeat_up, repeat_down, end_parent, end_list}},
        {"course_window", {parent, "tooltip Autopilot Course", end_parent, end_list}},
        {"heading_selector", {parent, repeat_up, repeat_down, end_parent, end_list}},
        {"altitude_selector", {parent, repeat_up, repeat_down, end_parent, end_list}},
        {"course_selector", {parent, "tooltip Course selector", repeat_up, repeat_down, end_parent, end_list}},
    };
    // Only loading is needed, since the list comes from the header.
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        EXPECT_EQ(mouse_list(host.load(c.gauge)), c.list) << c.gauge;
    }
}

// ---------------------------------------------------------------- frames

const std::set<std::string> sound_binding = {"LoadLibraryA", "GetModuleHandleA", "GetProcAddress", "FreeLibrary"};

TEST(SelectorFrames, FirstDrawOnlySelectorsCallNothingFromAnyService)
{
    for (const char* gauge_name : {"heading_selector", "altitude_selector"}) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(gauge_name);
        // Services -1 to 14 are each sent to a gauge that is loaded but never started, and the two
        // knobs must make no call in any of them.
        for (SINT32 service = -1; service <= 14; ++service)
            EXPECT_EQ(test::service_calls(host, gauge, service), std::vector<std::string>{})
                << gauge_name << " service " << service;
    }
}

// A whole flight with the sound library at hand: the first-draw-only
// selectors never touch it, the course selector binds and releases it.
TEST(SelectorFrames, OnlyTheCourseSelectorBindsTheSoundLibrary)
{
    // Each press at (25, 5) lands inside the selector's up area, for example within (19,0) to
    // (37,19) on the heading selector. It is held 4 cycles over 6 updates.
    const struct {
        const char* gauge;
        PIXPOINT press;
        bool binds;
    } cases[] = {
        {"heading_selector", {25, 5}, false},
        {"altitude_selector", {25, 5}, false},
        {"course_selector", {25, 5}, true},
    };
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.start();
        host.press(gauge, c.press, 4);
        host.run_cycles(6);
        // stop runs shutdown, so any release of the library shows up in the records.
        host.stop();

        // Operation names go into a set, so only presence is checked, not count or order.
        std::set<std::string> operations;
        for (const sim::CallRecord& call : host.records<sim::CallRecord>())
            operations.insert(call.op);
        // The course selector must make all four binding calls, and the knobs must make none of
        // them.
        for (const std::string& op : sound_binding)
            EXPECT_EQ(operations.contains(op), c.binds) << c.gauge << " " << op;
        // None of the three reads a token through lookup or registers one by name.
        EXPECT_FALSE(operations.contains("lookup_var")) << c.gauge;
        EXPECT_FALSE(operations.contains("register_var_by_name")) << c.gauge;
        EXPECT_EQ(host.records<sim::KeyEventRecord>().size(), 2u) << c.gauge;  // cycles 1 and 4
        // Every sound record must be TerminateSounds. The course selector makes exactly one, and
        // the knobs make none.
        std::size_t stops = 0;
        for (const sim::SoundRecord& sound : host.records<sim::SoundRecord>()) {
            EXPECT_EQ(sound.call, "TerminateSounds") << c.gauge;
            ++stops;
        }
        EXPECT_EQ(stops, c.binds ? 1u : 0u) << c.gauge;
    }
}

}  // namespace
