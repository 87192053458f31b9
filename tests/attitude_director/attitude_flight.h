// The attitude director in the host: set tokens, run an update, read what
// each element's callbacks returned and whether it was left hidden.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tests/sim/support.h"

namespace attitude_test {

// Drawing order of the element tree.
enum Element {
    face,
    ball,
    bank_pointer,
    runway,
    aircraft_symbol,
    glideslope_pointer,
    localizer_pointer,
    roll_command_bar,
    pitch_command_bar,
    speed_pointer,
    element_count,
};

// Host token numbers the gauge reads.
enum Token : std::uint32_t {
    localizer = 40,
    glideslope = 41,
    airspeed = 61,
    pitch = 78,
    bank = 80,
    selected_airspeed = 116,
    radio_height = 614,
    flight_director = 792,
    commanded_pitch = 793,
    commanded_bank = 794,
};

using Tokens = std::initializer_list<std::pair<Token, double>>;

class AttitudeDirector : public ::testing::Test {
protected:
    AttitudeDirector() : host(test::deliverables()), gauge(host.load("attitude_director")) { host.start(); }

    // Sets the tokens, then runs one update (and draw).
    void fly(Tokens tokens)
    {
        for (const auto& [id, value] : tokens)
            host.set_token(id, value);
        host.run_cycle();
    }

    // The element's results of the latest update.
    sim::ElementRecord element(Element index) const
    {
        const auto& events = host.events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (auto* record = std::get_if<sim::ElementRecord>(&it->body); record && record->index == index)
                return *record;
        ADD_FAILURE() << "element " << index << " was never updated";
        return {};
    }

    sim::Host host;
    sim::Gauge& gauge;
};

}  // namespace attitude_test
