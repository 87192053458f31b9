// The brake pressure dial: the frame without sound binding, the two
// published needle values, the slow step that moves each needle a tenth
// of the remaining way per update (truncated, so a rising needle stops
// short and a falling one arrives), the left needle's two targets from
// token 320, the right needle's target held within 0 to 16384, and the
// needles' pictures on their scales.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

constexpr std::uint32_t LEFT_BRAKE = 320, RIGHT_BRAKE = 321, BRAKE_INDICATION = 322, HYDRAULICS = 732;
constexpr int FACE_AGAIN = 1, LEFT_NEEDLE = 2, RIGHT_NEEDLE = 3;

struct Step {
    double left, right;  // needle values of one update
};

// Started and past the first draw, which clears both needle values.
class BrakePressureNeedles : public ::testing::Test {
protected:
    BrakePressureNeedles() : dial("brake_pressure") { dial.fly(); }

    // One update: both needles' values, checked against the published ones.
    Step step()
    {
        Flown flown = dial.fly();
        const Step values{flown.value(LEFT_NEEDLE), flown.value(RIGHT_NEEDLE)};
        EXPECT_EQ(values.left, named("ndlslowl")) << "the left needle shows its published value";
        EXPECT_EQ(values.right, named("ndlslowr")) << "the right needle shows its published value";
        return values;
    }

    // One needle's values over the next updates.
    std::vector<double> values(double Step::*needle, int updates)
    {
        std::vector<double> seen;
        for (int i = 0; i < updates; ++i)
            seen.push_back(step().*needle);
        return seen;
    }

    double named(const char* name) { return dial.host().named().read(name).value(); }
    void write(const char* name, std::uint32_t value) { ASSERT_TRUE(dial.host().write_named(name, value)); }

    AirframeGauge dial;
};

// ---------------------------------------------------------------- frame

bool sound_library_call(const std::string& call)
{
    for (const char* op : {"LoadLibraryA", "GetModuleHandleA", "GetProcAddress", "FreeLibrary", "sound "})
        if (call.starts_with(op))
            return true;
    return false;
}

TEST(BrakePressureFrame, RegistersLooksUpAndWithdrawsWithoutEverTouchingTheSoundLibrary)
{
    sim::Host host(test::deliverables());
    sim::Gauge& gauge = host.load("brake_pressure");
    host.start();
    std::vector<std::string> registered;
    for (const std::string& call : test::calls_since(host, 0))
        if (call.starts_with("register_var_by_name"))
            registered.push_back(call);
    EXPECT_EQ(registered, (std::vector<std::string>{R"(register_var_by_name ["ndlslowl",19])",
                                                    R"(register_var_by_name ["ndlslowr",19])"}));

    EXPECT_TRUE(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INITIALIZE).empty());
    EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE),
              (std::vector<std::string>{"lookup_var [320]", "lookup_var [321]"}));
    host.run_cycles(3);
    EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL),
              (std::vector<std::string>{R"(unregister_var_by_name ["ndlslowl"])",
                                        R"(unregister_var_by_name ["ndlslowr"])"}));
    for (const std::string& call : test::calls_since(host, 0))
        EXPECT_FALSE(sound_library_call(call)) << call;
}

// The host updates the elements before it draws: the first update's step
// is undone by the first draw, and outside writes before it are cleared
// too. After that the values are the needles' own.
TEST(BrakePressureFrame, FirstDrawClearsBothValuesOnce)
{
    AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 100}, {BRAKE_INDICATION, 20000}});
    sim::Host& host = dial.host();
    host.write_named("ndlslowl", 7);
    host.write_named("ndlslowr", 9);
    Flown first = dial.fly();
    EXPECT_EQ(first.value(LEFT_NEEDLE), 386) << "the first step starts from the written 7";
    EXPECT_EQ(host.named().read("ndlslowl"), 0u);
    EXPECT_EQ(host.named().read("ndlslowr"), 0u);

    Flown second = dial.fly();
    EXPECT_EQ(second.value(LEFT_NEEDLE), 380);
    EXPECT_EQ(second.value(RIGHT_NEEDLE), 1638);
    host.write_named("ndlslowl", 5000);
    host.set_token(LEFT_BRAKE, 0);
    EXPECT_EQ(dial.fly().value(LEFT_NEEDLE), 4500) << "a later outside write is not cleared";
}

