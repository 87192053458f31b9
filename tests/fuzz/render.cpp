// Every module drawn with hostile token values: the input picks a module,
// where and how large it is placed on a window, and which renderer draws it,
// then rounds of token values (NaN, infinities, numbers far beyond any
// picture, any bit pattern, binary-coded-decimal tokens too), presses and
// cycles, each round drawn. A crash, a sanitizer finding or a drawing error
// is a finding; whatever a module computes, the renderer draws or leaves out.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/render/panel.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Values that place an image far beyond a picture, or that no integer holds.
constexpr double hostile_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::denorm_min(),
    1e308, -1e308, 1e18, -1e18, 1e19, 0x1p63, -0x1p63, 0x1p64,
    0x1p22, -0x1p22, 0x1p23, -0x1p23, 0x1p24, 0x1p31, -0x1p31, 0x1p32, 4294967296.5,
    32767, -32768, 65536, 1e6, -1e6, 0.5, -0.0,
};

double hostile(FuzzedDataProvider& input, std::uint32_t token, double current)
{
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: return input.PickValueInArray(hostile_values);
    case 1: return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    case 2: return input.ConsumeFloatingPoint<double>();
    case 3: return (double)input.ConsumeIntegral<std::int32_t>();
    default: {
        fuzz::InputChoices choices(input);
        return drive::next_token_value(choices, token, current);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int MAX_ROUNDS = 40;
    FuzzedDataProvider input(data, size);
    const auto& names = fuzz::deliverables();
    const std::string& name = names[input.ConsumeIntegral<std::uint8_t>() % names.size()];

    sim::Host host({.gauges_dir = PANEL_GAUGES_DIR});
    sim::Gauge& gauge = host.load(name);
    const std::optional<sim::BitmapSize> bitmap = sim::gauge_bitmap_size(gauge);
    if (!bitmap)
        return 0;
    // Placed at an odd offset and scale, turned images the fast way or cairo's.
    const double scale = input.ConsumeFloatingPointInRange(0.2, 2.5);
    sim::PanelWindow window{.width = 0, .height = 0};
    window.gauges.push_back({.module = name, .gauge = name, .x = input.ConsumeIntegralInRange(0, 7),
                             .y = input.ConsumeIntegralInRange(0, 7),
                             .width = std::max(1, int(bitmap->width * scale))});
    window.width = window.gauges[0].x + *window.gauges[0].width + 8;
    window.height = window.gauges[0].y + int(bitmap->height * scale) + 8;
    sim::Renderer renderer(input.ConsumeBool() ? sim::TurnedImages::composited_once : sim::TurnedImages::cairo_fill);

    host.start();
    fuzz::InputChoices choices(input);
    drive::PanelDriver driver(host, choices);
    const std::vector<std::uint32_t>& tokens = driver.tokens();
    for (int round = 0; round < MAX_ROUNDS && input.remaining_bytes() > 0; ++round) {
        for (int n = input.ConsumeIntegralInRange(1, 4); n > 0; --n) {
            const std::uint32_t token = tokens[choices.below((std::uint32_t)tokens.size())];
            host.set_token(token, hostile(input, token, host.tokens().get(token)));
        }
        if (input.ConsumeBool())
            driver.act();
        host.run_cycles(input.ConsumeIntegralInRange(1, 3));
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        try {
            if (input.ConsumeBool())
                (void)renderer.render(gauge, lighting);
            else
                (void)sim::compose_window(window, host, renderer, lighting);
        } catch (const sim::RenderError& error) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
            std::abort();
        }
    }
    return 0;
}
