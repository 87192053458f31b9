// The weather radar flown through the host: its published switches, the
// per-update scroll, beam and test sequencer, the element callbacks and
// the clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/support.h"

namespace {

// Drawing order of the radar's element tree.
enum Element {
    // Each enumerator's value is the index that element() passes to test::latest_element, and the
    // index WritesStopAtTheTextBuffersEnd uses into gauge.tree.elements() and compares with
    // record.index. The order here must therefore match the gauge's tree; face is 0.
    face,
    range_knob,
    near_picture,
    far_picture,
    test_pattern,
    beam,
    test_legend1,
    test_legend2,
    wind_legend,
    wind_direction,
    wind_speed,
    power_button,
};

// Press points inside the four click areas. The points pressed in
// PressesOutsideTheFourAreasDoNothing must stay outside all of them, so moving an area means
// checking both tests.
constexpr PIXPOINT power_area{26, 24};
constexpr PIXPOINT first_range_area{26, 230};
constexpr PIXPOINT second_range_area{57, 229};
constexpr PIXPOINT test_area{70, 254};
// Pressed as a point on the screen that belongs to no click area.
constexpr PIXPOINT screen_centre{150, 120};

// The seven published switches in the order the lifecycle test expects them to be registered and
// withdrawn. That test compares whole vectors, so both the order and the count of this array
// matter.
const char* const names[] = {"pwrbtn", "rangpos", "movement", "beampos", "beamdir", "timer1", "timer2"};
// All bits set, which is how a 32-bit switch holding -1 reads back. It is used for beamdir when
// the beam heads left, and as an out-of-range value for pwrbtn and movement.
constexpr std::uint32_t minus_one = 0xFFFFFFFF;
// The exact text sounds_since builds for a click: the call, one space, then the sound's path.
const std::string click_sound = "PlaySoundA sound\\click2.wav";

// A label followed by "%200.0f" of 0: the label, 199 blanks and a 0.
std::string padded_label(const std::string& label)
{
    // For "TEST" this gives 4 + 199 + 1 = 204 characters.
    return label + std::string(199, ' ') + "0";
}

// Each test gets its own host with the weather_radar gauge loaded. gauge refers into host, which
// is why host is declared first and so constructed first.
class WeatherRadar : public ::testing::Test {
protected:
    // Loads only; starting is left to SetUp. A test that must alter an element before the start
    // builds its own host instead, as the buffer-length test does.
    WeatherRadar() : host(test::deliverables()), gauge(host.load("weather_radar")) {}

    // Started, and past the first draw that clears the seven switches.
    void SetUp() override
    {
        host.start();
        // Any switch written before this cycle would be zeroed by the first draw, so tests write
        // their switches only after SetUp.
        host.run_cycle();
    }

    // Reads a switch through the host's name table as an unsigned value, so -1 comes back as
    // minus_one.
    std::uint32_t named(const char* name) const { return host.named().read(name).value(); }
    // A failing ASSERT here returns only from this helper, not from the test. Streaming the name
    // shows which switch the host refused.
    void write(const char* name, std::uint32_t value) { ASSERT_TRUE(host.write_named(name, value)) << name; }

    void click(PIXPOINT point)
    {
        // One update then runs, so every check after click() sees the records of the update that
        // handled the press.
        host.press(gauge, point, 1);
        host.run_cycle();
    }

    void power_on()
    {
        // Sets the switch directly, with no update run and no press made, so the next run_cycle is
        // the first powered update.
        write("pwrbtn", 1);
    }

    // The element's results of the latest update.
    sim::ElementRecord element(Element index) const { return test::latest_element(host, index); }
    // Reflects only the latest update's record, so it must be read after the run_cycle or click
    // under test.
    bool shown(Element index) const { return !element(index).hidden; }

    // Sounds since event number `from`, without the cut-off notes.
    std::vector<std::string> sounds_since(std::size_t from) const
    {
        std::vector<std::string> sounds;
        // Tests pass the event count taken just before their action, so only sounds recorded after
        // it are collected; other event kinds are skipped.
        for (std::size_t i = from; i < host.events().size(); ++i)
            if (auto* sound = std::get_if<sim::SoundRecord>(&host.events()[i].body))
                sounds.push_back(sound->call + (sound->path ? " " + *sound->path : ""));
        return sounds;
    }

    sim::Host host;
    sim::Gauge& gauge;
};

// ---------------------------------------------------------------- lifecycle

TEST(WeatherRadarLifecycle, PublishesSevenSwitchesAndWithdrawsThemAfterReleasingTheSoundLibrary)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("weather_radar");
    host.start();
    host.run_cycle();

