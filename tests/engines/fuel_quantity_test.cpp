// The three fuel quantity gauges through the host: the needle held between
// empty and the tank's full mark, each wing gauge on its own tank, the two
// table tokens looked up and never used, and "oilleft" registered by each
// module and always left as it is.
#include <cmath>

#include "tests/engines/dials.h"

namespace {

using namespace engines_test;

const std::string center = "fuel_quantity_center";
const std::string left = "fuel_quantity_left";
const std::string right = "fuel_quantity_right";
// The order matters: registrations are later compared against this list in load order.
const std::vector<std::string> all_three = {center, left, right};

// Element 0 is the face and element 1 the only needle.
constexpr int needle = 1;
enum : std::uint32_t { RIGHT_TANK = 303, LEFT_TANK = 304, CENTER_TANK = 305 };

// Holds a reference to one of the namespace-level names above, which outlive the case table.
struct QuantityCase {
    const std::string& gauge;
    std::uint32_t token;
    double raw;
    double shown;
};

// The full mark is 2000 for the centre tank and 1000 for each wing; for example, 2500 shows 2000,
// 1000.01 shows 1000, and -5 shows 0.
const QuantityCase quantity_cases[] = {
    {center, CENTER_TANK, 2500, 2000},
    {center, CENTER_TANK, -5, 0},
    {center, CENTER_TANK, 2000, 2000},
    {center, CENTER_TANK, 1234.5, 1234.5},
    {center, CENTER_TANK, -0.0, -0.0},  // equal to the lower limit: unchanged
    {left, LEFT_TANK, 600, 600},
    {left, LEFT_TANK, 1000, 1000},
    {left, LEFT_TANK, 1200, 1000},
    {left, LEFT_TANK, -1, 0},
    {right, RIGHT_TANK, 600, 600},
    {right, RIGHT_TANK, 1000, 1000},
    {right, RIGHT_TANK, 1000.01, 1000},
    {right, RIGHT_TANK, -0.0, -0.0},
};

TEST(FuelQuantity, NeedleIsHeldBetweenEmptyAndTheTanksFullMark)
{
    for (const QuantityCase& c : quantity_cases) {
        SCOPED_TRACE(c.gauge + " at " + std::to_string(c.raw));
        // A fresh Dials per case with the token set before start, so the first update already
        // reads it.
        Dials dials({c.gauge}, {{c.token, c.raw}});
        dials.fly();
        const double shown = dials.shown(c.gauge, needle);
        // EXPECT_EQ counts -0.0 and 0.0 as equal, so the sign is checked separately on the next
        // line.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(std::signbit(shown), std::signbit(c.shown));
        // Declared with 0x83; one update adds 0x4.
        EXPECT_EQ(dials.flags(c.gauge, needle), 0x83 | 0x4);
    }
}

// Each gauge follows its own tank and ignores the others, whichever of
// them changes.
TEST(FuelQuantity, EachGaugeFollowsItsOwnTank)
{
    struct Case {
        const char* what;
        double left_tank, right_tank, center_tank;
    };
    // The cases build on each other: each drains one more tank while the others keep their
    // previous amounts, so a gauge that read another tank would show a changed value.
    const Case cases[] = {
        {"all different", 600, 900, 1500},
        {"the left tank drains", 150, 900, 1500},
        {"the right tank drains", 150, 250, 1500},
        {"the centre tank drains", 150, 250, 400},
    };
    Dials dials(all_three);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three tanks are written every case, so the gauges are checked on every combination,
        // not only on the tank that changed.
        dials.set({{LEFT_TANK, c.left_tank}, {RIGHT_TANK, c.right_tank}, {CENTER_TANK, c.center_tank}});
        dials.fly();
        EXPECT_EQ(dials.shown(left, needle), c.left_tank);
        EXPECT_EQ(dials.shown(right, needle), c.right_tank);
        EXPECT_EQ(dials.shown(center, needle), c.center_tank);
    }
}

