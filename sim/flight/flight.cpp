/*
 * Reads a flight file: a comma-separated table whose header names a time column, token columns,
 * and optional press and named columns, and whose rows give values at times that do not go back.
 * Reader turns it into a Flight holding points per token column, plus presses and named writes,
 * each with its file line and column so later errors can point at it. After reading,
 * schedule_presses places the presses on cycles. sample gives a column's value at any time, and
 * the check functions match presses and named writes against a loaded Host's panel.
 */
#include "sim/flight/flight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "sim/base/cycle.h"
#include "sim/base/file_reading.h"
#include "sim/base/text_reading.h"
#include "sim/flight/scenario.h"
#include "sim/host/host.h"
#include "sim/host/token_store.h"

namespace sim {

namespace {

// States, lever positions, selected values and BCD frequencies.
constexpr std::uint32_t HELD_TOKENS[] = {10,  16,  18,  23,  24,  27,  60,  67,  103, 105, 106, 107, 108,
                                         109, 112, 115, 116, 120, 123, 124, 323, 331, 354, 364, 563, 573,
                                         615, 616, 792, 854, 895, 896};

// Spaces and tabs around a cell or a line, and the carriage return that
// ends the lines of a file written on Windows.
constexpr std::string_view BLANKS = " \t", BLANKS_AT_END = " \t\r";

// Trims spaces and tabs at both ends, and also a carriage return at the end.
std::string_view trim_blanks(std::string_view text)
{
    return trim_back(trim_front(text, BLANKS), BLANKS_AT_END);
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    // Splits on spaces only and drops empty pieces, so several spaces between items are fine.
    for (std::string_view word : split(text, ' '))
        if (!trim_blanks(word).empty())
            found.push_back(trim_blanks(word));
    return found;
}

// A decimal number, or an integer written 0x... (BCD frequencies).
std::optional<double> number(std::string_view text)
{
    // "0x1234" reads as the whole number 4660; anything else goes to decimal_number.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        const std::optional<std::uint64_t> value = whole_number<std::uint64_t>(text.substr(2), 16);
        return value ? std::optional<double>(double(*value)) : std::nullopt;
    }
    return decimal_number(text);
}

// Longer flights would count more cycles than an int holds, long before
// anyone waits for them; presses may not push a flight past it either.
constexpr int MAX_SECONDS = 100 * 3600;
constexpr std::int64_t MOST_CYCLES = std::int64_t(MAX_SECONDS) * CYCLES_PER_SECOND;

// FLIGHT_TIME_SLACK lets a time a little past a cycle's time still count as that cycle.
bool reaches(const Flight& flight, int n, double time) { return time <= flight.time_of_cycle(n) + FLIGHT_TIME_SLACK; }

// The first cycle whose time reaches `time`.
int first_cycle_at(const Flight& flight, double time)
{
    // Starts from an estimate from the cycle rate, then walks back while the previous cycle also
    // reaches `time`, and forward until one does. The result is at least 1, so times before the
    // start give cycle 1.
    int n = std::max(1, int(std::floor((time - flight.start()) * CYCLES_PER_SECOND)));
    while (n > 1 && reaches(flight, n - 1, time))
        --n;
    while (!reaches(flight, n, time))
        ++n;
    return n;
}

// Throws FlightError, naming the press's file, line and column, for a press
// that would end more than 100 hours after the flight's start.
PressSchedule schedule_presses(const Flight& flight)
{
    // schedule.cycles starts at the rows' own cycle count and grows when presses run past it.
    PressSchedule schedule{.starts = {}, .cycles = flight.cycles()};
    // Presses never overlap. Each starts at its time's cycle, or when the previous press's hold
    // ends, whichever is later. Press A at cycle 10 with hold 5 takes cycles 10 to 14, so press B
    // due at cycle 12 starts at 15. Order is the order presses were read: by row, then within a
    // cell.
    std::int64_t free_at = 1;  // the first cycle a press may start in
    for (const FlightPress& press : flight.presses) {
        const std::int64_t start = std::max<std::int64_t>(first_cycle_at(flight, press.time), free_at);
        // The check runs in 64 bits, before the narrowing to int below.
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

class Reader {
public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    [[noreturn]] void fail(int line, int column, const std::string& problem) const
    {
        throw FlightError(file_.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + problem);
    }

    Flight read()
    {
        std::error_code ignored;
        // Checking first gives a plainer message for a missing file than a failed read would.
        if (!std::filesystem::exists(file_, ignored))
            throw FlightError(file_.string() + ": no such flight file");
        std::istringstream in(read_regular_text(file_, FLIGHT_FILE));
        Flight flight;
        flight.file = file_;
        LineReader lines(in);
        bool header_read = false;
        while (lines.next()) {
            const int line = lines.number();
            const std::string_view row = trim_blanks(lines.text());
            // Blank lines and lines starting with # are skipped anywhere. The first other line is
            // the header.
            if (row.empty() || row.front() == '#')
                continue;
            if (!header_read) {
                header(flight, row, line);
                header_read = true;
            } else {
                data(flight, row, line);
            }
        }
        // An empty file may leave the line count at 0; reported positions start at 1.
        if (!header_read)
            fail(std::max(lines.number(), 1), 1, "no header line (time, then token names or numbers, press, named)");
        if (flight.times.empty())
            fail(header_line_, 1, "no rows of values after the header");
        // Every token column needs at least one point, because sample reads keys.front().
        for (std::size_t c = 0; c < flight.columns.size(); ++c)
            if (flight.points[c].empty())
                fail(header_line_, flight.columns[c].column,
                     "column \"" + flight.columns[c].header + "\" has no value in any row");
        flight.schedule = schedule_presses(flight);
        return flight;
    }

private:
    enum class Kind { time, token, press, named };

    // Duplicate names are caught by exact text, and two names that resolve to the same token id
    // are caught too. kinds_ and token_index_ get one entry per cell. token_index_ holds the
    // column's index for token cells and a placeholder 0 for the others. time_column_ counts from
    // 1, and 0 means no time column was seen.
    void header(Flight& flight, std::string_view row, int line)
    {
        header_line_ = line;
        std::set<std::string, std::less<>> seen;
        std::set<std::uint32_t> tokens;
        int column = 0;
        for (std::string_view cell : split(row, ',')) {
            ++column;
            const std::string name(trim_blanks(cell));
            if (name.empty())
                fail(line, column, "empty column name");
            if (!seen.insert(name).second)
                fail(line, column, "column \"" + name + "\" appears twice");
            if (name == "time") {
                kinds_.push_back(Kind::time);
                time_column_ = column;
            } else if (name == "press") {
                kinds_.push_back(Kind::press);
            } else if (name == "named") {
                kinds_.push_back(Kind::named);
            } else {
                const std::optional<std::uint32_t> id = TokenStore::resolve(name);
                // Names that resolve to id 0 count as unknown.
                if (!id || *id == 0)
                    fail(line, column, "unknown token column \"" + name + "\"");
                if (!tokens.insert(*id).second)
                    fail(line, column, "token " + std::to_string(*id) + " has two columns");
                kinds_.push_back(Kind::token);
                token_index_.push_back(flight.columns.size());
                flight.columns.push_back({*id, name, is_held_token(*id), column});
                flight.points.emplace_back();
                // Skips the placeholder push below, since the real index is already pushed.
                continue;
            }
            token_index_.push_back(0);
        }
        if (!time_column_)
            fail(line, 1, "no time column");
    }

    void data(Flight& flight, std::string_view row, int line)
    {
        const std::vector<std::string_view> cells = split(row, ',');
        // The column reported is one past the shorter of the two counts.
        if (cells.size() != kinds_.size())
            fail(line, (int)std::min(cells.size(), kinds_.size()) + 1,
                 std::to_string(cells.size()) + " cells where the header has " + std::to_string(kinds_.size()));
        const std::string_view time_text = trim_blanks(cells[time_column_ - 1]);
        const std::optional<double> time = number(time_text);
        if (!time)
            fail(line, time_column_, "time \"" + std::string(time_text) + "\" is not a number of seconds");
        // Equal times are allowed; only going back fails. time_text_ still holds the previous
        // row's text for the message.
        if (!flight.times.empty() && *time < flight.times.back())
            fail(line, time_column_, "time goes backwards, from " + std::string(time_text_) + " to " +
                                         std::string(time_text));
        // The 100-hour limit is measured from the first row's time.
        if (flight.times.empty())
            first_time_text_ = time_text;
        else if (*time - flight.times.front() > MAX_SECONDS)
            fail(line, time_column_, "the flight lasts more than " + std::to_string(MAX_SECONDS / 3600) +
                                         " hours, from " + first_time_text_ + " to " + std::string(time_text));
        time_text_ = time_text;
        flight.times.push_back(*time);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = trim_blanks(cells[i]);
            const int column = (int)i + 1;
            switch (kinds_[i]) {
            case Kind::time:
                break;
            case Kind::token:
                // An empty cell adds no point, so sample fills the row's time from the
                // neighbouring points.
                if (!cell.empty()) {
                    const std::optional<double> value = number(cell);
                    if (!value)
                        fail(line, column, "\"" + std::string(cell) + "\" is not a number");
                    const FlightColumn& token = flight.columns[token_index_[i]];
                    if (TokenStore::is_bcd(token.token) && !fits_bcd(*value))
                        fail(line, column, "token " + token.header + " takes its binary-coded-decimal digits as a " +
                                               "whole number from 0 to 0xFFFFFFFF, not " + std::string(cell));
                    // Points stay in time order because row times never go back; sample's
                    // upper_bound relies on this.
                    flight.points[token_index_[i]].emplace_back(*time, *value);
                }
                break;
            case Kind::press:
                for (std::string_view item : words(cell))
                    flight.presses.push_back(press(item, *time, line, column));
                break;
            case Kind::named:
                for (std::string_view item : words(cell))
                    flight.named.push_back(named(item, *time, line, column));
                break;
            }
        }
    }

    FlightPress press(std::string_view item, double time, int line, int column) const
    {
        const std::vector<std::string_view> parts = split(item, ':');
        const std::string what = "press \"" + std::string(item) + "\"";
        // The gauge name cannot contain ':' and must not be empty.
        if (parts.size() < 3 || parts.size() > 4 || parts[0].empty())
            fail(line, column, what + " is not gauge:x:y or gauge:x:y:hold");
        const std::optional<std::int64_t> x = whole_number<std::int64_t>(parts[1]), y = whole_number<std::int64_t>(parts[2]);
        if (!x || !y || std::abs(*x) > 100000 || std::abs(*y) > 100000)
            fail(line, column, what + ": x and y are whole pixels");
        // Without a fourth part the hold is one cycle; a given hold may be up to 1000000.
        int hold = 1;
        if (parts.size() == 4) {
            const std::optional<std::int64_t> cycles = whole_number<std::int64_t>(parts[3]);
            if (!cycles || *cycles < 1 || *cycles > 1000000)
                fail(line, column, what + ": hold is a whole number of cycles from 1");
            hold = (int)*cycles;
        }
        return {time, std::string(parts[0]), {(PIXEL)*x, (PIXEL)*y}, hold, line, column};
    }

    FlightNamed named(std::string_view item, double time, int line, int column) const
    {
        const std::size_t equals = item.find('=');
        const std::string what = "named \"" + std::string(item) + "\"";
        // The name runs up to the first '=' and must not be empty: "a=2" gives name "a" and value
        // 2.
        if (equals == std::string_view::npos || equals == 0)
            fail(line, column, what + " is not name=value");
        const std::optional<std::int64_t> value = whole_number<std::int64_t>(item.substr(equals + 1));
        if (!value || *value < 0 || *value > 0xFFFFFFFFll)
            fail(line, column, what + ": the value is a whole number from 0 to 4294967295");
        return {time, std::string(item.substr(0, equals)), (std::uint32_t)*value, line, column};
    }

    std::filesystem::path file_;
    std::vector<Kind> kinds_;
    std::vector<std::size_t> token_index_;  // by cell: the token column's index
    int time_column_ = 0;
    int header_line_ = 1;
    std::string time_text_, first_time_text_;
};

}  // namespace

bool is_held_token(std::uint32_t id)
{
    return std::ranges::find(HELD_TOKENS, id) != std::end(HELD_TOKENS);
}

int Flight::cycles() const
{
    // The +1 counts cycle 1 at start(). The 1e-9 keeps a duration that is an exact multiple of the
    // cycle length from losing its last cycle to rounding; the last cycle then falls exactly at
    // end().
    return (int)std::floor((end() - start()) * CYCLES_PER_SECOND + 1e-9) + 1;
}

double Flight::time_of_cycle(int n) const
{
    return start() + (n - 1) / double(CYCLES_PER_SECOND);
}

// Before the first point it returns the first value. At or after the last point, or on a held
// column, it returns the latest point at or before t, as a step. Otherwise it interpolates: points
// (0, 10) and (2, 20) at t 0.5 give 12.5. upper_bound passes every point at time t, so t1 > t0 and
// no division by zero occurs.
double Flight::sample(std::size_t c, double t) const
{
    const auto& keys = points[c];
    auto after = std::ranges::upper_bound(keys, t, {}, &std::pair<double, double>::first);
    if (after == keys.begin())
        return keys.front().second;
    if (after == keys.end() || columns[c].held)
        return std::prev(after)->second;
    const auto& [t0, v0] = *std::prev(after);
    const auto& [t1, v1] = *after;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

Flight read_flight(const std::filesystem::path& file)
{
    return Reader(file).read();
}

// The first write whose name the panel's named variables cannot read throws, with the write's file
// position.
void check_flight_named_writes(const Flight& flight, const Host& host)
{
    for (const FlightNamed& write : flight.named)
        if (!host.named().read(write.name))
            throw FlightError(flight.file.string() + ":" + std::to_string(write.line) + ":" +
                              std::to_string(write.column) + ": no gauge of the panel publishes the named variable \"" +
                              write.name + "\"");
}

void check_flight_presses(const Flight& flight, Host& host)
{
    // Used only for fail, so errors carry the flight file's name, line and column.
    Reader reader(flight.file);
    for (const FlightPress& press : flight.presses) {
        Gauge* gauge = host.find(press.gauge);
        if (!gauge)
            reader.fail(press.line, press.column, "press names gauge \"" + press.gauge + "\", which the panel does not load");
        // press_miss returns a problem text when the point is not pressable on that gauge; the
        // first such press throws.
        if (const std::optional<std::string> miss = press_miss(*gauge, press.gauge, press.point))
            reader.fail(press.line, press.column, *miss);
    }
}

}  // namespace sim
