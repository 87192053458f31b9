// One airframe gauge in the host: set tokens, press, fly some updates, and
// read the key events, sounds and element results of those updates or the
// gauge's picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/render/render.h"
#include "tests/support/support.h"

namespace airframe_test {

using test::Flown;
using test::NaN;
using test::same;
using test::Tokens;

class AirframeGauge : public test::OneGauge {
public:
    using OneGauge::OneGauge;

    // The gauge as the host draws it after one more update.
    sim::Picture picture()
    {
        host().run_cycle();
        return renderer_.render(gauge(), sim::Lighting{});
    }

private:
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
