// panelsim render, panel and run --png: the files they write and their
// errors.
#include <cairo.h>

#include <sstream>

#include "sim/cli/command_line.h"
#include "sim/cli/commands.h"
#include "sim/render/panel.h"
#include "tests/sim/render/render_support.h"

namespace {

namespace rf = render_fixture;
using test::opaque;

// A PNG file as a picture.
sim::Picture png_picture(const std::filesystem::path& file)
{
    // Loads the PNG with cairo and paints it onto a new Picture of the same size, so tests can
    // read pixels through Picture.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << file;
    sim::Picture picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture;
}

// Decodes the file again on every call; each test reads only a few pixels.
sim::Pixel png_pixel(const std::filesystem::path& file, int x, int y)
{
    return png_picture(file).pixel(x, y);
}

struct Outcome {
    int status;
    std::string out, err;
};

// Works for any command taking its options followed by out and err streams, catching errors
// through run_guarded as lint does.
template <typename Command, typename Options>
Outcome run(Command command, const Options& options)
{
    std::ostringstream out, err;
    const int status = sim::run_guarded([&] { return command(options, out, err); }, err);
    return {status, out.str(), err.str()};
}

// Two pixels in from the slider's corner, so the sample falls inside the slider rather than on its
// edge.
const rf::Spot slider_home{rf::slider.x + 2, rf::slider.y + 2};
// A token value of 10 moves the slider 10 units, which at scale 2 is 20 pixels, so the spot is 20
// plus 2 to the right of the slider's corner.
const rf::Spot slider_moved{rf::slider.x + 20 + 2, rf::slider.y + 2};  // x 10 at scale 2

TEST(RenderCommand, DrawsEachGaugeWithTheTokensOfItsFile)
{
    const std::filesystem::path dir = test::scratch_dir("render");
    // The token file sets token "903", the slider's x, to 10 and switches the panel lights off.
    test::write_file(dir / "tokens.toml", "\"903\" = 10  # slider x\nPANEL_LIGHTS = false\n");
    const Outcome outcome = run(sim::render_command, sim::RenderOptions{.gauges_dir = test::test_gauges_dir,
                                                                      .gauges = {"render_fixture", "render_fixture_unsorted"},
                                                                      .out_dir = dir / "pictures",
                                                                      .tokens = dir / "tokens.toml"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Both modules must show the same move, so each draws its slider from the token values in the
    // file.
    for (const char* gauge : {"render_fixture", "render_fixture_unsorted"}) {
        const std::filesystem::path png = dir / "pictures" / (std::string(gauge) + ".png");
        // The command's output names every PNG it wrote.
        EXPECT_NE(outcome.out.find(png.string()), std::string::npos) << outcome.out;
        // Cyan at the moved spot and background at the home spot together show the slider was
        // drawn moved, not copied in both places.
        EXPECT_EQ(png_pixel(png, slider_moved.x, slider_moved.y), opaque(rf::slider_cyan));
        EXPECT_EQ(png_pixel(png, slider_home.x, slider_home.y), opaque(rf::background));
    }
}

// Named variables are written after the first draw, which resets the
// radar's power switch: the picture shows it powered, its wind legend lit.
TEST(RenderCommand, NamedVariablesOfTheFileHoldAfterTheFirstDraw)
{
    const std::filesystem::path dir = test::scratch_dir("render_named");
    test::write_file(dir / "off.toml", "AIRSPEED = 0\n");
    test::write_file(dir / "on.toml", "AIRSPEED = 0\n[named]\npwrbtn = 1\n");
    // Counts pixels in the wind legend's area, x 133 to 199 and y 205 to 220, that are strongly
    // green: green above 150 with red and blue under 100.
    auto green_in_wind_legend = [&](const char* tokens) {
        const std::filesystem::path out = dir / tokens;
        const Outcome outcome = run(sim::render_command, sim::RenderOptions{.gauges_dir = test::gauges_dir,
                                                                          .gauges = {"weather_radar"},
                                                                          .out_dir = out,
                                                                          .tokens = dir / (std::string(tokens) + ".toml")});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const sim::Picture picture = png_picture(out / "weather_radar.png");
        int green = 0;
        for (int y = 205; y < 221; ++y)
            for (int x = 133; x < 200; ++x) {
                const sim::Pixel p = picture.pixel(x, y);
                green += p.g > 150 && p.r < 100 && p.b < 100;
            }
        return green;
    };
    EXPECT_EQ(green_in_wind_legend("off"), 0);
    // More than 20 green pixels means the legend is lit; with no named variable set, none should
    // be.
    EXPECT_GT(green_in_wind_legend("on"), 20);
}

TEST(RenderCommand, BadInputStopsWithStatusTwo)
{
    const std::filesystem::path dir = test::scratch_dir("render_errors");
    test::write_file(dir / "syntax.toml", "PANEL_LIGHTS = 1\nAIRSPEED = = 3\n");
    test::write_file(dir / "unknown.toml", "NO_SUCH_TOKEN = 1\n");
    test::write_file(dir / "text.toml", "\n\nAIRSPEED = \"fast\"\n");
    test::write_file(dir / "unpublished.toml", "AIRSPEED = 1\n[named]\nno_such_variable = 1\n");
    test::write_file(dir / "negative.toml", "[named]\n\npwrbtn = -1\n");
    test::write_file(dir / "bcd_nan.toml", "COM_FREQUENCY = nan\n");
    test::write_file(dir / "bcd_float.toml", "AIRSPEED = 1e19\nCOM_FREQUENCY = 1e19\n");
    // 9223372036854775807 is 2 to the 63rd minus 1: it fits 64 bits, but the case expects it
    // refused because it does not fit 32.
    test::write_file(dir / "bcd_integer.toml", "[tokens]\n\"23\" = 9223372036854775807\n");
    struct Case {
        const char* what;
        std::vector<std::string> gauges;
        std::optional<std::filesystem::path> tokens;
        std::string message;
    };
    const Case cases[] = {
        {"no such module", {"render_fixture", "no_such_gauge"}, std::nullopt, "no_such_gauge"},
        {"no background bitmap", {"render_fixture_plain"}, std::nullopt, "render_fixture_plain.gau: the module holds no background bitmap"},
        {"gauge named twice", {"render_fixture", "render_fixture"}, std::nullopt, "named twice"},
        {"token file syntax", {"render_fixture"}, dir / "syntax.toml", (dir / "syntax.toml").string() + ":2: "},
        {"unknown token", {"render_fixture"}, dir / "unknown.toml", (dir / "unknown.toml").string() + ":1: unknown token"},
        {"token not a number", {"render_fixture"}, dir / "text.toml", (dir / "text.toml").string() + ":3: token AIRSPEED must be a number"},
        {"no token file", {"render_fixture"}, dir / "absent.toml", "absent.toml: no such token file"},
        {"named variable nobody publishes", {"render_fixture"}, dir / "unpublished.toml",
         (dir / "unpublished.toml").string() + ":3: no gauge publishes the named variable \"no_such_variable\""},
        {"named value not 32 bits", {"render_fixture"}, dir / "negative.toml",
         (dir / "negative.toml").string() + ":3: named variable pwrbtn must be a whole number of 32 bits"},
        {"binary-coded decimal not a number", {"render_fixture"}, dir / "bcd_nan.toml",
         (dir / "bcd_nan.toml").string() + ":1: token COM_FREQUENCY takes its binary-coded-decimal digits as a whole number"},
        {"binary-coded decimal beyond 64 bits", {"render_fixture"}, dir / "bcd_float.toml",
         (dir / "bcd_float.toml").string() + ":2: token COM_FREQUENCY takes its binary-coded-decimal digits"},
        {"binary-coded decimal beyond 32 bits", {"render_fixture"}, dir / "bcd_integer.toml",
         (dir / "bcd_integer.toml").string() + ":2: token 23 takes its binary-coded-decimal digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = run(sim::render_command, sim::RenderOptions{.gauges_dir = test::test_gauges_dir,
                                                                          .gauges = c.gauges,
                                                                          .out_dir = dir / "pictures",
                                                                          .tokens = c.tokens});
        // Every bad input stops the command with status 2 and a message that names the file, line
        // or gauge.
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

TEST(PanelCommand, OneFilePerWindow)
{
    const std::filesystem::path dir = test::scratch_dir("panel");
    // Window01's section comes before Window00's, yet the files are named by window number:
    // panel.png for Window00 and panel_01.png for Window01.
    test::write_file(dir / "panel.cfg", R"([Window Titles]
Window00=Main
Window01=Second
[Window01]
size_mm=100,100
[Window00]
size_mm=300,200
gauge00=render_fixture!render_fixture, 0, 0
)");
    const Outcome outcome = run(sim::panel_command, sim::PanelOptions{.config = dir / "panel.cfg",
                                                                     .gauges_dir = test::test_gauges_dir,
                                                                     .out = dir / "out" / "panel.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(png_pixel(dir / "out" / "panel.png", 5, 5), opaque(rf::background));
    // Window00 is 300 wide and the fixture gauge is narrower, so x 250 shows the panel's
    // background.
    EXPECT_EQ(png_pixel(dir / "out" / "panel.png", 250, 5), sim::panel_background);
    EXPECT_EQ(png_pixel(dir / "out" / "panel_01.png", 5, 5), sim::panel_background);
}

// A gauge the simulator would not show is named with its line, and the
// window is drawn without it.
TEST(PanelCommand, GaugesThatCannotBePlacedAreNamedAndLeftOut)
{
    const std::filesystem::path dir = test::scratch_dir("panel_errors");
    struct Case {
        const char* what;
        const char* gauge_line;
        const char* problem;
    };
    // The x of 2147483000 is close to the largest 32-bit int, and a width of 500000000 is too
    // large to draw; both must be refused without overflowing.
    const Case cases[] = {
        {"no such module", "gauge00=no_such_gauge!no_such_gauge, 0, 0", "no_such_gauge.gau is neither"},
        {"another gauge's name", "gauge00=render_fixture!radar_call_button, 0, 0",
         "module render_fixture holds gauge \"render_fixture\", not \"radar_call_button\""},
        {"no background bitmap", "gauge00=render_fixture_plain!render_fixture_plain, 0, 0",
         "module render_fixture_plain holds no background bitmap 0x100"},
        {"wholly outside", "gauge00=render_fixture!render_fixture, 2147483000, 0", "wholly outside"},
        {"too large to draw", "gauge00=render_fixture!render_fixture, 0, 0, 500000000", "larger than can be drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = test::write_file(
            dir / "panel.cfg", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\n" + std::string(c.gauge_line) + "\n");
        const Outcome outcome = run(sim::panel_command, sim::PanelOptions{.config = file,
                                                                         .gauges_dir = test::test_gauges_dir,
                                                                         .out = dir / "panel.png"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.err.find(file.string() + ":5: "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.problem), std::string::npos) << outcome.err;
        EXPECT_EQ(png_pixel(dir / "panel.png", 5, 5), sim::panel_background);
    }
}

TEST(PanelCommand, GaugesAfterANumberingBreakAreNotDrawn)
{
    const std::filesystem::path dir = test::scratch_dir("panel_break");
    const std::filesystem::path file = test::write_file(dir / "panel.cfg", R"([Window Titles]
Window00=Main
[Window00]
size_mm=600,200
gauge00=render_fixture!render_fixture, 0, 0
gauge02=render_fixture!render_fixture, 300, 0
)");
    const Outcome outcome = run(sim::panel_command, sim::PanelOptions{.config = file,
                                                                     .gauges_dir = test::test_gauges_dir,
                                                                     .out = dir / "panel.png"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find(file.string() + ":6: [Window00]: gauge numbers stop at gauge01"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(png_pixel(dir / "panel.png", 5, 5), opaque(rf::background));
    EXPECT_EQ(png_pixel(dir / "panel.png", 305, 5), sim::panel_background);
}

TEST(PanelCommand, AFileThatMakesNoWindowIsRefused)
{
    const std::filesystem::path dir = test::scratch_dir("panel_none");
    const std::filesystem::path file = test::write_file(dir / "panel.cfg", "[Window00]\nsize_mm=100,100\n");
    const Outcome outcome = run(sim::panel_command, sim::PanelOptions{.config = file,
                                                                     .gauges_dir = test::test_gauges_dir,
                                                                     .out = dir / "panel.png"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("creates no window"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(file.string() + ":1: [Window00] has no title line"), std::string::npos) << outcome.err;
}

TEST(RunCommand, PicturesEveryNthCycle)
{
    const std::filesystem::path dir = test::scratch_dir("run_png");
    // The two steps make 5 cycles; token 903 changes at the start of the second step, which is
    // cycle 3.
    test::write_file(dir / "flight.toml", R"(gauges = ["render_fixture"]
[[step]]
cycles = 2
[[step]]
tokens = { "903" = 10 }
cycles = 3
)");
    std::ostringstream out, err;
    // With png_every set to 2, pictures are written only on even cycles, so the loop below expects
    // files for cycles 2 and 4 only.
    const int status = sim::run_command({.scenario = dir / "flight.toml",
                                         .gauges_dir = test::test_gauges_dir,
                                         .png_dir = dir / "pictures",
                                         .png_every = 2},
                                        out, err);
    ASSERT_EQ(status, 0) << err.str();
    for (int cycle = 1; cycle <= 5; ++cycle)
        EXPECT_EQ(std::filesystem::exists(dir / "pictures" / ("render_fixture_" + std::to_string(cycle) + ".png")),
                  cycle % 2 == 0)
            << "cycle " << cycle;
    // The slider moves in cycle 3: drawn at home in cycle 2, moved in 4.
    const std::filesystem::path second = dir / "pictures" / "render_fixture_2.png";
    const std::filesystem::path fourth = dir / "pictures" / "render_fixture_4.png";
    EXPECT_EQ(png_pixel(second, slider_home.x, slider_home.y), opaque(rf::slider_cyan));
    EXPECT_EQ(png_pixel(fourth, slider_moved.x, slider_moved.y), opaque(rf::slider_cyan));
}

}  // namespace
