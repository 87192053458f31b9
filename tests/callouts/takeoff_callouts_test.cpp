// Take-off callouts: the speed windows and the stage cycle they step,
// the icon's frame, the chained climb callouts and their outside writers.
#include "tests/callouts/callout_flight.h"

namespace {

using namespace callouts_test;

// Every take-off callout plays through PlaySoundA.
const std::string EIGHTY_KNOTS = "PlaySoundA sound\\gv80k.wav";
const std::string V1 = "PlaySoundA sound\\gvv1.wav";
const std::string ROTATE = "PlaySoundA sound\\gvrotate.wav";
const std::string GEAR_UP = "PlaySoundA sound\\posclbgearupcall.wav";
const std::string GEAR_UP_LOCKED = "PlaySoundA sound\\gvgruplock.wav";
const std::string FLAPS_UP = "PlaySoundA sound\\gvflpupset.wav";

// On the runway at take-off thrust, gear down, take-off flaps.
const Tokens lined_up = {
    {ON_GROUND, 1},  {AIRSPEED, 0},       {ENGINE_N1, 95}, {RADIO_HEIGHT, 0}, {VERTICAL_SPEED, 0},
    {NOSE_GEAR, 16384}, {LEFT_GEAR, 16384}, {RIGHT_GEAR, 16384}, {FLAPS, 5000},
};

// Past the first draw, with nothing heard yet.
struct LinedUp : CalloutFlight {
    LinedUp() : CalloutFlight("takeoff_callouts", lined_up)
    {
        // The first update runs the first draw, which clears the stage and every latch, so it is
        // flown before a case begins.
        Heard start = fly();
        EXPECT_TRUE(start.sounds.empty());
    }
    // The icon's frame: the stage its callback found on entry.
    static double frame(const Heard& heard) { return heard.logic.back().value.value_or(-1); }
};

TEST(TakeoffCallouts, SpeedWindowsAreStrictAndFollowTheStage)
{
    // Speeds flown before a case, one update each, and the stage they leave.
    struct Earlier {
        std::vector<double> speeds;
        double stage;
    };
    const Earlier at_stage_0 = {{}, 0};
    const Earlier at_stage_1 = {{81}, 1};            // 80 knots
    // 81 kt plays the 80-knot call and moves stage 0 to 1, 125 plays V1 and returns it to 0, 142
    // plays rotate and leaves it at 1.
    const Earlier after_rotate = {{81, 125, 142}, 1};  // 80 knots, V1, rotate
    struct Case {
        const char* what;
        Earlier earlier;
        Tokens tokens;
        std::vector<std::string> sounds;
        double stage_after;
    };
    // Windows are strict: 80 knots within (78, 85), V1 within (120, 130), rotate within (140,
    // 145), reset within (155, 160); 80 knots and V1 also need ground and N1 above 60, while the
    // reset window works in the air at low N1.
    const Case cases[] = {
        {"80 knots", at_stage_0, {{AIRSPEED, 81}}, {EIGHTY_KNOTS}, 1},
        {"exactly 78 knots", at_stage_0, {{AIRSPEED, 78}}, {}, 0},
        {"exactly 85 knots", at_stage_0, {{AIRSPEED, 85}}, {}, 0},
        {"80 knots with N1 at exactly 60", at_stage_0, {{AIRSPEED, 81}, {ENGINE_N1, 60}}, {}, 0},
        {"80 knots in the air", at_stage_0, {{AIRSPEED, 81}, {ON_GROUND, 0}}, {}, 0},
        {"NaN knots", at_stage_0, {{AIRSPEED, NaN}}, {}, 0},
        {"80 knots at stage 1", at_stage_1, {{AIRSPEED, 81}}, {}, 1},
        {"V1", at_stage_1, {{AIRSPEED, 125}}, {V1}, 0},
        {"exactly 120 knots", at_stage_1, {{AIRSPEED, 120}}, {}, 1},
        {"exactly 130 knots", at_stage_1, {{AIRSPEED, 130}}, {}, 1},
        {"V1 with N1 at exactly 60", at_stage_1, {{AIRSPEED, 125}, {ENGINE_N1, 60}}, {}, 1},
        {"V1 at stage 0", at_stage_0, {{AIRSPEED, 125}}, {}, 0},
        {"V1 again after rotate", after_rotate, {{AIRSPEED, 125}}, {V1}, 0},
        {"rotate", at_stage_0, {{AIRSPEED, 142}}, {ROTATE}, 1},
        {"exactly 140 knots", at_stage_0, {{AIRSPEED, 140}}, {}, 0},
        {"exactly 145 knots", at_stage_0, {{AIRSPEED, 145}}, {}, 0},
        {"rotate at stage 1", at_stage_1, {{AIRSPEED, 142}}, {}, 1},
        {"reset window", at_stage_1, {{AIRSPEED, 157}}, {}, 0},
        {"reset window in the air, N1 at 50", at_stage_1, {{AIRSPEED, 157}, {ON_GROUND, 0}, {ENGINE_N1, 50}}, {}, 0},
        {"exactly 155 knots", at_stage_1, {{AIRSPEED, 155}}, {}, 1},
        {"exactly 160 knots", at_stage_1, {{AIRSPEED, 160}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinedUp flight;
        // Each earlier speed gets its own update, so each window sees the stage the previous speed
        // left.
        for (double speed : c.earlier.speeds) {
            flight.set({{AIRSPEED, speed}});
            flight.fly();
        }
        // Twenty quiet updates let the earlier callouts finish, so a new sound is not reported as
        // cutting one of them.
        flight.fly(20);  // the earlier callouts have finished
        flight.set(c.tokens);
        Heard heard = flight.fly();
        EXPECT_EQ(heard.sounds, c.sounds);
        // The update that changes the stage still shows the one it found.
        EXPECT_EQ(LinedUp::frame(heard), c.earlier.stage);
        Heard after = flight.fly(20);
        // Twenty updates later the icon shows the new stage and nothing has played again.
        EXPECT_EQ(LinedUp::frame(after), c.stage_after);
        EXPECT_EQ(after.sounds, std::vector<std::string>{});
    }
}

TEST(TakeoffCallouts, ClimbCalloutsChainThroughTheirLatches)
{
    std::string flaps_cut_lock = FLAPS_UP + " cuts sound\\gvgruplock.wav";
    // Climbing at 10 ft/s through 65 ft, gear down, take-off flaps.
    const Tokens climbing = with(lined_up, {{ON_GROUND, 0}, {AIRSPEED, 170}, {RADIO_HEIGHT, 20}, {VERTICAL_SPEED, 10}});
    const Tokens at_131_ft = {{RADIO_HEIGHT, 40}};
    const Tokens gear_up = {{NOSE_GEAR, 0}, {LEFT_GEAR, 0}, {RIGHT_GEAR, 0}};
    struct Case {
        const char* what;
        NamedWrites before;
        Tokens tokens;
        std::vector<std::string> sounds;
    };
    // Gear-up needs more than 100 ft, climbing faster than 5 ft/s and any leg above 16000;
    // gear-up-locked needs gearcall exactly 1, every leg at 0 and a climb; flaps-up needs flaps at
    // 0 and flapconf clear.
    const Case cases[] = {
        {"131 ft, 10 ft/s, gear down", {}, at_131_ft, {GEAR_UP}},
        {"exactly 100 ft", {}, {{RADIO_HEIGHT, metres_for(100)}}, {}},
        {"climbing at exactly 5 ft/s", {}, with(at_131_ft, {{VERTICAL_SPEED, 5}}), {}},
        {"left gear at exactly 16000", {}, with(at_131_ft, {{LEFT_GEAR, 16000}}), {}},
        {"only the left gear down", {}, with(at_131_ft, {{NOSE_GEAR, 0}, {RIGHT_GEAR, 0}}), {GEAR_UP}},
        {"height NaN", {}, {{RADIO_HEIGHT, NaN}}, {}},
        {"gear up below 100 ft, no gear-up call yet", {}, gear_up, {}},
        {"gear up after an outside gearcall = 1", {{"gearcall", 1}}, gear_up, {GEAR_UP_LOCKED}},
        {"gear up with the flaps already up", {{"gearcall", 1}}, with(gear_up, {{FLAPS, 0}}),
         {GEAR_UP_LOCKED, flaps_cut_lock}},
        {"gear up, flaps latch already set", {{"gearcall", 1}, {"flapconf", 1}}, with(gear_up, {{FLAPS, 0}}),
         {GEAR_UP_LOCKED}},
        {"gear up, flaps at 1", {{"gearcall", 1}}, with(gear_up, {{FLAPS, 1}}), {GEAR_UP_LOCKED}},
        {"gear up, gearcall 2", {{"gearcall", 2}}, gear_up, {}},
        {"right gear leg at 1", {{"gearcall", 1}}, with(gear_up, {{RIGHT_GEAR, 1}}), {}},
        {"gear up, level", {{"gearcall", 1}}, with(gear_up, {{VERTICAL_SPEED, 0}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalloutFlight flight("takeoff_callouts", climbing);
        // The clearing first update is flown before the outside writes, so those writes survive
        // into the case's update.
        EXPECT_EQ(flight.fly().sounds, std::vector<std::string>{});
        flight.write(c.before);
        flight.set(c.tokens);
        EXPECT_EQ(flight.fly().sounds, c.sounds);
        EXPECT_EQ(flight.fly(20).sounds, std::vector<std::string>{}) << "called a second time";
    }
}

TEST(TakeoffCallouts, FirstDrawClearsTheStageAndEveryLatch)
{
    // Before the first draw: 80 knots, and an outside gearcall = 1 with the
    // gear and flaps up, so gear-up-locked and flaps-up play too.
    CalloutFlight flight("takeoff_callouts", with(lined_up, {{AIRSPEED, 81}, {VERTICAL_SPEED, 10}, {NOSE_GEAR, 0},
                                                             {LEFT_GEAR, 0}, {RIGHT_GEAR, 0}, {FLAPS, 0}}));
    // Written before the first update; the callouts still play in that update, and the first draw
    // then clears the latches.
    flight.write({{"gearcall", 1}});
    Heard first = flight.fly();
    // All three play in one update, each cutting the one before it.
    EXPECT_EQ(first.sounds, (std::vector<std::string>{EIGHTY_KNOTS, GEAR_UP_LOCKED + " cuts sound\\gv80k.wav",
                                                       FLAPS_UP + " cuts sound\\gvgruplock.wav"}));
    EXPECT_EQ(flight.named("gearcall"), 0u);
    EXPECT_EQ(flight.named("flapconf"), 0u);

    // Stage back at 0: 80 knots again. The gear-up-locked latch is clear,
    // so flaps-up (latch cleared too) waits for it.
    Heard second = flight.fly();
    // Only 80 knots plays again, cutting flaps-up; gear-up-locked is not due because gearcall now
    // reads 0, and flaps-up waits behind it.
    EXPECT_EQ(second.sounds, (std::vector<std::string>{EIGHTY_KNOTS + " cuts sound\\gvflpupset.wav"}));
    EXPECT_EQ(LinedUp::frame(second), 0);
    // The frame shows the stage found on entry: 0 on this update, then 1 once the 80-knot call has
    // moved it.
    EXPECT_EQ(LinedUp::frame(flight.fly()), 1);
}

}  // namespace