TEST(FuelQuantity, TableTokensAreLookedUpEveryUpdateAndChangeNothing)
{
    for (const std::string& gauge : all_three) {
        SCOPED_TRACE(gauge);
        {
            // Unlike the cluster test, this host also runs install before initialize.
            sim::Host host(test::deliverables());
            sim::Gauge& fresh = host.load(gauge);
            host.query(fresh);
            host.install(fresh);
            host.initialize(fresh);
            // Both passes must report the same two lookups, tokens 128 and 390, in that order.
            for (int update = 0; update < 2; ++update)
                EXPECT_EQ(calls_to(host, fresh, PANEL_SERVICE_PRE_UPDATE, "lookup_var"),
                          (std::vector<std::string>{"[128]", "[390]"}));
        }

        // All tanks hold 700, so any needle reading 700 is unaffected by 128 and 390, whichever
        // gauge is loaded.
        Dials dials({gauge}, {{LEFT_TANK, 700}, {RIGHT_TANK, 700}, {CENTER_TANK, 700}});
        dials.fly(2);
        // Changes 128 alone, then 390 alone, then both together with negative and zero values.
        for (const Tokens& change : {Tokens{{128, 1}}, Tokens{{390, 2500}}, Tokens{{128, -1}, {390, 0}}}) {
            dials.set(change);
            dials.fly();
            EXPECT_EQ(dials.shown(gauge, needle), 700);
            // The needle keeps the updated 0x87, and the face keeps its declared 0x83.
            EXPECT_EQ(dials.flags(gauge, needle), 0x87);
            EXPECT_EQ(dials.flags(gauge, 0), 0x83);
        }
    }
}

TEST(FuelQuantity, EachModuleRegistersAndUnregistersOilleftOnce)
{
    // One host with all three loaded, so three modules register the same name side by side.
    sim::Host host(test::deliverables());
    for (const std::string& gauge : all_three)
        host.load(gauge);
    for (const std::string& gauge : all_three) {
        SCOPED_TRACE(gauge);
        sim::Gauge& g = *host.find(gauge);
        host.query(g);
        // The argument is the name and then the type, 19.
        EXPECT_EQ(calls_to(host, g, PANEL_SERVICE_PRE_INSTALL, "register_var_by_name"),
                  std::vector<std::string>{"[\"oilleft\",19]"});
        host.initialize(g);
    }
    // Three entries for one name: each module registers its own, rather than sharing a single
    // registration.
    ASSERT_EQ(host.named().all().size(), 3u);
    for (const sim::NamedRegistration& registration : host.named().all()) {
        EXPECT_EQ(registration.name, "oilleft");
        EXPECT_EQ(registration.type, 19);
    }

    host.set_token(LEFT_TANK, 800);
    host.set_token(RIGHT_TANK, 800);
    host.set_token(CENTER_TANK, 1800);
    // Five cycles with fuel in every tank, and the registered variables still hold 0.
    host.run_cycles(5);
    std::vector<std::string> owners;
    for (const sim::NamedRegistration& registration : host.named().all()) {
        owners.push_back(registration.gauge);
        EXPECT_EQ(*registration.variable, 0u) << registration.gauge;
    }
    // Registrations appear in the order the gauges were queried: centre, left, right.
    EXPECT_EQ(owners, all_three);
    EXPECT_EQ(host.named().read("oilleft"), 0u);

    // Unregistered once, after the sound library is released.
    for (const std::string& gauge : all_three) {
        SCOPED_TRACE(gauge);
        const std::vector<std::string> calls = test::service_calls(host, *host.find(gauge), PANEL_SERVICE_PRE_KILL);
        // If TerminateSounds was never called, terminate equals end(), which is not less than a
        // found unregister, so the order check fails.
        const auto terminate = std::find(calls.begin(), calls.end(), "sound TerminateSounds");
        const auto unregister = std::find(calls.begin(), calls.end(), "unregister_var_by_name [\"oilleft\"]");
        ASSERT_NE(unregister, calls.end());
        EXPECT_LT(terminate, unregister);
        // Exactly one unregister per module, even though three modules share the name.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), *unregister), 1);
    }
}

