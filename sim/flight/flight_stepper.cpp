/*
 * Drives a host through a recorded flight one cycle at a time. restart writes every column's value
 * at the flight's start and rewinds the press and named-write cursors. apply is then called once
 * per cycle: it writes only samples that changed, then fires the named writes whose time and the
 * presses whose scheduled cycle has come. written_ keeps the last value sent for each column.
 */
#include "sim/flight/flight_stepper.h"

#include "sim/host/host.h"

namespace sim {

FlightStepper::FlightStepper(const Flight& flight, Host& host)
    : flight_(flight), host_(host), written_(flight.columns.size())
{
}

void FlightStepper::restart()
{
    for (std::size_t c = 0; c < flight_.columns.size(); ++c) {
        written_[c] = flight_.sample(c, flight_.start());
        host_.set_token(flight_.columns[c].token, written_[c]);
    }
    next_press_ = next_named_ = 0;
}

void FlightStepper::apply(int n)
{
    const double time = flight_.time_of_cycle(n);
    for (std::size_t c = 0; c < flight_.columns.size(); ++c) {
        const double value = flight_.sample(c, time);
        if (value != written_[c])
            host_.set_token(flight_.columns[c].token, written_[c] = value);
    }
    for (; next_named_ < flight_.named.size() && flight_.named[next_named_].time <= time + FLIGHT_TIME_SLACK;
         ++next_named_)
        host_.write_named(flight_.named[next_named_].name, flight_.named[next_named_].value);
    const std::vector<int>& starts = flight_.schedule.starts;
    // Presses go by their precomputed start cycle, not by time, so a press still held pushes back
    // the next one.
    for (; next_press_ < starts.size() && starts[next_press_] <= n; ++next_press_) {
        const FlightPress& press = flight_.presses[next_press_];
        host_.press(*host_.find(press.gauge), press.point, press.hold);
    }
}

}  // namespace sim
