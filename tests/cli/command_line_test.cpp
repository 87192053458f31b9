// Command lines as a user types them: the first line each prints, on which
// stream, and the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/cli/command_line.h"

namespace {

// PANEL_SOURCE_DIR is fixed when the test is compiled, so the panel case names a panel.cfg that
// exists in the source tree.
const std::string source_dir = PANEL_SOURCE_DIR;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome panelsim(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    // The entry point runs in-process with string streams as its output and error streams, so both
    // can be inspected after it returns.
    const int status = sim::panelsim_main(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::string first_line(const std::string& text)
{
    // find gives npos when there is no newline, and substr(0, npos) then returns the whole text.
    return text.substr(0, text.find('\n'));
}

struct Case {
    std::vector<std::string> arguments;
    int status;
    // Chooses which stream must carry first_line; the other must stay empty.
    bool on_stderr;
    std::string first_line;
};

// Errors exit with 2 and help exits with 0; no arguments prints the usage line, but to stderr with
// status 2, while "help" and "--help" print it to stdout.
const Case cases[] = {
    {{}, 2, true, "usage: panelsim COMMAND [OPTIONS]   (panelsim COMMAND --help for one command)"},
    {{"help"}, 0, false, "usage: panelsim COMMAND [OPTIONS]   (panelsim COMMAND --help for one command)"},
    {{"--help"}, 0, false, "usage: panelsim COMMAND [OPTIONS]   (panelsim COMMAND --help for one command)"},
    {{"help", "run"}, 0, false,
     "usage: panelsim run SCENARIO.toml [--gauges DIR] [--trace FILE] [--calls] [--png DIR] [--every N] [--panel PANEL.cfg] [--film FILE.mp4] [--soundtrack FILE.wav] [--report FILE.html] [--sounds DIR]"},
    {{"help", "rnu"}, 2, true, "panelsim help: unknown command rnu; did you mean run?"},
    {{"frobnicate"}, 2, true, "panelsim: unknown command frobnicate (panelsim help lists the commands)"},
    {{"rener"}, 2, true, "panelsim: unknown command rener; did you mean render? (panelsim help lists the commands)"},
    {{"run", "--help"}, 0, false,
     "usage: panelsim run SCENARIO.toml [--gauges DIR] [--trace FILE] [--calls] [--png DIR] [--every N] [--panel PANEL.cfg] [--film FILE.mp4] [--soundtrack FILE.wav] [--report FILE.html] [--sounds DIR]"},
    {{"render", "-h"}, 0, false, "usage: panelsim render GAUGE... [--gauges DIR] --out OUTDIR [--tokens FILE]"},
    {{"panel", "--help"}, 0, false, "usage: panelsim panel PANEL.cfg [--gauges DIR] --out FILE.png [--tokens FILE]"},
    {{"list", "--help"}, 0, false, "usage: panelsim list [--gauges DIR]"},
    {{"run"}, 2, true,
     "panelsim run: missing SCENARIO.toml (usage: panelsim run SCENARIO.toml [--gauges DIR] [--trace FILE] [--calls] "
     "[--png DIR] [--every N] [--panel PANEL.cfg] [--film FILE.mp4] [--soundtrack FILE.wav] [--report FILE.html] [--sounds DIR])"},
    {{"run", "a.toml", "b.toml"}, 2, true,
     "panelsim run: unexpected b.toml (usage: panelsim run SCENARIO.toml [--gauges DIR] [--trace FILE] [--calls] "
     "[--png DIR] [--every N] [--panel PANEL.cfg] [--film FILE.mp4] [--soundtrack FILE.wav] [--report FILE.html] [--sounds DIR])"},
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
    {{"render", "gear_lever"}, 2, true,
     "panelsim render: --out OUTDIR is required (the folder for <gauge>.png)"},
    {{"render", "--out", "x"}, 2, true,
     "panelsim render: missing GAUGE... (usage: panelsim render GAUGE... [--gauges DIR] --out OUTDIR [--tokens FILE])"},
    {{"panel", source_dir + "/panels/panel.cfg"}, 2, true,
     "panelsim panel: --out FILE.png is required (the picture of the first window)"},
};

TEST(CommandLine, FirstLineAndStatusOfEachCommandLine)
{
    for (const Case& c : cases) {
        std::string line;
        // Rebuilds the typed command line so a failure names the exact case.
        for (const std::string& argument : c.arguments)
            line += " " + argument;
        SCOPED_TRACE("panelsim" + line);
        const Outcome outcome = panelsim(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(first_line(c.on_stderr ? outcome.err : outcome.out), c.first_line);
        // The stream not chosen by on_stderr must be empty, so nothing leaks onto the wrong one.
        EXPECT_EQ(c.on_stderr ? outcome.out : outcome.err, "");
    }
}

TEST(CommandLine, OverviewListsEveryCommandWithItsSummary)
{
    const Outcome outcome = panelsim({"help"});
    // Each command's name must appear with two spaces before it and one after, as a row of the
    // overview.
    for (const sim::Command& command : sim::command_table())
        EXPECT_NE(outcome.out.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
}

TEST(CommandLine, NearestNameIsOnlySuggestedWhenClose)
{
    const std::vector<std::string> names = {"AIRSPEED", "AIRCRAFT_ON_GROUND", "G_FORCE"};
    // One extra letter, a change of case, or a missing underscore still counts as close.
    EXPECT_EQ(sim::nearest("AIRSPEEED", names), "AIRSPEED");
    EXPECT_EQ(sim::nearest("airspeed", names), "AIRSPEED");
    EXPECT_EQ(sim::nearest("GFORCE", names), "G_FORCE");
    // ALTITUDE is too far from every name, so there is no suggestion.
    EXPECT_EQ(sim::nearest("ALTITUDE", names), std::nullopt);
    // With nothing close, did_you_mean returns an empty string rather than a hint.
    EXPECT_EQ(sim::did_you_mean("XYZ", names), "");
}

}  // namespace
