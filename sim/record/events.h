// What the host saw happen, in order: the key-event log, the sound log,
// named variables, element results and (optionally) every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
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
    // GaugePlaySound's name for its sound, GaugeStopSound's argument (a
    // path or a name); none when not given or empty.
    std::optional<std::string> name = {};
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
    bool changed = true;  // differs from the element's previous update (not written out)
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

// A set of event kinds, each named by its record type.
class EventKinds {
public:
    static constexpr EventKinds all() { return EventKinds(~0u); }
    static constexpr EventKinds none() { return EventKinds(0); }
    template <typename... Records>
    static constexpr EventKinds of()
    {
        return EventKinds(((1u << index<Records>()) | ... | 0u));
    }

    template <typename Record>
    constexpr bool has() const
    {
        return bits_ & (1u << index<Record>());
    }
    constexpr bool has(const EventBody& body) const { return bits_ & (1u << body.index()); }
    template <typename Record>
    constexpr EventKinds without() const
    {
        return EventKinds(bits_ & ~(1u << index<Record>()));
    }
    constexpr EventKinds operator|(EventKinds other) const { return EventKinds(bits_ | other.bits_); }

private:
    constexpr explicit EventKinds(unsigned bits) : bits_(bits) {}
    template <typename Record, std::size_t I = 0>
    static constexpr std::size_t index()
    {
        if constexpr (std::is_same_v<std::variant_alternative_t<I, EventBody>, Record>)
            return I;
        else
            return index<Record, I + 1>();
    }

    unsigned bits_;
};

}  // namespace sim
