// One autopilot gauge in the host: set tokens, press, fly some updates and
// read what its elements showed and which key events went out.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/sim/support.h"

namespace autopilot_test {

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

// A quiet NaN for token values that are not a number; compare results with same() rather than ==,
// because NaN is unequal even to itself.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equal, or both not a number.
inline bool same(double a, double b)
{
    // The isnan pair is tested first because NaN == NaN is false, so same(NaN, NaN) is true while
    // same(NaN, 1) is false; same(0.0, -0.0) is true because == treats the two zeros alike.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

struct Flown {
    std::vector<sim::KeyEventRecord> keys;
    std::vector<sim::ElementRecord> elements;  // every update's, in order

    // The element's result after each update.
    std::vector<double> values(int index) const
    {
        std::vector<double> found;
        for (const sim::ElementRecord& element : elements)
            if (element.index == index)
                found.push_back(element.value.value_or(-999));
        return found;
    }

    const sim::ElementRecord& last(int index) const
    {
        // Walks backwards so the latest update of the element wins; throws logic_error when the
        // element was never updated during this flight.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->index == index)
                return *it;
        throw std::logic_error("no update of element " + std::to_string(index));
    }
};

class OneGauge {
public:
    explicit OneGauge(const std::string& deliverable, const Tokens& tokens = {})
        : host_(test::deliverables()), gauge_(host_.load(deliverable))
    {
        set(tokens);
        host_.start();
    }

    void set(const Tokens& tokens)
    {
        for (const auto& [id, value] : tokens)
            host_.set_token(id, value);
    }

    void press(PIXPOINT point, int hold_cycles = 1) { host_.press(gauge_, point, hold_cycles); }

    Flown fly(int cycles = 1)
    {
        Flown flown;
        // Only events logged after this mark belong to this flight; events from the constructor or
        // earlier flights stay in the host's log and are skipped.
        const std::size_t from = host_.events().size();
        host_.run_cycles(cycles);
        const auto& events = host_.events();
        for (std::size_t i = from; i < events.size(); ++i) {
            // Events that are neither key events nor element records are dropped.
            if (auto* key = std::get_if<sim::KeyEventRecord>(&events[i].body))
                flown.keys.push_back(*key);
            else if (auto* element = std::get_if<sim::ElementRecord>(&events[i].body))
                flown.elements.push_back(*element);
        }
        return flown;
    }

    sim::Host& host() { return host_; }
    sim::Gauge& gauge() { return gauge_; }

private:
    sim::Host host_;
    // Must stay declared after host_: members initialise in declaration order, and this reference
    // is bound by calling host_.load.
    sim::Gauge& gauge_;
};

}  // namespace autopilot_test
