// Panel files: what they may say, the errors they give, and the windows
// composed from them.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sim/render/bmp_file.h"
#include "sim/render/panel_config.h"
#include "sim/render/panel_ini.h"
#include "sim/render/panel.h"
#include "sim/render/window_cache.h"
#include "sim/film/panel_frame.h"
#include "tests/sim/render/render_support.h"
#include "tests/support/panel_text.h"

namespace {

namespace rf = render_fixture;
using test::opaque;

// Findings of a panel file, in file order, as "line kind".
std::vector<std::string> findings_of(const sim::PanelConfig& config)
{
    // The strings keep the findings' order and their count, so one comparison checks both;
    // messages are checked apart.
    std::vector<std::string> found;
    for (const sim::PanelFinding& f : config.findings)
        found.push_back(std::to_string(f.line) + " " + f.kind);
    return found;
}

// Each text below must yield exactly one finding, a fault, whose message begins with the file's
// path and line.
struct FindingCase {
    const char* what;
    const char* text;
    const char* finding;  // "line kind" of the one finding expected
    const char* problem;  // part of its message
};

const FindingCase finding_cases[] = {
    {"key before any section", "size_mm=100,100\n", "1 syntax", "before any [section]"},
    {"unclosed section", "// panel\n[Window00\n", "2 syntax", "closing ]"},
    {"empty section", "[]\n", "1 syntax", "empty section"},
    {"no key=value", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\njust words\n", "5 syntax",
     "neither [section] nor key=value"},
    {"negative size", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,-5\n", "4 syntax", "size_mm"},
    {"size too large to draw", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=500000000\n", "4 syntax",
     "size_mm"},
    {"window without a size", "[Window Titles]\nWindow00=Main\n[Window00]\ngauge00=a!b, 1, 2\n", "3 background",
     "no usable size"},
    {"window twice", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\n[window00]\nsize_mm=10,10\n",
     "5 duplicate-key", "first at line 3"},
    {"key twice", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nSIZE_MM=20,20\n", "5 duplicate-key",
     "first at line 4"},
    {"gauge without !", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=radar_call_button, 1, 2\n",
     "5 syntax", "module!gauge"},
    {"gauge without a name", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=radar_call_button!, 1, 2\n",
     "5 syntax", "module!gauge"},
    {"gauge without a position", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b, 1\n",
     "5 syntax", "module!gauge, x, y"},
    {"position not a number", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b, x, 2\n",
     "5 syntax", "position"},
    {"zero width", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2, 0\n", "5 syntax",
     "width"},
    {"height not a number", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2, 30, tall\n",
     "5 syntax", "height"},
    {"gauge key without a number", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngaugeXY=a!b, 1, 2\n",
     "5 syntax", "gauge00, gauge01"},
    {"gauge number in one digit",
     "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b,1,2\ngauge1=a!b,3,4\n", "6 syntax",
     "not a gauge key"},
    {"window section with a space", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\n[Window 01]\nsize_mm=10,10\n",
     "5 syntax", "[Window 01] is not a window section"},
    {"gap in the gauge numbers",
     "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\ngauge00=a!b,1,2\ngauge02=c!d,3,4\ngauge03=e!f,5,6\n",
     "6 numbering-break", "gauge02 (c!d, line 6), gauge03 (e!f, line 7)"},
    {"gap in the window titles",
     "[Window Titles]\nWindow00=Main\nWindow02=Hidden\n[Window00]\nsize_mm=10,10\n[Window02]\nsize_mm=10,10\n",
     "3 numbering-break", "does not create Window02 (Hidden, line 3)"},
    {"section without a title", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\n[Window01]\nsize_mm=10,10\n",
     "5 untitled-window", "[Window01] has no title line"},
    {"title without a section", "[Window Titles]\nWindow00=Main\nWindow01=Lost\n[Window00]\nsize_mm=10,10\n",
     "3 window-without-section", "Window01=Lost has no [Window01] section"},
    {"ident twice",
     "[Window Titles]\nWindow00=A\nWindow01=B\n[Window00]\nsize_mm=10,10\nident=MAIN_PANEL\n[Window01]\nsize_mm=10,10\n"
     "ident=main_panel\n",
     "7 duplicate-ident", "as Window00"},
    {"window wider than is drawn", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=8193,100\n", "4 syntax",
     "from 1 to 8192"},
    {"window taller than is drawn", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,30000\n", "4 syntax",
     "from 1 to 8192"},
    {"background bitmap missing", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nfile=absent.bmp\n",
     "5 background", "absent.bmp is not in the panel's folder"},
    {"background not a bitmap", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nfile=panel.cfg\n",
     "5 background", "not a BMP"},
    {"background a folder", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nfile=.\n", "5 background",
     "is a folder"},
    {"background a pipe", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nfile=pipe.bmp\n", "5 background",
     "pipe.bmp: is not a regular file"},
    {"background a device", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\nfile=/dev/null\n",
     "5 background", "/dev/null: is not a regular file"},
    {"lines ending in a lone CR", "[Window Titles]\rWindow00=Main\r[Window00]\rsize_mm=10,10\rjust words\r", "5 syntax",
     "\"just words\" is neither"},
};

TEST(PanelFile, WhatTheSimulatorWouldDropIsAFindingWithItsLine)
{
    const std::filesystem::path dir = test::scratch_dir("findings");
    // The FIFO named pipe.bmp serves the pipe case; panel.cfg itself is rewritten for each case in
    // the same folder, which gives "file=panel.cfg" an existing file that is not a BMP.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    for (const FindingCase& c : finding_cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = test::write_file(dir / "panel.cfg", c.text);
        const sim::PanelConfig config = sim::read_panel_config(file);
        // ASSERT stops the case here, so findings[0] below always exists.
        ASSERT_EQ(findings_of(config), std::vector<std::string>{c.finding});
        EXPECT_EQ(config.findings[0].severity, sim::Severity::fault);
        const std::string message = sim::describe(config.findings[0]);
        // rfind with a start of 0 searches only at position 0, so this is a starts-with check for
        // "path:line: ".
        EXPECT_EQ(message.rfind(file.string() + ":" + std::to_string(config.findings[0].line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // Even with lone-CR line endings, no CR may reach the message.
        EXPECT_EQ(message.find('\r'), std::string::npos) << message;
    }
}

// Every titled window is created (drawn, or listed apart when nothing
// sizes it) or named in a finding saying why the simulator skips it.
TEST(PanelFile, EveryTitledWindowIsCreatedOrNamed)
{
    const std::filesystem::path dir = test::scratch_dir("every_window");
    const struct {
        const char* what;
        std::string text;
        std::size_t drawn, unsized;
        std::vector<std::string> findings;  // "line kind"
    } cases[] = {
        {"64 windows", test::numbered_windows(64), 64, 0, {}},
        {"65 windows", test::numbered_windows(65), 64, 0, {"66 too-many-windows"}},  // Window64's title is on line 66
        {"66 windows", test::numbered_windows(66), 64, 0, {"66 too-many-windows"}},
        {"a window of a background colour alone", "[Window Titles]\nWindow00=A\n[Window00]\nbackground_color=1,2,3\n", 0, 1,
         {"3 background"}},
        {"a window with a bad size_mm alone", "[Window Titles]\nWindow00=A\n[Window00]\nsize_mm=0\n", 0, 1, {"4 syntax"}},
        {"a window sized by its bitmap, which is a folder", "[Window Titles]\nWindow00=A\n[Window00]\nfile=.\n", 0, 1,
         {"3 background", "4 background"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::PanelConfig config = sim::read_panel_config(test::write_file(dir / "panel.cfg", c.text));
        EXPECT_EQ(config.windows.size(), c.drawn);
        EXPECT_EQ(config.unsized_windows.size(), c.unsized);
        EXPECT_EQ(findings_of(config), c.findings);
        // A window lands among the unsized ones only when nothing gave it a size.
        for (const sim::PanelWindow& window : config.unsized_windows)
            EXPECT_EQ(window.sized_by, sim::SizedBy::nothing);
    }
}

// Files of tens of thousands of keys and sections read in one pass; one
// kind of finding about one section comes a few times, then as a count.
TEST(PanelFile, LargeFilesAreReadInOnePass)
{
    // The file holds 30000 extra keys in Window00, then 20000 other sections of two lines each,
    // then 20000 repeated [Window00] headers.
    const std::filesystem::path dir = test::scratch_dir("large");
    std::string text = "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=10,10\n";
    for (int n = 0; n < 30000; ++n)
        text += "key" + std::to_string(n) + "=" + std::to_string(n) + "\n";
    for (int n = 0; n < 20000; ++n)
        text += "[section" + std::to_string(n) + "]\nkey=1\n";
    for (int n = 0; n < 20000; ++n)
        text += "[Window00]\n";
    const sim::PanelConfig config = sim::read_panel_config(test::write_file(dir / "panel.cfg", text));
    ASSERT_EQ(config.windows.size(), 1u);
    // 30001 keys are size_mm plus the 30000 numbered keys.
    EXPECT_EQ(config.windows[0].keys.size(), 30001u);
    // 20002 sections are [Window Titles], [Window00] and the 20000 others; the repeats of
    // [Window00] add none.
    EXPECT_EQ(config.sections.size(), 20002u);
    const int first_repeat = 4 + 30000 + 40000 + 1;
    std::vector<std::string> expected;
    // Five repeats are named on their own lines, and a sixth finding, on the sixth repeat's line,
    // counts the rest: 5 + 19,995 = 20000.
    for (int n = 0; n < 6; ++n)
        expected.push_back(std::to_string(first_repeat + n) + " duplicate-key");
    EXPECT_EQ(findings_of(config), expected);
    EXPECT_EQ(config.findings.back().message, "and 19,995 more repeated keys or sections");
}

// The titles skip Window02 and Window04 has no title, so only Window00 and Window01 load; gauge03
// follows the missing gauge02, so Window00 keeps only a and b.
TEST(PanelFile, GaugesAfterABreakAndUntitledWindowsAreNotLoaded)
{
    const sim::PanelConfig config = sim::read_panel_config(test::write_file(test::scratch_dir("breaks") / "panel.cfg",
                                                                            R"([Window Titles]
Window00=Main
Window01=Second
Window03=After the gap
[Window00]
size_mm=100,100
gauge00=a!a, 0, 0
gauge01=b!b, 0, 0
gauge03=c!c, 0, 0
[Window01]
size_mm=100,100
[Window03]
size_mm=100,100
[Window04]
size_mm=100,100
)"));
    ASSERT_EQ(config.windows.size(), 2u);
    EXPECT_EQ(config.windows[1].title, "Second");
    std::vector<std::string> modules;
    for (const sim::PanelGauge& g : config.windows[0].gauges)
        modules.push_back(g.module);
    EXPECT_EQ(modules, (std::vector<std::string>{"a", "b"}));
}

// Each path must make read_panel_config throw PanelConfigError, whose message starts with "path:
// "; a return instead fails the case.
TEST(PanelFile, UnreadableFilesThrow)
{
    const std::filesystem::path dir = test::scratch_dir("missing");
    ASSERT_EQ(::mkfifo((dir / "pipe.cfg").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.cfg");
    for (const std::filesystem::path& file :
         {dir / "absent.cfg", test::write_file(dir / "binary.cfg", std::string("[Window00]\0\x01\x02", 13)),
          dir / "pipe.cfg", dir / "folder.cfg"}) {
        try {
            sim::read_panel_config(file);
            ADD_FAILURE() << file << " accepted";
        } catch (const sim::PanelConfigError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": ", 0), 0u) << error.what();
        }
    }
}

TEST(PanelFile, ReadAsTheSimulatorReadsIt)
{
    const std::filesystem::path file = test::write_file(test::scratch_dir("good") / "panel.cfg", "\xEF\xBB\xBF" R"([WINDOW TITLES]
window00=Main panel
Window01=Overhead

[Window01]
Size_MM = 300, 200   // a comment after the value
gauge00=a!first, 1, 2
GAUGE01=Sub\b!second, 5, -6, 40, 30, CP, with commas   
position=7
visible=1
ident=MINIPANEL
some_key_of_later_versions=1

; a comment line
[Window00]
size_mm=640
gauge00=c!third,10,20,50
gauge01=d!fourth, 1, 2, 221,,CP

[VCockpit01]
size_mm=256,256
texture=$panel
gauge00=e!fifth, 0, 0

[Color]
Night=60,40,40
Luminous=220,180,120

[Views]
VIEW_FORWARD_WINDOWS=MAIN_PANEL
)");
    const sim::PanelConfig config = sim::read_panel_config(file);
    EXPECT_EQ(findings_of(config), std::vector<std::string>{});
    ASSERT_EQ(config.windows.size(), 2u);
    // Windows come in number order: Window00 is first though its section follows Window01's in the
    // text.
    const sim::PanelWindow& main = config.windows[0];
    EXPECT_EQ(main.number, 0);
    EXPECT_EQ(main.title, "Main panel");
    EXPECT_EQ(main.width, 640);
    EXPECT_EQ(main.height, 640) << "one number without a bitmap: square";
    ASSERT_EQ(main.gauges.size(), 2u);
    EXPECT_EQ(main.gauges[0].width, 50);
    // "c!third,10,20,50" gives only a width; in "221,,CP" the empty height field stays unset while
    // the parameter is still read.
    EXPECT_EQ(main.gauges[0].height, std::nullopt);
    EXPECT_EQ(main.gauges[0].parameter, std::nullopt);
    EXPECT_EQ(main.gauges[1].width, 221);
    EXPECT_EQ(main.gauges[1].height, std::nullopt);
    EXPECT_EQ(main.gauges[1].parameter, "CP");

    const sim::PanelWindow& overhead = config.windows[1];
    EXPECT_EQ(overhead.number, 1);
    EXPECT_EQ(overhead.width, 300);
    EXPECT_EQ(overhead.ident, "MINIPANEL");
    ASSERT_EQ(overhead.gauges.size(), 2u);
    const sim::PanelGauge& first = overhead.gauges[0];
    EXPECT_EQ(first.module, "a");
    EXPECT_EQ(first.gauge, "first");
    EXPECT_EQ(first.line, 7);
    const sim::PanelGauge& second = overhead.gauges[1];
    // The backslash in "Sub\b" becomes '/'.
    EXPECT_EQ(second.module, "Sub/b");
    EXPECT_EQ(second.x, 5);
    EXPECT_EQ(second.y, -6);
    EXPECT_EQ(second.width, 40);
    EXPECT_EQ(second.height, 30);
    // The parameter takes everything after the height, commas included, without the trailing
    // spaces.
    EXPECT_EQ(second.parameter, "CP, with commas");
    // A key the reader does not use is still kept among the window's keys.
    EXPECT_TRUE(std::ranges::any_of(overhead.keys, [](const sim::PanelKey& k) { return k.key == "some_key_of_later_versions"; }));

    ASSERT_EQ(config.virtual_cockpits.size(), 1u);
    EXPECT_EQ(config.virtual_cockpits[0].gauges.at(0).module, "e");
    // [Color] values come out as given, as 0 to 255 channels.
    EXPECT_EQ(config.colors.night, (sim::Rgb{60, 40, 40}));
    EXPECT_EQ(config.colors.luminous, (sim::Rgb{220, 180, 120}));
}

// A module named outside the panel's folder and the gauges folder is never
// loaded, even where a loadable one lies. Gauges cut off by their window
// are kept, the first few named; a panel prepared again (a restarted
// cockpit) keeps them without a new finding.
TEST(PanelWindow, PreparedPanelsLoadOnlyModulesInsideTheirFolders)
{
    // The "..\\prepared_outside" path climbs out of the panel's folder into a sibling scratch
    // folder that holds a loadable copy of render_fixture.gau, and gauge01 names the same place by
    // an absolute path. gauge02 to gauge08 sit at x 790 of an 800-wide window, so all seven reach
    // past its right edge.
    const std::filesystem::path dir = test::scratch_dir("prepared");
    const std::filesystem::path outside = test::scratch_dir("prepared_outside");
    std::filesystem::copy_file(test::test_gauges_dir / "render_fixture.gau", outside / "render_fixture.gau");
    std::string text = "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=800,420\n"
                       "gauge00=..\\prepared_outside\\render_fixture!render_fixture, 0, 0\n"
                       "gauge01=" + (outside / "render_fixture").string() + "!render_fixture, 0, 0\n";
    for (int n = 2; n < 9; ++n)
        text += "gauge0" + std::to_string(n) + "=render_fixture!render_fixture, 790, 0\n";
    sim::PanelConfig config = sim::read_panel_config(test::write_file(dir / "panel.cfg", text));
    // The relative path resolves to no module file, though one lies there.
    EXPECT_EQ(sim::find_module_file(config, test::test_gauges_dir, config.windows[0].gauges[0].module), std::nullopt);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start ? "prepared again" : "prepared");
        sim::Host host({.gauges_dir = test::test_gauges_dir});
        sim::prepare_panel(config, host);
        // The module under its outside path was never loaded into the host.
        EXPECT_EQ(host.find("../prepared_outside/render_fixture"), nullptr);
        // Of the nine gauges, the two outside modules are dropped and the seven cut-off ones are
        // kept.
        EXPECT_EQ(config.windows[0].gauges.size(), 7u);
        EXPECT_EQ(findings_of(config), (std::vector<std::string>{"5 module-outside", "6 module-outside", "7 outside-window",
                                                                 "8 outside-window", "9 outside-window", "10 outside-window",
                                                                 "11 outside-window", "12 outside-window"}));
        EXPECT_EQ(config.findings.back().message, "and 2 more gauges reaching past the window");
    }
}

// gauge00 has no size and draws at scale 1, gauge01 at 480 by 320 at scale 2, and gauge02 at width
// 120 at scale 0.5, its height following from the aspect.
TEST(PanelWindow, GaugesScaledToTheirPlacesOnThePanel)
{
    const std::filesystem::path file = test::write_file(test::scratch_dir("compose") / "panel.cfg", R"([Window Titles]
Window00=Main
[Window00]
size_mm=800,420
gauge00=render_fixture!render_fixture, 10, 20
gauge01=render_fixture!render_fixture, 300, 20, 480, 320
gauge02=render_fixture!render_fixture, 10, 200, 120
)");
    sim::PanelConfig config = sim::read_panel_config(file);
    sim::Host host({.gauges_dir = test::test_gauges_dir});
    sim::prepare_panel(config, host);
    host.start();
    host.run_cycle();
    sim::Renderer renderer;
    const sim::Picture window = sim::compose_window(config.windows[0], host, renderer, {});
    ASSERT_EQ(window.width(), 800);
    ASSERT_EQ(window.height(), 420);

    struct Placed {
        int x, y;
        double scale;
    };
    // The frame's red border and the background seen through its hole.
    for (const Placed& p : {Placed{10, 20, 1}, Placed{300, 20, 2}, Placed{10, 200, 0.5}}) {
        // A point of the gauge's own picture maps to its place plus the point times the scale,
        // truncated; at scale 2 from (300, 20), the point (10, 10) lands on (320, 40).
        auto at = [&](double gx, double gy) { return window.pixel(int(p.x + gx * p.scale), int(p.y + gy * p.scale)); };
        EXPECT_EQ(at(rf::frame.x + 2, rf::frame.y + 2), opaque(rf::frame_red)) << "scale " << p.scale;
        EXPECT_EQ(at(rf::frame.x + 10, rf::frame.y + 10), opaque(rf::background)) << "scale " << p.scale;
        // Two pixels past the gauge's scaled right edge, nothing of it is drawn.
        EXPECT_EQ(window.pixel(int(p.x + rf::width * p.scale) + 2, p.y + 2), sim::panel_background);
    }
    // The corner no gauge covers shows the panel background.
    EXPECT_EQ(window.pixel(2, 2), sim::panel_background);
    // At scale 0.5 from y 200 the gauge ends at 280, so row 279 is its last and row 281 lies below
    // it.
    EXPECT_EQ(window.pixel(10 + 119, 200 + 79), opaque(rf::background)) << "width 120 keeps the aspect: 80 high";
    EXPECT_EQ(window.pixel(10 + 119, 200 + 81), sim::panel_background);
}

// A panel's [Color] tints its windows: Day the plain pixels, Night the
// unlit ones and Luminous the self-lit ones under the panel lights, each
// channel value/255; a colour not given, or no [Color], keeps the default
// tints. Panels of different tints drawn by one renderer keep their own.
TEST(PanelWindow, ColorSectionTintsTheWindows)
{
    // The expected colour of a pixel is its plain colour times the case's factors, per channel,
    // rounded; e.g. grey 120 under Night red 60/255 gives 28.2, so 28.
    const test::Rgb face_grey{120, 130, 140};
    struct Case {
        const char* what;
        const char* colors;  // the [Color] section, if any
        bool night;
        sim::ToneFactors face_and_frame, lamp;
    };
    // These are the tints used when [Color] gives none: plain by day, and at night dimmed for face
    // and frame and warm for lit parts.
    const sim::ToneFactors plain{1, 1, 1}, dimmed{0.3, 0.3, 0.32}, warm{1, 0.88, 0.7};
    const Case cases[] = {
        {"no [Color] by day", "", false, plain, plain},
        {"no [Color] at night", "", true, dimmed, warm},
        {"Night and Luminous at night", "[Color]\nNight=60,50,50\nLuminous=200,160,100\n", true,
         {60 / 255.0, 50 / 255.0, 50 / 255.0}, {200 / 255.0, 160 / 255.0, 100 / 255.0}},
        {"Night alone at night", "[Color]\nNight=60,50,50\n", true, {60 / 255.0, 50 / 255.0, 50 / 255.0}, warm},
        {"Day by day", "[Color]\nDay=128,255,200\nNight=60,50,50\n", false, {128 / 255.0, 1, 200 / 255.0},
         {128 / 255.0, 1, 200 / 255.0}},
    };
    const auto tinted = [](test::Rgb c, sim::ToneFactors f) {
        return sim::Pixel{std::uint8_t(std::lround(c.r * f.r)), std::uint8_t(std::lround(c.g * f.g)),
                          std::uint8_t(std::lround(c.b * f.b)), 255};
    };
    // The spots are fixture coordinates shifted by the gauge's place at (10, 10), so they are in
    // window coordinates.
    const rf::Spot frame{10 + rf::frame.x + 1, 10 + rf::frame.y + 1}, lamp{10 + rf::lamp.x + 5, 10 + rf::lamp.y + 5};
    // One host and one renderer for every panel: the same gauge bitmaps
    // drawn in each panel's tints.
    sim::Host host({.gauges_dir = test::test_gauges_dir});
    std::vector<sim::PanelConfig> panels;
    for (const Case& c : cases) {
        // Each case gets its own folder, numbered by how many panels exist so far, so each panel
        // has its own face.bmp and [Color].
        const std::filesystem::path dir = test::scratch_dir("colors_" + std::to_string(panels.size()));
        test::write_file(dir / "face.bmp", test::bmp_file(300, 200, [&](int, int) { return face_grey; }));
        // The case's [Color] text is appended after the window section, so a panel without one has
        // no [Color] at all.
        panels.push_back(sim::read_panel_config(test::write_file(dir / "panel.cfg", std::string(R"([Window Titles]
Window00=Main
[Window00]
file=face.bmp
size_mm=300,200
gauge00=render_fixture!render_fixture, 10, 10
)") + c.colors)));
        sim::prepare_panel(panels.back(), host);
    }
    host.start();
    host.run_cycle();
    sim::Renderer renderer;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // A kept window (films, the cockpit) redraws a moved needle in the
        // same tints.
        sim::WindowPicture kept(panels[i].windows[0]);
        kept.draw(host, renderer, {.panel_lights = c.night});
        // i + 1 differs for each case, so every panel sees the needle move.
        host.set_token(rf::needle_token, double(i + 1));
        host.run_cycle();
        const sim::Picture& redrawn = kept.draw(host, renderer, {.panel_lights = c.night});
        const sim::Picture window = sim::compose_window(panels[i].windows[0], host, renderer, {.panel_lights = c.night});
        ASSERT_EQ(kept.redrawn(), 1);
        EXPECT_EQ(test::first_difference(redrawn, window), std::nullopt);
        EXPECT_EQ(window.pixel(2, 2), tinted(face_grey, c.face_and_frame)) << test::describe(window.pixel(2, 2));
        EXPECT_EQ(window.pixel(frame.x, frame.y), tinted({rf::frame_red.r, rf::frame_red.g, rf::frame_red.b}, c.face_and_frame))
            << test::describe(window.pixel(frame.x, frame.y));
        EXPECT_EQ(window.pixel(lamp.x, lamp.y), tinted({rf::lamp_white.r, rf::lamp_white.g, rf::lamp_white.b}, c.lamp))
            << test::describe(window.pixel(lamp.x, lamp.y));
    }
}

// Every gauge of the project's panel lies inside its window, clear of the
// others of that window.
TEST(PanelWindow, ProjectPanelGaugesLieInsideTheirWindowWithoutOverlapping)
{
    // Each gauge's extent comes from its module's bitmap size, and value() throws if a module has
    // no size, so every module of the project panel must load and have one.
    sim::PanelConfig config = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(config, host);
    struct Placed {
        const sim::PanelGauge& gauge;
        double left, top, right, bottom;
    };
    for (const sim::PanelWindow& window : config.windows) {
        SCOPED_TRACE("window " + std::to_string(window.number));
        std::vector<Placed> placed;
        for (const sim::PanelGauge& gauge : window.gauges) {
            const sim::Extent extent =
                sim::placed_extent(gauge, sim::gauge_bitmap_size(*host.find(gauge.module)).value());
            placed.push_back({gauge, double(gauge.x), double(gauge.y), gauge.x + extent.width, gauge.y + extent.height});
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& a = placed[i];
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= window.width && a.bottom <= window.height)
                << a.gauge.module << " (line " << a.gauge.line << ") reaches outside the window";
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& b = placed[j];
                // Two boxes overlap only where each starts before the other ends on both axes, so
                // gauges that merely share an edge pass.
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    << a.gauge.module << " (line " << a.gauge.line << ") overlaps " << b.gauge.module << " (line "
                    << b.gauge.line << ")";
            }
        }
    }
}

// Every window of the project panel must hold gauges and compose at its configured width.
TEST(PanelWindow, ProjectPanelFileComposes)
{
    sim::PanelConfig config = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(config, host);
    host.start();
    host.run_cycles(2);
    sim::Renderer renderer;
    for (const sim::PanelWindow& window : config.windows) {
        EXPECT_FALSE(window.gauges.empty());
        const sim::Picture picture = sim::compose_window(window, host, renderer, {});
        EXPECT_EQ(picture.width(), window.width);
    }
}

// Flight values moving every cycle, the panel lights switched on half way:
// the windows and film frames brought up to date from cycle to cycle match
// ones drawn afresh by a new renderer.
TEST(PanelWindow, CachedRedrawsMatchFreshDrawings)
{
    // window and frame_windows keep their pictures across cycles, and the frame is updated in
    // place by draw_panel_frame.
    sim::PanelConfig config = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(config, host);
    host.start();
    sim::Renderer renderer;
    sim::WindowPicture window(config.windows[0]);
    const sim::FrameSize size = sim::panel_frame_size(config);
    sim::Picture frame(size.width, size.height);
    std::vector<sim::WindowCache> frame_windows;
    const int gauges = int(config.windows[0].gauges.size());
    // Cycle 0 draws every gauge, so the redraw counts are gathered from cycle 1 on.
    int fewest = gauges, most = 0;
    const int cycles = 60;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        host.set_token(61, 250 + 2 * cycle);              // airspeed
        host.set_token(78, 5 * std::sin(cycle * 0.3));    // pitch
        host.set_token(80, 20 * std::sin(cycle * 0.2));   // bank
        host.set_token(81, std::fmod(270 + 7 * cycle, 360));  // heading
        host.set_token(10, cycle >= cycles / 2);          // panel lights
        host.run_cycle();
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        const sim::Picture& kept = window.draw(host, renderer, lighting);
        sim::draw_panel_frame(frame, config, host, renderer, lighting, frame_windows);
        if (cycle > 0) {
            fewest = std::min(fewest, window.redrawn());
            most = std::max(most, window.redrawn());
        }
        // The comparisons run at cycles 9, 19, 29, 39, 49 and 59, and at 30, the first cycle with
        // the panel lights on.
        if (cycle % 10 != 9 && cycle != cycles / 2)
            continue;
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        sim::Renderer fresh;
        const std::optional<std::string> window_difference =
            test::first_difference(kept, sim::compose_window(config.windows[0], host, fresh, lighting));
        // The message after << is built only when the check fails, so the optional is dereferenced
        // only when it holds a difference.
        EXPECT_FALSE(window_difference) << "window " << *window_difference;
        const std::optional<std::string> frame_difference =
            test::first_difference(frame, sim::compose_panel_frame(config, host, fresh, lighting));
        EXPECT_FALSE(frame_difference) << "frame " << *frame_difference;
    }
    // Values moved, yet most gauges were kept.
    EXPECT_GT(most, 0);
    EXPECT_LT(fewest, gauges);
    // Switching the lights on at cycle 30 changes every gauge's tint, so that cycle redraws all of
    // them.
    EXPECT_EQ(most, gauges) << "the lights switched on redraw every gauge";
}

// Turning gauges over each other, one reaching past the window's corner.
sim::PanelWindow overlapping_gauges()
{
    // The gauges are numbered in order of placement, and only airspeed_indicator gets a width,
    // 140.
    sim::PanelWindow window{.width = 700, .height = 400};
    int number = 0;
    auto place = [&](const char* module, int x, int y, std::optional<int> width) {
        window.gauges.push_back({.number = number++, .module = module, .gauge = module, .x = x, .y = y, .width = width});
    };
    place("horizontal_situation", 0, 0, {});
    place("attitude_director", 200, 100, {});
    place("airspeed_indicator", 150, 250, 140);
    place("radio_altimeter", 600, 300, {});
    place("standby_compass", 240, 0, {});
    return window;
}

// The same on a painted face whose top rows are see-through: the view out
// behind them moves with the attitude, under the gauges reaching into it,
// one of them alone there (redrawn from its underlay).
sim::PanelWindow overlapping_gauges_on_a_face()
{
    sim::PanelWindow window = overlapping_gauges();
    // Numbering continues from the five gauges already placed, with this sixth one at (600, 26)
    // and 60 wide.
    window.gauges.push_back({.number = int(window.gauges.size()), .module = "airspeed_indicator",
                             .gauge = "airspeed_indicator", .x = 600, .y = 26, .width = 60});
    window.background = std::make_shared<const sim::ModuleBitmap>(sim::read_bmp_file(
        test::write_file(test::scratch_dir("kept_face") / "face.bmp",
                         test::bmp_file(window.width, window.height, [](int x, int y) {
                             // The top 60 rows are black, and below them the grey's blue steps
                             // with x % 7, so a pixel taken from the wrong column shows up.
                             return y < 60 ? test::Rgb{0, 0, 0} : test::Rgb{90, 95, std::uint8_t(100 + x % 7)};
                         }))));
    return window;
}

// Flight values moving in turns, so a gauge's first changed element moves
// up and down its tree: heading and airspeed, then only the course
// deviation, then only the bank; the panel lights switch every 8 cycles.
void move_in_turns(sim::Host& host, int cycle)
{
    // Over four cycles three tokens move in the first, one each in the next two, and none in the
    // fourth.
    switch (cycle % 4) {
    case 0:
        host.set_token(81, std::fmod(270 + 11 * cycle, 360));  // heading
        host.set_token(61, 200 + 3 * cycle);                  // airspeed
        host.set_token(78, 4 * std::sin(cycle * 0.5));        // pitch
        break;
    case 1: host.set_token(40, 60 * std::sin(cycle * 0.7)); break;  // course deviation
    case 2: host.set_token(80, 25 * std::sin(cycle * 0.3)); break;  // bank
    default: break;
    }
    // Lights stay off for cycles 0 to 7, on for 8 to 15, and so on.
    host.set_token(10, (cycle / 8) % 2);  // panel lights
}

// Windows kept from cycle to cycle, with gauges redrawn from the pixels
// under their unchanged elements, match ones drawn afresh every cycle:
// every built gauge at its own and at half size, and gauges lying over
// each other, on the panel background and on a face with a view out.
TEST(PanelWindow, KeptWindowsOfEveryGaugeMatchFreshDrawings)
{
    // The gallery window lays out every built gauge at its own and at half size, 1280 wide; all
    // three windows draw from the one host.
    sim::Host host({.gauges_dir = test::gauges_dir});
    const std::vector<sim::PanelWindow> windows = {sim::gallery_window(host, test::built_gauges(), 1280), overlapping_gauges(),
                                                   overlapping_gauges_on_a_face()};
    host.start();
    sim::Renderer renderer;
    // One kept picture per window lasts through all 34 cycles.
    std::vector<sim::WindowPicture> kept(windows.begin(), windows.end());
    for (int cycle = 0; cycle < 34; ++cycle) {
        move_in_turns(host, cycle);
        host.run_cycle();
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const sim::Picture& picture = kept[i].draw(host, renderer, lighting);
            // Cycle 0 draws everything, and cycles 8, 16, 24 and 32 switch the lights, so only the
            // other cycles must redraw fewer than all the gauges.
            if (cycle % 8 != 0)
                EXPECT_LT(kept[i].redrawn(), int(windows[i].gauges.size())) << "window " << i;
            // A new renderer for each comparison holds nothing cached, so its window is drawn
            // wholly from the current tokens.
            sim::Renderer fresh;
            const auto difference = test::first_difference(picture, sim::compose_window(windows[i], host, fresh, lighting));
            EXPECT_FALSE(difference) << "window " << i << " " << *difference;
        }
    }
}

}  // namespace
