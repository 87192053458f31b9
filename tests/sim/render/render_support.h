// Shared pieces of the renderer tests: the fixture gauge in a host, and
// pixels compared with the fixture's colours.
#pragma once

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/host/host.h"
#include "sim/render/render.h"
#include "tests/sim/render/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace test {

// The three directories come from build-time definitions.
inline const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
inline const std::filesystem::path test_gauges_dir = PANEL_TEST_GAUGES_DIR;
inline const std::filesystem::path source_dir = PANEL_SOURCE_DIR;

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
    // Keeps only .gau files and records their names without the extension.
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    // Sorting makes the order fixed, because directory_iterator gives no order.
    std::ranges::sort(names);
    return names;
}

// Where two pictures first differ, or nothing when every pixel is the same.
inline std::optional<std::string> first_difference(const sim::Picture& a, const sim::Picture& b)
{
    // A size mismatch is reported before any pixels are read.
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes differ";
    // Flushing makes cairo finish pending drawing before the raw data is read.
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const unsigned char* rows_a = cairo_image_surface_get_data(a.surface());
    const unsigned char* rows_b = cairo_image_surface_get_data(b.surface());
    const int stride_a = cairo_image_surface_get_stride(a.surface()), stride_b = cairo_image_surface_get_stride(b.surface());
    for (int y = 0; y < a.height(); ++y) {
        // Compares each row over width * 4 bytes rather than the stride, so row padding never
        // counts as a difference.
        if (std::memcmp(rows_a + std::size_t(y) * stride_a, rows_b + std::size_t(y) * stride_b, std::size_t(a.width()) * 4) == 0)
            continue;
        // Only a row that differs is scanned pixel by pixel, to report the first differing x with
        // both colours.
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(rows_a + std::size_t(y) * stride_a + x * 4, rows_b + std::size_t(y) * stride_b + x * 4, 4) != 0)
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + describe(a.pixel(x, y)) + " against " +
                       describe(b.pixel(x, y));
    }
    return std::nullopt;
}

inline std::filesystem::path write_file(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode writes the text byte for byte. The path is returned so the call can be used
    // inline.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

struct Rgb {
    std::uint8_t r, g, b;
};

// The bytes of a 24-bit .bmp file, rows stored bottom-up and padded to 4
// bytes; colour_at(x, y) gives each pixel.
inline std::string bmp_file(int width, int height, auto colour_at)
{
    // Rows are rounded up to a multiple of 4 bytes. For example, width 5 needs 15 bytes, which
    // becomes 16.
    const int row_bytes = (width * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header.
    const std::uint32_t size = 54 + row_bytes * height;
    std::string bytes;
    auto u16 = [&](std::uint32_t v) { bytes += char(v & 0xff), bytes += char(v >> 8 & 0xff); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    bytes += "BM";
    // File header: total size, a zero reserved field, and the pixel data's offset of 54.
    u32(size), u32(0), u32(54);
    // Info header: size 40, width, a positive height (rows bottom-up), 1 plane, 24 bits, no
    // compression, the data size, resolution, and zero palette counts.
    u32(40), u32(width), u32(height), u16(1), u16(24), u32(0), u32(row_bytes * height), u32(2835), u32(2835), u32(0),
        u32(0);
    // The last row is written first because the height is positive.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour_at(x, y);
            // Each pixel is stored in blue, green, red order.
            bytes += char(c.b), bytes += char(c.g), bytes += char(c.r);
        }
        // Zero bytes pad each row out to row_bytes.
        bytes.append(std::size_t(row_bytes - width * 3), '\0');
    }
    return bytes;
}

// Fixture gauges loaded and started; each picture follows one more cycle.
class FixtureHost {
public:
    // Every named gauge is loaded before the host starts.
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

    // Runs one cycle first, so the picture reflects token values set just before.
    sim::Picture draw(const char* name = "render_fixture")
    {
        host.run_cycle();
        return picture(name);
    }

    // Renders the named gauge as it is, without running a cycle, lit according to the host's
    // current tokens.
    sim::Picture picture(const char* name) { return renderer.render(*host.find(name), sim::lighting_of(host.tokens())); }

    sim::Host host{{.gauges_dir = test_gauges_dir}};
    sim::Renderer renderer;
};

}  // namespace test
