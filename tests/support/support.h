// Shared pieces of the host tests: where the modules are, the calls a
// service made, as text, and one deliverable flown in a host of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/constants.h"
#include "sim/host/host.h"

namespace test {

// Metres whose product with 3.2808 is the given number of feet exactly.
inline double metres_for(double feet)
{
    double metres = feet / 3.2808;
    for (int step = 0; step < 8 && metres * 3.2808 != feet; ++step)
        metres = std::nextafter(metres, metres * 3.2808 < feet ? INFINITY : -INFINITY);
    EXPECT_EQ(metres * 3.2808, feet) << "no height of exactly " << feet << " ft";
    return metres;
}

inline const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
inline const std::filesystem::path test_gauges_dir = PANEL_TEST_GAUGES_DIR;

inline sim::HostOptions fixtures(bool sound_library = true)
{
    return {.gauges_dir = test_gauges_dir, .sound_library = sound_library, .record_calls = true, .keep_events = true};
}

inline sim::HostOptions deliverables(bool sound_library = true)
{
    return {.gauges_dir = gauges_dir, .sound_library = sound_library, .record_calls = true, .keep_events = true};
}

// Loading <dir>/<name>.gau is refused with a message naming the file and
// the problem.
inline void expect_refused(const std::filesystem::path& dir, const char* name, const char* problem)
{
    sim::Host host({.gauges_dir = dir});
    try {
        host.load(name);
        ADD_FAILURE() << name << " loaded";
    } catch (const sim::ModuleError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((dir / (std::string(name) + ".gau")).string()), std::string::npos) << message;
        EXPECT_NE(message.find(problem), std::string::npos) << name << ": " << message;
    }
}

// Every call and sound since event number `from`, as "op args" text.
inline std::vector<std::string> calls_since(const sim::Host& host, std::size_t from)
{
    std::vector<std::string> calls;
    const auto& events = host.events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (auto* call = std::get_if<sim::CallRecord>(&events[i].body))
            calls.push_back(call->op + " " + call->args);
        else if (auto* sound = std::get_if<sim::SoundRecord>(&events[i].body))
            calls.push_back("sound " + sound->call + (sound->path ? " " + *sound->path : ""));
    }
    return calls;
}

// The calls one service made, without the service's own record.
inline std::vector<std::string> service_calls(sim::Host& host, sim::Gauge& gauge, SINT32 service)
{
    const std::size_t from = host.events().size();
    host.call_service(gauge, service);
    std::vector<std::string> calls = calls_since(host, from);
    calls.erase(calls.begin());
    return calls;
}

// An element's results of the host's latest update.
inline sim::ElementRecord latest_element(const sim::Host& host, int index)
{
    const auto& events = host.events();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (auto* record = std::get_if<sim::ElementRecord>(&it->body); record && record->index == index)
            return *record;
    ADD_FAILURE() << "element " << index << " was never updated";
    return {};
}

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equal, or both not a number.
inline bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// What some updates of one gauge sent and showed.
struct Flown {
    std::vector<sim::KeyEventRecord> keys;
    std::vector<sim::SoundRecord> sounds;
    std::vector<sim::ElementRecord> elements;  // every update's, in order
    std::vector<std::string> order;            // "key N" and "sound PATH", as they happened

    // The element's result after each update.
    std::vector<double> values(int index) const
    {
        std::vector<double> found;
        for (const sim::ElementRecord& element : elements)
            if (element.index == index)
                found.push_back(element.value.value_or(-999));
        return found;
    }

    // Of a flight held by the caller; of a temporary one, a copy, so that no
    // reference outlives the record.
    sim::ElementRecord last(int index) && { return static_cast<const Flown&>(*this).last(index); }
    const sim::ElementRecord& last(int index) const&
    {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->index == index)
                return *it;
        throw std::logic_error("no update of element " + std::to_string(index));
    }
    double value(int index) const { return last(index).value.value(); }
};

// One deliverable loaded and started in a host of its own: set tokens,
// press, fly some updates and read what they sent and showed.
class OneGauge {
public:
    explicit OneGauge(const std::string& deliverable, const Tokens& tokens = {}, bool sound_library = true)
        : host_(deliverables(sound_library)), gauge_(host_.load(deliverable))
    {
        set(tokens);
        host_.start();
    }

    void set(const Tokens& tokens)
    {
        for (const auto& [id, value] : tokens)
            host_.set_token(id, value);
    }

    void press(PIXPOINT point, int hold_cycles = 1) { host_.press(gauge_, point, hold_cycles); }

    Flown fly(int cycles = 1)
    {
        Flown flown;
        const std::size_t from = host_.events().size();
        host_.run_cycles(cycles);
        const auto& events = host_.events();
        for (std::size_t i = from; i < events.size(); ++i) {
            if (auto* key = std::get_if<sim::KeyEventRecord>(&events[i].body)) {
                flown.keys.push_back(*key);
                flown.order.push_back("key " + std::to_string(key->id));
            } else if (auto* sound = std::get_if<sim::SoundRecord>(&events[i].body)) {
                flown.sounds.push_back(*sound);
                flown.order.push_back("sound " + sound->path.value_or(""));
            } else if (auto* element = std::get_if<sim::ElementRecord>(&events[i].body)) {
                flown.elements.push_back(*element);
            }
        }
        return flown;
    }

    // The element's results of the latest update.
    sim::ElementRecord element(int index) const { return latest_element(host_, index); }

    const MOUSERECT* mouse_list() const { return gauge_.header().mouse_rect; }
    sim::Host& host() { return host_; }
    sim::Gauge& gauge() { return gauge_; }

private:
    sim::Host host_;
    sim::Gauge& gauge_;
};

}  // namespace test
