// Turned images composited once through their coverage come out pixel for
// pixel as cairo_fill draws them: on the project's panel windows and film
// frame, on every built gauge at its own and at half size, and on turning
// gauges placed at odd scales and offsets, over cycles of moving flight
// values with the panel lights switched on half way; also an image made
// at the address of one freed after it was drawn.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "sim/film/panel_frame.h"
#include "sim/render/panel.h"
#include "sim/render/panel_config.h"
#include "sim/render/turned_image.h"
#include "tests/sim/render/render_support.h"

namespace {

// The turning gauges scaled down, up and by odd factors, at odd offsets.
sim::PanelWindow odd_placements()
{
    sim::PanelWindow window{.width = 1100, .height = 700};
    int number = 0;
    auto place = [&](const char* module, int x, int y, int width, std::optional<int> height) {
        window.gauges.push_back({.number = number++, .module = module, .gauge = module, .x = x, .y = y, .width = width, .height = height});
    };
    place("horizontal_situation", 3, 5, 117, {});
    place("horizontal_situation", 131, 7, 401, {});
    place("attitude_director", 541, 1, 289, 263);
    place("attitude_director", 833, 11, 151, {});
    place("airspeed_indicator", 837, 300, 213, {});
    place("airspeed_indicator", 600, 290, 77, 91);
    return window;
}

void move_flight_values(sim::Host& host, int cycle, int cycles)
{
    host.set_token(61, 180 + 3.7 * cycle);                     // airspeed
    host.set_token(78, 9 * std::sin(cycle * 0.37));            // pitch
    host.set_token(80, 40 * std::sin(cycle * 0.23));           // bank
    host.set_token(81, std::fmod(270 + 13.3 * cycle, 360));    // heading
    host.set_token(10, cycle >= cycles / 2);                   // panel lights
}

TEST(TurnedImages, CompositedOnceMatchCairoFill)
{
    sim::PanelConfig config = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(config, host);
    std::vector<sim::PanelWindow> windows = config.windows;
    windows.push_back(sim::gallery_window(host, test::built_gauges(), 1280));
    windows.push_back(odd_placements());
    host.start();
    sim::Renderer fast, reference(sim::TurnedImages::cairo_fill);
    const int cycles = 12;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        move_flight_values(host, cycle, cycles);
        host.run_cycle();
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const auto difference = test::first_difference(sim::compose_window(windows[i], host, fast, lighting),
                                                           sim::compose_window(windows[i], host, reference, lighting));
            EXPECT_FALSE(difference) << "window " << i << " " << *difference;
        }
        const auto difference = test::first_difference(sim::compose_panel_frame(config, host, fast, lighting),
                                                       sim::compose_panel_frame(config, host, reference, lighting));
        EXPECT_FALSE(difference) << "film frame " << *difference;
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A 64 x 16 image, opaque in its leftmost `opaque_columns` columns and
// transparent elsewhere.
Surface bar(int opaque_columns)
{
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16), cairo_surface_destroy);
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < opaque_columns; ++x)
            reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride)[x] = 0xFFC04020u;
    cairo_surface_mark_dirty(image.get());
    return image;
}

// The image turned by 30 degrees about the middle of a 100 x 100 picture,
// through `scratch` or, without one, by cairo_fill.
sim::Picture turned(cairo_surface_t* image, sim::CoverageScratch* scratch)
{
    sim::Picture picture(100, 100);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_matrix_t placement;
    cairo_matrix_init_translate(&placement, 50, 50);
    cairo_matrix_rotate(&placement, 30 * std::numbers::pi / 180);
    cairo_matrix_translate(&placement, -32, -8);
    sim::fill_with(cr, image, placement, scratch);
    cairo_destroy(cr);
    return picture;
}

TEST(TurnedImages, AnImageMadeWhereAFreedOneWasGetsItsOwnClearPixels)
{
    // The bitmaps of gauges unloaded and loaded again are new surfaces,
    // often at the addresses of the freed ones: what the scratch learnt of
    // a freed image must not hide the pixels of the next one there.
    sim::CoverageScratch scratch;
    Surface needle = bar(4);  // clear but for its left end
    turned(needle.get(), &scratch);
    const cairo_surface_t* freed = needle.get();
    needle.reset();
    std::vector<Surface> elsewhere;
    Surface filled = bar(64);
    while (filled.get() != freed && elsewhere.size() < 64) {
        elsewhere.push_back(std::move(filled));
        filled = bar(64);
    }
    if (filled.get() != freed)
        GTEST_SKIP() << "no surface was made at the freed one's address (a sanitizer holds freed memory back)";
    const auto difference = test::first_difference(turned(filled.get(), &scratch), turned(filled.get(), nullptr));
    EXPECT_FALSE(difference) << *difference;
}

}  // namespace
