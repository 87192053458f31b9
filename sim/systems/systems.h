// The host's systems model: answers the panel's key events by changing
// tokens the way the simulator does, on the cycle after the event, and
// moves what takes time (gear legs, starters letting go).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>


namespace sim {

// A key event that changed no token: a crew call or an unknown event.
struct SystemsNote {
    std::uint32_t key;
    std::string name;  // empty for an unknown event
    std::string note;
};

class Systems {
public:
    using Read = std::function<double(std::uint32_t id)>;
    using Write = std::function<void(std::uint32_t id, double value)>;

    // A key event the panel sent; acted on at the next step.
    void key_event(std::uint32_t key) { pending_.push_back(key); }

    // The start of a cycle: acts on the key events sent since the last
    // step, in order, then moves the gear and lets starters go. Tokens are
    // read through `read` and changed only through `write`.
    std::vector<SystemsNote> step(const Read& read, const Write& write);

private:
    std::vector<std::uint32_t> pending_;
    std::optional<double> gear_target_;  // where the legs travel, while they do
};

// What one key event does to the tokens, without the travel that follows.
// Returns the note where the event changes nothing.
std::optional<SystemsNote> apply_key_event(std::uint32_t key, const Systems::Read& read, const Systems::Write& write);

}  // namespace sim
