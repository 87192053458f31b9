// The horizontal situation indicator flown through the host: the card and
// pointers relative to the heading, the digital windows, the set knobs and
// the frame it runs in.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/instruments/hsi_flight.h"

namespace {

using namespace hsi_test;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------- frame

using HsiFrame = Flight;

TEST_F(HsiFrame, EachUpdateLooksUpSelectedHeadingHeadingAndSelectedCourseInThatOrder)
{
    std::vector<std::string> lookups;
    for (const std::string& call : test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE))
        if (call.starts_with("lookup_var"))
            lookups.push_back(call);
    EXPECT_EQ(lookups, (std::vector<std::string>{"lookup_var [107]", "lookup_var [81]", "lookup_var [854]"}));
}

TEST_F(HsiFrame, PublishesNothingAndMakesNoSoundOrKeyEventOfItsOwn)
{
    fly({{selected_heading, 120}, {heading, 80}, {selected_course, 30}, {dme1, -1}, {dme2, 14}});
    host.run_cycles(5);
    host.stop();

    EXPECT_TRUE(host.records<sim::KeyEventRecord>().empty());
    EXPECT_TRUE(host.records<sim::NamedRecord>().empty());
    for (const sim::CallRecord& call : host.records<sim::CallRecord>())
        EXPECT_FALSE(call.op.ends_with("var_by_name")) << call.op;
    // Only the frame's release of the sound library at the end.
    std::vector<std::string> sounds;
    for (const sim::SoundRecord& sound : host.records<sim::SoundRecord>())
        sounds.push_back(sound.call);
    EXPECT_EQ(sounds, std::vector<std::string>{"TerminateSounds"});
}

// Every callback marks its element shown; only the DME strings ever hide.
TEST_F(HsiFrame, EveryElementIsMarkedShownOverItsDeclaredFlags)
{
    const int declared[element_count] = {0x83,   0x4083, 0x4083, 0x4083, 0x4083, 0x4083, 0x83,
                                         0x83,   0x83,   0x4083, 0x83,   0x83,   0x83};
    fly({{dme1, 10}, {dme2, -1}});
    for (int i = card; i < element_count; ++i) {
        const sim::ElementRecord e = element(Element(i));
        const int hidden = (i == dme1_flag || i == dme2_distance) ? IMAGE_HIDDEN : 0;
        EXPECT_EQ(e.flags, declared[i] | IMAGE_USE_BRIGHT | hidden) << "element " << i;
    }
    EXPECT_EQ(element(face).flags, 0x83);
}

// ---------------------------------------------------------------- card and pointers

struct MarkerCase {
    double selected, heading;
    double marker;
};

std::ostream& operator<<(std::ostream& out, const MarkerCase& c)
{
    return out << "selected heading " << c.selected << ", heading " << c.heading;
}

using HsiHeadingMarker = Flight;

// The selected heading relative to the card, taken back once when above 359.
TEST_F(HsiHeadingMarker, StandsAtTheSelectedHeadingRelativeToTheCard)
{
    const MarkerCase cases[] = {
        {0, 0, 0},          // 360 wraps to 0
        {90, 0, 90},
        {0, 90, 270},
        {10, 350, 20},
        {350, 10, 340},
        {359, 0, 359},      // 719 comes back to 359
        {0, 1, 359},        // exactly 359 is not wrapped
        {0, 0.5, -0.5},     // 359.5, below the first row of the table
        {359.5, 0, 359.5},
        {-30, 0, 330},
        {0, 720, -360},     // taken back once only
        {800, 0, 800},
    };
    for (const MarkerCase& c : cases) {
        fly({{selected_heading, c.selected}, {heading, c.heading}});
        EXPECT_EQ(element(heading_marker).value, c.marker) << c;
    }
}

struct CourseCase {
    double course, heading;
    double arrow, bar;
};

std::ostream& operator<<(std::ostream& out, const CourseCase& c)
{
    return out << "course " << c.course << ", heading " << c.heading;
}

using HsiCoursePointers = Flight;

// The arrow comes back into the turn above 359, the bar already above 350.
TEST_F(HsiCoursePointers, ArrowAndBarTurnToTheCourseRelativeToTheCard)
{
    const CourseCase cases[] = {
        {0, 0, 0, 0},
        {90, 0, 90, 90},
        {0, 90, 270, 270},
        {5, 10, 355, -5},
        {0, 0.5, -0.5, -0.5},
        {0, 1, 359, -1},
        {0, 9.5, 350.5, -9.5},
        {0, 10, 350, 350},     // exactly 350 is not wrapped
        {350, 0, 350, 350},    // 710 comes back for both
        {0, 720, -360, -360},
    };
    for (const CourseCase& c : cases) {
        fly({{selected_course, c.course}, {heading, c.heading}});
        EXPECT_EQ(element(course_arrow).rotation, c.arrow) << c;
        EXPECT_EQ(element(deviation_bar).rotation, c.bar) << c;
        EXPECT_EQ(element(course_arrow).x, 0) << c;
        EXPECT_EQ(element(course_arrow).y, 0) << c;
    }
}

