// What the host saw happen, in order: the key-event log, the sound log,
// named variables, element results and (optionally) every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sim {

struct KeyEventRecord {
    std::string gauge;
    std::uint32_t id;
    std::uint32_t value;
};

struct SoundRecord {
    std::string gauge;
    std::string call;  // PlaySoundA, GaugePlaySound, GaugeStopSound, TerminateSounds
    std::optional<std::string> path;
    std::optional<std::string> cut;  // the sound this one cut off
};

struct NamedRecord {
    std::string gauge;
    std::string name;
    std::uint32_t value;
};

struct UnregisterRecord {
    std::string gauge;
    std::string name;
};

struct ElementRecord {
    std::string gauge;
    int index;
    std::string kind;
    bool hidden;
    std::int32_t flags;
    std::optional<double> value = {}, x = {}, y = {}, rotation = {};
    std::optional<std::string> text = {};
};

// A service the host called, or an operation a module called.
struct CallRecord {
    std::string gauge;
    std::string op;
    std::string args;  // a JSON array
};

// A token changed value, written from outside the modules: a scenario, a
// flight or the systems model. BCD tokens carry their integer.
struct TokenRecord {
    std::uint32_t id;
    std::string name;  // empty for a token without a host name
    double value;
};

// A key event the systems model answered without changing a token: a crew
// call, or an event it does not know.
struct SystemsRecord {
    std::uint32_t key;
    std::string name;  // empty for an unknown event
    std::string note;
};

using EventBody = std::variant<KeyEventRecord, SoundRecord, NamedRecord, UnregisterRecord, ElementRecord, CallRecord,
                               TokenRecord, SystemsRecord>;

struct Event {
    int cycle;
    EventBody body;
};

}  // namespace sim
