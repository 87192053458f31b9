// The recorded flight in flights/: flown over the whole panel with the
// systems model on, every callout is heard once, in order, uncut, and the
// crew's clicks leave the aircraft as the flight ends.
#include <gtest/gtest.h>

#include <map>

#include "sim/host/host.h"
#include "sim/flight/fly.h"
#include "sim/render/panel.h"

namespace {

TEST(RecordedFlight, EveryCalloutIsHeardOnceInOrderAndTheClicksLeaveTheAircraftParked)
{
    // PANEL_FLIGHT, PANEL_CONFIG and PANEL_GAUGES_DIR come from the build, not this file.
    const sim::Flight flight = sim::read_flight(PANEL_FLIGHT);
    sim::PanelConfig panel = sim::read_panel_config(PANEL_CONFIG);
    sim::Host host({.gauges_dir = PANEL_GAUGES_DIR, .systems = true});
    sim::prepare_panel(panel, host);

    std::vector<std::string> callouts, cut;
    std::map<std::uint32_t, int> keys;
    sim::FlightWatchers watchers;
    // Watchers receive only sound and key event records.
    watchers.kinds = sim::EventKinds::of<sim::SoundRecord, sim::KeyEventRecord>();
    watchers.events.push_back([&](const sim::Event& event) {
        if (auto* sound = std::get_if<sim::SoundRecord>(&event.body)) {
            // Only sounds with a path from gauges named "…_callouts" count as callouts, while a
            // cut is recorded from any gauge.
            if (sound->gauge.ends_with("_callouts") && sound->path)
                callouts.push_back(*sound->path);
            if (sound->cut)
                cut.push_back(*sound->cut);
        }
        if (auto* key = std::get_if<sim::KeyEventRecord>(&event.body))
            ++keys[key->id];
    });
    sim::fly_flight(flight, host, watchers);

    const std::vector<std::string> heard = {
        "sound\\gv80k.wav",       "sound\\gvv1.wav",        "sound\\gvrotate.wav",    "sound\\posclbgearupcall.wav",
        "sound\\gvgruplock.wav",  "sound\\gvflpupset.wav",  "sound\\gvloalive.wav",   "sound\\gvglalive.wav",
        "sound\\gvgrdnlk3gr.wav", "sound\\gvomtime.wav",    "sound\\gvlnd.wav",
    };
    EXPECT_EQ(callouts, heard);
    // cut.front() runs only when the expectation fails, which means cut is not empty.
    EXPECT_TRUE(cut.empty()) << "a sound was cut off: " << cut.front();
    // The approach callouts' two event groups each went out once.
    EXPECT_EQ(keys[0x10044], 1) << "THROTTLE_CUT";
    EXPECT_EQ(keys[0x10210], 1) << "SPOILERS_ON";

    // What the crew's clicks and the callouts' event groups left behind.
    const struct {
        const char* what;
        std::uint32_t token;
        double value;
    } after[] = {
        {"battery on", 364, 1},
        {"parking brake set", 323, 1},
        {"fuel valves open", 895, 1},
        {"", 896, 1},
        {"starters let go", 563, 0},
        {"", 573, 0},
        {"flight director on", 792, 1},
        {"autopilot off after touchdown", 103, 0},
        {"modes left as they were", 106, 1},
        {"", 105, 1},
        {"", 112, 1},
        {"", 108, 1},
        {"speed hold off", 115, 0},
        {"TO-GA pressed twice", 124, 0},
        {"heading bug", 107, 120},
        {"altitude bug", 109, 1500},
        {"speed bug", 116, 160},
        {"vertical speed", 120, -1500},
        {"course", 854, 120},
        {"decision height", 615, 200},
        {"NAV 1 on the ILS, 110.90", 24, 0x1090},
        {"COM on the tower, 119.85", 23, 0x1985},
        {"gear down", 331, 1},
        {"three green", 332, 16384},
        {"", 333, 16384},
        {"", 334, 16384},
        {"spoilers out", 325, 16384},
        {"throttles cut", 128, 0},
    };
    // Every token is compared exactly, so a tiny drift in a bug or frequency fails.
    for (const auto& token : after)
        EXPECT_EQ(host.tokens().get(token.token), token.value) << token.what << " (token " << token.token << ")";
}

}  // namespace
