// Token values for a picture, from a small TOML file of pairs by host
// name or number, as in a scenario's [tokens], and named variables in its
// [named] table:
//
//     PANEL_LIGHTS = 1
//     AIRSPEED = 250
//     "614" = 120.5
//
//     [named]
//     pwrbtn = 1
#pragma once

#include <filesystem>
#include <vector>

#include "sim/base/input_error.h"
#include "sim/flight/scenario.h"

namespace sim {

class Host;

// A problem with a token file, with its file and line in the message.
struct TokenFileError : InputError {
    using InputError::InputError;
};

struct NamedSetting {
    NamedWrite write;
    int line = 0;
};

struct TokenFile {
    std::filesystem::path file;
    std::vector<TokenWrite> tokens = {};   // set before the first cycle
    std::vector<NamedSetting> named = {};  // written after the first draw, which resets some
};

TokenFile read_token_file(const std::filesystem::path& file);

// Writes the file's named variables; a name no loaded gauge publishes is
// a TokenFileError naming its line.
void write_named(const TokenFile& settings, Host& host);

}  // namespace sim
