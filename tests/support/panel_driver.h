// Drives loaded gauges the way a careless host or a wild user would: token
// values of every awkward kind, random walks, presses and holds anywhere on
// a gauge, and outside writes to named variables. The soak draws its
// choices from a random generator, the module fuzz target from its input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/host/host.h"

namespace drive {

class Choices {
public:
    virtual ~Choices() = default;
    // A number in [0, count); count > 0.
    virtual std::uint32_t below(std::uint32_t count) = 0;
    // A number in [0, 1).
    virtual double fraction() = 0;
};

// The value a token gets next: mostly a step of a random walk from its
// current value, sometimes one of the values that break careless code
// (NaN, infinities, ±1e308, 2^32 + 0.5, denormals, negative zero) and, for
// the binary-coded-decimal tokens, any 16-bit pattern, invalid digits too.
double next_token_value(Choices& choices, std::uint32_t token, double current);

class PanelDriver {
public:
    PanelDriver(sim::Host& host, Choices& choices);

    // One outside action before a cycle: a token change, a named write or a press.
    void act();
    // Every text overrun found so far, "gauge: problem"; empty when none.
    std::string overruns() const;

    const std::vector<std::uint32_t>& tokens() const { return tokens_; }

private:
    void press();
    void write_named();

    sim::Host& host_;
    Choices& choices_;
    std::vector<std::uint32_t> tokens_;  // every token the loaded gauges can read
};

}  // namespace drive