// Card, bearing pointer, deviation bar offset and glideslope pointer pass
// their tokens on unchanged, without limits.
TEST_F(HsiCoursePointers, CardAndPointersTakeTheirTokensUnchanged)
{
    for (double value : {0.0, 45.5, -10.0, 359.9, 720.0, -127.0, 1000.0}) {
        fly({{heading, value}, {adf_bearing, value}, {localizer, value}, {glideslope, value}});
        EXPECT_EQ(element(card).rotation, value);
        EXPECT_EQ(element(card).x, 0);
        EXPECT_EQ(element(card).y, 0);
        EXPECT_EQ(element(bearing_pointer).value, value);
        EXPECT_EQ(element(deviation_bar).x, value);
        EXPECT_EQ(element(deviation_bar).y, 0);
        EXPECT_EQ(element(glideslope_pointer).y, value);
        EXPECT_EQ(element(glideslope_pointer).x, 0);
    }
}

// ---------------------------------------------------------------- windows

struct WindowCase {
    double value;
    const char* text;
};

using HsiWindows = Flight;

// Three digits with leading zeros, from the single-precision value, halves
// away from zero; never hidden.
TEST_F(HsiWindows, HeadingAndCourseShowThreeDigits)
{
    const WindowCase cases[] = {
        {5, "005"},
        {359.6, "360"},
        {359.4, "359"},
        {0.5, "001"},
        {2.5, "003"},
        {0.49999999999, "001"},  // single precision makes it 0.5
        {-5, "-05"},
        {1234, "1234"},
    };
    for (const WindowCase& c : cases) {
        fly({{selected_heading, c.value}, {selected_course, c.value}});
        for (Element window : {heading_window, course_window}) {
            EXPECT_EQ(element(window).text, c.text) << c.value << " in element " << window;
            EXPECT_FALSE(element(window).hidden) << c.value << " in element " << window;
        }
    }
}

struct DmeCase {
    double distance;
    const char* text;
    bool distance_shown, flag_shown;
    const char* flag_field;  // what the number of the flag text becomes
};

std::string flag_text(const char* field)
{
    return "/ / / / /" + std::string(200 - std::string(field).size(), ' ') + field;
}

using HsiDmeWindows = Flight;

// Positive: the distance; negative: the red slashes; zero, or anything
// that is zero in single precision: blank. Both texts are written anyway.
TEST_F(HsiDmeWindows, ShowDistanceFlagOrNothing)
{
    const DmeCase cases[] = {
        {12.34, "12.3", true, false, "12"},
        {5.2, "05.2", true, false, "5"},
        {123.4, "123.4", true, false, "123"},
        {0.04, "00.0", true, false, "0"},
        {0.25, "00.3", true, false, "0"},
        {0.0, "00.0", false, false, "0"},
        {1e-46, "00.0", false, false, "0"},     // zero in single precision
        {-1e-46, "-0.0", false, false, "-0"},  // minus zero is not below zero
        {-0.1, "-0.1", false, true, "-0"},
        {-1, "-1.0", false, true, "-1"},
        {NaN, " nan", false, false, "nan"},  // fails both tests
    };
    for (const DmeCase& c : cases) {
        fly({{dme1, c.distance}, {dme2, c.distance}});
        for (auto [distance, flag] : {std::pair{dme1_distance, dme1_flag}, std::pair{dme2_distance, dme2_flag}}) {
            SCOPED_TRACE(testing::Message() << c.distance << " in element " << distance);
            EXPECT_EQ(element(distance).text, c.text);
            EXPECT_EQ(element(distance).hidden, !c.distance_shown);
            EXPECT_EQ(element(flag).text, flag_text(c.flag_field));
            EXPECT_EQ(element(flag).hidden, !c.flag_shown);
        }
    }
}

TEST_F(HsiDmeWindows, TheTwoWindowsFollowTheirOwnTokens)
{
    fly({{dme1, 7.5}, {dme2, -2}});
    EXPECT_EQ(element(dme1_distance).text, "07.5");
    EXPECT_FALSE(element(dme1_distance).hidden);
    EXPECT_TRUE(element(dme1_flag).hidden);
    EXPECT_TRUE(element(dme2_distance).hidden);
    EXPECT_FALSE(element(dme2_flag).hidden);
}

