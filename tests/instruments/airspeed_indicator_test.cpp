// The airspeed indicator: both needles hand their tokens over unchanged,
// the knob's halves step the reference speed while held, and the records
// are the ones the panel is built on.
#include "tests/instruments/air_data_gauge.h"

namespace {

using namespace air_data_test;

// These are the same token ids the air-data picture tables and the element-tree expectations use.
enum Token : std::uint32_t { AIRSPEED = 61, REFERENCE_SPEED = 116 };
// Positions in `element_chain` order, also used to pick elements for `value` and `last`.
enum Element { FACE, POINTER, MARKER };

constexpr PIXBOX knob_right{236, 243, 25, 46};
constexpr PIXBOX knob_left{208, 241, 25, 50};

// Every value is flown with a fixed reference of 140, then with the reference equal to the
// airspeed itself.
TEST(AirspeedIndicator, NeedlesShowTheirTokensUnchanged)
{
    // Nothing is clamped: beyond the scale, below it, not a number.
    const double values[] = {0, 60, 137.25, 480, 600, -20, 1e9, -0.0, NaN};
    AirDataGauge asi("airspeed_indicator");
    for (double airspeed : values)
        for (double reference : {140.0, airspeed}) {
            asi.set({{AIRSPEED, airspeed}, {REFERENCE_SPEED, reference}});
            asi.fly();
            EXPECT_TRUE(same(asi.value(POINTER), airspeed)) << airspeed;
            EXPECT_TRUE(same(asi.value(MARKER), reference)) << reference;
        }
}

TEST(AirspeedIndicator, NeedlesAreMarkedShownAndKeepTheirDeclaredFlags)
{
    AirDataGauge asi("airspeed_indicator", {{AIRSPEED, 250}, {REFERENCE_SPEED, 140}});
    asi.fly(2);
    // The declared flags from the element tree, with 0x4 added once the needles have been drawn.
    EXPECT_EQ(asi.last(POINTER).flags, 0x4083 | 0x4);
    EXPECT_EQ(asi.last(MARKER).flags, 0x83 | 0x4);
    EXPECT_FALSE(asi.last(POINTER).hidden);
    EXPECT_FALSE(asi.last(MARKER).hidden);
}

// A one-frame press at each corner of each half, followed by three updates, must give exactly one
// event of that half's key with value 0.
TEST(AirspeedIndicator, EachKnobHalfSendsItsKeyEventOncePerPress)
{
    const struct {
        PIXBOX box;
        std::uint32_t key;
    } halves[] = {{knob_right, 0x10168}, {knob_left, 0x10169}};
    AirDataGauge asi("airspeed_indicator");
    for (const auto& half : halves)
        for (PIXPOINT p : corners(half.box)) {
            asi.press(p, 1);
            const auto keys = asi.fly(3);
            ASSERT_EQ(keys.size(), 1u) << std::hex << half.key << " at " << p.x << "," << p.y;
            EXPECT_EQ(keys[0].id, half.key);
            EXPECT_EQ(keys[0].value, 0u);
        }
}

TEST(AirspeedIndicator, HoldingAKnobHalfRepeatsItsKeyEvent)
{
    // A fresh gauge for each half, so events from the other half cannot mix in. A 12-frame hold
    // over 14 updates must repeat the key.
    for (const auto& [box, key] : {std::pair{knob_right, 0x10168u}, std::pair{knob_left, 0x10169u}}) {
        AirDataGauge asi("airspeed_indicator");
        asi.press(middle(box), 12);
        const auto keys = asi.fly(14);
        EXPECT_GT(keys.size(), 1u) << std::hex << key;
        for (const auto& k : keys) {
            EXPECT_EQ(k.id, key);
            EXPECT_EQ(k.value, 0u);
        }
    }
}

TEST(AirspeedIndicator, PressesOffTheKnobSendNothing)
{
    // The gap between the halves, just beyond each edge, the dial itself.
    const PIXPOINT points[] = {{233, 266}, {235, 266}, {261, 266}, {207, 266}, {248, 242}, {248, 289},
                               {220, 240}, {220, 291}, {155, 148}, {20, 20}};
    AirDataGauge asi("airspeed_indicator");
    for (PIXPOINT p : points) {
        asi.press(p, 3);
        EXPECT_TRUE(asi.fly(4).empty()) << p.x << "," << p.y;
    }
}

// The needle tables here begin with a value-0 row, which the picture tables leave out.
TEST(AirspeedIndicator, ElementTreeAsBuilt)
{
    sim::Host host(test::deliverables());
    const sim::Gauge& gauge = host.load("airspeed_indicator");
    EXPECT_STREQ(gauge.header().gauge_name, "airspeed_indicator");
    const auto chain = element_chain(gauge);
    ASSERT_EQ(chain.size(), 3u);
    expect_face(chain[FACE], 0x100);
    expect_needle(chain[POINTER], 0x1100, {155, 148}, {35, 22}, AIRSPEED,
                  {{{152, 48}, 0}, {{178, 57}, 60}, {{209, 72}, 80}, {{235, 101}, 100}, {{177, 240}, 180},
                   {{143, 237}, 200}, {{104, 188}, 250}, {{91, 151}, 300}, {{120, 103}, 400}, {{140, 94}, 480}},
                  0x4083);
    expect_needle(chain[MARKER], 0x1200, {156, 147}, {88, 9}, REFERENCE_SPEED,
                  {{{152, 45}, 0}, {{238, 101}, 100}, {{242, 186}, 140}, {{176, 238}, 180}, {{143, 236}, 200},
                   {{103, 189}, 250}, {{89, 151}, 300}, {{138, 87}, 450}},
                  0x83);
    expect_mouse_list(gauge, "Airspeed indicator",
                      {{knob_right, CURSOR_UPARROW, 0x20200000}, {knob_left, CURSOR_DOWNARROW, 0x20200000}});
}

// Follows the host's order: query, then initialise. Pre-install is checked after query, and
// pre-update and pre-kill after initialise.
TEST(AirspeedIndicator, LooksUpNoTokensAndRegistersNoNames)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("airspeed_indicator");
    host.query(gauge);
    EXPECT_TRUE(calls_of(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INSTALL), "register_var_by_name").empty());
    host.initialize(gauge);
    EXPECT_TRUE(calls_of(test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE), "lookup_var").empty());
    EXPECT_TRUE(calls_of(test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL), "unregister_var_by_name").empty());
}

}  // namespace
