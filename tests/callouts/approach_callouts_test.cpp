// Approach callouts: the limits of each callout, the latches and their
// outside writers, the gear callout's wait for the glideslope latch, the
// event groups, and a missing sound library.
#include "tests/callouts/callout_flight.h"

namespace {

using namespace callouts_test;

// Each expected sound reads as the call that played it followed by the wave path; only the gear
// callout goes through GaugePlaySound, the rest through PlaySoundA.
const std::string LOCALIZER_ALIVE = "PlaySoundA sound\\gvloalive.wav";
const std::string GLIDESLOPE_ALIVE = "PlaySoundA sound\\gvglalive.wav";
const std::string GEAR_DOWN = "GaugePlaySound sound\\gvgrdnlk3gr.wav";
const std::string OUTER_MARKER = "PlaySoundA sound\\gvomtime.wav";
const std::string LANDING = "PlaySoundA sound\\gvlnd.wav";

std::string cutting(const std::string& sound, const std::string& cut)
{
    // The entry for a sound that interrupts another: the cut sound's text after its first space,
    // i.e. its path without the call name, so cutting(GLIDESLOPE_ALIVE, LOCALIZER_ALIVE) gives
    // "PlaySoundA sound\gvglalive.wav cuts sound\gvloalive.wav".
    return sound + " cuts " + cut.substr(cut.find(' ') + 1);
}

// In the air on the autopilot with the approach armed, 1970 ft, before
// any radio signal: nothing is due.
const Tokens armed = {
    {ON_GROUND, 0},     {APPROACH_HOLD, 1},  {AUTOPILOT, 1},   {AIRSPEED_HOLD, 1}, {AIRSPEED, 150},
    {LOCALIZER, 0},     {GLIDESLOPE, 0},     {NOSE_GEAR, 0},   {LEFT_GEAR, 0},     {RIGHT_GEAR, 0},
    {MARKER, 0},        {RADIO_HEIGHT, 600}, {VERTICAL_SPEED, -10}, {FLAPS, 8000},
};

// 16384 on every leg counts as down; a case below shows one leg at exactly 16000 is not enough.
const Tokens gear_down = {{NOSE_GEAR, 16384}, {LEFT_GEAR, 16384}, {RIGHT_GEAR, 16384}};

// Past the first draw, with nothing heard yet.
struct ArmedApproach : CalloutFlight {
    explicit ArmedApproach(bool sound_library = true) : CalloutFlight("approach_callouts", armed, sound_library)
    {
        // Flying the first update here gets the first draw, which clears every latch, out of the
        // way, so each case starts armed and silent.
        Heard start = fly();
        EXPECT_TRUE(start.sounds.empty() && start.keys.empty());
    }
};

TEST(ApproachCallouts, EachCalloutPlaysOnceWithinItsStrictLimits)
{
    struct Case {
        const char* what;
        Tokens tokens;
        std::vector<std::string> sounds;
    };
    // Every limit is strict: the localizer must be nonzero with magnitude below 0.998, the
    // glideslope must be nonzero and above -0.8 (1e300 and infinity still count), 150 and 200 ft
    // exactly stay silent, and NaN never plays.
    const Case cases[] = {
        {"localizer at 0.5", {{LOCALIZER, 0.5}}, {LOCALIZER_ALIVE}},
        {"localizer at -0.5", {{LOCALIZER, -0.5}}, {LOCALIZER_ALIVE}},
        {"localizer without signal", {{LOCALIZER, 0}}, {}},
        {"localizer at 0.998", {{LOCALIZER, 0.998}}, {}},
        {"localizer at -0.998", {{LOCALIZER, -0.998}}, {}},
        {"localizer NaN", {{LOCALIZER, NaN}}, {}},
        {"localizer alive on the ground", {{LOCALIZER, 0.5}, {ON_GROUND, 1}}, {}},
        {"localizer alive without approach hold", {{LOCALIZER, 0.5}, {APPROACH_HOLD, 0}}, {}},
        {"glideslope at -0.8", {{GLIDESLOPE, -0.8}}, {GLIDESLOPE_ALIVE}},
        {"glideslope at 1e300", {{GLIDESLOPE, 1e300}}, {GLIDESLOPE_ALIVE}},
        {"glideslope at infinity", {{GLIDESLOPE, INFINITY}}, {GLIDESLOPE_ALIVE}},
        {"glideslope at -0.81", {{GLIDESLOPE, -0.81}}, {}},
        {"glideslope without signal", {{GLIDESLOPE, 0}}, {}},
        {"glideslope NaN", {{GLIDESLOPE, NaN}}, {}},
        {"glideslope alive on the ground", {{GLIDESLOPE, 0.5}, {ON_GROUND, 1}}, {}},
        {"glideslope alive without approach hold", {{GLIDESLOPE, 0.5}, {APPROACH_HOLD, 0}}, {}},
        {"localizer and glideslope in one update: the second wave cuts the first",
         {{LOCALIZER, 0.5}, {GLIDESLOPE, 0.5}},
         {LOCALIZER_ALIVE, cutting(GLIDESLOPE_ALIVE, LOCALIZER_ALIVE)}},
        {"gear down before the glideslope is alive", gear_down, {}},
        {"gear down in the update the glideslope comes alive", with(gear_down, {{GLIDESLOPE, 0.5}}),
         {GLIDESLOPE_ALIVE, GEAR_DOWN}},
        {"gear down but the left leg at exactly 16000", with(gear_down, {{LEFT_GEAR, 16000}, {GLIDESLOPE, 0.5}}),
         {GLIDESLOPE_ALIVE}},
        {"outer marker", {{MARKER, 1}}, {OUTER_MARKER}},
        {"middle marker", {{MARKER, 2}}, {}},
        {"outer marker on the ground", {{MARKER, 1}, {ON_GROUND, 1}}, {}},
        {"outer marker without approach hold", {{MARKER, 1}, {APPROACH_HOLD, 0}}, {}},
        {"175 ft", {{RADIO_HEIGHT, 175 / 3.2808}}, {LANDING}},
        {"exactly 150 ft", {{RADIO_HEIGHT, metres_for(150)}}, {}},
        {"exactly 200 ft", {{RADIO_HEIGHT, metres_for(200)}}, {}},
        {"height NaN", {{RADIO_HEIGHT, NaN}}, {}},
        {"175 ft without approach hold", {{RADIO_HEIGHT, 175 / 3.2808}, {APPROACH_HOLD, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh flight per case, so a latch set by one case cannot silence the next.
        ArmedApproach flight;
        flight.set(c.tokens);
        Heard first = flight.fly();
        EXPECT_EQ(first.sounds, c.sounds);
        EXPECT_EQ(first.keys, std::vector<std::string>{});
        // Three more updates with the same tokens must stay silent, showing the latch holds the
        // callout off.
        EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{}) << "called a second time";
    }
}

TEST(ApproachCallouts, OutsideWritesToALatchSuppressAndReArmItsCallout)
{
    struct Case {
        const char* latch;
        NamedWrites before;
        Tokens tokens;
        std::string sound;
    };
    const Case cases[] = {
        {"loccall", {}, {{LOCALIZER, 0.5}}, LOCALIZER_ALIVE},
        {"gscall", {}, {{GLIDESLOPE, 0.5}}, GLIDESLOPE_ALIVE},
        // An outside gscall = 1 is all the gear callout waits for.
        {"gearcall", {{"gscall", 1}}, gear_down, GEAR_DOWN},
        {"omtime", {}, {{MARKER, 1}}, OUTER_MARKER},
        {"lndcall", {}, {{RADIO_HEIGHT, 55}}, LANDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latch);
        ArmedApproach flight;
        flight.write(c.before);
        // The latch is set before the tokens make the callout due, so the gauge finds it already
        // set on the update it would have played.
        flight.write({{c.latch, 1}});
        flight.set(c.tokens);
        EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{}) << "suppressed";

        // Clearing the latch from outside re-arms it; the gauge plays once and sets the latch back
        // to 1 itself.
        flight.write({{c.latch, 0}});
        EXPECT_EQ(flight.fly().sounds, std::vector<std::string>{c.sound}) << "re-armed";
        EXPECT_EQ(flight.named(c.latch), 1u);
        // Twenty more updates with the callout still due stay silent because the latch now reads
        // 1.
        EXPECT_EQ(flight.fly(20).sounds, std::vector<std::string>{});

        // A second clear proves re-arming also works after the gauge's own write of the latch.
        flight.write({{c.latch, 0}});
        EXPECT_EQ(flight.fly().sounds, std::vector<std::string>{c.sound}) << "re-armed after playing";
    }
}

TEST(ApproachCallouts, GearCalloutWaitsForTheGlideslopeLatchToBeExactlyOne)
{
    ArmedApproach flight;
    flight.set(gear_down);
    // Gear down with no glideslope signal and the latch at 0 stays silent.
    EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{});

    // Any latch other than 0 silences the glideslope callout, but only 1
    // lets the gear callout through.
    flight.write({{"gscall", 2}});
    // With gscall already 2 the glideslope callout does not play, and the gear callout does not
    // take 2 as its cue.
    flight.set({{GLIDESLOPE, 0.5}});
    EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{});
    EXPECT_EQ(flight.named("gearcall"), 0u);

