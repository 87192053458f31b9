// The engine cluster through the host: each needle held within its dial,
// the exhaust gas temperature converted to degrees Celsius, each column
// reading its own engine, and nothing else going on.
#include <cmath>
#include <limits>

#include "tests/engines/dials.h"

namespace {

using namespace engines_test;

const std::string cluster = "engine_cluster";

// Element indices in drawing order, and the tokens they read.
enum : int { EPR_L = 1, EPR_R, N2_L, N2_R, EGT_L, EGT_R, N1_L, N1_R, FF_L, FF_R };
// Token ids each needle's source_var must equal; the _1 tokens feed the left column (odd element
// indices) and the _2 tokens the right column (even indices).
enum : std::uint32_t {
    EGT_1 = 567, EGT_2 = 577,
    N1_1 = 626, N2_1 = 627, EPR_1 = 630, FF_1 = 638,
    N1_2 = 645, N2_2 = 646, EPR_2 = 649, FF_2 = 657,
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equality that treats two NaNs as equal and tells 0.0 from -0.0, which == alone cannot do:
// same(-0.0, 0.0) is false, and same(NaN, NaN) is true.
bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// One step on a single needle: raw is written to token, and shown is the value the element must
// hold after one update.
struct NeedleCase {
    const char* what;
    int index;
    std::uint32_t token;
    double raw;
    double shown;
};

// All cases run in order on one Dials, so a token keeps the value from the last case that set it.
// The clamp limits match each needle's two table rows: EPR 1 to 1.8, N1 and N2 0 to 100, EGT 0 to
// 850 C, fuel flow 0 to 18000.
const NeedleCase needle_cases[] = {
    {"EPR below 1 rests at 1", EPR_L, EPR_1, 0, 1},
    {"EPR within the dial", EPR_L, EPR_1, 1.35, 1.35},
    {"EPR at its top mark", EPR_L, EPR_1, 1.8, 1.8},
    {"EPR above 1.8", EPR_L, EPR_1, 2.4, 1.8},
    {"right EPR below 1", EPR_R, EPR_2, 0.5, 1},
    {"right EPR above 1.8", EPR_R, EPR_2, 1.81, 1.8},
    {"N2 above 100", N2_L, N2_1, 104, 100},
    {"N2 negative", N2_L, N2_1, -3, 0},
    {"N2 at 100", N2_L, N2_1, 100, 100},
    {"right N2 within", N2_R, N2_2, 62.5, 62.5},
    {"right N2 above 100", N2_R, N2_2, 104, 100},
    {"N1 above 100", N1_L, N1_1, 104, 100},
    {"N1 negative", N1_L, N1_1, -0.5, 0},
    // Strict limits: a value equal to the lower limit passes unchanged,
    // so minus zero keeps its sign.
    {"N1 at minus zero", N1_L, N1_1, -0.0, -0.0},
    {"right N1 within", N1_R, N1_2, 21.25, 21.25},
    {"right N1 negative", N1_R, N1_2, -7, 0},
    {"EGT 1800 R is 727 C", EGT_L, EGT_1, 1800, 727},
    {"EGT 450 R is -23 C, shown as 0", EGT_L, EGT_1, 450, 0},
    {"EGT 2100 R is 893.7 C, shown as 850", EGT_L, EGT_1, 2100, 850},
    {"EGT exactly 850 C", EGT_L, EGT_1, 2021.4, 850},
    {"EGT with the engine cold at 0 R", EGT_L, EGT_1, 0, 0},
    {"right EGT 1800 R", EGT_R, EGT_2, 1800, 727},
    {"right EGT 2100 R", EGT_R, EGT_2, 2100, 850},
    {"fuel flow above 18000", FF_L, FF_1, 20000, 18000},
    {"fuel flow at 18000", FF_L, FF_1, 18000, 18000},
    {"fuel flow negative", FF_L, FF_1, -50, 0},
    {"fuel flow at minus zero", FF_L, FF_1, -0.0, -0.0},
    {"right fuel flow within", FF_R, FF_2, 12345.5, 12345.5},
    {"right fuel flow above 18000", FF_R, FF_2, 18000.5, 18000},
    {"no number passes through", N2_L, N2_1, NaN, NaN},
};

// EGT cases convert Rankine to Celsius before the limit: 1800 / 1.8 - 273 = 727, and 450 R gives
// -23, which is held at 0.
TEST(EngineCluster, EachNeedleIsHeldWithinItsDial)
{
    Dials dials({cluster});
    for (const NeedleCase& c : needle_cases) {
        SCOPED_TRACE(c.what);
        dials.set({{c.token, c.raw}});
        dials.fly();
        // same() rather than EXPECT_EQ, so the NaN case can pass and the minus zero cases really
        // check the sign.
        EXPECT_TRUE(same(dials.shown(cluster, c.index), c.shown)) << dials.shown(cluster, c.index);
        // Before any update the flags are 0x4083; one update adds 0x4, whether or not the value
        // was clamped.
        EXPECT_EQ(dials.flags(cluster, c.index), 0x4083 | 0x4) << "shown, also when held at a limit";
    }
}

TEST(EngineCluster, ExhaustGasTemperatureIsNotRounded)
{
    Dials dials({cluster}, {{EGT_1, 1234}});
    dials.fly();
    // 1234 / 1.8 = 685.5556, minus 273 gives 412.5556, so a result of 412 or 413 would fail.
    EXPECT_NEAR(dials.shown(cluster, EGT_L), 412.5556, 1e-4);  // 1234 / 1.8 - 273
}

// Engine 1 at take-off power, engine 2 at idle: every left needle shows
// engine 1 and every right needle engine 2.
TEST(EngineCluster, EachColumnReadsItsOwnEngine)
{
    // EGT 1710 R gives 1710 / 1.8 - 273 = 677 C, and 1026 R gives 570 - 273 = 297 C; all other
    // readings lie inside their dials and pass unchanged.
    Dials dials({cluster}, {{EPR_1, 1.6}, {N2_1, 95}, {EGT_1, 1710}, {N1_1, 90}, {FF_1, 9000},
                            {EPR_2, 1.05}, {N2_2, 60}, {EGT_2, 1026}, {N1_2, 22}, {FF_2, 800}});
    dials.fly();
    const std::pair<int, double> shown[] = {
        {EPR_L, 1.6}, {N2_L, 95}, {EGT_L, 677}, {N1_L, 90}, {FF_L, 9000},
        {EPR_R, 1.05}, {N2_R, 60}, {EGT_R, 297}, {N1_R, 22}, {FF_R, 800},
    };
    for (auto [index, value] : shown)
        EXPECT_EQ(dials.shown(cluster, index), value) << "element " << index;
}

// Expected needle record: bitmap id, centre on the face, pivot within the needle bitmap, source
// token, and the two table rows as point, value and degrees.
struct Declared {
    int index;
    ID bitmap;
    PIXPOINT centre, pivot;
    std::uint32_t token;
    NONLINEARITY rows[2];
};

TEST(EngineCluster, OneChainOfTenNeedlesOverTheFace)
{
    // Each row pair maps the dial's lower and upper value to a face point; for example, left EPR
    // puts 1 at (59,119) and 1.8 at (143,127).
    const Declared declared[] = {
        {EPR_L, 0x1100, {105, 93}, {8, 8}, EPR_1, {{{59, 119}, 1, 0}, {{143, 127}, 1.8, 0}}},
        {EPR_R, 0x1200, {268, 94}, {8, 8}, EPR_2, {{{224, 120}, 1, 0}, {{304, 127}, 1.8, 0}}},
        {N2_L, 0x1300, {111, 252}, {31, 14}, N2_1, {{{106, 200}, 0, 0}, {{52, 253}, 100, 0}}},
        {N2_R, 0x1400, {269, 252}, {31, 14}, N2_2, {{{266, 203}, 0, 0}, {{211, 254}, 100, 0}}},
        {EGT_L, 0x1500, {111, 429}, {31, 15}, EGT_1, {{{146, 451}, 0, 0}, {{81, 385}, 850, 0}}},
        {EGT_R, 0x1600, {272, 429}, {31, 14}, EGT_2, {{{309, 450}, 0, 0}, {{248, 389}, 850, 0}}},
        {N1_L, 0x1700, {111, 585}, {32, 14}, N1_1, {{{109, 531}, 0, 0}, {{54, 585}, 100, 0}}},
        {N1_R, 0x1800, {269, 585}, {31, 15}, N1_2, {{{267, 530}, 0, 0}, {{213, 584}, 100, 0}}},
        {FF_L, 0x1900, {107, 744}, {40, 8}, FF_1, {{{145, 770}, 0, 0}, {{148, 724}, 18000, 0}}},
        {FF_R, 0x2000, {269, 744}, {40, 6}, FF_2, {{{305, 768}, 0, 0}, {{309, 722}, 18000, 0}}},
    };
    Dials dials({cluster});
    const auto& elements = dials.gauge(cluster).tree.elements();
    // One face and ten needles; the ASSERT stops the test before elements beyond the vector are
    // indexed.
    ASSERT_EQ(elements.size(), 11u);
    EXPECT_EQ(elements[0].element->element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(elements[0].element->resource_id, 0x100);
    for (int i = 0; i < 11; ++i) {
        // Each element's parent is the one before it, so the tree is a single chain, with the
        // face's parent at -1.
        EXPECT_EQ(elements[i].parent, i - 1);
        EXPECT_EQ(elements[i].element->image_flags, 0x4083) << "element " << i << " before any update";
    }
    for (const Declared& d : declared) {
        SCOPED_TRACE("element " + std::to_string(d.index));
        ASSERT_EQ(elements[d.index].element->element_type, ELEMENT_TYPE_NEEDLE);
        // The cast is only reached after the ASSERT above has confirmed the element is a needle.
        const auto& needle = *reinterpret_cast<const ELEMENT_NEEDLE*>(elements[d.index].element);
        EXPECT_EQ(needle.header.resource_id, d.bitmap);
        EXPECT_EQ(needle.header.position.x, d.centre.x);
        EXPECT_EQ(needle.header.position.y, d.centre.y);
        EXPECT_EQ(needle.header.ofs.x, d.pivot.x);
        EXPECT_EQ(needle.header.ofs.y, d.pivot.y);
        EXPECT_EQ(needle.source_var.id, (ID)d.token);
        EXPECT_EQ(needle.max_degrees_per_tick, 0);
        ASSERT_EQ(needle.nonlinearity_table_size, 2u);
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(needle.nonlinearity_table[row].pt.x, d.rows[row].pt.x);
            EXPECT_EQ(needle.nonlinearity_table[row].pt.y, d.rows[row].pt.y);
            EXPECT_EQ(needle.nonlinearity_table[row].value, d.rows[row].value);
            EXPECT_EQ(needle.nonlinearity_table[row].degrees, 0.0);
        }
    }
}

// Display only: no tooltip, no click area, no token table, no named
// variables, no key events, no sound.
TEST(EngineCluster, ShowsOnlyAndAsksNothingOfTheHost)
{
    {
        // A bare host driven one service at a time, so the calls each service made can be read
        // before the next one runs.
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(cluster);
        host.query(gauge);
        EXPECT_EQ(calls_to(host, gauge, PANEL_SERVICE_PRE_INSTALL, "register_var_by_name"),
                  std::vector<std::string>{});
        host.initialize(gauge);
        EXPECT_EQ(calls_to(host, gauge, PANEL_SERVICE_PRE_UPDATE, "lookup_var"), std::vector<std::string>{});
        EXPECT_EQ(calls_to(host, gauge, PANEL_SERVICE_PRE_KILL, "unregister_var_by_name"),
                  std::vector<std::string>{});
    }

    Dials dials({cluster});
    sim::Gauge& gauge = dials.gauge(cluster);
    // Only the parent bracket and the end marker: no user or child rectangle, hence no tooltip and
    // no click area.
    EXPECT_EQ(mouse_kinds(gauge), (std::vector<ENUM>{MOUSE_RECT_PARENT, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_EQ(sim::Host::tooltip(gauge), std::nullopt);
    // EGT 2500 R is about 1116 C, above the 850 limit, so the cycles include clamping and still
    // must record no key event, named variable or sound.
    dials.set({{EPR_1, 1.5}, {N1_2, 80}, {EGT_1, 2500}});
    dials.fly(3);
    EXPECT_TRUE(dials.host().records<sim::KeyEventRecord>().empty());
    EXPECT_TRUE(dials.host().records<sim::NamedRecord>().empty());
    EXPECT_TRUE(dials.host().records<sim::SoundRecord>().empty());
}

}  // namespace