// The first draw resets no variable of these gauges: a value written from
// outside before it stays, and the gauge never writes one of its own.
TEST(FuelQuantity, FirstDrawLeavesOilleftAsItFindsIt)
{
    for (const std::string& gauge : all_three) {
        SCOPED_TRACE(gauge);
        Dials dials({gauge}, {{LEFT_TANK, 300}, {RIGHT_TANK, 300}, {CENTER_TANK, 300}});
        // Written after start but before the first cycle, so the first draw runs with 7 already in
        // place.
        ASSERT_TRUE(dials.host().write_named("oilleft", 7));
        dials.fly(3);
        // Three cycles later the value is still 7, and the needle still follows its tank.
        EXPECT_EQ(dials.host().named().read("oilleft"), 7u);
        EXPECT_EQ(dials.shown(gauge, needle), 300);
    }
}

struct Member {
    const std::string& gauge;
    const char* tooltip;
    ID face;
    std::uint32_t token;
    NONLINEARITY full_mark;
};

TEST(FuelQuantity, OneDialAndOneNeedleWithATooltipAndNoClickArea)
{
    // Centre and right share face 0x2100, and left uses 0x2000; only the full mark's value and its
    // y differ between them.
    const Member members[] = {
        {center, "Fuel Qty Center", 0x2100, CENTER_TANK, {{204, 254}, 2000, 0}},
        {left, "Fuel Qty Left", 0x2000, LEFT_TANK, {{204, 252}, 1000, 0}},
        {right, "Fuel Qty Right", 0x2100, RIGHT_TANK, {{204, 252}, 1000, 0}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.gauge);
        Dials dials({m.gauge});
        sim::Gauge& gauge = dials.gauge(m.gauge);
        EXPECT_STREQ(gauge.header().gauge_name, m.gauge.c_str());
        EXPECT_EQ(sim::Host::tooltip(gauge), m.tooltip);
        // A user rectangle carries the tooltip; no child rectangle follows it, unlike the starter
        // buttons' clickable area.
        EXPECT_EQ(mouse_kinds(gauge), (std::vector<ENUM>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT,
                                                         MOUSE_RECT_EOL}));

        const auto& elements = gauge.tree.elements();
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_EQ(elements[0].element->element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(elements[0].element->resource_id, m.face);
        EXPECT_EQ(elements[0].element->image_flags, 0x83);
        // The needle hangs directly under the face.
        EXPECT_EQ(elements[1].parent, 0);
        ASSERT_EQ(elements[1].element->element_type, ELEMENT_TYPE_NEEDLE);
        const auto& n = *reinterpret_cast<const ELEMENT_NEEDLE*>(elements[1].element);
        EXPECT_EQ(n.header.resource_id, 0x1200);
        EXPECT_EQ(n.header.image_flags, 0x83);
        EXPECT_EQ(n.header.position.x, 150);
        EXPECT_EQ(n.header.position.y, 152);
        EXPECT_EQ(n.header.ofs.x, 13);
        EXPECT_EQ(n.header.ofs.y, 10);
        EXPECT_EQ(n.source_var.id, (ID)m.token);
        EXPECT_EQ(n.max_degrees_per_tick, 0);
        ASSERT_EQ(n.nonlinearity_table_size, 2u);
        // The empty row is the same point, (94,251), for all three gauges.
        const NONLINEARITY rows[] = {{{94, 251}, 0, 0}, m.full_mark};
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(n.nonlinearity_table[row].pt.x, rows[row].pt.x);
            EXPECT_EQ(n.nonlinearity_table[row].pt.y, rows[row].pt.y);
            EXPECT_EQ(n.nonlinearity_table[row].value, rows[row].value);
            EXPECT_EQ(n.nonlinearity_table[row].degrees, 0.0);
        }
    }
}

}  // namespace
