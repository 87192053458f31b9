// A recorded flight played over the live panel: each host cycle applies the
// next flight cycle while it plays or seeks. Lives under the cockpit's lock.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sim/flight/flight.h"
#include "sim/flight/flight_stepper.h"
#include "sim/host/host.h"

namespace sim::web {

// Token changes logged while it lives are said to come from `writer`; after
// it, from the systems model again, also when what it guards throws.
class WrittenBy {
public:
    WrittenBy(const char*& slot, const char* writer) : slot_(slot) { slot_ = writer; }
    ~WrittenBy() { slot_ = "systems"; }
    WrittenBy(const WrittenBy&) = delete;
    WrittenBy& operator=(const WrittenBy&) = delete;

private:
    const char*& slot_;
};

class FlightPlayback {
public:
    // The longest flight played, so that a seek replays at most this much.
    static constexpr int MAX_FLIGHT_HOURS = 12;

    // Reads the flight, if any. Throws FlightError for a bad or too long one.
    // The flight's token changes are logged as written by "flight": it sets
    // `token_writer` to that while it writes.
    FlightPlayback(const std::optional<std::filesystem::path>& file, const char*& token_writer);

    bool has_flight() const { return flight_.has_value(); }
    // The flight, or BadRequest saying there is none.
    const Flight& flight_or_refuse() const;

    // For a host just loaded, before its gauges start: the flight's presses
    // land on its gauges (FlightError), then it stands at its start.
    void check_presses(Host& host) const;
    void restart(Host& host);
    // After the host's first cycles: the flight's named writes name its
    // variables, and each host cycle from now on applies the next flight
    // cycle while playing or seeking.
    void attach(Host& host);

    bool playing() const { return playing_; }
    void play(bool playing) { playing_ = playing; }
    bool at_end() const;
    // While seeking, cycles advance the flight even when it is paused.
    bool seeking() const { return seeking_; }
    void set_seeking(bool seeking) { seeking_ = seeking; }
    // Flight cycles applied; 0 before the first.
    int cycle() const { return cycle_; }
    // The flight cycle that shows the flight `seconds` after its start;
    // BadRequest outside the flight.
    int seek_target(double seconds) const;

    std::string file_name() const { return flight_->file.filename().string(); }
    double position() const;  // seconds after its start
    double length() const { return flight_->end() - flight_->start(); }

private:
    void apply_next_cycle();

    const char*& token_writer_;
    std::optional<Flight> flight_;
    std::unique_ptr<FlightStepper> stepper_;
    int cycle_ = 0;
    bool playing_ = false;
    bool seeking_ = false;
};

}  // namespace sim::web
