// One airframe gauge in the host: set tokens, press, fly some updates, and
// read the key events, sounds and element results of those updates or the
// gauge's picture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/render/render.h"
#include "tests/sim/support.h"

namespace airframe_test {

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equal, or both not a number.
inline bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

struct Flown {
    std::vector<sim::KeyEventRecord> keys;
    std::vector<sim::SoundRecord> sounds;
    std::vector<sim::ElementRecord> elements;  // every update's, in order
    std::vector<std::string> order;            // "key 0x..." and "sound PATH", as they happened

    const sim::ElementRecord& last(int index) const
    {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->index == index)
                return *it;
        throw std::logic_error("no update of element " + std::to_string(index));
    }
    double value(int index) const { return last(index).value.value(); }
};

class AirframeGauge {
public:
    explicit AirframeGauge(const std::string& deliverable, const Tokens& tokens = {}, bool sound_library = true)
        : host_(test::deliverables(sound_library)), gauge_(host_.load(deliverable))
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

    // The gauge as the host draws it after one more update.
    sim::Picture picture()
    {
        host_.run_cycle();
        return renderer_.render(gauge_, sim::Lighting{});
    }

    const MOUSERECT* mouse_list() const { return gauge_.header().mouse_rect; }
    sim::Host& host() { return host_; }
    sim::Gauge& gauge() { return gauge_; }

private:
    sim::Host host_;
    sim::Gauge& gauge_;
    sim::Renderer renderer_;
};

// A rectangle of gauge pixels, and how many of them pass a test.
struct Area {
    int x, y, width, height;
};

template <typename Test>
int count_pixels(const sim::Picture& picture, Area area, Test test)
{
    int found = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            found += test(picture.pixel(x, y)) ? 1 : 0;
    return found;
}

inline bool bright_white(const sim::Pixel& p)
{
    return p.a == 255 && p.r > 200 && p.g > 200 && p.b > 200;
}

// The kinds of the mouse list up to its end, in order.
inline std::vector<int> mouse_kinds(const MOUSERECT* list)
{
    std::vector<int> kinds;
    for (int i = 0; i < 16; ++i) {
        kinds.push_back(list[i].rect_type);
        if (list[i].rect_type == MOUSE_RECT_EOL)
            break;
    }
    return kinds;
}

}  // namespace airframe_test