// Killed and installed again without unloading, the gauge keeps its values:
// the first draw has been done.
TEST(BrakePressureFrame, ValuesSurviveAKillAndAnotherInstall)
{
    AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 100}});
    dial.fly(3);
    sim::Host& host = dial.host();
    const std::uint32_t left = host.named().read("ndlslowl").value();
    ASSERT_EQ(left, 722u);
    host.kill(dial.gauge());
    EXPECT_FALSE(host.named().read("ndlslowl").has_value());
    host.install(dial.gauge());
    host.initialize(dial.gauge());
    EXPECT_EQ(host.named().read("ndlslowl"), left);
    EXPECT_EQ(dial.fly().value(LEFT_NEEDLE), 1029);
}

// ---------------------------------------------------------------- needles

struct TargetCase {
    double token;
    std::vector<double> first;  // the first updates' values
};

TEST_F(BrakePressureNeedles, LeftHeadsFor3800FromABrakeOf100)
{
    const TargetCase cases[] = {
        {100, {380, 722, 1029, 1306}}, {16384, {380, 722, 1029, 1306}}, {100.5, {380, 722, 1029, 1306}},
        {99.9, {0, 0, 0, 0}},          {0, {0, 0, 0, 0}},               {-100, {0, 0, 0, 0}},
        {NaN, {0, 0, 0, 0}},
    };
    for (const TargetCase& c : cases) {
        write("ndlslowl", 0);
        dial.set({{LEFT_BRAKE, c.token}});
        EXPECT_EQ(values(&Step::left, 4), c.first) << "left brake " << c.token;
    }
}

TEST_F(BrakePressureNeedles, RightHeadsForTheIndicationHeldWithin0And16384)
{
    const TargetCase cases[] = {
        {20000, {1638, 3112, 4439, 5633}}, {16384, {1638, 3112, 4439, 5633}}, {INFINITY, {1638, 3112, 4439, 5633}},
        {8192, {819, 1556, 2219, 2816}},   {5, {0, 0, 0, 0}},                 {-50, {0, 0, 0, 0}},
        {-INFINITY, {0, 0, 0, 0}},
    };
    for (const TargetCase& c : cases) {
        write("ndlslowr", 0);
        dial.set({{BRAKE_INDICATION, c.token}});
        EXPECT_EQ(values(&Step::right, 4), c.first) << "indication " << c.token;
    }
}

struct SettleCase {
    const char* needle;
    double from, token;
    int updates;   // updates until the needle first shows `settles`
    double settles;
};

// A rising needle stops at the first value less than 10 short of its
// target; a falling one arrives. Either then stays.
TEST_F(BrakePressureNeedles, RisingStopsShortAndFallingArrives)
{
    const SettleCase cases[] = {
        {"ndlslowl", 0, 100, 62, 3791},   {"ndlslowl", 3791, 99, 62, 0},
        {"ndlslowr", 0, 20000, 76, 16375}, {"ndlslowr", 16375, -50, 76, 0},
        {"ndlslowr", 0, 8192, 70, 8183},
    };
    for (const SettleCase& c : cases) {
        const bool left = std::string(c.needle) == "ndlslowl";
        write(c.needle, (std::uint32_t)c.from);
        dial.set({{left ? LEFT_BRAKE : BRAKE_INDICATION, c.token}});
        const std::vector<double> seen = values(left ? &Step::left : &Step::right, c.updates + 20);
        EXPECT_NE(seen[c.updates - 2], c.settles) << c.needle << " from " << c.from << ": not before";
        for (std::size_t i = c.updates - 1; i < seen.size(); ++i)
            ASSERT_EQ(seen[i], c.settles) << c.needle << " from " << c.from << ", update " << i + 1;
    }
}

