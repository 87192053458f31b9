// The radio altimeter: the pointer in feet less 14, held between 0 and
// 2500; the marker held to the same range; the alert latch and its strict
// comparison with the height; TEST toggling the pointer to 150 and the red
// flag; the knob; and the named variables through the gauge's life.
#include "tests/instruments/air_data_gauge.h"

namespace {

using namespace air_data_test;
using test::metres_for;

// The height token is read in metres and the decision height token in feet: 100 m gives a pointer
// of 314.08, so the gauge multiplies by 3.2808 (328.08 ft) and then takes off 14.
enum Token : std::uint32_t { RADIO_HEIGHT = 614, DECISION_HEIGHT = 615 };
// These are indices into element_chain, in the order the tree links them; the tree test asserts
// exactly four entries.
enum Element { FACE, POINTER, MARKER, FLAG };

// The right half ends the box at x 332 and the left half covers x 263 to 294, so x 295 to 301 lies
// between them and sends nothing.
constexpr PIXBOX knob_right{302, 258, 31, 77};
constexpr PIXBOX knob_left{263, 258, 32, 77};
constexpr PIXBOX test_button{4, 262, 69, 69};

// Past the first draw, which clears every named variable.
class RadioAltimeter : public ::testing::Test {
protected:
    // Both tokens start at 0, and one flight is made here so that the first draw, which zeroes the
    // named variables, is already behind every test.
    RadioAltimeter() : ra("radio_altimeter", {{RADIO_HEIGHT, 0}, {DECISION_HEIGHT, 0}}) { ra.fly(); }

    // A click is a one-cycle press followed by one flight, so its effect can be read right after
    // the call; each call flips "ratest".
    void click_test()
    {
        ra.press(middle(test_button));
        ra.fly();
    }

