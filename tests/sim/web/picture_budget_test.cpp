// The cockpit keeps its window pictures within one memory budget, dropping
// the least recently asked for, and refuses at start a panel whose windows
// have more pixels than it serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/base/input_error.h"
#include "sim/cli/command_line.h"
#include "sim/render/panel_config.h"
#include "sim/web/cockpit.h"
#include "sim/web/picture_budget.h"
#include "tests/support/scratch_dir.h"

namespace {

// A panel with a window of each size_mm, and in each window but gaugeless
// ones the battery switch, placed further right in each.
std::filesystem::path write_panel(const std::string& name, const std::vector<std::string>& sizes, bool gaugeless = false)
{
    const std::filesystem::path file = test::scratch_dir("picture_budget") / name;
    std::ofstream out(file);
    out << "[Window Titles]\n";
    for (std::size_t n = 0; n < sizes.size(); ++n)
        out << "Window0" << n << "=Window " << n << "\n";
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        out << "\n[Window0" << n << "]\nsize_mm=" << sizes[n] << "\n";
        if (!gaugeless)
            out << "gauge00=battery_switch!battery_switch, " << 8 * n << ", 0\n";
    }
    return file;
}

TEST(PictureBudget, TheLeastRecentlyAskedForGoAndComeBackAsTheyWere)
{
    const std::filesystem::path panel = write_panel("three.cfg", {"64,48", "64,48", "64,48"});
    const std::size_t picture = sim::web::kept_picture_bytes({.width = 64, .height = 48});
    // Two pictures with their PNGs fit; a third does not.
    sim::web::Cockpit cockpit({.config = panel, .gauges_dir = PANEL_GAUGES_DIR, .paused = true,
                               .picture_budget = 2 * picture + 4096});

    const sim::web::WindowFrame zero = cockpit.window_png(0);
    const sim::web::WindowFrame one = cockpit.window_png(1);
    cockpit.window_png(0);
    const sim::web::WindowFrame two = cockpit.window_png(2);
    ASSERT_EQ(cockpit.encodings(), 3u);
    cockpit.window_png(0);
    EXPECT_EQ(cockpit.encodings(), 3u) << "window 0, asked for after window 1, was kept";
    const sim::web::WindowFrame one_again = cockpit.window_png(1);
    EXPECT_EQ(cockpit.encodings(), 4u) << "window 1 was dropped";
    cockpit.window_png(0);
    EXPECT_EQ(cockpit.encodings(), 4u) << "window 2 was dropped for window 1, not window 0";
    const sim::web::WindowFrame two_again = cockpit.window_png(2);
    EXPECT_EQ(cockpit.encodings(), 5u);

    // Dropped and drawn again, each window is what it was.
    EXPECT_NE(one.etag, zero.etag);
    EXPECT_NE(two.etag, one.etag);
    EXPECT_EQ(one_again.etag, one.etag);
    EXPECT_EQ(*one_again.png, *one.png);
    EXPECT_EQ(two_again.etag, two.etag);
    EXPECT_EQ(*two_again.png, *two.png);
}

TEST(PictureBudget, OurPanelsWindowsInBothLightingsAllStayKept)
{
    sim::web::Cockpit cockpit({.config = std::string(PANEL_SOURCE_DIR) + "/panels/panel.cfg",
                               .gauges_dir = PANEL_GAUGES_DIR, .paused = true});
    const auto fetch_all = [&] {
        for (const double lights : {0.0, 1.0}) {
            cockpit.set_tokens({{"PANEL_LIGHTS", lights}});
            for (const sim::PanelWindow& window : cockpit.panel_config().windows)
                cockpit.window_png(window.number);
        }
    };
    fetch_all();
    const std::uint64_t encoded = cockpit.encodings();
    ASSERT_EQ(encoded, 2 * cockpit.panel_config().windows.size());
    fetch_all();
    EXPECT_EQ(cockpit.encodings(), encoded);
}

TEST(PictureBudget, APanelWithMorePixelsThanServedIsRefusedAtStartWithTheFigures)
{
    const struct {
        const char* name;
        std::vector<std::string> sizes;
        bool refused;
    } cases[] = {
        {"at_budget.cfg", {"8192,8192"}, false},
        {"one_pixel_over.cfg", {"8192,8192", "1,1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path panel = write_panel(c.name, c.sizes, true);
        const auto start = [&] { sim::web::Cockpit({.config = panel, .gauges_dir = PANEL_GAUGES_DIR, .paused = true}); };
        if (!c.refused) {
            EXPECT_NO_THROW(start());
            continue;
        }
        try {
            start();
            ADD_FAILURE() << "started";
        } catch (const sim::InputError& error) {
            EXPECT_EQ(std::string(error.what()), panel.string() +
                                                     ": the panel's 2 windows have 67108865 pixels in all; panelsim "
                                                     "serve takes at most 67108864 (8192 x 8192)");
        }
        // The command stops before it listens, with the reason and exit
        // status 2. On a thread of its own, which alone takes on the
        // command's blocked signals.
        const std::vector<std::string> arguments = {"serve", panel.string(), "--gauges", PANEL_GAUGES_DIR, "--port", "0"};
        std::ostringstream out, err;
        int status = -1;
        std::thread([&] { status = sim::panelsim_main(arguments, out, err); }).join();
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.str().find("67108865 pixels in all"), std::string::npos) << err.str();
    }
}

}  // namespace
