// The callouts a flight expects to hear, stated in a side file beside it:
// flights/flight.csv -> flights/flight.callouts (a scenario's likewise).
//
//   # comment lines and blank lines are skipped
//   gv80k            one callout a line, by its wav file's name
//   vee one          or by the words it speaks
//
// A callout expected twice is listed twice. The report's summary marks each
// callout heard as expected or not and names those that did not come.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/base/input_error.h"

namespace sim {

struct ExpectedCallout {
    std::string file_stem;  // "gv80k"
    std::string words;      // "eighty knots"
};

class ExpectedCalloutsError : public InputError {
public:
    using InputError::InputError;
};

// The side file of a flight or scenario file.
std::filesystem::path expected_callouts_file(const std::filesystem::path& flight);

// What the side file of `flight` expects; nothing when there is no side
// file. Throws ExpectedCalloutsError, "file:line: problem", on a name that
// is no callout, and FileError on a side file that is no bounded regular
// file or cannot be read.
std::optional<std::vector<ExpectedCallout>> read_expected_callouts(const std::filesystem::path& flight);

}  // namespace sim
