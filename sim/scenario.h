// Scenario files: which gauges to load, token values, and steps of outside
// writes, mouse presses and cycles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/records.h"

namespace sim {

class Host;

// A problem with a scenario file, with its file and line in the message.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TokenWrite {
    std::uint32_t id;
    double value;
};

struct NamedWrite {
    std::string name;
    std::uint32_t value;
};

struct Press {
    std::string gauge;
    PIXPOINT point;
    int hold = 1;
    int line = 0;
};

struct Step {
    std::vector<TokenWrite> tokens;
    std::vector<NamedWrite> named;
    std::optional<Press> press;
    int cycles = 1;
    int line = 0;
};

struct Scenario {
    std::filesystem::path file;
    std::vector<std::string> gauges;
    int gauges_line = 0;
    bool sound_library = true;
    std::vector<TokenWrite> tokens;
    std::vector<Step> steps;
};

// Reads and checks a scenario; throws ScenarioError.
Scenario read_scenario(const std::filesystem::path& file);

// Loads the scenario's gauges into the host and checks what needs the
// modules (presses inside each gauge's bitmap); throws ScenarioError or
// ModuleError before any service runs.
void prepare_scenario(const Scenario& scenario, Host& host);

// Start-up services, the steps, then kill and unload.
void fly_scenario(const Scenario& scenario, Host& host);

}  // namespace sim
