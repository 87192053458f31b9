// Shared pieces of the host tests: where the modules are, and the calls a
// service made, as text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "host/constants.h"
#include "sim/core/host.h"

namespace test {

// Metres whose product with 3.2808 is the given number of feet exactly.
inline double metres_for(double feet)
{
    double metres = feet / 3.2808;
    for (int step = 0; step < 8 && metres * 3.2808 != feet; ++step)
        metres = std::nextafter(metres, metres * 3.2808 < feet ? INFINITY : -INFINITY);
    EXPECT_EQ(metres * 3.2808, feet) << "no height of exactly " << feet << " ft";
    return metres;
}

inline const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
inline const std::filesystem::path test_gauges_dir = PANEL_TEST_GAUGES_DIR;

inline sim::HostOptions fixtures(bool sound_library = true)
{
    return {.gauges_dir = test_gauges_dir, .sound_library = sound_library, .record_calls = true};
}

inline sim::HostOptions deliverables(bool sound_library = true)
{
    return {.gauges_dir = gauges_dir, .sound_library = sound_library, .record_calls = true};
}

// Every call and sound since event number `from`, as "op args" text.
inline std::vector<std::string> calls_since(const sim::Host& host, std::size_t from)
{
    std::vector<std::string> calls;
    const auto& events = host.events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (auto* call = std::get_if<sim::CallRecord>(&events[i].body))
            calls.push_back(call->op + " " + call->args);
        else if (auto* sound = std::get_if<sim::SoundRecord>(&events[i].body))
            calls.push_back("sound " + sound->call + (sound->path ? " " + *sound->path : ""));
    }
    return calls;
}

// The calls one service made, without the service's own record.
inline std::vector<std::string> service_calls(sim::Host& host, sim::Gauge& gauge, SINT32 service)
{
    const std::size_t from = host.events().size();
    host.call_service(gauge, service);
    std::vector<std::string> calls = calls_since(host, from);
    calls.erase(calls.begin());
    return calls;
}

}  // namespace test
