// The horizontal situation indicator in the host: set tokens, fly an
// update, read what each element showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/support.h"

namespace hsi_test {

// Drawing order of the element tree.
enum Element {
    face,
    card,
    heading_marker,
    course_arrow,
    bearing_pointer,
    deviation_bar,
    dme1_distance,
    dme1_flag,
    course_window,
    glideslope_pointer,
    dme2_distance,
    dme2_flag,
    heading_window,
    element_count,
};

// Token numbers the gauge reads.
enum Token : std::uint32_t {
    dme1 = 31,
    dme2 = 35,
    adf_bearing = 39,
    localizer = 40,
    glideslope = 41,
    heading = 81,
    selected_heading = 107,
    selected_course = 854,
};

using test::Tokens;

class Flight : public ::testing::Test {
protected:
    Flight() { host.run_cycle(); }

    // Sets the tokens and flies one update.
    void fly(const Tokens& tokens)
    {
        hsi.set(tokens);
        host.run_cycle();
    }

    sim::ElementRecord element(Element index) const { return hsi.element(index); }

    test::OneGauge hsi{"horizontal_situation"};
    sim::Host& host = hsi.host();
    sim::Gauge& gauge = hsi.gauge();
};

}  // namespace hsi_test
