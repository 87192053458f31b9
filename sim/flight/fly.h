// Flying a recorded flight over the gauges loaded in a host: every token
// column written as sampled each cycle, presses and named writes when their
// time comes, the host's systems model answering the panel.
#pragma once

#include <functional>
#include <vector>

#include "sim/record/events.h"
#include "sim/flight/flight.h"

namespace sim {

class Host;

// What watches a flight as it flies (a trace, a film, a soundtrack, a report).
struct FlightWatchers {
    // Every event as it happens, to each in this order.
    std::vector<std::function<void(const Event&)>> events;
    // The kinds of event they want; the host makes no others.
    EventKinds kinds = EventKinds::all();
    // After every cycle, after every gauge's update and draw, with the
    // flight time of that cycle in seconds.
    std::vector<std::function<void(Host&, double time)>> cycles;
};

// Flies `flight` over the gauges loaded in `host` (made with the systems
// model on), from their start-up to their kill. Checks before the first
// cycle that every press lands inside a loaded gauge and every named write
// names a published variable; throws FlightError naming the file, line and
// column otherwise. What already subscribed to the host's events hears them
// first, then each watcher. A column writes its
// token at the start, then whenever its sampled value changes, so a value
// the systems model set stays until the flight's own value moves. Presses
// that come while an earlier one is still held wait for its release, and
// the flight runs on past its last row until its presses are made and held
// (see PressSchedule).
void fly_flight(const Flight& flight, Host& host, const FlightWatchers& watchers);

}  // namespace sim
