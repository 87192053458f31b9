// Writing events as JSON Lines.
#pragma once

#include <string>

#include "sim/base/json_text.h"
#include "sim/record/events.h"

namespace sim {

// One line of the trace, without the newline.
std::string to_json(const Event& event);
// The same, added to the end of `out` (the trace writer reuses one buffer).
void append_json(std::string& out, const Event& event);

}  // namespace sim
