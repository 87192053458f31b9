// The caution light and the stall warning: each lamp is decided by its
// rule on the module token table as the latest update refreshed it, never
// by the lamp's own source; display only.
#include <gtest/gtest.h>

#include "tests/support/support.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_dir.h"

namespace {

using test::NaN;
using test::OneGauge;

// Index of the lamp element.
constexpr int LAMP = 1;

// The lamp lights when token 626 or 645 is below 5: 5 and 5 stay dark, while 5 and 4.99 light it.
// NaN fails the comparison, so NaN with 60 is dark but NaN with 4 is lit. -infinity lights the
// lamp and +infinity does not.
TEST(CautionLight, LightsWhileEitherN1IsBelowFive)
{
    const struct {
        double n1_left, n1_right, lamp;
    } cases[] = {
        {4.9, 60, 1},   {60, 4.9, 1},       {5, 5, 0},          {0, 0, 1},       {60, 60, 0},
        {5, 4.99, 1},   {-1, 60, 1},        {5.0001, 5, 0},     {NaN, 60, 0},    {60, NaN, 0},
        {NaN, NaN, 0},  {NaN, 4, 1},        {INFINITY, 60, 0},  {-INFINITY, 60, 1},
    };
    OneGauge caution("caution_light");
    for (const auto& c : cases) {
        caution.set({{626, c.n1_left}, {645, c.n1_right}});
        const sim::ElementRecord& lamp = caution.fly().last(LAMP);
        EXPECT_EQ(lamp.value, c.lamp) << "N1 " << c.n1_left << " and " << c.n1_right;
        // The lamp gets 0x4 on top of its declared flags for every case.
        EXPECT_EQ(lamp.flags, 0x83 | 0x4);
    }
}

// Only exactly 1 lights the lamp. Values 1e-10 away on either side stay dark, so there is no
// tolerance.
TEST(StallWarning, LightsOnlyForExactlyOne)
{
    const struct {
        double stall, lamp;
    } cases[] = {
        {1, 1}, {0, 0}, {2, 0}, {0.5, 0}, {-1, 0}, {1.0000000001, 0}, {0.9999999999, 0}, {NaN, 0}, {INFINITY, 0},
    };
    OneGauge stall("stall_warning");
    for (const auto& c : cases) {
        stall.set({{67, c.stall}});
        const sim::ElementRecord& lamp = stall.fly().last(LAMP);
        EXPECT_EQ(lamp.value, c.lamp) << "token 67 at " << c.stall;
        EXPECT_EQ(lamp.flags, 0x83 | 0x4);
    }
}

// The host delivers each lamp's own source just before its callback; the
// rules read the table refreshed at PANEL_SERVICE_PRE_UPDATE instead.
TEST(WarningLights, LampFollowsTheTableNotItsOwnSource)
{
    // source is the lamp's own source token: 0 for the caution lamp and 67 itself for the stall
    // lamp.
    const struct {
        const char* gauge;
        std::uint32_t source;  // the lamp's own source token
        test::Tokens dark, lit;
    } cases[] = {
        {"caution_light", 0, {{626, 60}, {645, 60}}, {{626, 60}, {645, 2}}},
        {"stall_warning", 67, {{67, 0}}, {{67, 1}}},
    };
    for (const auto& c : cases) {
        OneGauge light(c.gauge, c.dark);
        light.fly();
        ELEMENT_HEADER* lamp = light.gauge().tree.elements()[LAMP].element;
        // The lamp's declared source id matches the case's source.
        EXPECT_EQ(reinterpret_cast<ELEMENT_ICON*>(lamp)->source_var.id, c.source) << c.gauge;

        light.set(c.lit);
        light.gauge().tree.update(light.host().tokens(), nullptr);  // elements only: the table is stale
        // Even for the stall lamp, whose own source 67 is now 1, the lamp stays at 0 until the
        // table is refreshed.
        EXPECT_EQ(light.gauge().tree.elements()[LAMP].value, 0.0) << c.gauge;
        // A full fly() runs PRE_UPDATE, which refreshes the table, and the rule then lights the
        // lamp.
        EXPECT_EQ(light.fly().last(LAMP).value, 1.0) << c.gauge << " after the table's refresh";
    }
}

// The pedestal's other gauges read only their elements' own sources.
TEST(PedestalModules, TokenTablesAreLookedUpInOrderEveryUpdate)
{
    const struct {
        const char* gauge;
        std::vector<std::string> lookups;
    } cases[] = {
        {"caution_light", {"lookup_var [626]", "lookup_var [645]"}},
        {"stall_warning", {"lookup_var [67]"}},
        {"throttle_pedestal", {}},
        {"engine1_starter", {}},
        {"engine2_starter", {}},
    };
    for (const auto& c : cases) {
        // A fresh host per gauge, started before the calls are recorded.
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.start();
        // Both updates must produce the same calls in the same order, so the table is looked up on
        // every update, not just the first.
        for (int update = 0; update < 2; ++update) {
            std::vector<std::string> lookups;
            for (const std::string& call : test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE))
                if (call.starts_with("lookup_var"))
                    lookups.push_back(call);
            EXPECT_EQ(lookups, c.lookups) << c.gauge;
        }
    }
}