    // Writing exactly 1 is what releases the gear callout, on the next update.
    flight.write({{"gscall", 1}});
    EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{GEAR_DOWN});
    EXPECT_EQ(flight.named("gearcall"), 1u);
}

TEST(ApproachCallouts, LatchesSetBeforeTheFirstDrawAreClearedByIt)
{
    // with() appends, so the later values override the armed ones: every callout is due from the
    // start.
    const Tokens all_due = with(armed, with(gear_down, {{LOCALIZER, 0.5}, {GLIDESLOPE, 0.5}, {MARKER, 1},
                                                         {RADIO_HEIGHT, 175 / 3.2808}}));
    // The tokens are set before start, so the very first update sees all five callouts due.
    CalloutFlight flight("approach_callouts", all_due);
    const char* latches[] = {"loccall", "gscall", "gearcall", "omtime", "lndcall"};

    // The first update plays all five; the first draw after it clears
    // every latch, so the second update plays them all again.
    EXPECT_EQ(flight.fly().sounds,
              (std::vector<std::string>{LOCALIZER_ALIVE, cutting(GLIDESLOPE_ALIVE, LOCALIZER_ALIVE), GEAR_DOWN,
                                        cutting(OUTER_MARKER, GLIDESLOPE_ALIVE), cutting(LANDING, OUTER_MARKER)}));
    // After that update each latch reads 0: the first draw cleared the values the callouts had
    // just set.
    for (const char* latch : latches)
        EXPECT_EQ(flight.named(latch), 0u) << latch;

    // The localizer callout now cuts the landing callout from the previous update, so only one
    // wave sounds at a time, across updates too.
    EXPECT_EQ(flight.fly().sounds,
              (std::vector<std::string>{cutting(LOCALIZER_ALIVE, LANDING), cutting(GLIDESLOPE_ALIVE, LOCALIZER_ALIVE),
                                        GEAR_DOWN, cutting(OUTER_MARKER, GLIDESLOPE_ALIVE),
                                        cutting(LANDING, OUTER_MARKER)}));
    for (const char* latch : latches)
        EXPECT_EQ(flight.named(latch), 1u) << latch;
    // All latches are now 1, so three more updates are silent.
    EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{});
}