    // Registrations are collected from event 0, so those made while loading and starting are
    // included.
    std::vector<std::string> registered, expected_registered, expected_withdrawn;
    for (const std::string& call : test::calls_since(host, 0))
        if (call.starts_with("register_var_by_name"))
            registered.push_back(call);
    for (const char* name : names) {
        // Each name is expected to be registered with the same second argument, 19, and withdrawn
        // by name alone.
        expected_registered.push_back("register_var_by_name [\"" + std::string(name) + "\",19]");
        expected_withdrawn.push_back("unregister_var_by_name [\"" + std::string(name) + "\"]");
    }
    EXPECT_EQ(registered, expected_registered);

    // The calls the gauge makes while serving the pre-kill service.
    const std::vector<std::string> kill = test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL);
    const auto terminate = std::ranges::find(kill, "sound TerminateSounds");
    const auto first_withdrawal = std::ranges::find_if(kill, [](const std::string& c) { return c.starts_with("unregister"); });
    ASSERT_NE(terminate, kill.end());
    // Sounds must be terminated before any switch is withdrawn. If no withdrawal is found at all,
    // first_withdrawal is end() and this still passes, leaving the next check to fail.
    EXPECT_LT(terminate, first_withdrawal);
    // From the first withdrawal to the end there must be exactly the seven withdrawals, in the
    // order of names, with nothing after them.
    EXPECT_EQ(std::vector<std::string>(first_withdrawal, kill.end()), expected_withdrawn);
}

TEST(WeatherRadarLifecycle, FirstDrawClearsAllSevenOnceAndOnlyOnce)
{
    sim::Host host(test::deliverables());
    host.load("weather_radar");
    host.start();
    for (const char* name : names)
        host.write_named(name, 7);
    host.run_cycle();
    for (const char* name : names)
        EXPECT_EQ(host.named().read(name), 0u) << name;

    // Written after the first draw, these values survive the next update, showing that the
    // clearing happens once only.
    host.write_named("rangpos", 1);
    host.write_named("timer2", 500);
    host.run_cycle();
    EXPECT_EQ(host.named().read("rangpos"), 1u);
    EXPECT_EQ(host.named().read("timer2"), 500u);
}

// Tokens 61 and 1 are looked up, in that order, before the radar's own
// work, which then uses the values of the same update.
TEST_F(WeatherRadar, EachUpdateLooksUpAirspeedThenTickAndUsesThemAtOnce)
{
    power_on();
    write("rangpos", 2);
    // 60 is above the 50 at which scrolling starts. Movement steps from 0 to 1 in this very update
    // only if the looked-up airspeed is used at once.
    host.set_token(61, 60);
    const std::size_t from = host.events().size();
    host.run_cycle();

    std::vector<std::string> lookups;
    for (const std::string& call : test::calls_since(host, from))
        if (call.starts_with("lookup_var"))
            lookups.push_back(call);
    // Exactly these two lookups, in this order, and no other lookup during the update.
    EXPECT_EQ(lookups, (std::vector<std::string>{"lookup_var [61]", "lookup_var [1]"}));
    EXPECT_EQ(named("movement"), 1u);
    // With rangpos 2 and power on, the test starts in this update: timer1 becomes the tick just
    // looked up plus 18.
    EXPECT_EQ(named("timer1"), host.tokens().get(1) + 18);
}

// ---------------------------------------------------------------- clicks

TEST_F(WeatherRadar, PowerClickTurnsOnOnlyFromZero)
{
    const struct {
        std::uint32_t before, after;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {minus_one, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Each case writes its starting value, so no case depends on the one before.
        write("pwrbtn", c.before);
        const std::size_t from = host.events().size();
        click(power_area);
        EXPECT_EQ(named("pwrbtn"), c.after);
        // Each click plays the click sound exactly once and sends no key event.
        EXPECT_EQ(sounds_since(from), std::vector<std::string>{click_sound});
        EXPECT_TRUE(host.records<sim::KeyEventRecord>().empty());
    }
}

TEST_F(WeatherRadar, KnobAreasSelectWhatThePoweredScreenShows)
{
    // The cases run in order on one host, each click moving the knob away from the previous
    // position: 0 to 1, 1 to 2, then 2 back to 0.
    const struct {
        PIXPOINT area;
        std::uint32_t position;
        bool near, far, pattern, beam_line;
    } cases[] = {
        {second_range_area, 1, false, true, false, true},
        {test_area, 2, false, false, true, false},
        {first_range_area, 0, true, false, false, true},
    };
    power_on();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const std::size_t from = host.events().size();
        click(c.area);
        EXPECT_EQ(named("rangpos"), c.position);
        // The knob element's value mirrors rangpos.
        EXPECT_EQ(element(range_knob).value, c.position);
        EXPECT_EQ(shown(near_picture), c.near);
        EXPECT_EQ(shown(far_picture), c.far);
        EXPECT_EQ(shown(test_pattern), c.pattern);
        // At position 2 the test pattern takes the place of the beam.
        EXPECT_EQ(shown(beam), c.beam_line);
        EXPECT_EQ(sounds_since(from), std::vector<std::string>{click_sound});
    }
}

