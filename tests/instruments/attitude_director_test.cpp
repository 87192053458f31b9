// The attitude director flown through the host: its token table, the limits
// of the ball, bank pointer and speed pointer, the rising runway, the
// command bars' show/hide and differences, and that it only ever indicates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/instruments/attitude_flight.h"

namespace {

using namespace attitude_test;

// The bit each element callback ORs into its element's flags.
constexpr std::int32_t shown_bit = 0x4;

// ---------------------------------------------------------------- frame

TEST_F(AttitudeDirector, RefreshesItsFiveTokensInOrderOnEveryUpdate)
{
    // Two rounds, so the five lookups must repeat on every update in this order, not only on the
    // first.
    for (int update = 0; update < 2; ++update) {
        std::vector<std::string> lookups;
        for (const std::string& call : test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE))
            if (call.starts_with("lookup_var"))
                lookups.push_back(call);
        EXPECT_EQ(lookups, (std::vector<std::string>{"lookup_var [80]", "lookup_var [792]", "lookup_var [78]",
                                                     "lookup_var [61]", "lookup_var [116]"}));
    }
}

TEST_F(AttitudeDirector, OnlyIndicates)
{
    EXPECT_EQ(sim::Host::tooltip(gauge), "Attitude indicator");
    std::vector<ENUM> areas;
    // The walk stops at an end-of-list entry or after eight entries, whichever comes first. The
    // expected list has four.
    for (const MOUSERECT* r = gauge.header().mouse_rect; areas.size() < 8; ++r) {
        areas.push_back(r->rect_type);
        if (r->rect_type == MOUSE_RECT_EOL)
            break;
    }
    EXPECT_EQ(areas, (std::vector<ENUM>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));

    // Extreme and changing inputs, then the host is stopped. The records must show no key events,
    // no named variables, only `TerminateSounds` among sounds, and no call naming a variable by
    // name.
    fly({{bank, 45}, {pitch, -20}, {flight_director, 1}, {commanded_bank, 30}, {radio_height, 10}, {airspeed, 300}});
    fly({{bank, -90}, {flight_director, 0}, {radio_height, 500}});
    host.stop();

    EXPECT_TRUE(host.records<sim::KeyEventRecord>().empty());
    EXPECT_TRUE(host.records<sim::NamedRecord>().empty());
    std::vector<std::string> sounds;
    for (const sim::SoundRecord& sound : host.records<sim::SoundRecord>())
        sounds.push_back(sound.call);
    EXPECT_EQ(sounds, std::vector<std::string>{"TerminateSounds"});
    for (const sim::CallRecord& call : host.records<sim::CallRecord>())
        EXPECT_EQ(call.op.find("var_by_name"), std::string::npos) << call.op;
}

// Every callback marks its element shown (bit 0x4), even one that hides it.
TEST_F(AttitudeDirector, EveryCallbackSetsTheShownBit)
{
    // The flight director is off and the height is 1000 m, so the runway and command bars are
    // hidden. The loop then covers hidden elements too. It runs from `ball` to the end, leaving
    // out `face`.
    fly({{flight_director, 0}, {radio_height, 1000}});
    ASSERT_TRUE(element(runway).hidden);
    ASSERT_TRUE(element(roll_command_bar).hidden);
    for (int index = ball; index < element_count; ++index)
        EXPECT_EQ(element(Element(index)).flags & shown_bit, shown_bit) << "element " << index;
    // 0x4083 has bit 0x4 clear.
    EXPECT_EQ(element(face).flags, 0x4083) << "the face has no callback";
}

// ---------------------------------------------------------------- ball and bank pointer

struct Limited {
    double input;
    double expected;
};

class BankLimits : public AttitudeDirector, public ::testing::WithParamInterface<Limited> {};

// Both the ball's rotation and the bank pointer's value are clamped to ±60. Just past a limit, as
// in 60.001, gives exactly the limit.
TEST_P(BankLimits, HoldTheBallAndBankPointerWithinSixty)
{
    fly({{bank, GetParam().input}});
    EXPECT_EQ(element(ball).rotation, GetParam().expected);
    EXPECT_EQ(element(bank_pointer).value, GetParam().expected);
    EXPECT_FALSE(element(bank_pointer).hidden);
}

