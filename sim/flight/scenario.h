// Scenario files: which gauges to load, token values, and steps of outside
// writes, mouse presses and cycles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/records.h"
#include "sim/base/input_error.h"
#include "sim/record/events.h"

namespace sim {

struct Gauge;
class Host;

// A problem with a scenario file, with its file and line in the message.
class ScenarioError : public InputError {
public:
    using InputError::InputError;
};

struct TokenWrite {
    std::uint32_t id;
    double value;
};

struct NamedWrite {
    std::string name;
    std::uint32_t value;
    int line = 0;
};

struct Press {
    std::string gauge;
    PIXPOINT point;
    int hold = 1;
    int line = 0;
};

// What a step must have produced: the sounds and key events during its
// cycles, exactly and in order, and values after its last cycle.
struct ElementExpectation {
    std::string gauge;
    int index = 0;
    std::optional<bool> hidden;
    std::optional<double> value, x, y, rotation;
    std::optional<std::string> text;
    int line = 0;
};

struct Expectations {
    std::optional<std::vector<std::string>> sounds;  // "PlaySoundA sound\\x.wav", "TerminateSounds", ...
    std::optional<std::vector<std::string>> keys;    // "0x10174"
    std::vector<int> sound_lines, key_lines;         // the line of each listed sound and key, then the list's end
    std::vector<NamedWrite> named;
    std::vector<ElementExpectation> elements;
    int line = 0;
};

struct Step {
    std::vector<TokenWrite> tokens;
    std::vector<NamedWrite> named;
    std::optional<Press> press;
    int cycles = 1;
    std::optional<Expectations> expect;
    int line = 0;
};

struct Scenario {
    std::filesystem::path file;
    std::vector<std::string> gauges;
    int gauges_line = 0;
    bool sound_library = true;
    bool systems = false;  // the host answers key events with its systems model
    std::vector<TokenWrite> tokens;
    std::vector<Step> steps;
};

// Reads and checks a scenario; throws ScenarioError.
Scenario read_scenario(const std::filesystem::path& file);

// Loads the scenario's gauges into the host and checks what needs the
// modules (presses inside each gauge's bitmap); throws ScenarioError or
// ModuleError before any service runs.
void prepare_scenario(const Scenario& scenario, Host& host);

// Start-up services, the steps, then kill and unload. Returns the unmet
// expectations, each with its file and line. before_last_cycle_of_step
// runs before each step's last cycle (the trace writes it in full).
std::vector<std::string> fly_scenario(const Scenario& scenario, Host& host,
                                      const std::function<void()>& before_last_cycle_of_step = {});

// Why a press at `point` cannot land on the gauge `name` (no background
// bitmap, or a point outside it), for scenarios and flights alike; nothing
// when it lands.
std::optional<std::string> press_miss(const Gauge& gauge, const std::string& name, PIXPOINT point);

// How many checks the scenario makes: each expected key list and sound
// list, each expected named variable and each expected element.
int count_checks(const Scenario& scenario);

// How a sound event reads in expectations and printouts.
std::string describe_sound(const SoundRecord& sound);

}  // namespace sim
