#include "sim/flight/fly.h"

#include <optional>

#include "sim/core/host.h"

namespace sim {

namespace {

// Times in the file are decimals; a cycle's time that falls a rounding
// error short of an entry's still counts as reaching it.
constexpr double TIME_SLACK = 1e-9;

void check_named_writes(const Flight& flight, const Host& host)
{
    for (const FlightNamed& write : flight.named)
        if (!host.named().read(write.name))
            throw FlightError(flight.file.string() + ":" + std::to_string(write.line) + ":" +
                              std::to_string(write.column) + ": no gauge of the panel publishes the named variable \"" +
                              write.name + "\"");
}

}  // namespace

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

    std::vector<double> written(flight.columns.size());
    for (std::size_t c = 0; c < flight.columns.size(); ++c) {
        written[c] = flight.sample(c, flight.start());
        host.set_token(flight.columns[c].token, written[c]);
    }
    host.start();
    check_named_writes(flight, host);

    std::size_t next_press = 0, next_named = 0;
    int mouse_free_at = 0;  // the first cycle a new press may start
    double time = flight.start();
    const ScopedSubscription flying(host, host.on_cycle_start([&] {
        const int cycle = host.cycle();
        for (std::size_t c = 0; c < flight.columns.size(); ++c) {
            const double value = flight.sample(c, time);
            if (value != written[c])
                host.set_token(flight.columns[c].token, written[c] = value);
        }
        for (; next_named < flight.named.size() && flight.named[next_named].time <= time + TIME_SLACK; ++next_named)
            host.write_named(flight.named[next_named].name, flight.named[next_named].value);
        if (next_press < flight.presses.size() && flight.presses[next_press].time <= time + TIME_SLACK &&
            cycle >= mouse_free_at) {
            const FlightPress& press = flight.presses[next_press++];
            host.press(*host.find(press.gauge), press.point, press.hold);
            mouse_free_at = cycle + press.hold;
        }
    }));
    const int cycles = flight.cycles();
    for (int n = 1; n <= cycles; ++n) {
        time = flight.time_of_cycle(n);
        host.run_cycle();
        for (const auto& watcher : watchers.cycles)
            watcher(host, time);
    }
    host.stop();
}

}  // namespace sim
