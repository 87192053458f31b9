// One callout gauge in the host: token values, outside writes to its named
// variables, and what a user hears and the host receives per update.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "sim/flight/scenario.h"
#include "sim/base/text.h"
#include "tests/support/support.h"

namespace callouts_test {

using test::metres_for;

// Token variables the two gauges read.
enum Token : std::uint32_t {
    ON_GROUND = 60,
    AIRSPEED = 61,
    AUTOPILOT = 103,
    APPROACH_HOLD = 112,
    AIRSPEED_HOLD = 115,
    FLAPS = 329,
    NOSE_GEAR = 332,
    LEFT_GEAR = 333,
    RIGHT_GEAR = 334,
    MARKER = 354,
    VERTICAL_SPEED = 556,
    RADIO_HEIGHT = 614,
    ENGINE_N1 = 626,
    LOCALIZER = 849,
    GLIDESLOPE = 850,
};

using Tokens = std::vector<std::pair<std::uint32_t, double>>;
using NamedWrites = std::vector<std::pair<std::string, std::uint32_t>>;

// The tokens with more set after them (later values win).
inline Tokens with(Tokens tokens, const Tokens& more)
{
    tokens.insert(tokens.end(), more.begin(), more.end());
    return tokens;
}

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What the host saw during some updates.
struct Heard {
    std::vector<std::string> sounds;  // as scenarios write them
    std::vector<std::string> keys;
    std::vector<sim::ElementRecord> logic;  // the callout element after each update
};

class CalloutFlight {
public:
    explicit CalloutFlight(const std::string& deliverable, const Tokens& tokens = {}, bool sound_library = true)
        : host_(test::deliverables(sound_library))
    {
        host_.load(deliverable);
        set(tokens);
        host_.start();
    }

    void set(const Tokens& tokens)
    {
        for (const auto& [id, value] : tokens)
            host_.set_token(id, value);
    }

    void write(const NamedWrites& writes)
    {
        for (const auto& [name, value] : writes)
            ASSERT_TRUE(host_.write_named(name, value)) << name;
    }

    Heard fly(int cycles = 1)
    {
        Heard heard;
        const std::size_t from = host_.events().size();
        host_.run_cycles(cycles);
        const auto& events = host_.events();
        for (std::size_t i = from; i < events.size(); ++i) {
            const sim::EventBody& body = events[i].body;
            if (auto* sound = std::get_if<sim::SoundRecord>(&body))
                heard.sounds.push_back(sim::describe_sound(*sound));
            else if (auto* key = std::get_if<sim::KeyEventRecord>(&body))
                heard.keys.push_back(sim::hex(key->id));
            else if (auto* element = std::get_if<sim::ElementRecord>(&body); element && element->index == 1)
                heard.logic.push_back(*element);
        }
        return heard;
    }

    std::uint32_t named(const std::string& name) const
    {
        auto value = host_.named().read(name);
        EXPECT_TRUE(value) << name;
        return value.value_or(0xdeadbeef);
    }

    sim::Host& host() { return host_; }

private:
    sim::Host host_;
};

}  // namespace callouts_test
