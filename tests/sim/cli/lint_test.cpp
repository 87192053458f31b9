// panelsim lint: its findings, exit status and JSON on panel files written
// as other aircraft's are, and on small files that each show a fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/cli/command_line.h"
#include "sim/cli/commands.h"
#include "sim/render/panel_ini.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/panel_text.h"

namespace {

const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
const std::filesystem::path source_dir = PANEL_SOURCE_DIR;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs lint through run_guarded, which turns errors into a status and text on err; an unreadable
// panel is expected to give status 2.
Outcome lint(const std::filesystem::path& panel, bool json)
{
    std::ostringstream out, err;
    const int status = sim::run_guarded([&] { return sim::lint_command(panel, gauges_dir, json, out); }, err);
    return {status, out.str(), err.str()};
}

// The fixture folder copied to a scratch folder, with a built module in
// its sub-folder as an aircraft's panel folder would hold it.
std::filesystem::path other_aircraft()
{
    const std::filesystem::path dir = test::scratch_dir("other_aircraft");
    // Overwriting lets the copy succeed even when the scratch folder already holds files from an
    // earlier run.
    std::filesystem::copy(source_dir / "tests/fixtures/panels/other_aircraft", dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(dir / "Sub");
    // The module sits in a sub-folder, as in an aircraft's panel folder, so the panel's "Sub/..."
    // gauge line can resolve.
    std::filesystem::copy_file(gauges_dir / "radar_call_button.gau", dir / "Sub" / "radar_call_button.gau",
                               std::filesystem::copy_options::overwrite_existing);
    return dir / "panel.cfg";
}

TEST(Lint, AnotherAircraftsPanelFileReadsWithoutFault)
{
    const Outcome outcome = lint(other_aircraft(), true);
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const nlohmann::json document = nlohmann::json::parse(outcome.out);
    // Notes are allowed here, but any fault in another aircraft's file would fail the test.
    for (const nlohmann::json& finding : document["findings"])
        EXPECT_EQ(finding["severity"], "note") << finding.dump();
    ASSERT_EQ(document["windows"].size(), 2u);
    const nlohmann::json& main = document["windows"][0];
    EXPECT_EQ(main["ident"], "MAIN_PANEL");
    const nlohmann::json& radar = main["gauges"][1];
    // The copied file's name is all lower case while the module is reported as written in the
    // panel, so found being true at 142 needs a match that ignores case.
    EXPECT_EQ(radar["module"], "Sub/Radar_Call_Button");
    EXPECT_EQ(radar["width"], 60);
    // A JSON null is expected here, and for the third gauge's width at 143, rather than a number.
    EXPECT_EQ(radar["height"], nullptr);
    EXPECT_EQ(radar["parameter"], "CP");
    EXPECT_EQ(radar["found"], true);
    EXPECT_EQ(main["gauges"][2]["width"], nullptr);
    EXPECT_EQ(document["windows"][1]["ident"], "MINIPANEL");
    ASSERT_EQ(document["virtual_cockpits"].size(), 1u);
    EXPECT_EQ(document["virtual_cockpits"][0]["gauges"][0]["found"], true);
}

TEST(Lint, EachFaultIsNamedWithItsKindAndLine)
{
    const std::filesystem::path dir = test::scratch_dir("lint_faults");
    // A module that would load, where the simulator never looks.
    const std::filesystem::path outside = test::scratch_dir("outside");
    std::filesystem::copy_file(gauges_dir / "gear_lever.gau", outside / "gear_lever.gau");
    struct Case {
        const char* what;
        std::string gauges;  // lines of Window00, 200x200, from line 5
        const char* finding; // "line kind severity"
        const char* part;    // of its message
    };
    const Case cases[] = {
        {"module in the folder above", "gauge00=..\\outside\\gear_lever!gear_lever, 0, 0\n", "5 module-outside fault",
         "../outside/gear_lever lies outside the panel's folder"},
        {"module at an absolute path", "gauge00=" + (outside / "gear_lever").string() + "!gear_lever, 0, 0\n",
         "5 module-outside fault", "outside the panel's folder"},
        {"module on a drive", "gauge00=C:\\gear_lever!gear_lever, 0, 0\n", "5 module-outside fault",
         "outside the panel's folder"},
        {"missing module", "gauge00=no_such!no_such, 0, 0\n", "5 missing-module fault", "no_such.gau"},
        {"missing gauge", "gauge00=gear_lever!gear_levr, 0, 0\n", "5 missing-gauge fault", "it has gear_lever"},
        {"outside its window", "gauge00=gear_lever!gear_lever, 190, 0\n", "5 outside-window fault", "reaches past"},
        {"clicks taken by the upper gauge",
         "gauge00=gear_lever!gear_lever, 0, 0\ngauge01=battery_switch!battery_switch, 5, 5\n",
         "6 overlapping-click-areas note", "battery_switch lies over gear_lever (line 5)"},
        {"gap", "gauge00=gear_lever!gear_lever, 0, 0\ngauge02=battery_switch!battery_switch, 100, 0\n",
         "6 numbering-break fault", "gauge02 (battery_switch!battery_switch, line 6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "panel.cfg") << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=200,200\n" << c.gauges;
        const Outcome outcome = lint(dir / "panel.cfg", true);
        const nlohmann::json findings = nlohmann::json::parse(outcome.out)["findings"];
        // Each case must produce exactly one finding, so a file that shows one fault does not also
        // trigger others.
        ASSERT_EQ(findings.size(), 1u) << findings.dump();
        const nlohmann::json& f = findings[0];
        EXPECT_EQ(std::to_string(f["line"].get<int>()) + " " + f["kind"].get<std::string>() + " " +
                      f["severity"].get<std::string>(),
                  c.finding);
        EXPECT_NE(f["message"].get<std::string>().find(c.part), std::string::npos) << f["message"];
        // The exit status is 1 when the single finding is a fault and 0 when it is a note.
        EXPECT_EQ(outcome.status, f["severity"] == "fault" ? 1 : 0);
    }
}

// Findings of a lint --json document as "line kind".
std::vector<std::string> findings_of(const nlohmann::json& document)
{
    std::vector<std::string> found;
    for (const nlohmann::json& f : document["findings"])
        found.push_back(std::to_string(f["line"].get<int>()) + " " + f["kind"].get<std::string>());
    return found;
}

std::string repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// The smallest panel files that would stop lint, hang it, make it load a
// module from elsewhere, hide a window or flood it with findings.
TEST(Lint, HostilePanelFiles)
{
    const std::filesystem::path dir = test::scratch_dir("lint_hostile");
    // Opening a named pipe for reading waits for a writer, so lint must refuse the background
    // bitmap without opening it or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    const std::string main = "[Window Titles]\nWindow00=Main\n[Window00]\n";
    std::string on_one_spot = main + "size_mm=200,200\n";
    for (int n = 0; n < 2000; ++n)
        on_one_spot += sim::numbered_name("gauge", n) + "=gear_lever!gear_lever, 0, 0\n";
    struct Case {
        const char* what;
        std::string text;
        int status;
        std::vector<std::string> findings;  // "line kind"
        std::size_t windows;                // listed
        // When empty, no message is checked.
        std::string part = {};              // of the last finding's message
    };
    const Case cases[] = {
        {"bitmap a folder", main + "size_mm=10,10\nfile=.\n", 1, {"5 background"}, 1, "is a folder"},
        {"bitmap a pipe", main + "size_mm=10,10\nfile=pipe.bmp\n", 1, {"5 background"}, 1, "not a regular file"},
        {"bitmap a device", main + "size_mm=10,10\nfile=/dev/null\n", 1, {"5 background"}, 1, "not a regular file"},
        {"a window of a background colour alone", main + "background_color=10,20,30\n", 1, {"3 background"}, 1,
         "no usable size"},
        {"a window sized by its unreadable bitmap", main + "file=.\n", 1, {"3 background", "4 background"}, 1,
         "is a folder"},
        {"a window sized by a bad size_mm", main + "size_mm=-4\n", 1, {"4 syntax"}, 1},
        {"65 titled windows", test::numbered_windows(65), 1, {"66 too-many-windows"}, 64,
         "at most 64 windows, Window00 to Window63: it does not create Window64 (W64, line 66)"},
        {"66 titled windows", test::numbered_windows(66), 1, {"66 too-many-windows"}, 64,
         "Window64 (W64, line 66), Window65 (W65, line 67)"},
        {"lines ending in a lone CR", "[Window Titles]\rWindow00=Main\r[Window00]\rsize_mm=10\rjust words\r", 1,
         {"5 syntax"}, 1, "\"just words\" is neither"},
        {"one key thousands of times", main + repeated("size_mm=10\n", 3000), 1,
         {"5 duplicate-key", "6 duplicate-key", "7 duplicate-key", "8 duplicate-key", "9 duplicate-key", "10 duplicate-key"},
         1, "and 2,994 more repeated keys or sections"},
        {"thousands of gauges on one spot", on_one_spot, 0,
         {"6 overlapping-click-areas", "7 overlapping-click-areas", "7 overlapping-click-areas",
          "8 overlapping-click-areas", "8 overlapping-click-areas", "8 overlapping-click-areas"},
         1, "and 1,998,995 more overlapping pairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written in binary so lone CR bytes and other raw bytes reach lint exactly as given.
        std::ofstream(dir / "panel.cfg", std::ios::binary) << c.text;
        const Outcome outcome = lint(dir / "panel.cfg", true);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        const nlohmann::json document = nlohmann::json::parse(outcome.out);
        EXPECT_EQ(findings_of(document), c.findings);
        EXPECT_EQ(document["windows"].size(), c.windows);
        for (const nlohmann::json& f : document["findings"])
            EXPECT_EQ(f["message"].get<std::string>().find('\r'), std::string::npos) << f["message"];
        if (!c.part.empty() && !document["findings"].empty())
            EXPECT_NE(document["findings"].back()["message"].get<std::string>().find(c.part), std::string::npos)
                << document["findings"].back()["message"];
    }
}

// Each window the simulator creates is listed with what sizes it; text of
// the panel file reaches the JSON as the Windows-1252 it is written in.
TEST(Lint, WindowsAreListedWithWhatSizesThem)
{
    const std::filesystem::path dir = test::scratch_dir("lint_listed");
    std::ofstream(dir / "panel.cfg", std::ios::binary)
        << "[Window Titles]\nWindow00=Caf\xe9\nWindow01=Colour\n[Window00]\nsize_mm=10\n[Window01]\nbackground_color=1,2,3\n";
    const Outcome outcome = lint(dir / "panel.cfg", true);
    // Status 1 comes from Window01, whose background colour alone gives it no usable size; that is
    // why its sized_by at 280 is null.
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    const nlohmann::json windows = nlohmann::json::parse(outcome.out)["windows"];
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]["title"], "Caf\u00e9");
    EXPECT_EQ(windows[0]["sized_by"], "size_mm");
    EXPECT_EQ(windows[1]["title"], "Colour");
    EXPECT_EQ(windows[1]["sized_by"], nullptr);
}

TEST(Lint, PanelFilesThatAreNotRegularFilesAreUnreadable)
{
    const std::filesystem::path dir = test::scratch_dir("lint_unreadable");
    ASSERT_EQ(::mkfifo((dir / "pipe.cfg").c_str(), 0600), 0);
    // A directory and a named pipe are both rejected with status 2 rather than being read.
    for (const std::filesystem::path& panel : {dir, dir / "pipe.cfg"}) {
        const Outcome outcome = lint(panel, false);
        EXPECT_EQ(outcome.status, 2) << panel;
        EXPECT_NE(outcome.err.find(panel.string() + ": cannot read the panel file"), std::string::npos) << outcome.err;
    }
}

TEST(Lint, ExitStatusAndSummary)
{
    const Outcome ours = lint(source_dir / "panels/panel.cfg", false);
    EXPECT_EQ(ours.status, 0) << ours.out;
    // The project's own panel must have every one of its 53 gauges found.
    EXPECT_NE(ours.out.find("53 of 53 gauges found; 0 faults"), std::string::npos) << ours.out;

    const Outcome unreadable = lint(test::scratch_dir("lint_none") / "absent.cfg", false);
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("cannot read the panel file"), std::string::npos) << unreadable.err;
}

}  // namespace
