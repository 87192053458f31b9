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

    // Writes every column's value at the flight's start and forgets what was
    // pressed and written, so the flight begins again.
    void restart();
    // At the start of a host cycle whose flight time is `time`: a column
    // writes its token only when its sampled value changes, so a value the
    // systems model set stays until the flight's own value moves. Presses
    // that come while an earlier one is still held wait for its release.
    void apply(double time);

private:
    const Flight& flight_;
    Host& host_;
    std::vector<double> written_;
    std::size_t next_press_ = 0, next_named_ = 0;
    int mouse_free_at_ = 0;  // the first host cycle a new press may start
};

}  // namespace sim
