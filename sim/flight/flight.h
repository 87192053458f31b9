// Recorded flights: a CSV file of token values over time, with optional
// presses and named-variable writes at given times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/records.h"

namespace sim {

class Host;

// A problem with a flight file: file, line and column in the message.
class FlightError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FlightColumn {
    std::uint32_t token;
    std::string header;  // as written
    bool held;           // a state or BCD token: held, never interpolated
    int column;          // 1-based, for messages
};

struct FlightPress {
    double time;
    std::string gauge;
    PIXPOINT point;
    int hold = 1;
    int line, column;
};

struct FlightNamed {
    double time;
    std::string name;
    std::uint32_t value;
    int line, column;
};

struct Flight {
    std::filesystem::path file;
    std::vector<FlightColumn> columns;
    std::vector<double> times;  // of the rows, in order
    // Each column's (time, value) points: the rows that give it a value.
    std::vector<std::vector<std::pair<double, double>>> points;
    std::vector<FlightPress> presses;
    std::vector<FlightNamed> named;

    double start() const { return times.front(); }
    double end() const { return times.back(); }
    // Cycles that cover the flight at 18 a second, the first at its start.
    int cycles() const;
    // The time of cycle n (1-based).
    double time_of_cycle(int n) const;
    // Column c's value at time t: linear between the rows that give it a
    // value, held for held columns, and held before the first and after
    // the last of them.
    double sample(std::size_t c, double t) const;
};

// Reads and checks a flight file; throws FlightError.
Flight read_flight(const std::filesystem::path& file);

// Checks what needs the loaded modules: each press names a loaded gauge and
// lands inside its background bitmap. Throws FlightError.
void check_flight_presses(const Flight& flight, Host& host);
// Checks, once the gauges have started, that each named write names a
// published variable. Throws FlightError.
void check_flight_named_writes(const Flight& flight, const Host& host);

// Tokens that hold a state (on/off, a lever position, a BCD frequency) and
// are never interpolated.
bool is_held_token(std::uint32_t id);

}  // namespace sim
