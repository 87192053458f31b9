/*
 * Holds an optional recorded flight and steps it over the host. The constructor reads and
 * length-checks the flight, restart builds a fresh stepper at cycle 0, and attach hooks
 * apply_next_cycle to each host cycle start. restart has to run before that hook first fires,
 * since at_end uses the stepper restart creates. The flight's writes run inside WrittenBy, so the
 * token log credits them to "flight".
 */
#include "sim/web/flight_playback.h"

#include <algorithm>
#include <cmath>

#include "sim/base/cycle.h"
#include "sim/base/json_text.h"
#include "sim/web/request_json.h"

namespace sim::web {

FlightPlayback::FlightPlayback(const std::optional<std::filesystem::path>& file, const char*& token_writer)
    : token_writer_(token_writer)
{
    if (!file)
        return;
    flight_ = read_flight(*file);
    // With MAX_FLIGHT_HOURS at 12, the longest flight accepted lasts 43200 seconds.
    if (length() > MAX_FLIGHT_HOURS * 3600.0)
        throw FlightError(file->string() + ": the flight lasts " + json_number(length() / 3600) +
                          " hours; the browser cockpit plays flights of up to " + std::to_string(MAX_FLIGHT_HOURS) +
                          " hours, so that a seek replays at most that");
}

const Flight& FlightPlayback::flight_or_refuse() const
{
    if (!flight_)
        throw BadRequest("no flight: start the cockpit with --flight FLIGHT.csv");
    return *flight_;
}

void FlightPlayback::check_presses(Host& host) const
{
    if (flight_)
        check_flight_presses(*flight_, host);
}

void FlightPlayback::restart(Host& host)
{
    if (!flight_)
        return;
    stepper_ = std::make_unique<FlightStepper>(*flight_, host);
    {
        const WrittenBy by(token_writer_, "flight");
        stepper_->restart();
    }
    cycle_ = 0;
}

void FlightPlayback::attach(Host& host)
{
    if (!flight_)
        return;
    check_flight_named_writes(*flight_, host);
    host.on_cycle_start([this] { apply_next_cycle(); });
}

bool FlightPlayback::at_end() const { return cycle_ >= stepper_->cycles(); }

// At the start of each host cycle, under the cockpit's lock.
void FlightPlayback::apply_next_cycle()
{
    // A paused flight still advances while seeking. Checking at_end first keeps cycle_ from ever
    // passing the stepper's cycle count.
    if (!(playing_ || seeking_) || at_end())
        return;
    ++cycle_;
    {
        const WrittenBy by(token_writer_, "flight");
        stepper_->apply(cycle_);
    }
    // Playback stops by itself at the last cycle, so the playing state the page sees turns false
    // there.
    if (at_end())
        playing_ = false;
}

int FlightPlayback::seek_target(double seconds) const
{
    const Flight& flight = flight_or_refuse();
    // The check is written as a negated range test so that a NaN for seconds fails it too.
    if (!(seconds >= 0 && seconds <= length()))
        throw BadRequest("seek takes seconds from 0 to the flight's " + json_number(length()));
    // Cycle 1 shows the flight's start, so 0 seconds maps to cycle 1. The result is clamped
    // between 1 and the flight's last cycle.
    return std::clamp(int(std::lround(seconds * CYCLES_PER_SECOND)) + 1, 1, flight.cycles());
}

double FlightPlayback::position() const
{
    // Past the last row only while its last presses are held.
    const double at = cycle_ ? std::min(flight_->time_of_cycle(cycle_), flight_->end()) : flight_->start();
    return at - flight_->start();
}

}  // namespace sim::web
