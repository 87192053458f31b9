// panelsim fly: a recorded flight over a whole panel with the systems model
// on. What a run writes (trace, and more) comes from flight writers that
// the options ask for.
#pragma once

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "sim/base/input_error.h"
#include "sim/cli/recording.h"
#include "sim/record/events.h"
#include "sim/flight/flight.h"
#include "sim/render/panel_config.h"

namespace sim {

class Host;

struct FlyOptions {
    std::filesystem::path flight;
    std::filesystem::path panel;
    std::filesystem::path gauges_dir;
    std::optional<std::filesystem::path> trace = {};  // the events as JSON Lines, elements on change
    RecordingRequest recording = {};  // film, sound track, report
    bool progress = false;  // a progress line on the error stream (panelsim sets it on a terminal)
};

// A writer can't write where it was asked to: bad input, exit status 2,
// before the first cycle.
struct FlyOutputError : InputError {
    using InputError::InputError;
};

// Watches a fly run and writes what it saw. start() comes once the panel
// is loaded and the flight checked, before the first cycle; then event()
// for every event and cycle() after every cycle; finish() after the gauges
// are killed.
class FlightWriter {
public:
    virtual ~FlightWriter() = default;
    // The kinds of event it wants to see.
    virtual EventKinds kinds() const { return EventKinds::all(); }
    virtual void start(Host&, const Flight&, const PanelConfig&) {}
    virtual void event(const Event&) {}
    virtual void cycle(Host&, double /*time*/) {}
    virtual void finish() {}
};

// The writers the options ask for, in the order they see each event; out
// hears where each recorded file is, err what a recording lacked.
std::vector<std::unique_ptr<FlightWriter>> flight_writers(const FlyOptions& options, std::ostream& out = std::cout,
                                                          std::ostream& err = std::cerr);

// Exit status: 0 done. Bad input (flight, panel, module, output path) is
// thrown as InputError before the first cycle; a failure while flying as
// another exception.
int fly_command(const FlyOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);

}  // namespace sim
