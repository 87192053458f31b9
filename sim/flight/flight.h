// Recorded flights: a CSV file of token values over time, with optional
// presses and named-variable writes at given times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/records.h"
#include "sim/base/input_error.h"

namespace sim {

class Host;

// Times in the file are decimals; a cycle's time that falls a rounding
// error short of an entry's still counts as reaching it.
inline constexpr double FLIGHT_TIME_SLACK = 1e-9;

// A problem with a flight file: file, line and column in the message.
class FlightError : public InputError {
public:
    using InputError::InputError;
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

// When a flight's presses start and how long it runs: a press starts in the
// first cycle that reaches its time, or in the cycle the press before it is
// released if that comes later; the flight runs to its last row and on
// until its last press has been held its cycles.
struct PressSchedule {
    std::vector<int> starts;  // per press, a flight cycle (1-based)
    int cycles = 0;           // the cycles the flight runs
};

struct Flight {
    std::filesystem::path file;
    std::vector<FlightColumn> columns;
    std::vector<double> times;  // of the rows, in order
    // Each column's (time, value) points: the rows that give it a value.
    std::vector<std::vector<std::pair<double, double>>> points;
    std::vector<FlightPress> presses;
    std::vector<FlightNamed> named;
    PressSchedule schedule;  // worked out once, as the file is read

    double start() const { return times.front(); }
    double end() const { return times.back(); }
    // Cycles that cover the flight's rows at 18 a second, the first at its
    // start; schedule.cycles adds what its presses hold past the last row.
    int cycles() const;
    // The time of cycle n (1-based).
    double time_of_cycle(int n) const;
    // Column c's value at time t: linear between the rows that give it a
    // value, held for held columns, and held before the first and after
    // the last of them.
    double sample(std::size_t c, double t) const;
};

// Reads and checks a flight file and schedules its presses; throws
// FlightError, for a press that would end more than 100 hours after the
// flight's start too, and FileError for a path that is no bounded regular
// file.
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
