#include "sim/flight/flight_stepper.h"

#include "sim/core/host.h"

namespace sim {

namespace {

// Times in the file are decimals; a cycle's time that falls a rounding
// error short of an entry's still counts as reaching it.
constexpr double TIME_SLACK = 1e-9;

}  // namespace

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
    mouse_free_at_ = 0;
}

void FlightStepper::apply(double time)
{
    const int cycle = host_.cycle();
    for (std::size_t c = 0; c < flight_.columns.size(); ++c) {
        const double value = flight_.sample(c, time);
        if (value != written_[c])
            host_.set_token(flight_.columns[c].token, written_[c] = value);
    }
    for (; next_named_ < flight_.named.size() && flight_.named[next_named_].time <= time + TIME_SLACK; ++next_named_)
        host_.write_named(flight_.named[next_named_].name, flight_.named[next_named_].value);
    if (next_press_ < flight_.presses.size() && flight_.presses[next_press_].time <= time + TIME_SLACK &&
        cycle >= mouse_free_at_) {
        const FlightPress& press = flight_.presses[next_press_++];
        host_.press(*host_.find(press.gauge), press.point, press.hold);
        mouse_free_at_ = cycle + press.hold;
    }
}

}  // namespace sim
