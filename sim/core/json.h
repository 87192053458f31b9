// Writing events as JSON Lines.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "sim/core/events.h"

namespace sim {

std::string json_string(std::string_view text);
std::string json_number(double value);
// One line of the trace, without the newline.
std::string to_json(const Event& event);

}  // namespace sim