TEST_F(BrakePressureNeedles, LeftFallsStepByStepOnceTheBrakeIsReleased)
{
    write("ndlslowl", 3791);
    dial.set({{LEFT_BRAKE, 0}});
    EXPECT_EQ(values(&Step::left, 4), (std::vector<double>{3411, 3069, 2762, 2485}));
}

// The stored value is read unsigned: a value outside 0 to 16384 written
// from outside is taken as the large number it is.
TEST_F(BrakePressureNeedles, StoredValuesAreReadUnsigned)
{
    write("ndlslowr", 0xFFFFFFFF);
    write("ndlslowl", 0x80000000);
    dial.set({{BRAKE_INDICATION, 0}, {LEFT_BRAKE, 0}});
    const Step first = step();
    EXPECT_EQ(first.right, 3865470565.0);
    EXPECT_EQ(first.left, 1932735283.0);
}

// Not a number passes the limits, and its step truncates to the integer
// whose low 32 bits are 0.
TEST_F(BrakePressureNeedles, RightDropsToZeroOnAnIndicationThatIsNotANumber)
{
    write("ndlslowr", 8000);
    dial.set({{BRAKE_INDICATION, NaN}});
    EXPECT_EQ(values(&Step::right, 2), (std::vector<double>{0, 0}));
}

// Tokens 732 (the left needle's own source) and 321 play no part: the
// same brakes give the same needles whatever they hold.
TEST(BrakePressureInputs, HydraulicsAndRightBrakeChangeNothing)
{
    const double noise[] = {0, 5000, -1, 1e9, NaN, 3000, 100, 16384};
    auto fly = [&](bool noisy) {
        AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 100}, {BRAKE_INDICATION, 12000}});
        std::vector<double> needles;
        for (double value : noise) {
            if (noisy)
                dial.set({{HYDRAULICS, value}, {RIGHT_BRAKE, value}});
            Flown flown = dial.fly();
            needles.insert(needles.end(), {flown.value(LEFT_NEEDLE), flown.value(RIGHT_NEEDLE)});
            EXPECT_EQ(flown.value(FACE_AGAIN), 0) << "the repeated face stays on its first frame";
        }
        return needles;
    };
    const std::vector<double> quiet = fly(false);
    EXPECT_EQ(fly(true), quiet);
    EXPECT_EQ(quiet.back(), 6258) << "seven steps towards 12000 after the first draw";
}

// The left needle's brake comes from the token table: a change shows only
// after PRE_UPDATE has looked token 320 up again.
TEST(BrakePressureInputs, LeftFollowsTheTokenTable)
{
    AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 100}});
    dial.fly(2);
    dial.set({{LEFT_BRAKE, 0}});
    sim::Gauge& gauge = dial.gauge();
    gauge.tree.update(dial.host().tokens(), {});
    EXPECT_EQ(gauge.tree.elements()[LEFT_NEEDLE].value, 722) << "still the looked-up 100";
    EXPECT_EQ(dial.fly().value(LEFT_NEEDLE), 649);
}

// ---------------------------------------------------------------- records

