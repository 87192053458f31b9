// The host's side: module loading, token delivery, element updates and
// the mouse.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>

#include "tests/support/support.h"
#include "tests/support/scratch_dir.h"

namespace {

// ---------------------------------------------------------------- loading

TEST(ModuleLoading, RefusesWhatIsNotAGoodModuleNamingTheFile)
{
    // The scratch directory holds two files the loader must refuse: a text file and a real shared
    // library, both given the .gau extension.
    const auto scratch = test::process_scratch_dir() / "not_modules";
    std::filesystem::create_directories(scratch);
    std::ofstream(scratch / "text.gau") << "not a library";
    // overwrite_existing lets the test run again in the same scratch directory; without it
    // copy_file throws once the copy exists.
    std::filesystem::copy_file(test::test_gauges_dir / "../lib/libgauge_platform.so", scratch / "plain_library.gau",
                               std::filesystem::copy_options::overwrite_existing);

    // Each case gives the directory, the module name without its .gau extension, and the problem
    // the refusal must name. "missing" has no file at all, and the three scratch files fail before
    // any record is read.
    const struct {
        std::filesystem::path dir;
        const char* name;
        const char* problem;
    } cases[] = {
        {scratch, "missing", "no such gauge module"},
        {scratch, "text", "not a gauge module"},
        {scratch, "plain_library", "no Linkage"},
        {test::test_gauges_dir, "bad_module_id", "wrong module id 0x14"},
        {test::test_gauges_dir, "bad_linkage_version", "wrong linkage version 0x700"},
        {test::test_gauges_dir, "bad_header_version", "wrong gauge header version 700"},
    };
    // Every case is refused on its own, so one wrong message names its module in the failure.
    for (const auto& c : cases)
        test::expect_refused(c.dir, c.name, c.problem);
}

TEST(ModuleLoading, FillsTheImportTableBeforeAnyService)
{
    // load fills the import table on its own, before start or any service call.
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("radar_call_button");
    // The PANELSentry slot must hold a function, and the slot named nullentry must stay null.
    EXPECT_NE(gauge.module->import_table().PANELSentry.fnptr, nullptr);
    EXPECT_EQ(gauge.module->import_table().nullentry.fnptr, nullptr);
    // The call log from the first event on is empty: filling the table logs nothing and calls
    // nothing in the module.
    EXPECT_TRUE(test::calls_since(host, 0).empty());
}

// ---------------------------------------------------------------- tokens

TEST(Tokens, TableIsRefreshedEveryUpdateAndBcdArrivesInTheLowWord)
{
    sim::Host host(test::fixtures());
    host.load("token_named_fixture");
    // Token 24 holds a BCD value. It reaches the module as the same 32-bit pattern, not as a
    // decoded number.
    host.set_token(24, 0x1095);  // BCD
    host.start();
    host.run_cycles(2);
    int lookups = 0;
    // Counting starts at the first event, so lookups made by start are counted along with those of
    // both cycles.
    for (const std::string& call : test::calls_since(host, 0))
        lookups += call.starts_with("lookup_var");
    EXPECT_EQ(lookups, 30);
    const auto elements = host.records<sim::ElementRecord>();
    ASSERT_FALSE(elements.empty());
    // 0x1095 taken as a plain integer is 1·4096 + 0·256 + 9·16 + 5 = 4245, which is what the
    // element shows.
    EXPECT_EQ(elements.back().text, "4245");  // 0x1095 read as an integer
}

TEST(Tokens, BcdValuesNoIntegerHoldsArriveAsZeroAndOthersKeepTheirLowWord)
{
    // Traces: a fraction is dropped (0x1095.C gives 0x1095). A wider integer keeps its low 32 bits
    // (0x123456789 gives 0x23456789). -1 gives the two's-complement word 0xFFFFFFFF. 0x1p63 - 1024
    // = 0x7FFFFFFFFFFFFC00 keeps 0xFFFFFC00. -0x1p63 also ends as 0, since its low word is zero.
    // 0x1p63, 1e19 and -1e300 lie outside a signed 64-bit integer and arrive as 0, as do infinity
    // and NaN.
    const struct {
        double value;
        std::uint32_t delivered;
    } cases[] = {
        {0x1095, 0x1095},
        {0x1095 + 0.75, 0x1095},
        {0x123456789, 0x23456789},
        {-1, 0xFFFFFFFF},
        {-0x1p63, 0},
        {0x1p63 - 1024, 0xFFFFFC00},
        {0x1p63, 0},
        {1e19, 0},
        {-1e300, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // The store is used without a host, so only deliver decides what reaches the variable.
    sim::TokenStore tokens;
    for (const auto& c : cases) {
        tokens.set(23, c.value);
        MODULE_VAR var{.id = 23};
        // n is filled before delivery and its upper 32 bits are read afterwards. Delivery must
        // therefore leave them zero, not write only the d field.
        var.var_value.n = 12345;  // the high word must come back zero
        tokens.deliver(var);
        EXPECT_EQ(var.var_value.d, c.delivered) << c.value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(var.var_value.n) >> 32, 0u) << c.value;
    }
}

TEST(Tokens, BcdTokensTakeWholeNumbersOf32Bits)
{
    // A BCD token takes whole numbers from 0 up to 4294967295, which is 2^32 - 1.
    for (const double value : {0.0, 1.0, double(0x1095), 4294967295.0})
        EXPECT_TRUE(sim::fits_bcd(value)) << value;
    // Each value fails one rule: -1 is negative, 0.5 has a fraction, 4294967296 is 2^32, one past
    // the top, and 1e19, NaN and infinity are no 32-bit whole number.
    for (const double value : {-1.0, 0.5, 4294967296.0, 1e19, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(sim::fits_bcd(value)) << value;
}

// resolve accepts a known name or a string of decimal digits. The whole string must match:
// "AIRSPEEDS" is not read as its prefix, and "61x" is not read as 61.
TEST(Tokens, NamesAndNumbersResolve)
{
    EXPECT_EQ(sim::TokenStore::resolve("AIRSPEED"), 61u);
    EXPECT_EQ(sim::TokenStore::resolve("614"), 614u);
    EXPECT_EQ(sim::TokenStore::resolve("AIRSPEEDS"), std::nullopt);
    EXPECT_EQ(sim::TokenStore::resolve("61x"), std::nullopt);
}

TEST(Tokens, TickAdvancesOncePerCycleUnlessHeld)
{
    sim::Host host(test::fixtures());
    host.load("first_draw_only_fixture");
    host.start();
    host.run_cycles(3);
    // Token 1 counts cycles, so three cycles read 3.
    EXPECT_EQ(host.tokens().get(1), 3);
    host.set_token(1, 100);
    host.run_cycles(2);
    // Two cycles after setting 100 read 101, not 102, so one of those two cycles leaves the token
    // alone.
    EXPECT_EQ(host.tokens().get(1), 101);
}

// ---------------------------------------------------------------- elements

TEST(Elements, EachKindIsRefreshedThenCalledInDrawingAndAxisOrder)
{
    sim::Host host(test::fixtures());
    host.load("elements_fixture");
    const std::pair<std::uint32_t, double> tokens[] = {{61, 120}, {331, 1},  {128, 10}, {163, 20},
                                                       {329, 30}, {78, 4.5}, {80, -2}};
    for (auto [id, value] : tokens)
        host.set_token(id, value);
    host.start();
    // from skips the events of start, so only this cycle's callbacks are collected.
    const std::size_t from = host.events().size();
    host.run_cycle();

    std::vector<std::string> callbacks;
    for (const std::string& call : test::calls_since(host, from))
        if (call.starts_with("element_callback"))
            callbacks.push_back(call.substr(17));
    // The callbacks run in element order, and within an element in the order x, y, rotation, text.
    // Elements 0 and 2 have no callback, so neither appears.
    EXPECT_EQ(callbacks, (std::vector<std::string>{R"([1,"value"])", R"([3,"x"])", R"([3,"y"])", R"([4,"x"])",
                                                   R"([5,"x"])", R"([5,"y"])", R"([5,"rotation"])", R"([6,"text"])"}));

    const auto elements = host.records<sim::ElementRecord>();
    // There is one record per element, indices 0 through 6.
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_EQ(elements[1].kind, "needle");
    EXPECT_EQ(elements[1].value, 120);
    EXPECT_EQ(elements[2].kind, "icon");
    EXPECT_EQ(elements[2].value, 1);  // no callback: the source value itself
    // No token was set to 10.25 or 20.5, so element 3's x and y callbacks change the values they
    // are given.
    EXPECT_EQ(elements[3].x, 10.25);
    EXPECT_EQ(elements[3].y, 20.5);
    EXPECT_EQ(elements[4].kind, "moving_image");
    EXPECT_EQ(elements[4].x, 30);
    EXPECT_EQ(elements[5].kind, "sprite");
    EXPECT_EQ(elements[5].x, 4.5);
    EXPECT_EQ(elements[5].y, -2);
    EXPECT_EQ(elements[5].rotation, 0);
    // The text buffer holds max_string_length (16) bytes with the zero.
    EXPECT_EQ(elements[6].text, std::string("TEST") + std::string(11, ' '));
}

TEST(Elements, SubtreeHiddenBitHidesTheChildrenToo)
{
    sim::Host host(test::fixtures());
    host.load("elements_fixture");
    host.set_token(10, 1);  // the sprite hides itself and its subtree
    host.start();
    host.run_cycle();
    const auto elements = host.records<sim::ElementRecord>();
    ASSERT_EQ(elements.size(), 7u);
    // Element 4 comes before the sprite and stays visible. Element 6 is hidden only because it
    // lies under element 5.
    EXPECT_FALSE(elements[4].hidden);
    EXPECT_TRUE(elements[5].hidden);
    EXPECT_TRUE(elements[6].hidden);
}

TEST(Elements, UnchangedRecordsReachOnlySubscribersThatHearThem)
{
    sim::Host host({.gauges_dir = test::test_gauges_dir});
    host.load("elements_fixture");
    host.start();
    // The first cycle runs before anyone subscribes, so the later cycles compare against values
    // already published.
    host.run_cycle();
    std::vector<sim::ElementRecord> all, changes;
    // into builds a listener that appends each element record to the vector it captures by
    // reference. The vectors live to the end of the test, after both subscriptions.
    const auto into = [](std::vector<sim::ElementRecord>& records) {
        return [&records](const sim::Event& event) { records.push_back(std::get<sim::ElementRecord>(event.body)); };
    };
    const int hears_all = host.subscribe(into(all), sim::EventKinds::of<sim::ElementRecord>());
    const int hears_changes = host.subscribe(into(changes), sim::EventKinds::of<sim::ElementRecord>());
    // Only hears_changes is told to skip records whose values did not change since the last cycle.
    host.hear_unchanged_elements(hears_changes, false);
    const auto cycle = [&](std::uint32_t needle_source) {
        all.clear();
        changes.clear();
        host.set_token(61, needle_source);
        host.run_cycle();
    };

    // A needle source of 0 leaves every element as the first cycle left it. all still gets all 7
    // records and changes gets none.
    cycle(0);
    EXPECT_EQ(all.size(), 7u);
    EXPECT_TRUE(changes.empty());
    // 120 changes only the needle, element 1, so changes receives just that record.
    cycle(120);
    EXPECT_EQ(all.size(), 7u);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].index, 1);
    EXPECT_EQ(changes[0].value, 120);

    // With hears_all gone, the remaining subscriber skips unchanged records, and 120 again changes
    // nothing.
    host.unsubscribe(hears_all);  // nobody hears unchanged ones now
    cycle(120);
    EXPECT_TRUE(changes.empty());
    // Turning unchanged records back on delivers all 7 even though nothing changed.
    host.hear_unchanged_elements(hears_changes, true);
    cycle(120);
    EXPECT_EQ(changes.size(), 7u);
}

// ---------------------------------------------------------------- mouse

std::vector<int> key_cycles(const sim::Host& host)
{
    std::vector<int> cycles;
    // Key events are collected in log order, so the cycles come out ascending.
    for (const sim::Event& event : host.events())
        if (std::holds_alternative<sim::KeyEventRecord>(event.body))
            cycles.push_back(event.cycle);
    return cycles;
}

TEST(Mouse, RepeatAreaCallsEveryThirdCycleWhileHeldAndTheFirstAreaWins)
{
    // Case fields are the point pressed, the cycles the button stays down, the key expected and
    // the cycles that send it. A repeat area sends on cycle 1 and every third cycle after while
    // held: a hold of 7 covers cycles 1 to 7, giving 1, 4 and 7.
    const struct {
        PIXPOINT point;
        int hold;
        std::uint32_t key;
        std::vector<int> cycles;
    } cases[] = {
        {{1, 1}, 1, 0x10157, {1}},
        {{1, 1}, 4, 0x10157, {1, 4}},
        {{7, 7}, 7, 0x10157, {1, 4, 7}},  // in both areas: the first in list order
        {{12, 12}, 7, 0x10158, {1}},      // single area: once per press
        {{30, 30}, 3, 0, {}},             // outside every area
    };
    for (const auto& c : cases) {
        // Each case gets a fresh host, so no press or event carries over between cases.
        sim::Host host(test::fixtures());
        sim::Gauge& gauge = host.load("elements_fixture");
        host.start();
        host.press(gauge, c.point, c.hold);
        // Ten cycles outlast every hold, so a missing repeat is not hidden by stopping too early.
        host.run_cycles(10);
        EXPECT_EQ(key_cycles(host), c.cycles) << c.point.x << "," << c.point.y << " hold " << c.hold;
        for (const sim::KeyEventRecord& key : host.records<sim::KeyEventRecord>()) {
            EXPECT_EQ(key.id, c.key);
            EXPECT_EQ(key.value, 0u);
        }
    }
}

TEST(Mouse, PressesWaitForTheOneBeforeThemAndNoneIsLost)
{
    // {12,12} clicks once per press; {1,1} repeats every third cycle held.
    struct Action {
        PIXPOINT point;  // {-1,-1}: the button comes up
        int hold;
    };
    const Action release{{-1, -1}, 0};
    // Traces, with every action queued before cycle 1. A click behind a 4-cycle hold sends at 5,
    // after the hold's 1 and 4. A release after a 9-cycle hold ends it, so the repeat at 4 never
    // comes and the click follows at 2. In the last case the {12,12} press holds cycles 1 to 9;
    // the release ends the {1,1} press queued behind it, which sends once at 10 and does not
    // repeat at 13.
    const struct {
        const char* what;
        std::vector<Action> actions;  // all before the first cycle
        std::vector<int> cycles;
    } cases[] = {
        {"two clicks", {{{12, 12}, 1}, {{12, 12}, 1}}, {1, 2}},
        {"a click behind a hold", {{{1, 1}, 4}, {{12, 12}, 1}}, {1, 4, 5}},
        {"down, up, down again", {{{1, 1}, 9}, release, {{12, 12}, 1}}, {1, 2}},
        {"up ends the newest press", {{{12, 12}, 9}, {{1, 1}, 9}, release}, {1, 10}},
    };
    for (const auto& c : cases) {
        sim::Host host(test::fixtures());
        sim::Gauge& gauge = host.load("elements_fixture");
        host.start();
        // A hold of 0 marks a release.
        for (const Action& action : c.actions)
            if (action.hold)
                host.press(gauge, action.point, action.hold);
            else
                host.release();
        // Fourteen cycles reach past cycle 13, where a wrongly kept repeat would appear.
        host.run_cycles(14);
        EXPECT_EQ(key_cycles(host), c.cycles) << c.what;
    }

    // A full queue refuses the press and says so.
    sim::Host host(test::fixtures());
    sim::Gauge& gauge = host.load("elements_fixture");
    host.start();
    // press returns how many presses are ahead of it, 0 through MAX_WAITING, so MAX_WAITING + 1
    // presses are taken. The next one gets -1.
    for (int ahead = 0; ahead <= sim::Mouse::MAX_WAITING; ++ahead)
        EXPECT_EQ(host.press(gauge, {12, 12}, 1), ahead);
    EXPECT_EQ(host.press(gauge, {12, 12}, 1), -1);
    EXPECT_EQ(host.press(gauge, {30, 30}, 1), -1) << "no area there";
    // Each click takes one cycle, so MAX_WAITING + 3 cycles are enough for all MAX_WAITING + 1
    // queued clicks to send once.
    host.run_cycles(sim::Mouse::MAX_WAITING + 3);
    EXPECT_EQ(key_cycles(host).size(), std::size_t(sim::Mouse::MAX_WAITING + 1));
}

TEST(Mouse, CallButtonsSendTheirKeyEventOncePerPressInsideTheirArea)
{
    // The points sit on area edges. For radar, {2,1} is inside but {1,1} and {20,0} are not. For
    // pushback, x = 17 is inside at y = 20 but x = 18 is not. For panel, {22,22} is inside but
    // {23,10} is not.
    const struct {
        const char* gauge;
        PIXPOINT point;
        std::uint32_t key;  // 0: nothing
    } cases[] = {
        {"radar_call_button", {2, 1}, 0x10174},
        {"radar_call_button", {37, 39}, 0x10174},
        {"radar_call_button", {1, 1}, 0},
        {"radar_call_button", {20, 0}, 0},
        {"pushback_call_button", {1, 1}, 0x10177},
        {"pushback_call_button", {17, 20}, 0x10177},  // the area reaches below the bitmap
        {"pushback_call_button", {18, 5}, 0},
        {"panel_call_button", {2, 1}, 0x10176},
        {"panel_call_button", {22, 22}, 0x10176},
        {"panel_call_button", {23, 10}, 0},
    };
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.start();
        // A 9-cycle hold over 10 cycles still gives exactly one key event.
        host.press(gauge, c.point, 9);  // held: still one call
        host.run_cycles(10);
        const auto keys = host.records<sim::KeyEventRecord>();
        if (!c.key) {
            EXPECT_TRUE(keys.empty()) << c.gauge << " at " << c.point.x << "," << c.point.y;
            continue;
        }
        ASSERT_EQ(keys.size(), 1u) << c.gauge << " at " << c.point.x << "," << c.point.y;
        EXPECT_EQ(keys[0].id, c.key);
        EXPECT_EQ(keys[0].value, 0u);
        EXPECT_EQ(keys[0].gauge, c.gauge);
    }
}

TEST(Mouse, TooltipsAreReadFromTheUserRecord)
{
    sim::Host host(test::deliverables());
    EXPECT_EQ(sim::Host::tooltip(host.load("radar_call_button")), "Radar Call");
    EXPECT_EQ(sim::Host::tooltip(host.load("pushback_call_button")), "Push Back Call");
    // panel_call_button gives no tooltip, which comes back as nullopt rather than an empty string.
    EXPECT_EQ(sim::Host::tooltip(host.load("panel_call_button")), std::nullopt);
}

}  // namespace
