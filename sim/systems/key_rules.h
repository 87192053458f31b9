// The host's answer to each key event the panel sends: one row per event,
// read by the systems model and printed as the systems table in docs/systems.md.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sim {

enum class KeyAction {
    toggle,        // token := 1 if it was 0, else 0
    set,           // token := value (and token2, token3 where given)
    step_wrap,     // token += step, wrapping within low..high
    step_clamp,    // token += step, held within low..high
    com_whole,     // COM MHz += step, wrapping 118..136
    com_fraction,  // COM 25 kHz steps, wrapping inside the MHz
    nav_whole,     // NAV MHz += step, wrapping 108..117
    nav_fraction,  // NAV 0.05 MHz steps, wrapping inside the MHz
    adf_hundreds,  // ADF 100 kHz digit with the thousands, 1..17 wrapping
    adf_digit,     // one ADF digit (step 10 or 1 kHz), 0..9 wrapping
    gear,          // handle := value; the three legs travel to it
    crew_call,     // nothing changes; logged as the crew call it is
};

struct KeyRule {
    std::uint32_t key;
    std::string_view name;
    KeyAction action;
    std::uint32_t token = 0;
    double step = 0;  // the value set, or the step
    double low = 0, high = 0;
    std::uint32_t token2 = 0, token3 = 0;
    std::string_view effect;  // one line for the documented table
};

std::span<const KeyRule> key_rules();
const KeyRule* find_key_rule(std::uint32_t key);

// The documented table of the rules, in Markdown.
std::string key_rules_markdown();

// Gear legs travel from 0 (up) to 16384 (down) in this many seconds.
inline constexpr double GEAR_TRAVEL_SECONDS = 6.0;
// A starter lets go once its engine's N2 passes this percentage.
inline constexpr double STARTER_CUTOUT_N2 = 50.0;

}  // namespace sim