TEST_F(WeatherRadar, PressesOutsideTheFourAreasDoNothing)
{
    // The gauge's tooltip reads "Radar".
    EXPECT_EQ(sim::Host::tooltip(gauge), "Radar");
    const std::size_t from = host.events().size();
    // Points near the areas but outside them, plus the screen centre.
    for (PIXPOINT point : {screen_centre, PIXPOINT{8, 60}, PIXPOINT{45, 24}, PIXPOINT{40, 230}, PIXPOINT{70, 242}}) {
        host.press(gauge, point, 1);
        host.run_cycle();
    }
    EXPECT_TRUE(sounds_since(from).empty());
    // Both switches are 0 after SetUp and must stay so.
    EXPECT_EQ(named("pwrbtn"), 0u);
    EXPECT_EQ(named("rangpos"), 0u);
}

// ---------------------------------------------------------------- power

TEST_F(WeatherRadar, OnlyOneCountsAsPowered)
{
    const struct {
        std::uint32_t pwrbtn;
        bool on;
    } cases[] = {{0, false}, {1, true}, {2, false}, {minus_one, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pwrbtn);
        write("pwrbtn", c.pwrbtn);
        // The near picture shows at position 0 and the far picture at position 1. The beam and the
        // three wind elements follow power at both positions.
        for (std::uint32_t position : {0u, 1u}) {
            write("rangpos", position);
            host.run_cycle();
            EXPECT_EQ(shown(position == 0 ? near_picture : far_picture), c.on);
            EXPECT_EQ(shown(beam), c.on);
            EXPECT_EQ(shown(wind_legend), c.on);
            EXPECT_EQ(shown(wind_direction), c.on);
            EXPECT_EQ(shown(wind_speed), c.on);
        }
        write("rangpos", 2);
        host.run_cycle();
        EXPECT_EQ(shown(test_pattern), c.on);
        // A nonzero timer1 means the test sequence started, which happens only when powered.
        EXPECT_EQ(named("timer1") != 0, c.on);
        // Cleared so the next case's timer1 check starts from 0 rather than from this case's
        // target.
        write("timer1", 0);
        // The knob and power button show whatever the power state. The button's value is the raw
        // pwrbtn, even 2 or minus_one.
        EXPECT_TRUE(shown(range_knob));
        EXPECT_TRUE(shown(power_button));
        EXPECT_EQ(element(power_button).value, c.pwrbtn);
    }
}

// ---------------------------------------------------------------- scroll

TEST_F(WeatherRadar, PictureScrollsOneStepPerUpdateAboveFiftyAndWrapsAfter5639)
{
    const struct {
        double airspeed;
        std::uint32_t from;
        int updates;
        std::uint32_t to;
    } cases[] = {
        {50, 100, 1, 100},   {50.01, 100, 1, 101}, {50.01, 100, 3, 103}, {250, 5638, 1, 5639},
        {250, 5639, 1, 0},   {50, 5639, 1, 5639},  {0, 5640, 1, 0},      {0, minus_one, 1, 0},
    };
    power_on();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airspeed << " from " << c.from);
        // Airspeed must be strictly above 50: at exactly 50 movement holds, and at 50.01 it steps
        // once per update (100 to 103 in three updates). 5639 is the last position: at 250 it
        // wraps to 0. Out-of-range values such as 5640 or minus_one drop to 0 even at rest.
        host.set_token(61, c.airspeed);
        write("movement", c.from);
        host.run_cycles(c.updates);
        EXPECT_EQ(named("movement"), c.to);
        // Both pictures are placed at y = movement and never move sideways.
        EXPECT_EQ(element(near_picture).y, c.to);
        EXPECT_EQ(element(far_picture).y, c.to);
        EXPECT_EQ(element(near_picture).x, 0);
    }
}

