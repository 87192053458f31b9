// Which host operations each service of each callback form calls, in order.
#include <gtest/gtest.h>

#include "tests/support/support.h"

namespace {

using Calls = std::vector<std::string>;

// Calls expected when sound is bound: the sound library loaded and three entry points looked up;
// each string is the call name followed by its arguments.
const Calls bind = {
    R"(LoadLibraryA ["GaugeSound",true])",
    R"(GetProcAddress ["GaugePlaySound",true])",
    R"(GetProcAddress ["GaugeStopSound",true])",
    R"(GetProcAddress ["TerminateSounds",true])",
};
// Same lookups, but through the handle of the already loaded library.
const Calls refresh = {
    R"(GetModuleHandleA ["GaugeSound",true])",
    R"(GetProcAddress ["GaugePlaySound",true])",
    R"(GetProcAddress ["GaugeStopSound",true])",
    R"(GetProcAddress ["TerminateSounds",true])",
};
// After the refresh lookups come TerminateSounds, freeing the library under its lowercase name,
// and the host reporting it unloaded.
const Calls release = [] {
    Calls calls = refresh;
    calls.push_back("sound TerminateSounds");
    calls.push_back(R"(FreeLibrary ["gaugesound",true])");
    calls.push_back(R"(library_unloaded ["gaugesound"])");  // it held the only reference
    return calls;
}();

// The fixture's token table, in its own order.
const Calls lookups = {
    "lookup_var [614]", "lookup_var [61]",  "lookup_var [1]",  "lookup_var [60]",  "lookup_var [354]",
    "lookup_var [0]",   "lookup_var [112]", "lookup_var [105]", "lookup_var [41]", "lookup_var [40]",
    "lookup_var [24]",  "lookup_var [74]",  "lookup_var [331]", "lookup_var [103]", "lookup_var [615]",
};
// Five named variables, each registered with 19, and unregistered in the same order below.
const Calls registrations = {
    R"(register_var_by_name ["latch",19])", R"(register_var_by_name ["counter",19])",
    R"(register_var_by_name ["kept",19])",  R"(register_var_by_name ["shared",19])",
    R"(register_var_by_name ["tail",19])",
};
const Calls unregistrations = {
    R"(unregister_var_by_name ["latch"])", R"(unregister_var_by_name ["counter"])",
    R"(unregister_var_by_name ["kept"])",  R"(unregister_var_by_name ["shared"])",
    R"(unregister_var_by_name ["tail"])",
};

// Takes a by value so the shared constants stay unchanged.
Calls join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct FormCase {
    const char* module;
    SINT32 service;
    Calls expected;
};

// Lets a failing row name its module and service.
std::ostream& operator<<(std::ostream& out, const FormCase& c)
{
    return out << c.module << " service " << c.service;
}

// Services in the order of a gauge's life, so each row sees the state the
// rows before it left. Ids a form does not handle, and ids above 12, call
// nothing.
const FormCase form_cases[] = {
    {"standard_fixture", PANEL_SERVICE_PRE_QUERY, {}},
    {"standard_fixture", PANEL_SERVICE_PRE_INSTALL, {}},
    {"standard_fixture", PANEL_SERVICE_PRE_INITIALIZE, bind},
    {"standard_fixture", PANEL_SERVICE_POST_INITIALIZE, {}},
    {"standard_fixture", PANEL_SERVICE_PRE_UPDATE, refresh},
    {"standard_fixture", PANEL_SERVICE_PRE_GENERATE, {}},
    {"standard_fixture", PANEL_SERVICE_PRE_DRAW, {}},
    {"standard_fixture", 13, {}},
    {"standard_fixture", 14, {}},
    {"standard_fixture", -1, {}},
    {"standard_fixture", PANEL_SERVICE_PRE_KILL, release},

    {"token_named_fixture", PANEL_SERVICE_PRE_INSTALL, registrations},
    {"token_named_fixture", PANEL_SERVICE_PRE_INITIALIZE, bind},
    {"token_named_fixture", PANEL_SERVICE_PRE_UPDATE, join(refresh, lookups)},
    {"token_named_fixture", PANEL_SERVICE_POST_UPDATE, {}},
    {"token_named_fixture", 200, {}},
    {"token_named_fixture", PANEL_SERVICE_PRE_KILL, join(release, unregistrations)},

    {"without_sound_fixture", PANEL_SERVICE_PRE_INSTALL, registrations},
    {"without_sound_fixture", PANEL_SERVICE_PRE_INITIALIZE, {}},
    {"without_sound_fixture", PANEL_SERVICE_PRE_UPDATE, lookups},
    {"without_sound_fixture", PANEL_SERVICE_PRE_DRAW, {}},
    {"without_sound_fixture", PANEL_SERVICE_PRE_KILL, unregistrations},

    {"first_draw_only_fixture", PANEL_SERVICE_PRE_INSTALL, {}},
    {"first_draw_only_fixture", PANEL_SERVICE_PRE_INITIALIZE, {}},
    {"first_draw_only_fixture", PANEL_SERVICE_PRE_UPDATE, {}},
    {"first_draw_only_fixture", PANEL_SERVICE_PRE_DRAW, {}},
    {"first_draw_only_fixture", PANEL_SERVICE_PRE_KILL, {}},
};

// One host for every row; each module loads at its first row and is reused, so later rows see the
// state the earlier ones left.
TEST(FrameForms, EachServiceCallsWhatItsFormSays)
{
    sim::Host host(test::fixtures());
    for (const FormCase& c : form_cases) {
        sim::Gauge* gauge = host.find(c.module);
        // Loading again would reset the gauge's state for the rest of its rows.
        if (!gauge)
            gauge = &host.load(c.module);
        EXPECT_EQ(test::service_calls(host, *gauge, c.service), c.expected) << c;
    }
}

// A gauge built from header routines calls nothing from any service from 0 to 14; instead each
// host life step calls one routine and then the matching element list operation.
TEST(FrameForms, HeaderRoutineFrameHandsItsTreeToTheHost)
{
    sim::Host host({.gauges_dir = test::gauges_dir, .record_calls = true, .keep_events = true});
    sim::Gauge& gauge = host.load("panel_call_button");
    for (SINT32 service = 0; service <= 14; ++service)
        EXPECT_EQ(test::service_calls(host, gauge, service), Calls{}) << "service " << service;

    // Each header routine passes the gauge's own root to one operation.
    const std::size_t from = host.events().size();
    host.query(gauge);
    host.install(gauge);
    host.initialize(gauge);
    host.update(gauge);
    host.draw(gauge);
    host.kill(gauge);
    Calls routines;
    // Service entries are dropped, leaving only routine and element list calls.
    for (const std::string& call : test::calls_since(host, from))
        if (!call.starts_with("service"))
            routines.push_back(call);
    const Calls expected = {
        "query_routine []",      "element_list_query []",
        "install_routine [1]",   "element_list_install [1]",
        "initialize_routine []", "element_list_initialize []",
        "update_routine []",     "element_list_update []",
        "draw_routine []",       "element_list_plot []",
        "kill_routine []",       "element_list_kill []",
    };
    EXPECT_EQ(routines, expected);
    // One draw step plots exactly once.
    EXPECT_EQ(gauge.plots, 1);
}

// start, one cycle and stop must send each life step exactly once, as PRE then POST, in this
// order.
TEST(FrameForms, StandardGaugeLivesThroughTheHostsServiceOrder)
{
    sim::Host host(test::fixtures());
    host.load("first_draw_only_fixture");
    host.start();
    host.run_cycle();
    host.stop();
    Calls services;
    // Every call is kept unfiltered, so any other call the gauge made would also fail the
    // comparison.
    for (const std::string& call : test::calls_since(host, 0))
        services.push_back(call);
    const Calls expected = {
        R"(service ["PANEL_SERVICE_PRE_QUERY"])",      R"(service ["PANEL_SERVICE_POST_QUERY"])",
        R"(service ["PANEL_SERVICE_PRE_INSTALL"])",    R"(service ["PANEL_SERVICE_POST_INSTALL"])",
        R"(service ["PANEL_SERVICE_PRE_INITIALIZE"])", R"(service ["PANEL_SERVICE_POST_INITIALIZE"])",
        R"(service ["PANEL_SERVICE_PRE_UPDATE"])",     R"(service ["PANEL_SERVICE_POST_UPDATE"])",
        R"(service ["PANEL_SERVICE_PRE_DRAW"])",       R"(service ["PANEL_SERVICE_POST_DRAW"])",
        R"(service ["PANEL_SERVICE_PRE_KILL"])",       R"(service ["PANEL_SERVICE_POST_KILL"])",
    };
    EXPECT_EQ(services, expected);
}

}  // namespace
