// Shared pieces of the renderer tests: the fixture gauge in a host, and
// pixels compared with the fixture's colours.
#pragma once

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/core/host.h"
#include "sim/render/render.h"
#include "tests/render/render_fixture.h"
#include "tests/scratch_dir.h"

namespace test {

// The three folders come from compile-time definitions: FixtureHost loads from test_gauges_dir and
// built_gauges lists gauges_dir.
inline const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
inline const std::filesystem::path test_gauges_dir = PANEL_TEST_GAUGES_DIR;
inline const std::filesystem::path source_dir = PANEL_SOURCE_DIR;

// Fixture colours carry no alpha, so the pixel expected from them is fully opaque.
inline sim::Pixel opaque(render_fixture::Colour c)
{
    return {c.r, c.g, c.b, 255};
}

inline std::string describe(sim::Pixel p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", alpha " +
           std::to_string(p.a) + ")";
}

// The names of the gauge modules the build made, in name order.
inline std::vector<std::string> built_gauges()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    // Directory iteration order is unspecified, so the names are sorted to give a stable list.
    std::ranges::sort(names);
    return names;
}

// Where two pictures first differ, or nothing when every pixel is the same.
inline std::optional<std::string> first_difference(const sim::Picture& a, const sim::Picture& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes differ";
    // Flushing makes any pending cairo drawing reach the raw image data before it is read.
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const unsigned char* rows_a = cairo_image_surface_get_data(a.surface());
    const unsigned char* rows_b = cairo_image_surface_get_data(b.surface());
    const int stride_a = cairo_image_surface_get_stride(a.surface()), stride_b = cairo_image_surface_get_stride(b.surface());
    for (int y = 0; y < a.height(); ++y) {
        // Whole rows are compared first, at 4 bytes per pixel across the width only, so stride
        // padding is never compared; for width 40 that is 160 bytes per row. Only a row that
        // differs is scanned pixel by pixel to find the first differing x.
        if (std::memcmp(rows_a + std::size_t(y) * stride_a, rows_b + std::size_t(y) * stride_b, std::size_t(a.width()) * 4) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(rows_a + std::size_t(y) * stride_a + x * 4, rows_b + std::size_t(y) * stride_b + x * 4, 4) != 0)
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + describe(a.pixel(x, y)) + " against " +
                       describe(b.pixel(x, y));
    }
    return std::nullopt;
}

inline std::filesystem::path write_file(const std::filesystem::path& file, const std::string& text)
{
    // The stream is a temporary, so the file is closed and flushed before the path is returned.
    std::ofstream(file) << text;
    return file;
}

// Fixture gauges loaded and started; each picture follows one more cycle.
class FixtureHost {
public:
    // Every named gauge is loaded before start, so all of them run from the first cycle.
    explicit FixtureHost(std::initializer_list<const char*> names = {"render_fixture"})
    {
        for (const char* name : names)
            host.load(name);
        host.start();
    }

    void set(std::initializer_list<std::pair<std::uint32_t, double>> tokens)
    {
        for (auto [id, value] : tokens)
            host.set_token(id, value);
    }

    // Each draw runs one host cycle before rendering, so tokens set since the last picture show up
    // in this one.
    sim::Picture draw(const char* name = "render_fixture")
    {
        host.run_cycle();
        return picture(name);
    }

    // The lighting is taken from the host's current tokens, and the name must be one of the gauges
    // the constructor loaded.
    sim::Picture picture(const char* name) { return renderer.render(*host.find(name), sim::lighting_of(host.tokens())); }

    sim::Host host{{.gauges_dir = test_gauges_dir}};
    sim::Renderer renderer;
};

}  // namespace test
