// Token values for a picture, from a small TOML file of pairs by host
// name or number, as in a scenario's [tokens]:
//
//     PANEL_LIGHTS = 1
//     AIRSPEED = 250
//     "614" = 120.5
#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "sim/flight/scenario.h"

namespace sim {

// A problem with a token file, with its file and line in the message.
struct TokenFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<TokenWrite> read_token_file(const std::filesystem::path& file);

}  // namespace sim
