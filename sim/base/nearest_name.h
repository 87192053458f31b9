// Suggestions for mistyped names: commands, options, tokens, gauges.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The candidate nearest to a mistyped word (ignoring case), if one is near
// enough to be what was meant.
std::optional<std::string> nearest(std::string_view word, std::span<const std::string> candidates);
// "; did you mean X?" or "".
std::string did_you_mean(std::string_view word, std::span<const std::string> candidates);

// The host names of the tokens, for suggestions.
std::vector<std::string> token_names();

}  // namespace sim
