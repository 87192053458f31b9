// One standby gauge in the host: set a token, run an update, read what its
// elements returned and draw its picture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "sim/render/render.h"
#include "tests/sim/support.h"

namespace standby_test {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

// Equal, or both not a number.
inline bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline bool white(sim::Pixel p)
{
    return p.a > 200 && std::min({p.r, p.g, p.b}) > 180;
}

class OneGauge {
public:
    explicit OneGauge(const std::string& deliverable) : host_(test::deliverables()), gauge_(host_.load(deliverable))
    {
        host_.start();
    }

    // Sets the token and runs one update.
    void show(std::uint32_t token, double value)
    {
        host_.set_token(token, value);
        host_.run_cycle();
    }

    // The element's results of the latest update.
    sim::ElementRecord element(int index) const
    {
        const auto& events = host_.events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (auto* record = std::get_if<sim::ElementRecord>(&it->body); record && record->index == index)
                return *record;
        ADD_FAILURE() << "element " << index << " was never updated";
        return {};
    }

    sim::Picture picture() { return renderer_.render(gauge_, {}); }

    sim::Host& host() { return host_; }
    sim::Gauge& gauge() { return gauge_; }

private:
    sim::Host host_;
    sim::Gauge& gauge_;
    sim::Renderer renderer_;
};

}  // namespace standby_test
