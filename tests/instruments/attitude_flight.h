// The attitude director in the host: set tokens, run an update, read what
// each element's callbacks returned and whether it was left hidden.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tests/support/support.h"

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
    // Sets the tokens, then runs one update (and draw).
    void fly(Tokens tokens)
    {
        for (const auto& [id, value] : tokens)
            host.set_token(id, value);
        host.run_cycle();
    }

    sim::ElementRecord element(Element index) const { return director.element(index); }

    test::OneGauge director{"attitude_director"};
    sim::Host& host = director.host();
    sim::Gauge& gauge = director.gauge();
};

}  // namespace attitude_test
