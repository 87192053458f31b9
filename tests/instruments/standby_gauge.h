// One standby gauge in the host: set a token, run an update, read what its
// elements returned and draw its picture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "sim/render/render.h"
#include "tests/support/support.h"

namespace standby_test {

using test::NaN;
using test::same;
inline constexpr double infinity = std::numeric_limits<double>::infinity();

inline bool white(sim::Pixel p)
{
    return p.a > 200 && std::min({p.r, p.g, p.b}) > 180;
}

class OneGauge : public test::OneGauge {
public:
    explicit OneGauge(const std::string& deliverable) : test::OneGauge(deliverable) {}

    // Sets the token and runs one update.
    void show(std::uint32_t token, double value)
    {
        set({{token, value}});
        host().run_cycle();
    }

    sim::Picture picture() { return renderer_.render(gauge(), {}); }

private:
    sim::Renderer renderer_;
};

}  // namespace standby_test
