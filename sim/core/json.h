// Writing events as JSON Lines.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "sim/core/events.h"

namespace sim {

std::string json_string(std::string_view text);
std::string json_number(double value);
// Items already written as JSON, as one array.
std::string json_array(std::initializer_list<std::string> items);
// One line of the trace, without the newline.
std::string to_json(const Event& event);

// The same, added to the end of `out` (the trace writer reuses one buffer).
void append_json_string(std::string& out, std::string_view text);
void append_json_number(std::string& out, double value);
void append_json(std::string& out, const Event& event);

}  // namespace sim
