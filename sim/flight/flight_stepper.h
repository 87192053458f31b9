// What a recorded flight does to a host cycle by cycle: the columns written
// as sampled, named writes and presses when their time comes. Shared by
// `fly` and the live cockpit so the rule lives once.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/flight/flight.h"

namespace sim {

class Host;

class FlightStepper {
public:
    FlightStepper(const Flight& flight, Host& host);

    // The cycles the flight runs, its presses' holds included.
    int cycles() const { return flight_.schedule.cycles; }
    // Writes every column's value at the flight's start and forgets what was
    // pressed and written, so the flight begins again.
    void restart();
    // At the start of flight cycle n (1-based; past the last row the
    // columns hold their last values): a column writes its token only when
    // its sampled value changes, so a value the systems model set stays
    // until the flight's own value moves.
    void apply(int n);

private:
    const Flight& flight_;
    Host& host_;
    std::vector<double> written_;
    std::size_t next_press_ = 0, next_named_ = 0;
};

}  // namespace sim
