// The annunciator panel's lamps and the autothrottle light: every rule at
// its limits, NaN where it matters, the inverted light, and the token
// tables refreshed on every update.
#include <gtest/gtest.h>

#include <array>

#include "tests/support/support.h"
#include "tests/support/support.h"

namespace {

using namespace test;
using test::metres_for;

enum Token : std::uint32_t {
    ON_GROUND = 60,
    AUTOPILOT = 103,
    APPROACH_HOLD = 112,
    AUTOTHROTTLE = 115,
    GEAR = 333,
    RADIO_HEIGHT = 614,  // metres
    DECISION_HEIGHT = 615,
    VOR_LOC = 849,
    GLIDE_SLOPE = 850,
};

// Element indices, drawing order.
enum Lamp { GREEN = 1, AP, VL, GS, FLARE, CAT3 };
using Lamps = std::array<double, 6>;  // GREEN to CAT3

// On the approach with the autopilot, centred on both beams, airborne
// and high: the two autopilot lamps, V/L and G.S. lit.
const Tokens coupled = {
    {AUTOPILOT, 1}, {APPROACH_HOLD, 1}, {VOR_LOC, 0}, {GLIDE_SLOPE, 0},
    {ON_GROUND, 0}, {DECISION_HEIGHT, 0}, {GEAR, 0}, {RADIO_HEIGHT, 2000},
};

// Returns the base list with the extra pairs appended after it, so a repeated token appears twice.
// The rows expect the later pair to be the value the panel ends up with when the list is set in
// order.
Tokens with(Tokens tokens, const Tokens& more)
{
    tokens.insert(tokens.end(), more.begin(), more.end());
    return tokens;
}

// Each row starts from coupled and changes one or two tokens, so any lamp change comes from that
// change alone. The rows show these limits. The beam lamps go out at exactly ±0.25. FLARE lights
// at 24 m but not at 24.4 m or exactly 80 ft. CAT III stays lit up to 999.99 ft and goes out at
// exactly 1000 ft. A ground token of 1 or NaN darkens both, while -0 counts as airborne.
TEST(AutopilotAnnunciators, EachLampFollowsItsRuleAtItsLimits)
{
    // nextafter(±0.25, 0.0) is the neighbouring double on the zero side of each limit. With the
    // rows at exactly ±0.25, it shows the lit band is open: |deviation| < 0.25 lights the lamp,
    // and 0.25 itself does not.
    const double inside_low = std::nextafter(-0.25, 0.0), inside_high = std::nextafter(0.25, 0.0);
    // lamps holds the expected value of each lamp from GREEN to CAT3, indexed by lamp - GREEN.
    // GREEN and AP carry the autopilot token itself, as the rows with 2 and NaN show. The other
    // lamps are 0 or 1, and they stay dark whenever the autopilot token is anything but 1.
    const struct {
        const char* what;
        Tokens tokens;
        Lamps lamps;
    } cases[] = {
        {"coupled, centred, high", coupled, {1, 1, 1, 1, 0, 0}},
        {"V/L at 0.1", with(coupled, {{VOR_LOC, 0.1}}), {1, 1, 1, 1, 0, 0}},
        {"V/L at 0.25", with(coupled, {{VOR_LOC, 0.25}}), {1, 1, 0, 1, 0, 0}},
        {"V/L at -0.25", with(coupled, {{VOR_LOC, -0.25}}), {1, 1, 0, 1, 0, 0}},
        {"V/L just inside -0.25", with(coupled, {{VOR_LOC, inside_low}}), {1, 1, 1, 1, 0, 0}},
        {"V/L just inside 0.25", with(coupled, {{VOR_LOC, inside_high}}), {1, 1, 1, 1, 0, 0}},
        {"V/L NaN", with(coupled, {{VOR_LOC, NaN}}), {1, 1, 0, 1, 0, 0}},
        {"G.S. at 0.25", with(coupled, {{GLIDE_SLOPE, 0.25}}), {1, 1, 1, 0, 0, 0}},
        {"G.S. at -0.25", with(coupled, {{GLIDE_SLOPE, -0.25}}), {1, 1, 1, 0, 0, 0}},
        {"G.S. just inside -0.25", with(coupled, {{GLIDE_SLOPE, inside_low}}), {1, 1, 1, 1, 0, 0}},
        {"G.S. just inside 0.25", with(coupled, {{GLIDE_SLOPE, inside_high}}), {1, 1, 1, 1, 0, 0}},
        {"G.S. NaN", with(coupled, {{GLIDE_SLOPE, NaN}}), {1, 1, 1, 0, 0, 0}},
        {"300 m: CAT III only", with(coupled, {{RADIO_HEIGHT, 300}}), {1, 1, 1, 1, 0, 1}},
        {"24 m: FLARE and CAT III", with(coupled, {{RADIO_HEIGHT, 24}}), {1, 1, 1, 1, 1, 1}},
        {"24.4 m, 80.05 ft: CAT III only", with(coupled, {{RADIO_HEIGHT, 24.4}}), {1, 1, 1, 1, 0, 1}},
        {"exactly 80 ft", with(coupled, {{RADIO_HEIGHT, metres_for(80)}}), {1, 1, 1, 1, 0, 1}},
        {"304.8 m, 999.99 ft", with(coupled, {{RADIO_HEIGHT, 304.8}}), {1, 1, 1, 1, 0, 1}},
        {"exactly 1000 ft", with(coupled, {{RADIO_HEIGHT, metres_for(1000)}}), {1, 1, 1, 1, 0, 0}},
        {"304.81 m, just over 1000 ft", with(coupled, {{RADIO_HEIGHT, 304.81}}), {1, 1, 1, 1, 0, 0}},
        {"height NaN", with(coupled, {{RADIO_HEIGHT, NaN}}), {1, 1, 1, 1, 0, 0}},
        {"on the ground at 24 m", with(coupled, {{ON_GROUND, 1}, {RADIO_HEIGHT, 24}}), {1, 1, 1, 1, 0, 0}},
        {"ground token NaN", with(coupled, {{ON_GROUND, NaN}, {RADIO_HEIGHT, 24}}), {1, 1, 1, 1, 0, 0}},
        {"ground token -0", with(coupled, {{ON_GROUND, -0.0}, {RADIO_HEIGHT, 24}}), {1, 1, 1, 1, 1, 1}},
        {"approach hold off, low", with(coupled, {{APPROACH_HOLD, 0}, {RADIO_HEIGHT, 24}}), {1, 1, 0, 0, 0, 0}},
        {"approach hold NaN, low", with(coupled, {{APPROACH_HOLD, NaN}, {RADIO_HEIGHT, 24}}), {1, 1, 0, 0, 0, 0}},
        {"autopilot at 2, low", with(coupled, {{AUTOPILOT, 2}, {RADIO_HEIGHT, 24}}), {2, 2, 0, 0, 0, 0}},
        {"autopilot off, low", with(coupled, {{AUTOPILOT, 0}, {RADIO_HEIGHT, 24}}), {0, 0, 0, 0, 0, 0}},
        {"autopilot NaN, low", with(coupled, {{AUTOPILOT, NaN}, {RADIO_HEIGHT, 24}}), {NaN, NaN, 0, 0, 0, 0}},
        {"decision height and gear are not read", with(coupled, {{DECISION_HEIGHT, 5000}, {GEAR, 16384}}),
         {1, 1, 1, 1, 0, 0}},
    };
    // One panel for every case: a lamp holds nothing from the case before.
    OneGauge panel("autopilot_annunciators");
    // Every row is built on coupled, so setting a row rewrites all eight tokens and no value from
    // the previous row survives.
    for (const auto& c : cases) {
        panel.set(c.tokens);
        Flown flown = panel.fly();
        // Elements 1 to 6 are the lamps; lamp - GREEN turns the element index into the array
        // position.
        for (int lamp = GREEN; lamp <= CAT3; ++lamp) {
            const sim::ElementRecord& element = flown.last(lamp);
            // same is used rather than ==, since the rows expecting NaN could never pass an
            // ordinary comparison.
            EXPECT_TRUE(same(element.value.value(), c.lamps[lamp - GREEN]))
                << c.what << ": lamp " << lamp << " gave " << element.value.value();
            // The flags are one fixed value for every lamp in every row, lit or dark.
            EXPECT_EQ(element.flags, 0x87) << c.what << ": lamp " << lamp;
        }
    }
}

// Four presses spread over the panel, each held two cycles and flown for three updates, must
// produce no key event. The panel has a tooltip but nothing to click.
TEST(AutopilotAnnunciators, DisplayOnlyWithItsTooltip)
{
    OneGauge panel("autopilot_annunciators", coupled);
    EXPECT_EQ(sim::Host::tooltip(panel.gauge()), "Auto Pilot Lights");
    for (PIXPOINT p : {PIXPOINT{100, 40}, PIXPOINT{150, 70}, PIXPOINT{40, 220}, PIXPOINT{200, 310}}) {
        panel.press(p, 2);
        EXPECT_TRUE(panel.fly(3).keys.empty());
    }
}

// The bright dot is image 0; image 1 has no bitmap, which leaves the
// background's dim dot in view.
TEST(AutothrottleLight, BrightDotForAnyValueButZero)
{
    // frame is the image index expected for the dot. It is 0 for every non-zero token, including
    // -1, 0.5 and NaN, and 1 for both zeros. The closing 0 after NaN checks that the dot goes back
    // to image 1.
    const struct {
        double token;
        double frame;
    } cases[] = {
        {1, 0}, {0, 1}, {-1, 0}, {0.5, 0}, {-0.0, 1}, {NaN, 0}, {0, 1},
    };
    OneGauge light("autothrottle_light");
    for (const auto& c : cases) {
        light.set({{AUTOTHROTTLE, c.token}});
        const sim::ElementRecord& dot = light.fly().last(1);
        EXPECT_EQ(dot.value, c.frame) << "token 115 at " << c.token;
        EXPECT_EQ(dot.flags, 0x87);
    }
    // Unlike the annunciator panel, the light offers no tooltip.
    EXPECT_EQ(sim::Host::tooltip(light.gauge()), std::nullopt);
}

// Only the TO-GA button, the annunciator panel and the autothrottle light
// hold a module token table; each record is looked up on every update, in
// table order.
TEST(AutopilotTokenTables, LookedUpOnEveryUpdateInOrder)
{
    // lookups are the token numbers in the order the gauge looks them up. For the annunciators
    // this matches the order of coupled and includes 615 and 333, which are looked up even though
    // they change no lamp. The last three gauges look nothing up before an update.
    const struct {
        const char* gauge;
        std::vector<std::string> lookups;
    } cases[] = {
        {"autopilot_annunciators",
         {"[103]", "[112]", "[849]", "[850]", "[60]", "[615]", "[333]", "[614]"}},
        {"autothrottle_light", {"[123]"}},
        {"toga_button", {"[124]"}},
        {"ap_heading_hold_button", {}},
        {"autothrottle_switch", {}},
        {"flight_director_button", {}},
    };
    for (const auto& c : cases) {
        OneGauge gauge(c.gauge);
        // Two passes with the same expected list show that the table is looked up again on each
        // update, not just once.
        for (int update = 0; update < 2; ++update) {
            std::vector<std::string> lookups;
            // Each call of service_calls collects the operations the gauge makes when sent the
            // pre-update service, and only the lookups are kept.
            for (const std::string& call : test::service_calls(gauge.host(), gauge.gauge(), PANEL_SERVICE_PRE_UPDATE))
                if (call.starts_with("lookup_var "))
                    lookups.push_back(call.substr(11));
            EXPECT_EQ(lookups, c.lookups) << c.gauge;
        }
    }
}

}  // namespace