    AirDataGauge ra;
};

// Only the height changes here, and the decision height stays at 0, so the alert plays no part in
// these cases.
TEST_F(RadioAltimeter, PointerShowsFeetLess14HeldBetween0And2500)
{
    const struct {
        const char* what;
        double metres;
        double pointer;
    } cases[] = {
        {"on the ground", 0, 0},
        {"exactly 14 ft", metres_for(14), 0},
        {"below 14 ft: clamped to 0", 3, 0},
        {"below the ground", -10, 0},
        {"exactly 300 ft shown", metres_for(314), 300},
        {"exactly 1000 ft shown", metres_for(1014), 1000},
        {"exactly 2500 ft shown passes", metres_for(2514), 2500},
        {"just above 2500 ft shown", std::nextafter(metres_for(2514), 1e9), 2500},
        {"1000 m", 1000, 2500},
        {"far above", 1e12, 2500},
        {"not a number passes both limits", NaN, NaN},
    };
    // The same fixture flies every case in turn, so each case depends only on the height set just
    // before it.
    for (const auto& c : cases) {
        ra.set({{RADIO_HEIGHT, c.metres}});
        ra.fly();
        EXPECT_TRUE(same(ra.value(POINTER), c.pointer)) << c.what << ": " << ra.value(POINTER);
    }
    ra.set({{RADIO_HEIGHT, 100}});
    ra.fly();
    // 100 m × 3.2808 = 328.08 ft, less 14, gives 314.08.
    EXPECT_DOUBLE_EQ(ra.value(POINTER), 314.08);
}

// The marker takes the token in feet as it is, with no offset, and is clamped to the pointer's
// range; NaN passes through unclamped.
TEST_F(RadioAltimeter, MarkerHeldBetween0And2500)
{
    const struct {
        double token;
        double marker;
    } cases[] = {
        {-50, 0}, {0, 0}, {200, 200}, {1234.5, 1234.5}, {2500, 2500}, {2500.001, 2500}, {1e9, 2500},
        {NaN, NaN},
    };
    for (const auto& c : cases) {
        ra.set({{DECISION_HEIGHT, c.token}});
        ra.fly();
        EXPECT_TRUE(same(ra.value(MARKER), c.marker)) << c.token;
    }
}

// The alert is a latch: once set, neither climbing nor lowering the marker clears it, and only a
// write of 0 from outside does.
TEST_F(RadioAltimeter, AlertStaysSetUntilAnOutsideWriterClearsIt)
{
    ra.set({{DECISION_HEIGHT, 200}, {RADIO_HEIGHT, 60}});
    ra.fly();
    ASSERT_EQ(ra.named("raltalert"), 1u);

    ra.set({{RADIO_HEIGHT, 600}});  // climbs away
    ra.fly(3);
    EXPECT_EQ(ra.named("raltalert"), 1u);
    ra.set({{DECISION_HEIGHT, -50}});  // marker lowered
    ra.fly(3);
    EXPECT_EQ(ra.named("raltalert"), 1u);

    ra.host().write_named("raltalert", 0);
    ra.fly(3);
    // The marker of -50 is held at 0, which is not above 600 m (1968.48 ft), so the alert stays
    // clear.
    EXPECT_EQ(ra.named("raltalert"), 0u) << "stays clear while the marker is below";
    // A marker of 2500 is above 1968.48 ft, so the next update sets the alert again.
    ra.set({{DECISION_HEIGHT, 2500}});
    ra.fly();
    EXPECT_EQ(ra.named("raltalert"), 1u) << "re-armed";
}

// While test is on, the pointer shows 150 and the flag shows 1 whatever the height, NaN included;
// a second click restores the height reading.
TEST_F(RadioAltimeter, TestButtonTogglesThePointerTo150AndTheRedFlag)
{
    ra.set({{RADIO_HEIGHT, 1000}});
    ra.fly();
    ASSERT_EQ(ra.value(POINTER), 2500);
    ASSERT_EQ(ra.value(FLAG), 0);

    click_test();
    EXPECT_EQ(ra.named("ratest"), 1u);
    EXPECT_EQ(ra.value(POINTER), 150);
    EXPECT_EQ(ra.value(FLAG), 1);
    for (double metres : {0.0, -10.0, 60.0, NaN}) {
        ra.set({{RADIO_HEIGHT, metres}});
        ra.fly();
        EXPECT_EQ(ra.value(POINTER), 150) << metres;
        EXPECT_EQ(ra.value(FLAG), 1) << metres;
    }

    ra.set({{RADIO_HEIGHT, 1000}});
    click_test();
    EXPECT_EQ(ra.named("ratest"), 0u);
    EXPECT_EQ(ra.value(POINTER), 2500);
    EXPECT_EQ(ra.value(FLAG), 0);
}

// A press held for 8 cycles still toggles only once, at each corner of the button; fly returns the
// key events, and the button sends none and plays no sound.
TEST_F(RadioAltimeter, TestButtonActsOncePerPressAndSendsNothing)
{
    const std::size_t sounds = ra.host().records<sim::SoundRecord>().size();
    for (PIXPOINT p : corners(test_button)) {
        const std::uint32_t before = ra.named("ratest");
        ra.press(p, 8);
        EXPECT_TRUE(ra.fly(10).empty());
        EXPECT_EQ(ra.named("ratest"), before == 0 ? 1u : 0u) << p.x << "," << p.y;
    }
    EXPECT_EQ(ra.host().records<sim::SoundRecord>().size(), sounds);
}

// Only 1 means test: a value some outside writer left is not, and the
// next click releases the button.
TEST_F(RadioAltimeter, OtherTestValuesAreNotTestAndAClickClearsThem)
{
    // An outside value of 2 leaves the pointer reading the height (314.08 at 100 m) with the flag
    // down; the click then writes 0, not 1, because the value it found was not 0.
    ra.set({{RADIO_HEIGHT, 100}});
    ra.host().write_named("ratest", 2);
    ra.fly();
    EXPECT_DOUBLE_EQ(ra.value(POINTER), 314.08);
    EXPECT_EQ(ra.value(FLAG), 0);
    click_test();
    EXPECT_EQ(ra.named("ratest"), 0u);
}

TEST_F(RadioAltimeter, ElementsAreMarkedShownOnEveryUpdate)
{
    click_test();
    for (Element e : {POINTER, MARKER, FLAG}) {
        // The update adds 0x4 to the 0x83 that the tree declares for each of the three moving
        // elements.
        EXPECT_EQ(ra.last(e).flags, 0x83 | 0x4) << e;
        EXPECT_FALSE(ra.last(e).hidden) << e;
    }
}

TEST_F(RadioAltimeter, KnobHalvesSendTheirKeyEventsAndRepeatWhileHeld)
{
    // Each corner of each half sends exactly one key event, with value 0, within three cycles; a
    // middle press held for 12 cycles sends more than one event, all with the same id.
    for (const auto& [box, key] : {std::pair{knob_right, 0x10311u}, std::pair{knob_left, 0x10312u}}) {
        for (PIXPOINT p : corners(box)) {
            ra.press(p, 1);
            const auto keys = ra.fly(3);
            ASSERT_EQ(keys.size(), 1u) << std::hex << key << " at " << p.x << "," << p.y;
            EXPECT_EQ(keys[0].id, key);
            EXPECT_EQ(keys[0].value, 0u);
        }
        ra.press(middle(box), 12);
        const auto held = ra.fly(14);
        EXPECT_GT(held.size(), 1u) << std::hex << key;
        for (const auto& k : held)
            EXPECT_EQ(k.id, key);
    }
    // Between the halves, beyond the knob, the dial.
    for (PIXPOINT p : {PIXPOINT{297, 300}, PIXPOINT{301, 300}, PIXPOINT{300, 257}, PIXPOINT{262, 300},
                       PIXPOINT{168, 165}}) {
        // These points are, in order: two between the halves, one above the knob, one left of the
        // left half, and the dial pivot.
        ra.press(p, 3);
        EXPECT_TRUE(ra.fly(4).empty()) << p.x << "," << p.y;
    }
    // Knob presses never touch the test variable.
    EXPECT_EQ(ra.named("ratest"), 0u);
}

// 60 m is 196.848 ft. The comparison is strict and uses the clamped marker against the full
// height, not against the pointer's value less 14.
TEST(RadioAltimeterAlert, SetsOnlyWhileTheMarkerStandsAboveTheHeightInFeet)
{
    const struct {
        const char* what;
        double marker_ft;
        double metres;
        std::uint32_t alert;
    } cases[] = {
        {"200 ft over 60 m (196.848 ft)", 200, 60, 1},
        {"marker exactly at the height", 200, metres_for(200), 0},
        {"marker just above the height", std::nextafter(200.0, 1e9), metres_for(200), 1},
        {"marker below the height", 200, 61, 0},
        // Above what the pointer shows (182.848 ft) but not above the height.
        {"the 14 ft offset is not compared", 190, 60, 0},
        {"marker clamped to 2500 before comparing", 3000, metres_for(2600), 0},
        {"marker at 2500 over 2499 ft", 2500, metres_for(2499), 1},
        {"marker -50 held at 0, over a height below the ground", -50, -20, 1},
        {"marker -50 held at 0, on the ground", -50, 0, 0},
        {"height not a number", 200, NaN, 0},
        {"marker not a number", NaN, 10, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a new gauge, so a latched alert cannot carry over from the case before.
        AirDataGauge fresh("radio_altimeter", {{DECISION_HEIGHT, c.marker_ft}, {RADIO_HEIGHT, c.metres}});
        fresh.fly(2);  // the first draw clears what the first update set
        EXPECT_EQ(fresh.named("raltalert"), c.alert) << c.what;
    }
}

TEST(RadioAltimeterLife, NamesRegisteredLookupsInOrderAndUnregisteredAfterTheSoundLibrary)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("radio_altimeter");
    host.query(gauge);
    const std::vector<std::string> names = {"[\"rabug\",19]", "[\"ratest\",19]", "[\"raflag\",19]",
                                            "[\"raltalert\",19]"};
    // The four names are registered at pre-install in this order.
    EXPECT_EQ(calls_of(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INSTALL), "register_var_by_name"), names);
    host.initialize(gauge);
    for (int update = 0; update < 2; ++update)
        EXPECT_EQ(calls_of(test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE), "lookup_var"),
                  (std::vector<std::string>{"[614]", "[615]", "[0]"}));

    const std::vector<std::string> kill = test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL);
    EXPECT_EQ(calls_of(kill, "unregister_var_by_name"),
              (std::vector<std::string>{"[\"rabug\"]", "[\"ratest\"]", "[\"raflag\"]", "[\"raltalert\"]"}));
    // rfind with position 0 matches only calls that start with the prefix.
    const auto first_unregister = std::find_if(kill.begin(), kill.end(), [](const std::string& call) {
        return call.rfind("unregister_var_by_name", 0) == 0;
    });
    const auto release = std::find_if(kill.begin(), kill.end(), [](const std::string& call) {
        return call.find("FreeLibrary") != std::string::npos;
    });
    ASSERT_NE(release, kill.end());
    // The sound library is released before the first name is unregistered.
    EXPECT_LT(release, first_unregister);
}