INSTANTIATE_TEST_SUITE_P(Bank, BankLimits,
                         ::testing::Values(Limited{90, 60}, Limited{60.001, 60}, Limited{60, 60}, Limited{59.5, 59.5},
                                           Limited{0, 0}, Limited{-33, -33}, Limited{-60, -60},
                                           Limited{-60.001, -60}, Limited{-180, -60}));

class PitchLimits : public AttitudeDirector, public ::testing::WithParamInterface<Limited> {};

// The ball's y is the pitch clamped to ±40, so 75 gives 40 and -55 gives -40.
TEST_P(PitchLimits, HoldTheBallWithinForty)
{
    fly({{pitch, GetParam().input}});
    EXPECT_EQ(element(ball).y, GetParam().expected);
    EXPECT_EQ(element(ball).x, 0) << "the ball never moves sideways";
}

INSTANTIATE_TEST_SUITE_P(Pitch, PitchLimits,
                         ::testing::Values(Limited{-55, -40}, Limited{-40.5, -40}, Limited{-40, -40},
                                           Limited{-12.25, -12.25}, Limited{39.99, 39.99}, Limited{40, 40},
                                           Limited{75, 40}));

// ---------------------------------------------------------------- runway

struct Height {
    double metres;
    bool shown;
};

class RunwayHeights : public AttitudeDirector, public ::testing::WithParamInterface<Height> {};

