#include "sim/flight/flight_stepper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "sim/base/cycle.h"
#include "sim/host/host.h"

namespace sim {

namespace {

// Times in the file are decimals; a cycle's time that falls a rounding
// error short of an entry's still counts as reaching it.
constexpr double TIME_SLACK = 1e-9;

// Presses may not push a flight past this many cycles (100 hours).
constexpr std::int64_t MOST_CYCLES = 100LL * 3600 * CYCLES_PER_SECOND;

bool reaches(const Flight& flight, int n, double time) { return time <= flight.time_of_cycle(n) + TIME_SLACK; }

// The first cycle whose time reaches `time`.
int first_cycle_at(const Flight& flight, double time)
{
    int n = std::max(1, int(std::floor((time - flight.start()) * CYCLES_PER_SECOND)));
    while (n > 1 && reaches(flight, n - 1, time))
        --n;
    while (!reaches(flight, n, time))
        ++n;
    return n;
}

}  // namespace

PressSchedule schedule_presses(const Flight& flight)
{
    PressSchedule schedule{.starts = {}, .cycles = flight.cycles()};
    std::int64_t free_at = 1;  // the first cycle a press may start in
    for (const FlightPress& press : flight.presses) {
        const std::int64_t start = std::max<std::int64_t>(first_cycle_at(flight, press.time), free_at);
        if (start + press.hold - 1 > MOST_CYCLES)
            throw FlightError(flight.file.string() + ":" + std::to_string(press.line) + ":" +
                              std::to_string(press.column) + ": press on \"" + press.gauge +
                              "\" cannot be made: behind the presses before it, it would end more than 100 hours "
                              "after the flight's start");
        schedule.starts.push_back(int(start));
        free_at = start + press.hold;
        schedule.cycles = std::max(schedule.cycles, int(start + press.hold - 1));
    }
    return schedule;
}

FlightStepper::FlightStepper(const Flight& flight, Host& host)
    : flight_(flight), host_(host), schedule_(schedule_presses(flight)), written_(flight.columns.size())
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
    for (; next_named_ < flight_.named.size() && flight_.named[next_named_].time <= time + TIME_SLACK; ++next_named_)
        host_.write_named(flight_.named[next_named_].name, flight_.named[next_named_].value);
    for (; next_press_ < schedule_.starts.size() && schedule_.starts[next_press_] <= n; ++next_press_) {
        const FlightPress& press = flight_.presses[next_press_];
        host_.press(*host_.find(press.gauge), press.point, press.hold);
    }
}

}  // namespace sim