TEST(BrakePressureRecords, TreeMouseListAndFlags)
{
    AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 100}});
    Flown flown = dial.fly();
    const auto& elements = dial.gauge().tree.elements();
    ASSERT_EQ(elements.size(), 4u);
    const ENUM kinds[] = {ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_ICON, ELEMENT_TYPE_NEEDLE, ELEMENT_TYPE_NEEDLE};
    const ID bitmaps[] = {0x100, 0x100, 0x1100, 0x1100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(elements[i].element->element_type, kinds[i]) << i;
        EXPECT_EQ(elements[i].element->resource_id, bitmaps[i]) << i;
        EXPECT_EQ(flown.last(i).flags, i == 0 ? 0x83 : 0x83 | 0x4) << i;
    }
    const auto* left = reinterpret_cast<const ELEMENT_NEEDLE*>(elements[LEFT_NEEDLE].element);
    const auto* right = reinterpret_cast<const ELEMENT_NEEDLE*>(elements[RIGHT_NEEDLE].element);
    EXPECT_EQ(left->source_var.id, (ID)HYDRAULICS);
    EXPECT_EQ(right->source_var.id, (ID)BRAKE_INDICATION);
    for (const ELEMENT_NEEDLE* needle : {left, right}) {
        EXPECT_EQ(needle->header.ofs.x, 8);
        EXPECT_EQ(needle->header.ofs.y, 10);
        EXPECT_EQ(needle->max_degrees_per_tick, 0);
    }
    ASSERT_EQ(right->nonlinearity_table_size, 3u);
    EXPECT_EQ(right->nonlinearity_table[0].value, 16384) << "stored from the top down";
    EXPECT_EQ(right->nonlinearity_table[2].value, 0);

    EXPECT_EQ(mouse_kinds(dial.mouse_list()),
              (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_EQ(sim::Host::tooltip(dial.gauge()), std::nullopt);
}

// ---------------------------------------------------------------- pictures

// A gauge pixel `distance` from a pivot towards a point.
PIXPOINT towards(PIXPOINT pivot, PIXPOINT point, double distance)
{
    const double angle = std::atan2(point.y - pivot.y, point.x - pivot.x);
    return {(int)std::floor(pivot.x + distance * std::cos(angle)),
            (int)std::floor(pivot.y + distance * std::sin(angle))};
}

bool white_near(const sim::Picture& picture, PIXPOINT p)
{
    return count_pixels(picture, {p.x - 1, p.y - 1, 3, 3}, bright_white) > 0;
}

struct NeedlePicture {
    const char* needle;
    std::uint32_t written;  // the needle's value before the update
    double target;          // its brake token
    std::uint32_t shown;    // the value it shows after the update
    PIXPOINT pivot, row_point, other_point;
};

// Each needle lies along the line to its table point for the value it
// shows, and the scale's major tick stands on the line to the other point.
TEST(BrakePressurePicture, NeedlesPointAtTheirTablePoints)
{
    const PIXPOINT left_pivot{122, 150}, right_pivot{169, 150};
    const PIXPOINT left_zero{53, 229}, left_top{53, 69};
    const PIXPOINT right_zero{243, 229}, right_middle{263, 148}, right_top{243, 69};
    const NeedlePicture cases[] = {
        {"ndlslowl", 0, 0, 0, left_pivot, left_zero, left_top},
        {"ndlslowl", 4444, 0, 3999, left_pivot, left_top, left_zero},
        {"ndlslowr", 0, 0, 0, right_pivot, right_zero, right_top},
        {"ndlslowr", 8192, 8192, 8192, right_pivot, right_middle, right_zero},
        {"ndlslowr", 16384, 16384, 16384, right_pivot, right_top, right_middle},
    };
    for (const NeedlePicture& c : cases) {
        const bool left = std::string(c.needle) == "ndlslowl";
        AirframeGauge dial("brake_pressure", {{LEFT_BRAKE, 0}, {BRAKE_INDICATION, 0}});
        dial.fly();
        dial.set({{left ? LEFT_BRAKE : BRAKE_INDICATION, c.target}});
        dial.host().write_named(c.needle, c.written);
        const sim::Picture picture = dial.picture();
        ASSERT_EQ(dial.host().named().read(c.needle), c.shown) << c.needle;
        for (double distance : {30.0, 45.0, 60.0, 75.0})
            EXPECT_TRUE(white_near(picture, towards(c.pivot, c.row_point, distance)))
                << c.needle << " " << c.shown << ": needle " << distance << " px out";
        for (double distance : {30.0, 45.0, 60.0})
            EXPECT_FALSE(white_near(picture, towards(c.pivot, c.other_point, distance)))
                << c.needle << " " << c.shown << ": nothing towards the other point";
        EXPECT_TRUE(white_near(picture, towards(c.pivot, c.other_point, 100)))
            << c.needle << " " << c.shown << ": the scale's tick on the other point";
    }
}

}  // namespace
