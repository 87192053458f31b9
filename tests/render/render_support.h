// Shared pieces of the renderer tests: the fixture gauge in a host, and
// pixels compared with the fixture's colours.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "sim/core/host.h"
#include "sim/render/render.h"
#include "tests/render/render_fixture.h"
#include "tests/scratch_dir.h"

namespace test {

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

inline std::filesystem::path write_file(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
    return file;
}

// Fixture gauges loaded and started; each picture follows one more cycle.
class FixtureHost {
public:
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

    sim::Picture draw(const char* name = "render_fixture")
    {
        host.run_cycle();
        return picture(name);
    }

    sim::Picture picture(const char* name) { return renderer.render(*host.find(name), sim::lighting_of(host.tokens())); }

    sim::Host host{{.gauges_dir = test_gauges_dir}};
    sim::Renderer renderer;
};

}  // namespace test
