// Command lines as a user types them: the first line each prints, on which
// stream, and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/cli/command_line.h"
#include "sim/cli/commands.h"
#include "tests/support/scratch_dir.h"

namespace {

// Expected messages embed these folders, so the cases compare the exact paths the commands report.
const std::string source_dir = PANEL_SOURCE_DIR;
const std::string gauges_dir = PANEL_GAUGES_DIR;

// What one call of panelsim_main leaves behind: its exit status and all it wrote to each stream.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the command line in process and writes to string streams, so the test reads back both
// outputs and the terminal sees nothing.
Outcome panelsim(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    const int status = sim::panelsim_main(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Everything before the first line feed. When there is none, find returns npos and substr takes
// the whole text.
std::string first_line(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// One command line, the status it must return, which stream carries its message, and the expected
// start of that stream's first line.
struct Case {
    std::vector<std::string> arguments;
    int status;
    bool on_stderr;
    std::string first_line;
};

// Folders and files the command lines below name.
struct Fixtures {
    // dir is declared first, so it is initialised before the paths built from it below; moving it
    // down would build them from an empty path.
    std::filesystem::path dir = test::scratch_dir("panelsim_cli_tests");
    std::string empty = (dir / "empty").string();
    std::string windows = (dir / "windows").string();
    std::string pictures = (dir / "pictures").string();
    std::string tokens_with_header = (dir / "with_header.toml").string();
    std::string mistyped_token = (dir / "mistyped.toml").string();
    std::string off_window = (dir / "off_window.cfg").string();
    std::string mistyped_gauge = (dir / "mistyped_gauge.cfg").string();

    Fixtures()
    {
        std::filesystem::create_directories(empty);
        std::filesystem::create_directories(windows);
        std::ofstream(windows + "/gear_lever.gau", std::ios::binary) << "MZ\x90\0\3\0\0\0";
        std::ofstream(tokens_with_header) << "[tokens]\nGEAR_HANDLE_POS = 1\n";
        std::ofstream(mistyped_token) << "GEAR_HANDLE_POS = 1\nAIRSPEEED = 120\n";
        std::ofstream(off_window) << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\ngauge00=gear_lever!gear_lever, 90, 10\n";
        std::ofstream(mistyped_gauge) << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,100\ngauge00=gear_levr!gear_lever, 0, 0\n";
    }
};

// Takes the fixtures because several expected messages contain their paths.
std::vector<Case> cases(const Fixtures& f)
{
    // Shared by several cases: the overview usage goes to stdout for help and to stderr with
    // status 2 when no command is given.
    const std::string usage = "usage: panelsim COMMAND [OPTIONS]   (panelsim COMMAND --help for one command)";
    const std::string run_usage = "usage: panelsim run SCENARIO.toml [--gauges DIR] [--trace FILE] [--calls]";
    return {
        // Help and mistyped commands and options.
        {{}, 2, true, usage},
        {{"help"}, 0, false, usage},
        {{"--help"}, 0, false, usage},
        {{"help", "run"}, 0, false, run_usage},
        {{"help", "rnu"}, 2, true, "panelsim help: unknown command rnu; did you mean run?"},
        {{"frobnicate"}, 2, true, "panelsim: unknown command frobnicate (panelsim help lists the commands)"},
        {{"rener"}, 2, true, "panelsim: unknown command rener; did you mean render? (panelsim help lists the commands)"},
        {{"run", "--help"}, 0, false, run_usage},
        {{"render", "-h"}, 0, false, "usage: panelsim render GAUGE... [--gauges DIR] --out OUTDIR [--tokens FILE]"},
        {{"panel", "--help"}, 0, false, "usage: panelsim panel PANEL.cfg [--gauges DIR] --out FILE.png [--tokens FILE]"},
        {{"list", "--help"}, 0, false, "usage: panelsim list [GAUGE...] [--gauges DIR] [--json]"},
        {{"tokens", "--help"}, 0, false, "usage: panelsim tokens [--gauges DIR] [--json]"},
        {{"keys", "--help"}, 0, false, "usage: panelsim keys [--gauges DIR] [--json]"},
        {{"run"}, 2, true, "panelsim run: missing SCENARIO.toml (usage: panelsim run SCENARIO.toml [OPTIONS])"},
        {{"run", "a.toml", "b.toml"}, 2, true,
         "panelsim run: unexpected b.toml (usage: panelsim run SCENARIO.toml [OPTIONS])"},
        {{"run", "a.toml", "--gauge", "x"}, 2, true, "panelsim run: unknown option --gauge; did you mean --gauges?"},
        {{"run", "a.toml", "--trace"}, 2, true, "panelsim run: --trace needs a value (--trace FILE)"},
        {{"run", "a.toml", "--trace", "a", "--trace", "b"}, 2, true, "panelsim run: --trace is given twice"},
        {{"run", "a.toml", "--calls"}, 2, true, "panelsim run: --calls adds calls to the trace; give --trace FILE too"},
        {{"run", "a.toml", "--every", "3"}, 2, true,
         "panelsim run: --every sets how often --png draws; give --png DIR too"},
        {{"run", "a.toml", "--png", "p", "--every", "0"}, 2, true,
         "panelsim run: --every needs a whole number of cycles from 1, not \"0\""},
        {{"run", "a.toml", "--film", "a.mp4"}, 2, true,
         "panelsim run: --film, --soundtrack and --report show a panel; give --panel PANEL.cfg too"},
        {{"render", "gear_lever"}, 2, true, "panelsim render: --out OUTDIR is required (the folder for <gauge>.png)"},
        {{"render", "--out", "x"}, 2, true,
         "panelsim render: missing GAUGE... (usage: panelsim render GAUGE... --out OUTDIR [OPTIONS])"},
        {{"panel", source_dir + "/panels/panel.cfg"}, 2, true,
         "panelsim panel: --out FILE.png is required (the picture of the first window)"},

        // Summaries.
        {{"run", source_dir + "/scenarios/demo.toml"}, 0, false,
         "flying " + source_dir + "/scenarios/demo.toml: 9 steps, 80 cycles; each line: cycle, key or sound, gauge, "
         "then the key event and its value or the sound call"},

        // Discovery.
        {{"list"}, 0, false, "adf_panel  (no tooltip)  2 elements, 6 click areas"},
        {{"list", "gear_lever"}, 0, false, "gear_lever, tooltip \"Gear Lever\""},
        {{"list", "gear_lever", "--json"}, 0, false, "[{\"module\":\"gear_lever\",\"gauge\":\"gear_lever\","},
        {{"list", "gear_levr"}, 2, true,
         "panelsim list: no gauge gear_levr in " + gauges_dir + "; did you mean gear_lever?"},
        {{"tokens"}, 0, false, "id    name "},
        {{"tokens", "--json"}, 0, false, "[{\"id\":1,\"name\":\"TICK18\",\"unit\":\"counter, 18 a second\","},
        {{"keys"}, 0, false, "key events found by pressing each click area once in a throw-away host"},
        {{"keys", "--json"}, 0, false,
         "[{\"id\":\"0x1002c\",\"name\":\"AP_MASTER\",\"senders\":[{\"gauge\":\"autopilot_master_button\","},

        // Mistakes that used to pass in silence or unclearly.
        {{"list", "--gauges", f.empty}, 2, true, "panelsim list: " + f.empty + ": no .gau modules in this folder"},
        {{"keys", "--gauges", f.dir.string() + "/none"}, 2, true,
         "panelsim keys: " + f.dir.string() + "/none: no such gauges folder"},
        {{"list", "--gauges", f.windows}, 2, true,
         "panelsim list: " + f.windows + "/gear_lever.gau: this is a Windows DLL; the Linux host loads the Linux "
         "build's modules (build/linux/gauges)"},
        {{"render", "gear_lever", "--out", f.pictures, "--tokens", f.tokens_with_header}, 0, false,
         f.pictures + "/gear_lever.png"},
        {{"render", "gear_lever", "--out", f.pictures, "--tokens", f.mistyped_token}, 2, true,
         "panelsim: " + f.mistyped_token + ":2: unknown token AIRSPEEED; did you mean AIRSPEED?"},
        {{"render", "gear_levers", "--out", f.pictures}, 2, true,
         "panelsim: no gauge gear_levers in " + gauges_dir + "; did you mean gear_lever?"},
        {{"run", source_dir + "/scenarios/demo.toml", "--gauges", f.dir.string() + "/none"}, 2, true,
         "panelsim: " + source_dir + "/scenarios/demo.toml:5: " + f.dir.string() + "/none: no such gauges folder"},
    };
}

// For each case the chosen stream's first line must start with the expected text, and the other
// stream must be empty. A right message on the wrong stream therefore still fails.
TEST(CommandLine, FirstLineAndStatusOfEachCommandLine)
{
    const Fixtures fixtures;
    for (const Case& c : cases(fixtures)) {
        // The joined arguments label any failure with the command line as a user would type it.
        std::string line;
        for (const std::string& argument : c.arguments)
            line += " " + argument;
        SCOPED_TRACE("panelsim" + line);
        const Outcome outcome = panelsim(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        // The first line as written, or its start where the rest depends on the modules.
        const std::string first = first_line(c.on_stderr ? outcome.err : outcome.out);
        // Comparing a prefix lets cases whose line goes on with module-dependent detail, such as
        // list, tokens and keys, give only the stable start.
        EXPECT_EQ(first.substr(0, c.first_line.size()), c.first_line);
        EXPECT_EQ(c.on_stderr ? outcome.out : outcome.err, "");
    }
}

// A gauge the simulator would not show is a warning naming its line; the
// windows are drawn all the same.
TEST(CommandLine, PanelWarningsNameTheLine)
{
    const Fixtures f;
    const std::string gauges_dir = PANEL_GAUGES_DIR;
    struct PanelCase {
        std::vector<std::string> arguments;
        std::string warning;
    };
    const PanelCase cases[] = {
        {{"panel", f.off_window, "--out", f.pictures + "/panel.png", "--gauges", f.empty},
         "panelsim: " + f.off_window + ":5: module gear_lever.gau is neither in the panel's folder nor in " + f.empty},
        {{"panel", f.mistyped_gauge, "--out", f.pictures + "/panel.png"},
         "panelsim: " + f.mistyped_gauge + ":5: module gear_levr.gau is neither in the panel's folder nor in " +
             gauges_dir + " (the simulator shows nothing here); did you mean gear_lever?"},
        {{"panel", f.off_window, "--out", f.pictures + "/panel.png"},
         "panelsim: " + f.off_window + ":5: gear_lever at (90, 10) size 32x145 reaches past its 100x100 window"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const Outcome outcome = panelsim(c.arguments);
        // A warning does not change the status: the command exits 0 and still prints the picture's
        // path.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(first_line(outcome.err).substr(0, c.warning.size()), c.warning);
        EXPECT_EQ(first_line(outcome.out), f.pictures + "/panel.png");
    }
}

// Each command in command_table must appear in the overview, indented two spaces and followed by a
// space. The help text and the table therefore cannot drift apart.
TEST(CommandLine, OverviewListsEveryCommandWithItsSummary)
{
    const Outcome outcome = panelsim({"help"});
    for (const sim::Command& command : sim::command_table())
        EXPECT_NE(outcome.out.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
}

// nearest ignores case, as "airspeed" shows, and tolerates one extra, missing or swapped letter.
// It returns nothing when no name is close. did_you_mean returns an empty string in that case, so
// callers can append it unconditionally.
TEST(CommandLine, NearestNameIsOnlySuggestedWhenClose)
{
    const std::vector<std::string> names = {"AIRSPEED", "AIRCRAFT_ON_GROUND", "G_FORCE"};
    EXPECT_EQ(sim::nearest("AIRSPEEED", names), "AIRSPEED");
    EXPECT_EQ(sim::nearest("airspeed", names), "AIRSPEED");
    EXPECT_EQ(sim::nearest("GFORCE", names), "G_FORCE");
    EXPECT_EQ(sim::nearest("ALTITUDE", names), std::nullopt);
    EXPECT_EQ(sim::did_you_mean("XYZ", names), "");
}

}  // namespace

namespace {

// The scenario runs 40 idle cycles, then a press and 2 more, 42 in all. With progress on, counts
// go to stderr, each starting with a carriage return to overwrite the last, as the counts at
// cycles 18 and 36 show.
TEST(RunCommand, ProgressOnATerminalIsWipedBeforeEveryLineAndAtTheEnd)
{
    const std::filesystem::path scenario = test::scratch_dir("progress") / "panelsim_progress.toml";
    std::ofstream(scenario) << "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = 40\n"
                               "[[step]]\npress = { gauge = \"radar_call_button\", x = 5, y = 5 }\ncycles = 2\n";
    std::ostringstream out, err;
    const int status = sim::run_command(
        {.scenario = scenario, .gauges_dir = PANEL_GAUGES_DIR, .progress = true}, out, err);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "\rcycle 18 of 42\rcycle 36 of 42\r\033[K");  // wiped before the key event's line
    // Standard output must hold no carriage return, so the progress display never mixes into the
    // cycle lines.
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_NE(out.str().find("cycle 41  key    radar_call_button"), std::string::npos) << out.str();
}

}  // namespace
