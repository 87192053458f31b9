// What the two callout modules hand the host: their token tables and
// named variables in order, and elements that show nothing and keep their
// image flags while callouts play.
#include "tests/callouts/callout_flight.h"

namespace {

using namespace callouts_test;

std::vector<std::string> starting_with(const std::vector<std::string>& calls, const std::string& op)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(op + " ", 0) == 0)
            found.push_back(call.substr(op.size() + 1));
    return found;
}

TEST(CalloutModules, TokenTableAndNamedVariablesInTheirOrder)
{
    struct Case {
        const char* deliverable;
        std::vector<std::string> lookups;  // per update
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"approach_callouts",
         {"[332]", "[60]", "[112]", "[850]", "[849]", "[61]", "[115]", "[333]", "[334]", "[556]", "[614]", "[103]",
          "[354]", "[329]", "[124]"},
         {"gearcall", "loccall", "gscall", "lndcall", "omtime"}},
        {"takeoff_callouts",
         {"[74]", "[616]", "[614]", "[554]", "[626]", "[556]", "[332]", "[333]", "[334]", "[60]", "[61]", "[329]",
          "[0]", "[555]", "[553]"},
         {"gearcall", "flapconf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deliverable);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.deliverable);
        // The gauge is queried before initialize, so registration can be checked as it stands
        // before the first update.
        host.query(gauge);

        std::vector<std::string> registered, unregistered;
        for (const std::string& name : c.names) {
            // Each named variable is registered with 19 as its second argument and unregistered by
            // name alone, in the same order both times.
            registered.push_back("[\"" + name + "\",19]");
            unregistered.push_back("[\"" + name + "\"]");
        }
        EXPECT_EQ(starting_with(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INSTALL), "register_var_by_name"),
                  registered);
        host.initialize(gauge);
        // Both updates must repeat the whole lookup table in the same order, so lookups are done
        // on every update, not cached.
        for (int update = 0; update < 2; ++update)
            EXPECT_EQ(starting_with(test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE), "lookup_var"),
                      c.lookups);
        EXPECT_EQ(starting_with(test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL), "unregister_var_by_name"),
                  unregistered);
    }
}

TEST(CalloutModules, ElementsShowNothingAndKeepTheirImageFlags)
{
    // Every callout of each gauge due at once, so the callbacks run their
    // whole course.
    struct Case {
        const char* deliverable;
        Tokens tokens;
    };
    const Case cases[] = {
        {"approach_callouts",
         {{ON_GROUND, 0}, {APPROACH_HOLD, 1}, {LOCALIZER, 0.5}, {GLIDESLOPE, 0.5}, {NOSE_GEAR, 16384},
          {LEFT_GEAR, 16384}, {RIGHT_GEAR, 16384}, {MARKER, 1}, {RADIO_HEIGHT, 55}}},
        {"takeoff_callouts", {{ON_GROUND, 1}, {AIRSPEED, 81}, {ENGINE_N1, 95}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deliverable);
        CalloutFlight flight(c.deliverable, c.tokens);
        Heard heard = flight.fly(3);
        ASSERT_FALSE(heard.sounds.empty());
        std::vector<sim::ElementRecord> elements = flight.host().records<sim::ElementRecord>();
        // Exactly six element records over the three updates; any other count stops the case
        // before the flag checks.
        ASSERT_EQ(elements.size(), 6u);
        for (const sim::ElementRecord& element : elements) {
            // Every record keeps the flags value 0x83 and stays visible while the callouts run.
            EXPECT_EQ(element.flags, 0x83) << "element " << element.index;
            EXPECT_FALSE(element.hidden);
        }
    }
}

TEST(CalloutModules, ApproachTextIsABlankFieldOf300Characters)
{
    CalloutFlight flight("approach_callouts");
    Heard heard = flight.fly(2);
    // Heard.logic holds only element index 1, one record per update, so two updates give two
    // records.
    ASSERT_EQ(heard.logic.size(), 2u);
    // The text is 299 spaces followed by "0", a 300-character field.
    EXPECT_EQ(heard.logic.back().text, std::string(299, ' ') + "0");
}

}  // namespace