// Single precision bounds the flag text: the largest distance has 39
// digits, so the text is 209 characters; anything beyond is -inf.
TEST_F(HsiDmeWindows, FlagTextStaysWithinTwoHundredAndNineCharacters)
{
    fly({{dme1, -3.0e38}});
    const std::string longest = *element(dme1_flag).text;
    ASSERT_EQ(longest.size(), 209u);
    EXPECT_TRUE(longest.starts_with("/ / / / /")) << longest;
    const std::string field = longest.substr(9);
    EXPECT_EQ(field.find_first_not_of(' '), 160u) << longest;
    EXPECT_EQ(field[160], '-') << longest;
    EXPECT_EQ(field.find_first_not_of("0123456789", 161), std::string::npos) << longest;

    fly({{dme1, -1e300}});
    EXPECT_EQ(element(dme1_flag).text, flag_text("-inf"));
    EXPECT_FALSE(element(dme1_flag).hidden);
}

// ---------------------------------------------------------------- set knobs

struct KnobCase {
    PIXPOINT point;
    std::uint32_t key;  // 0: none
};

std::ostream& operator<<(std::ostream& out, const KnobCase& c)
{
    return out << "press at " << c.point.x << "," << c.point.y;
}

// Each half at its first and last pixels, and points between and beside.
const KnobCase knob_cases[] = {
    {{8, 243}, 0x10158},   {{31, 303}, 0x10158},   // HEADING SET, left half
    {{33, 246}, 0x10157},  {{59, 301}, 0x10157},   // HEADING SET, right half
    {{267, 238}, 0x1007f}, {{290, 308}, 0x1007f},  // COURSE SET, right half
    {{237, 241}, 0x1007e}, {{262, 305}, 0x1007e},  // COURSE SET, left half
    {{32, 270}, 0},        {{40, 245}, 0},         {{7, 270}, 0},
    {{264, 270}, 0},       {{250, 240}, 0},        {{150, 138}, 0},
};

TEST(HsiSetKnobs, EachHalfSendsItsKeyEventAndRepeatsItWhileHeld)
{
    for (const KnobCase& c : knob_cases) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load("horizontal_situation");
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
        const std::vector<int> expected = c.key ? std::vector<int>{1, 4, 7} : std::vector<int>{};
        EXPECT_EQ(cycles, expected) << c;
    }
}

TEST(HsiSetKnobs, OnePressOneKeyEvent)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("horizontal_situation");
    host.start();
    host.press(gauge, {20, 270}, 1);
    host.run_cycles(6);
    ASSERT_EQ(host.records<sim::KeyEventRecord>().size(), 1u);
    EXPECT_EQ(host.records<sim::KeyEventRecord>()[0].id, 0x10158u);
}

TEST(HsiSetKnobs, MouseListHoldsTheTooltipAndFourRepeatingHalves)
{
    sim::Host host(test::deliverables());
    const MOUSERECT* rect = host.load("horizontal_situation").header().mouse_rect;
    std::vector<std::string> list;
    for (int i = 0; i < 16; ++i) {
        const MOUSERECT& r = rect[i];
        char text[128];
        if (r.rect_type == MOUSE_RECT_USER)
            snprintf(text, sizeof text, "tooltip %s", r.mouse_function.tooltip_text);
        else
            snprintf(text, sizeof text, "kind %d box %d,%d,%d,%d cursor %d flags 0x%x event %d", r.rect_type,
                     r.relative_box.x, r.relative_box.y, r.relative_box.size_x, r.relative_box.size_y, r.cursor,
                     r.mouse_flags, r.event_id);
        list.push_back(text);
        if (r.rect_type == MOUSE_RECT_EOL)
            break;
    }
    EXPECT_EQ(list, (std::vector<std::string>{
                        "kind 1 box 0,0,0,0 cursor -1 flags 0x0 event 0",
                        "tooltip HSI",
                        "kind 2 box 8,243,24,61 cursor 2 flags 0x20200000 event 0",
                        "kind 2 box 33,246,27,56 cursor 1 flags 0x20200000 event 0",
                        "kind 2 box 267,238,24,71 cursor 1 flags 0x20200000 event 0",
                        "kind 2 box 237,241,26,65 cursor 2 flags 0x20200000 event 0",
                        "kind 3 box 0,0,0,0 cursor -1 flags 0x0 event 0",
                        "kind 0 box 0,0,0,0 cursor -1 flags 0x0 event 0",
                    }));
}

}  // namespace
