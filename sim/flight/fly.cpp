#include "sim/flight/fly.h"

#include <optional>

#include "sim/host/host.h"
#include "sim/flight/flight_stepper.h"

namespace sim {

void fly_flight(const Flight& flight, Host& host, const FlightWatchers& watchers)
{
    check_flight_presses(flight, host);
    // The subscriptions reach into this call's locals: they end with it.
    // What already listened to the host's events goes on hearing them first.
    std::optional<ScopedSubscription> hearing;
    if (!watchers.events.empty())
        hearing.emplace(host, host.subscribe([&](const Event& event) {
            for (const auto& watcher : watchers.events)
                watcher(event);
        }, watchers.kinds));

    FlightStepper stepper(flight, host);
    stepper.restart();
    host.start();
    check_flight_named_writes(flight, host);

    int n = 0;
    const ScopedSubscription flying(host, host.on_cycle_start([&] { stepper.apply(n); }));
    for (n = 1; n <= stepper.cycles(); ++n) {
        host.run_cycle();
        for (const auto& watcher : watchers.cycles)
            watcher(host, flight.time_of_cycle(n));
    }
    host.stop();
}

}  // namespace sim