TEST(WarningLights, MouseListIsTheTooltipAlone)
{
    const struct {
        const char* gauge;
        const char* tooltip;
    } cases[] = {{"caution_light", "Caution Light"}, {"stall_warning", "Stall warning"}};
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        // The mouse list is read from the gauge header straight after load.
        const MOUSERECT* list = host.load(c.gauge).header().mouse_rect;
        EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT) << c.gauge;
        EXPECT_EQ(list[1].rect_type, MOUSE_RECT_USER) << c.gauge;
        EXPECT_STREQ(list[1].mouse_function.tooltip_text, c.tooltip) << c.gauge;
        EXPECT_EQ(list[2].rect_type, MOUSE_RECT_END_PARENT) << c.gauge;
        EXPECT_EQ(list[3].rect_type, MOUSE_RECT_EOL) << c.gauge;
    }
}

bool bright_amber(sim::Pixel p)
{
    // This test has no alpha check: bright red, fairly bright green and low blue.
    return p.r > 220 && p.g > 150 && p.b < 90;
}

bool bright_red(sim::Pixel p)
{
    // This test has no alpha check: strong red with low green and blue.
    return p.r > 200 && p.g < 90 && p.b < 90;
}

TEST(WarningLights, LitLampGlowsInItsColourAndUnlitDoesNot)
{
    const struct {
        const char* gauge;
        test::Tokens dark, lit;
        bool (*glowing)(sim::Pixel);
    } cases[] = {
        {"caution_light", {{626, 60}, {645, 60}}, {{626, 0}, {645, 60}}, bright_amber},
        {"stall_warning", {{67, 0}}, {{67, 1}}, bright_red},
    };
    for (const auto& c : cases)
        for (bool lit : {false, true}) {
            OneGauge light(c.gauge, lit ? c.lit : c.dark);
            light.fly(2);
            // The picture is rendered after two updates and written to the scratch directory under
            // the gauge name and its lit or dark state.
            const sim::Picture picture = sim::Renderer().render(light.gauge(), {});
            picture.write_png(test::process_scratch_dir() /
                              (std::string(c.gauge) + (lit ? "_lit.png" : "_dark.png")));
            const int glowing = pedestal_test::count_pixels(picture, c.glowing);
            // A lit lamp must glow over more than a third of all pixels, and a dark lamp over
            // none.
            if (lit)
                EXPECT_GT(glowing, picture.width() * picture.height() / 3) << c.gauge;
            else
                EXPECT_EQ(glowing, 0) << c.gauge;
        }
}

}  // namespace
