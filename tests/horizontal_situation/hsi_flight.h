// The horizontal situation indicator in the host: set tokens, fly an
// update, read what each element showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/sim/support.h"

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

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

class Flight : public ::testing::Test {
protected:
    Flight() : host(test::deliverables()), gauge(host.load("horizontal_situation"))
    {
        host.start();
        host.run_cycle();
    }

    // Sets the tokens and flies one update.
    void fly(const Tokens& tokens)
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

}  // namespace hsi_test
