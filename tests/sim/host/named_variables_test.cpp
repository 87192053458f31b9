// Named variables: registration order, first-draw resets, outside writes,
// stacked names and life across kill and install.
#include <gtest/gtest.h>

#include "tests/support/support.h"

namespace {

std::vector<std::string> named_lines(const sim::Host& host, const std::string& name)
{
    std::vector<std::string> lines;
    for (const sim::Event& event : host.events())
        if (auto* named = std::get_if<sim::NamedRecord>(&event.body); named && named->name == name)
            lines.push_back(std::to_string(event.cycle) + " " + named->gauge + "=" + std::to_string(named->value));
    return lines;
}

TEST(NamedVariables, LatchSetBeforeTheFirstDrawIsClearedByIt)
{
    sim::Host host(test::fixtures());
    host.load("token_named_fixture");
    host.set_token(614, 150);  // the element callback sets the latch
    host.start();
    host.run_cycles(2);
    // Cycle 1: set by the callback, cleared by the first draw; cycle 2: set
    // again and left alone.
    EXPECT_EQ(named_lines(host, "latch"),
              (std::vector<std::string>{"0 token_named_fixture=0", "1 token_named_fixture=1",
                                        "1 token_named_fixture=0", "2 token_named_fixture=1"}));
    EXPECT_EQ(host.named().read("latch"), 1u);
}

TEST(NamedVariables, FirstDrawResetsOnlyTheVariablesItShouldAndRunsOncePerLoad)
{
    sim::Host host(test::fixtures());
    sim::Gauge& gauge = host.load("token_named_fixture");
    host.start();
    EXPECT_EQ(host.named().read("kept"), (std::uint32_t)-5);
    host.run_cycles(3);
    EXPECT_EQ(host.named().read("kept"), (std::uint32_t)-5);
    EXPECT_EQ(host.named().read("tail"), 1u);  // the gauge's own first-draw work ran once
    EXPECT_EQ(host.named().read("counter"), 2u);  // per-update work, reset at the first draw

    // Killed and installed again without unloading: registered again with
    // the values they held, and the first draw does not run again.
    host.kill(gauge);
    EXPECT_FALSE(host.named().read("latch"));
    host.install(gauge);
    host.initialize(gauge);
    EXPECT_EQ(host.named().read("counter"), 2u);
    host.run_cycles(2);
    EXPECT_EQ(host.named().read("tail"), 1u);
    EXPECT_EQ(host.named().read("counter"), 4u);
}

TEST(NamedVariables, OutsideWritesReachTheModulesOwnInteger)
{
    sim::Host host(test::fixtures());
    host.load("token_named_fixture");
    host.start();
    host.run_cycle();
    EXPECT_TRUE(host.write_named("counter", 100));
    host.run_cycle();
    EXPECT_EQ(host.named().read("counter"), 101u);
    EXPECT_FALSE(host.write_named("nobody", 1));
}

TEST(NamedVariables, StackedNamesShowTheNewestAndEachModuleWithdrawsOnlyItsOwn)
{
    sim::Host host(test::fixtures());
    sim::Gauge& older = host.load("token_named_fixture");
    sim::Gauge& newer = host.load("token_named_twin");
    host.start();
    host.run_cycle();
    host.write_named("shared", 7);
    ASSERT_NE(host.named().newest("shared"), nullptr);
    EXPECT_EQ(host.named().newest("shared")->gauge, "token_named_twin");

    // The older module's kill withdraws its own registration, not the
    // newer one, so no published address outlives its module.
    host.kill(older);
    EXPECT_EQ(host.named().newest("shared")->gauge, "token_named_twin");
    EXPECT_EQ(host.named().read("shared"), 7u);
    host.kill(newer);
    EXPECT_EQ(host.named().newest("shared"), nullptr);

    const auto unregistered = host.records<sim::UnregisterRecord>();
    ASSERT_EQ(unregistered.size(), 10u);
    EXPECT_EQ(unregistered[0].gauge, "token_named_fixture");
    EXPECT_EQ(unregistered[0].name, "latch");
}

// Named variables are watched only while someone hears them: a listener
// that arrives late, or leaves and comes back, hears the same events in its
// cycles as one that listened all along.
TEST(NamedVariables, LateListenersHearWhatListeningAllAlongWouldHaveHeard)
{
    auto heard_in_cycle_4 = [](bool all_along) {
        sim::Host host({.gauges_dir = test::test_gauges_dir});
        host.load("token_named_fixture");
        host.set_token(614, 150);  // the latch changes every cycle
        std::vector<std::string> heard;
        auto listen = [&] {
            return host.subscribe(
                [&](const sim::Event& event) {
                    const auto& named = std::get<sim::NamedRecord>(event.body);
                    if (event.cycle == 4)
                        heard.push_back(named.name + "=" + std::to_string(named.value));
                },
                sim::EventKinds::of<sim::NamedRecord>());
        };
        const int first = all_along ? listen() : 0;
        host.start();
        host.run_cycles(2);
        if (!all_along) {
            host.unsubscribe(listen());  // gone again before the cycle that changes
            host.run_cycle();
            host.write_named("counter", 40);  // written while nobody hears
            listen();
        } else {
            host.run_cycle();
            host.write_named("counter", 40);
        }
        host.run_cycle();
        host.unsubscribe(first);
        return heard;
    };
    const std::vector<std::string> all_along = heard_in_cycle_4(true);
    EXPECT_FALSE(all_along.empty());
    EXPECT_EQ(heard_in_cycle_4(false), all_along);
}

TEST(NamedVariables, RegistrationsOfAnUnloadedModuleAreForgotten)
{
    sim::Host host(test::fixtures());
    sim::Gauge& gauge = host.load("token_named_fixture");
    host.start();
    host.call_service(gauge, PANEL_SERVICE_PRE_INSTALL);  // registered twice, killed once
    host.stop();
    EXPECT_TRUE(host.named().all().empty());
}

}  // namespace