TEST(ApproachCallouts, EventGroupsRepeatOnEveryUpdateWhileTheirConditionsHold)
{
    // Key events are compared as hex strings of their ids; the flare group sends two and the
    // rollout group four, in this order.
    const std::vector<std::string> flare = {"0x10163", "0x10044"};
    const std::vector<std::string> rollout = {"0x100ff", "0x10210", "0x10144", "0x1022e"};
    const Tokens at_20_ft = {{RADIO_HEIGHT, 20 / 3.2808}};
    const Tokens rolling = {{ON_GROUND, 1}, {RADIO_HEIGHT, 0}, {VERTICAL_SPEED, 0}, {AIRSPEED, 120}, {FLAPS, 16384}};
    struct Case {
        const char* what;
        Tokens tokens;
        std::vector<std::string> keys;  // per update
    };
    // Flare needs height below 30 ft, descent, speed hold, autopilot and approach hold; rollout
    // needs the on-ground token at exactly 1, speed strictly between 80 and 160 kt and flaps above
    // 16000, but not speed hold.
    const Case cases[] = {
        {"descending through 20 ft", at_20_ft, flare},
        {"descending at exactly 30 ft", {{RADIO_HEIGHT, metres_for(30)}}, {}},
        {"level at 20 ft", with(at_20_ft, {{VERTICAL_SPEED, 0}}), {}},
        {"20 ft without speed hold", with(at_20_ft, {{AIRSPEED_HOLD, 0}}), {}},
        {"20 ft without autopilot", with(at_20_ft, {{AUTOPILOT, 0}}), {}},
        {"20 ft without approach hold", with(at_20_ft, {{APPROACH_HOLD, 0}}), {}},
        {"height NaN", {{RADIO_HEIGHT, NaN}}, {}},
        {"rolling at 120 kt", rolling, rollout},
        {"rolling at 120 kt without speed hold", with(rolling, {{AIRSPEED_HOLD, 0}}), rollout},
        {"rolling at exactly 80 kt", with(rolling, {{AIRSPEED, 80}}), {}},
        {"rolling at exactly 160 kt", with(rolling, {{AIRSPEED, 160}}), {}},
        {"rolling with the flaps at exactly 16000", with(rolling, {{FLAPS, 16000}}), {}},
        {"rolling, on-ground token at 2", with(rolling, {{ON_GROUND, 2}}), {}},
        {"rolling without autopilot", with(rolling, {{AUTOPILOT, 0}}), {}},
        {"rolling without approach hold", with(rolling, {{APPROACH_HOLD, 0}}), {}},
        {"rolling at NaN kt", with(rolling, {{AIRSPEED, NaN}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmedApproach flight;
        flight.set(c.tokens);
        std::vector<std::string> expected;
        // The expected list repeats the group three times, because groups have no latch and are
        // sent again on each of the three updates.
        for (int update = 0; update < 3; ++update)
            expected.insert(expected.end(), c.keys.begin(), c.keys.end());
        Heard heard = flight.fly(3);
        EXPECT_EQ(heard.keys, expected);
        EXPECT_EQ(heard.sounds, std::vector<std::string>{});
    }
}

TEST(ApproachCallouts, WithoutTheSoundLibraryTheGearCalloutIsSilentButLatched)
{
    ArmedApproach flight(false);
    flight.set(with(gear_down, {{GLIDESLOPE, 0.5}}));
    // The glideslope callout still plays through PlaySoundA; the gear callout, which goes through
    // GaugePlaySound, is not heard.
    EXPECT_EQ(flight.fly(3).sounds, std::vector<std::string>{GLIDESLOPE_ALIVE});
    // The gear latch is set to 1 all the same, so the gear callout still counts as called.
    EXPECT_EQ(flight.named("gearcall"), 1u);
}

}  // namespace