// Feet from the radio height, unlimited; in view at 200 ft and below.
TEST_P(RunwayHeights, ShowTheRunwayAtTwoHundredFeetAndBelow)
{
    // The offset is metres × 3.2808 with no limit, and -10 m gives -32.808. At 60.96 m the height
    // is about 199.998 ft and shown; at 61 m it is about 200.13 ft and hidden.
    fly({{radio_height, GetParam().metres}});
    const sim::ElementRecord symbol = element(runway);
    EXPECT_EQ(symbol.hidden, !GetParam().shown);
    EXPECT_EQ(symbol.y, GetParam().metres * 3.2808);
    EXPECT_EQ(symbol.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, RunwayHeights,
                         ::testing::Values(Height{test::metres_for(200), true}, Height{60.96, true},
                                           Height{61, false}, Height{3000, false}, Height{0, true},
                                           Height{-10, true}));

TEST_F(AttitudeDirector, RunwayFollowsTheHeightAsItChanges)
{
    // At 80 m, about 262 ft, the runway is hidden, and it returns at 10 m. Show and hide follow
    // every update rather than latching.
    const double heights[] = {30, 80, 10, 0};
    const bool shown[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i) {
        fly({{radio_height, heights[i]}});
        EXPECT_EQ(!element(runway).hidden, shown[i]) << heights[i] << " m";
    }
}

// ---------------------------------------------------------------- command bars

class CommandBarSwitch : public AttitudeDirector, public ::testing::WithParamInterface<double> {};

// Exact comparison with 1: both 0.999 and 1.0000001 hide both bars.
TEST_P(CommandBarSwitch, ShowsBothBarsOnlyAtExactlyOne)
{
    fly({{flight_director, GetParam()}});
    const bool shown = GetParam() == 1.0;
    EXPECT_EQ(!element(roll_command_bar).hidden, shown);
    EXPECT_EQ(!element(pitch_command_bar).hidden, shown);
}

INSTANTIATE_TEST_SUITE_P(FlightDirector, CommandBarSwitch, ::testing::Values(1.0, 0.0, 2.0, 0.999, 1.0000001, -1.0));

TEST_F(AttitudeDirector, CommandBarsShowAgainWhenTheFlightDirectorReturns)
{
    fly({{flight_director, 1}});
    fly({{flight_director, 0}});
    ASSERT_TRUE(element(pitch_command_bar).hidden);
    fly({{flight_director, 1}});
    EXPECT_FALSE(element(pitch_command_bar).hidden);
    EXPECT_FALSE(element(roll_command_bar).hidden);
}

struct Command {
    double commanded_bank, bank, commanded_pitch, pitch;
    double roll_difference, pitch_difference;
};

class CommandDifferences : public AttitudeDirector, public ::testing::WithParamInterface<Command> {};

// Commanded less actual, never limited: not by the bars, not by the limits
// the ball puts on bank and pitch.
TEST_P(CommandDifferences, MoveTheBarsByCommandedLessActual)
{
    const Command& c = GetParam();
    fly({{flight_director, 1}, {commanded_bank, c.commanded_bank}, {bank, c.bank},
         {commanded_pitch, c.commanded_pitch}, {pitch, c.pitch}});
    EXPECT_EQ(element(roll_command_bar).x, c.roll_difference);
    EXPECT_EQ(element(roll_command_bar).y, 0);
    EXPECT_EQ(element(pitch_command_bar).y, c.pitch_difference);
    EXPECT_EQ(element(pitch_command_bar).x, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandDifferences,
                         ::testing::Values(Command{100, 0, 0, 0, 100, 0}, Command{10, 25, 5, -3, -15, 8},
                                           Command{0, 90, 0, -55, -90, 55}, Command{-20, -20, 2.5, 2.5, 0, 0}));

// The differences still apply while the bars are hidden: 12 - 2 = 10 across and 4 - 1 = 3 down.
TEST_F(AttitudeDirector, HiddenCommandBarsStillReturnTheirDifferences)
{
    fly({{flight_director, 0}, {commanded_bank, 12}, {bank, 2}, {commanded_pitch, 4}, {pitch, 1}});
    EXPECT_TRUE(element(roll_command_bar).hidden);
    EXPECT_EQ(element(roll_command_bar).x, 10);
    EXPECT_EQ(element(pitch_command_bar).y, 3);
}

// ---------------------------------------------------------------- speed and deviation pointers

struct Speeds {
    double airspeed, selected;
    double expected;
};

class SpeedPointer : public AttitudeDirector, public ::testing::WithParamInterface<Speeds> {};

// The pointer's y is airspeed less selected, clamped to ±20. For example, 255 - 250 gives 5, 0 -
// 180 gives -20, and 180.5 - 200 gives -19.5.
TEST_P(SpeedPointer, ShowsAirspeedLessSelectedWithinTwenty)
{
    fly({{airspeed, GetParam().airspeed}, {selected_airspeed, GetParam().selected}});
    EXPECT_EQ(element(speed_pointer).y, GetParam().expected);
    EXPECT_EQ(element(speed_pointer).x, 0);
    EXPECT_FALSE(element(speed_pointer).hidden);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedPointer,
                         ::testing::Values(Speeds{285, 250, 20}, Speeds{215, 250, -20}, Speeds{270, 250, 20},
                                           Speeds{230, 250, -20}, Speeds{255, 250, 5}, Speeds{250, 250, 0},
                                           Speeds{0, 180, -20}, Speeds{180.5, 200, -19.5}));

TEST_F(AttitudeDirector, DeviationPointersAndAircraftSymbolTakeTheirInputsAsTheyCome)
{
    // The first two pairs are the ends the picture tests show on the outer dots. The third pair
    // lies far past them and is still passed through unchanged.
    const double deviations[][2] = {{127, -119}, {-127, 119}, {300, -500}, {0.25, -3.5}};
    for (const auto& [localizer_value, glideslope_value] : deviations) {
        fly({{localizer, localizer_value}, {glideslope, glideslope_value}});
        EXPECT_EQ(element(localizer_pointer).x, localizer_value);
        EXPECT_EQ(element(localizer_pointer).y, 0);
        EXPECT_EQ(element(glideslope_pointer).y, glideslope_value);
        EXPECT_EQ(element(glideslope_pointer).x, 0);
        EXPECT_EQ(element(aircraft_symbol).x, 0);
        EXPECT_EQ(element(aircraft_symbol).y, 0);
    }
}

}  // namespace