// ---------------------------------------------------------------- beam

TEST_F(WeatherRadar, PoweredBeamSweepsRightAndBackEvery120Updates)
{
    // The click's own update shows the beam at 0, so seen[0] is update 0 of the sweep.
    click(power_area);  // the update of the click shows the beam at 0
    std::vector<double> seen{element(beam).value.value()};
    // 241 samples cover two full 120-update periods plus the start of a third.
    for (int update = 1; update < 241; ++update) {
        host.run_cycle();
        ASSERT_TRUE(shown(beam));
        ASSERT_EQ(element(beam).value, named("beampos"));
        seen.push_back(element(beam).value.value());
    }
    for (int update = 0; update < 241; ++update) {
        const int phase = update % 120;
        // The beam goes up from 0 to 60, then back down. Update 90 has phase 90 and shows 120 - 90
        // = 30; update 120 has phase 0 and shows 0 again.
        EXPECT_EQ(seen[update], phase <= 60 ? phase : 120 - phase) << "update " << update;
    }
}

TEST_F(WeatherRadar, BeamStepsThenTurnsThenDecays)
{
    const struct {
        std::uint32_t pwrbtn, beampos, beamdir;
        int updates;
        std::uint32_t to, direction;
    } cases[] = {
        // Unpowered: a fiftieth of the way back to 0 each update, truncated.
        {0, 60, 0, 1, 58, minus_one},
        {0, 10, 0, 1, 9, 0},
        {0, 1, 0, 1, 0, 0},
        {0, 30, minus_one, 1, 28, minus_one},
        {0, 0, minus_one, 1, 0, 1},  // never below 0
        {0, 30, 1, 5, 30, 1},        // sweeping right, step and fall cancel out
        // Powered: the step alone.
        {1, 30, minus_one, 1, 29, minus_one},
        {1, 0, minus_one, 1, 0, 1},
        {1, 59, 1, 1, 60, minus_one},
        {1, 70, 1, 3, 69, minus_one},  // ran past the end: turns and steps back
    };
    for (const auto& c : cases) {
        // beamdir is printed signed, so minus_one reads as -1 in the trace.
        SCOPED_TRACE(testing::Message() << "pwrbtn " << c.pwrbtn << " beampos " << c.beampos << " beamdir "
                                        << (std::int32_t)c.beamdir);
        // Each case writes all three switches first, so the cases stay independent despite sharing
        // a host.
        write("pwrbtn", c.pwrbtn);
        write("beampos", c.beampos);
        write("beamdir", c.beamdir);
        host.run_cycles(c.updates);
        EXPECT_EQ(named("beampos"), c.to);
        EXPECT_EQ(named("beamdir"), c.direction);
        // The beam element's value follows beampos whether or not the radar is powered.
        EXPECT_EQ(element(beam).value, c.to);
    }
}

TEST_F(WeatherRadar, SwitchedOffAt30SweepingLeftTheBeamFallsTwoPerUpdateToZero)
{
    click(power_area);
    // Updates 1 to 90 take the beam up to 60 and back to 30, heading left.
    host.run_cycles(90);
    ASSERT_EQ(named("beampos"), 30u);
    ASSERT_EQ(named("beamdir"), minus_one);

    // The power-off click's own update already moves the beam, so seen starts at 28, not 30.
    click(power_area);
    std::vector<std::uint32_t> seen{named("beampos")};
    // Unpowered, the beam element is hidden from that same update on.
    EXPECT_FALSE(shown(beam));
    for (int update = 0; update < 16; ++update) {
        host.run_cycle();
        seen.push_back(named("beampos"));
    }
    // The beam falls two per update down to 0, where it stays.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0, 0, 0}));
}

// ---------------------------------------------------------------- test

// One update per entry: whether the phase 1 and phase 2 legends show.
std::vector<std::pair<bool, bool>> legends(int updates, int from_phase_update = 0)
{
    std::vector<std::pair<bool, bool>> expected;
    // One cycle is 37 updates: phases 0 to 17 show legend 1, phases 18 to 35 show legend 2, and
    // phase 36 shows neither; update 37 starts over with legend 1. from_phase_update starts the
    // list partway through a cycle.
    for (int update = from_phase_update; update < from_phase_update + updates; ++update) {
        const int phase = update % 37;
        expected.emplace_back(phase < 18, phase >= 18 && phase < 36);
    }
    return expected;
}

