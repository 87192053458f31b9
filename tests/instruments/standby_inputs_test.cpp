// What each standby element hands the host for the token values around
// its limits: the compass and the lamps pass theirs on, the g-meter and the
// temperature pointer limit theirs (upper bound first, strict), and the
// legend writes TEMP with its number pushed far out of the box.
#include <gtest/gtest.h>

#include <string>

#include "tests/instruments/standby_gauge.h"

namespace {

using namespace standby_test;

struct Case {
    double token;
    double shown;
};

constexpr std::uint32_t heading = 81, g_force = 351, temperature = 341, marker_state = 354;

// Root 0, then the one moving image, pointer or icon.
constexpr int moving = 1, pointer = 1, legend = 2, lamps = 1;

TEST(StandbyCompass, PassesTheHeadingOnUnwrappedAndNeverMovesUpOrDown)
{
    const Case cases[] = {{0, 0},     {90, 90},       {359, 359},      {359.75, 359.75},
                          {370, 370}, {-10, -10},     {720.5, 720.5},  {NaN, NaN}};
    OneGauge compass("standby_compass");
    for (const Case& c : cases) {
        compass.show(heading, c.token);
        const sim::ElementRecord tape = compass.element(moving);
        EXPECT_TRUE(same(tape.x.value(), c.shown)) << "heading " << c.token << " gave " << *tape.x;
        EXPECT_EQ(tape.y, 0.0) << "heading " << c.token;
    }
}

TEST(GMeter, LimitsTheLoadToMinus1500Through3370AndLeavesTheRestToTheHost)
{
    const Case cases[] = {
        {4000, 3370},     {3370.5, 3370}, {3370, 3370},   {2500, 2500},   {2000, 2000},    {250, 250},
        {0, 0},           {-500, -500},   {-1000, -1000}, {-1500, -1500}, {-1500.5, -1500}, {-2000, -1500},
        {infinity, 3370}, {-infinity, -1500}, {NaN, NaN},
    };
    OneGauge meter("g_meter");
    for (const Case& c : cases) {
        meter.show(g_force, c.token);
        const sim::ElementRecord column = meter.element(moving);
        EXPECT_TRUE(same(column.y.value(), c.shown)) << "load " << c.token << " gave " << *column.y;
        EXPECT_EQ(column.x, 0.0) << "load " << c.token;
    }
}

TEST(OutsideAirTemperature, PointerLimitedToMinus60Through60)
{
    const Case cases[] = {{-75, -60},      {-60.25, -60}, {-60, -60},   {-59.5, -59.5}, {0, 0},     {15.5, 15.5},
                          {60, 60},        {60.5, 60},    {75, 60},     {infinity, 60}, {-infinity, -60},
                          {NaN, NaN}};
    OneGauge gauge("outside_air_temperature");
    for (const Case& c : cases) {
        gauge.show(temperature, c.token);
        const double shown = gauge.element(pointer).value.value();
        EXPECT_TRUE(same(shown, c.shown)) << "temperature " << c.token << " gave " << shown;
    }
}

// "TEMP%200.0f" of its own input, which names no token: TEMP, 199 blanks
// and a 0, whatever the temperature.
TEST(OutsideAirTemperature, LegendIsTempWithItsNumberFarOutsideTheBox)
{
    const std::string text = "TEMP" + std::string(199, ' ') + "0";
    OneGauge gauge("outside_air_temperature");
    for (double value : {0.0, -45.0, 60.0}) {
        gauge.show(temperature, value);
        const sim::ElementRecord record = gauge.element(legend);
        EXPECT_EQ(record.text, text) << "temperature " << value;
        EXPECT_FALSE(record.hidden);
    }
}

// The host's buffer may hold less than the 204 characters: the legend stops
// at its end.
TEST(OutsideAirTemperature, LegendStopsAtTheTextBuffersEnd)
{
    const struct {
        UINT16 capacity;
        std::string text;
    } cases[] = {
        {0, ""},
        {1, ""},
        {3, "TE"},
        {5, "TEMP"},
        {6, "TEMP "},
        {204, "TEMP" + std::string(199, ' ')},
        {205, "TEMP" + std::string(199, ' ') + "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load("outside_air_temperature");
        auto* string = reinterpret_cast<ELEMENT_STRING*>(gauge.tree.elements()[legend].element);
        const UINT16 declared = string->max_string_length;
        string->max_string_length = c.capacity;
        host.start();
        host.run_cycle();
        std::string text = "?";
        for (const auto& record : host.records<sim::ElementRecord>())
            if (record.index == legend)
                text = record.text.value_or("?");
        EXPECT_EQ(text, c.text);
        string->max_string_length = declared;  // before the module is unloaded
    }
}

// 0 none, 1 outer, 2 middle; anything else is the host's to draw or not.
TEST(MarkerLights, LampsShowTheBeaconStateAsItIs)
{
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, -1}, {1.5, 1.5}, {NaN, NaN}};
    OneGauge gauge("marker_lights");
    for (const Case& c : cases) {
        gauge.show(marker_state, c.token);
        const double shown = gauge.element(lamps).value.value();
        EXPECT_TRUE(same(shown, c.shown)) << "state " << c.token << " gave " << shown;
    }
}

// Every callback marks its element shown and keeps the declared flags.
TEST(StandbyElements, EveryCallbackLeavesItsElementShown)
{
    const struct {
        const char* gauge;
        std::vector<int> elements;
    } cases[] = {
        {"standby_compass", {moving}},
        {"g_meter", {moving}},
        {"outside_air_temperature", {pointer, legend}},
        {"marker_lights", {lamps}},
    };
    for (const auto& c : cases) {
        OneGauge gauge(c.gauge);
        gauge.host().run_cycles(2);
        for (int index : c.elements) {
            const sim::ElementRecord record = gauge.element(index);
            EXPECT_EQ(record.flags, 0x83 | 0x4) << c.gauge << " element " << index;
            EXPECT_FALSE(record.hidden) << c.gauge << " element " << index;
        }
    }
}

}  // namespace