// The first draw clears all four, including what the first update or an
// outside writer set before it; later draws clear nothing.
TEST(RadioAltimeterLife, FirstDrawClearsTheNamedVariablesOnce)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("radio_altimeter");
    // With 200 ft over 10 m (32.808 ft), the first update sets the alert before the first draw.
    host.set_token(DECISION_HEIGHT, 200);
    host.set_token(RADIO_HEIGHT, 10);
    host.start();
    for (const char* name : {"rabug", "ratest", "raflag"})
        host.write_named(name, 7);
    host.update(gauge);
    ASSERT_EQ(host.named().read("raltalert"), 1u);
    // The first draw zeroes all four names, including the 7s written from outside.
    host.draw(gauge);
    for (const char* name : {"rabug", "ratest", "raflag", "raltalert"})
        EXPECT_EQ(host.named().read(name), 0u) << name;

    for (const char* name : {"rabug", "ratest", "raflag"})
        host.write_named(name, 7);
    // Later draws clear nothing: the alert comes back, and the 7s stay, because the gauge never
    // writes "rabug" or "raflag" and leaves "ratest" alone without a click.
    host.run_cycles(2);
    EXPECT_EQ(host.named().read("raltalert"), 1u);
    for (const char* name : {"rabug", "raflag"})
        EXPECT_EQ(host.named().read(name), 7u) << name << ": never written by the gauge";
    EXPECT_EQ(host.named().read("ratest"), 7u);
}