TEST_F(WeatherRadar, PoweredAtTestTheLegendShowsEighteenPlusEighteenUpdatesThenBlinksOff)
{
    power_on();
    // The click's update is update 0 of the test.
    click(test_area);
    // The first phase's target is 18 ticks ahead.
    EXPECT_EQ(named("timer1"), host.tokens().get(1) + 18);
    std::vector<std::pair<bool, bool>> seen{{shown(test_legend1), shown(test_legend2)}};
    for (int update = 1; update < 111; ++update) {
        host.run_cycle();
        seen.emplace_back(shown(test_legend1), shown(test_legend2));
    }
    // 111 updates are three whole cycles, each with its one blank update at phase 36.
    EXPECT_EQ(seen, legends(111));
}

TEST_F(WeatherRadar, AStartedTestFinishesBothPhasesAfterPowerOffOrLeavingTest)
{
    const struct {
        const char* action;
        PIXPOINT area;
    } cases[] = {{"power off", power_area}, {"knob to the first range", first_range_area}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case resets power and knob and lets two updates pass before starting a fresh test.
        write("pwrbtn", 1);
        write("rangpos", 0);
        host.run_cycles(2);
        click(test_area);
        // These are test updates 1 to 4, so the click on c.area is update 5.
        host.run_cycles(4);
        click(c.area);
        std::vector<std::pair<bool, bool>> seen{{shown(test_legend1), shown(test_legend2)}};
        for (int update = 6; update < 80; ++update) {
            host.run_cycle();
            seen.emplace_back(shown(test_legend1), shown(test_legend2));
        }
        // Updates 5 to 35 follow the cycle: 13 entries of legend 1, then 18 of legend 2. resize
        // pads the list to 75 entries showing neither, since the cycle does not restart once power
        // or the knob has left.
        std::vector<std::pair<bool, bool>> expected = legends(31, 5);
        expected.resize(75, {false, false});
        EXPECT_EQ(seen, expected);
        // Both timers are back at 0 after the sequence ends.
        EXPECT_EQ(named("timer1"), 0u);
        EXPECT_EQ(named("timer2"), 0u);
    }
}

TEST_F(WeatherRadar, APhaseEndsOnlyWhenTheTickMeetsItsTargetExactly)
{
    const struct {
        int updates;  // into the test when the tick goes off its whole steps
        const char* timer;
        Element legend;
    } cases[] = {{0, "timer1", test_legend1}, {18, "timer2", test_legend2}};
    power_on();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        // The knob goes back to the first range and both timers are cleared, so the click below
        // starts a new test on the whole tick of 1000.
        write("rangpos", 0);
        write("timer1", 0);
        write("timer2", 0);
        host.set_token(1, 1000);
        click(test_area);
        host.run_cycles(c.updates);
        // In the first case this is timer1's target at update 0; in the second it is timer2's
        // target at update 18, once phase 1 has ended.
        const std::uint32_t target = named(c.timer);
        ASSERT_NE(target, 0u);
        // Adds half a step, so from here on the tick never equals the whole-numbered target.
        host.set_token(1, host.tokens().get(1) + 0.5);  // steps over the target from now on
        host.run_cycles(60);
        // The phase never ends: 60 updates later the timer still holds its target and its legend
        // is still shown.
        EXPECT_EQ(named(c.timer), target);
        EXPECT_TRUE(shown(c.legend));
    }
}

// ---------------------------------------------------------------- strings

TEST_F(WeatherRadar, LegendsShowOnlyTheirLabelInTheirBox)
{
    power_on();
    // The test position, so both test legends are drawn alongside the wind legend.
    click(test_area);
    EXPECT_EQ(element(test_legend1).text, padded_label("TEST"));
    EXPECT_EQ(element(test_legend2).text, padded_label("TEST"));
    EXPECT_EQ(element(wind_legend).text, padded_label("WIND"));
}

TEST_F(WeatherRadar, WindIsNarrowedToSinglePrecisionAndRoundedHalfAwayFromZero)
{
    const struct {
        double direction, speed;
        const char* direction_text;
        const char* speed_text;
    } cases[] = {
        {45, 12, "045\xB0/", "12"},
        {7.25, 5, "007\xB0/", "05"},
        {0, 123.4, "000\xB0/", "123"},
        {359.5, 2.5, "360\xB0/", "03"},
        {89.4999999, 12.4999999, "090\xB0/", "13"},  // 89.5 and 12.5 in single precision
    };
    power_on();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction_text);
        // The direction is padded to three digits and the speed to at least two: 7.25 and 5 give
        // "007" and "05", while 123.4 gives "123". 359.5 and 2.5 round up to 360 and 3.
        host.set_token(344, c.direction);
        host.set_token(343, c.speed);
        host.run_cycle();
        EXPECT_EQ(element(wind_direction).text, c.direction_text);
        EXPECT_EQ(element(wind_speed).text, c.speed_text);
    }
}

