// Turned images composited once through their coverage come out pixel for
// pixel as cairo_fill draws them: on the project's panel windows and film
// frame, on every built gauge at its own and at half size, and on turning
// gauges placed at odd scales and offsets, over cycles of moving flight
// values with the panel lights switched on half way.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sim/film/panel_frame.h"
#include "sim/render/panel.h"
#include "sim/render/panel_config.h"
#include "tests/sim/render/render_support.h"

namespace {

// The turning gauges scaled down, up and by odd factors, at odd offsets.
sim::PanelWindow odd_placements()
{
    sim::PanelWindow window{.width = 1100, .height = 700};
    int number = 0;
    auto place = [&](const char* module, int x, int y, int width, std::optional<int> height) {
        window.gauges.push_back({.number = number++, .module = module, .gauge = module, .x = x, .y = y, .width = width, .height = height});
    };
    place("horizontal_situation", 3, 5, 117, {});
    place("horizontal_situation", 131, 7, 401, {});
    place("attitude_director", 541, 1, 289, 263);
    place("attitude_director", 833, 11, 151, {});
    place("airspeed_indicator", 837, 300, 213, {});
    place("airspeed_indicator", 600, 290, 77, 91);
    return window;
}

void move_flight_values(sim::Host& host, int cycle, int cycles)
{
    host.set_token(61, 180 + 3.7 * cycle);                     // airspeed
    host.set_token(78, 9 * std::sin(cycle * 0.37));            // pitch
    host.set_token(80, 40 * std::sin(cycle * 0.23));           // bank
    host.set_token(81, std::fmod(270 + 13.3 * cycle, 360));    // heading
    host.set_token(10, cycle >= cycles / 2);                   // panel lights
}

TEST(TurnedImages, CompositedOnceMatchCairoFill)
{
    sim::PanelConfig config = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(config, host);
    std::vector<sim::PanelWindow> windows = config.windows;
    windows.push_back(sim::gallery_window(host, test::built_gauges(), 1280));
    windows.push_back(odd_placements());
    host.start();
    sim::Renderer fast, reference(sim::TurnedImages::cairo_fill);
    const int cycles = 12;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        move_flight_values(host, cycle, cycles);
        host.run_cycle();
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const auto difference = test::first_difference(sim::compose_window(windows[i], host, fast, lighting),
                                                           sim::compose_window(windows[i], host, reference, lighting));
            EXPECT_FALSE(difference) << "window " << i << " " << *difference;
        }
        const auto difference = test::first_difference(sim::compose_panel_frame(config, host, fast, lighting),
                                                       sim::compose_panel_frame(config, host, reference, lighting));
        EXPECT_FALSE(difference) << "film frame " << *difference;
    }
}

}  // namespace