TEST(RadioAltimeterLife, ElementTreeAsBuilt)
{
    sim::Host host(test::deliverables());
    const sim::Gauge& gauge = host.load("radio_altimeter");
    EXPECT_STREQ(gauge.header().gauge_name, "radio_altimeter");
    const auto chain = element_chain(gauge);
    ASSERT_EQ(chain.size(), 4u);
    expect_face(chain[FACE], 0x1500);
    // Pointer and marker turn about the same pivot, 168,165, over the same value stops, 0 to 2500,
    // but their point tables differ by a pixel or two at several stops.
    expect_needle(chain[POINTER], 0x1100, {168, 165}, {-15, 9}, RADIO_HEIGHT,
                  {{{171, 55}, 0}, {{231, 74}, 100}, {{270, 123}, 200}, {{281, 186}, 300}, {{250, 241}, 400},
                   {{196, 273}, 500}, {{101, 259}, 1000}, {{61, 185}, 1500}, {{65, 122}, 2000}, {{79, 92}, 2500}},
                  0x83);
    expect_needle(chain[MARKER], 0x1200, {168, 165}, {0, 10}, DECISION_HEIGHT,
                  {{{171, 53}, 0}, {{230, 74}, 100}, {{270, 123}, 200}, {{275, 185}, 300}, {{248, 239}, 400},
                   {{195, 271}, 500}, {{103, 257}, 1000}, {{61, 185}, 1500}, {{65, 122}, 2000}, {{81, 93}, 2500}},
                  0x83);

    // The flag is an icon with two images, picked by the 0 or 1 that the tests read from it.
    ASSERT_EQ(chain[FLAG]->element_type, ELEMENT_TYPE_ICON);
    const auto* flag = reinterpret_cast<const ELEMENT_ICON*>(chain[FLAG]);
    EXPECT_EQ(flag->header.resource_id, 0x1300);
    EXPECT_EQ(flag->header.position.x, 160);
    EXPECT_EQ(flag->header.position.y, 55);
    EXPECT_EQ(flag->header.image_flags, 0x83);
    EXPECT_EQ(flag->source_var.id, 0);
    EXPECT_EQ(flag->switch_type, 3);
    EXPECT_EQ(flag->scale, 0.0);
    EXPECT_EQ(flag->offset, 0);
    EXPECT_EQ(flag->num_icons, 2);

    // The knob halves carry 0x20200000 and the button carries 0x20000000, which matches the knobs
    // repeating while held and the button acting once per press.
    expect_mouse_list(gauge, "Radio Altimeter",
                      {{knob_right, CURSOR_UPARROW, 0x20200000},
                       {knob_left, CURSOR_DOWNARROW, 0x20200000},
                       {test_button, CURSOR_HAND, 0x20000000}});
}

}  // namespace