// The host's text buffers may be shorter than the formatted text; every
// string writes at most what its buffer holds.
TEST(WeatherRadarStrings, WritesStopAtTheTextBuffersEnd)
{
    // Each text holds at most capacity - 1 characters. test_legend1 with 8 shows "TEST" and three
    // blanks, wind_direction with 4 shows "045", and a capacity of 1 or 0 leaves the text empty.
    const struct {
        Element index;
        UINT16 capacity;
        const char* text;
    } cases[] = {
        {test_legend1, 8, "TEST   "}, {test_legend2, 5, "TEST"}, {wind_legend, 5, "WIND"},
        {wind_direction, 4, "045"},   {wind_direction, 5, "045\xB0"}, {wind_speed, 2, "1"},
        {wind_speed, 1, ""},          {wind_legend, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.index << " capacity " << c.capacity);
        // A fresh host for each case, so the shrunk length applies from the first update on.
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load("weather_radar");
        // Every index in cases names a string element, so the cast reaches its max_string_length.
        auto* string = reinterpret_cast<ELEMENT_STRING*>(gauge.tree.elements()[c.index].element);
        const UINT16 declared = string->max_string_length;
        // Shrunk before the start, so every draw sees it.
        string->max_string_length = c.capacity;
        host.start();
        host.run_cycle();
        host.write_named("pwrbtn", 1);
        // The test position, so both test legends are drawn.
        host.write_named("rangpos", 2);
        host.set_token(344, 45);
        host.set_token(343, 12);
        host.run_cycle();
        std::string text;
        for (const auto& record : host.records<sim::ElementRecord>())
            if (record.index == c.index)
                text = record.text.value_or("?");
        EXPECT_EQ(text, c.text);
        string->max_string_length = declared;  // before the module is unloaded
    }
}

// ---------------------------------------------------------------- pictures

// The window shows 141 rows of a 1613-row strip; the scroll runs the
// strip's whole travel, so at the wrap the window jumps from one end to the
// other, and both ends must show the same rows.
TEST(WeatherRadarPictures, StripsRepeatTheirTopRowsAtTheBottomAndShowEveryLevel)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("weather_radar");
    // The number of rows the window shows at once.
    constexpr int window = 141;
    const sim::ModuleBitmap* near = gauge.resources.find(0x1400);
    const sim::ModuleBitmap* far = gauge.resources.find(0x1600);
    ASSERT_TRUE(near && far);
    // The two strips must hold different pictures.
    EXPECT_NE(near->pixels, far->pixels);
    for (const sim::ModuleBitmap* strip : {near, far}) {
        SCOPED_TRACE(strip->id);
        // With 1613 rows, travel is 1472: row 0 must equal row 1472, and row 140 must equal the
        // last row, 1612.
        const int travel = strip->height - window;
        for (int y = 0; y < window; ++y)
            for (int x = 0; x < strip->width; ++x)
                ASSERT_EQ(strip->pixels[std::size_t(y) * strip->width + x],
                          strip->pixels[std::size_t(y + travel) * strip->width + x])
                    << "row " << y << " column " << x;

        int green = 0, yellow = 0, red = 0, magenta = 0, clear = 0;
        for (const sim::Rgb p : strip->pixels) {
            // A value-initialised Rgb counts as clear screen.
            clear += p == sim::Rgb{};
            // Rough colour bands for the four return levels; a pixel outside all of them counts
            // for none.
            green += p.g > 120 && p.r < 100 && p.b < 120;
            yellow += p.r > 150 && p.g > 150 && p.b < 100;
            red += p.r > 150 && p.g < 100 && p.b < 100;
            magenta += p.r > 150 && p.g < 100 && p.b > 150;
        }
        const int all = int(strip->pixels.size());
        EXPECT_GT(clear, all / 2);  // returns stand out on a clear screen
        // Each stronger level has fewer pixels, yet magenta must exceed one in 500 pixels, so
        // every level appears.
        EXPECT_GT(green, yellow);
        EXPECT_GT(yellow, red);
        EXPECT_GT(red, magenta);
        EXPECT_GT(magenta, all / 500);
    }
}

}  // namespace
