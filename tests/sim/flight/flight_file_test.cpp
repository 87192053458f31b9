// Flight files: bad input stops before the first cycle naming file, line
// and column; a good one samples its columns, presses and writes at their
// times, and the systems model answers the panel.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "sim/cli/command_line.h"
#include "sim/cli/fly_command.h"
#include "sim/flight/flight.h"
#include "tests/support/scratch_dir.h"

namespace {

// The folder the gauges are loaded from, given by the build as a macro.
const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;

const std::filesystem::path& scratch()
{
    // Made once per process. Every flight, panel and trace file written here goes into it.
    static const std::filesystem::path dir = test::scratch_dir("flight_files");
    return dir;
}

std::filesystem::path write_file(const std::string& name, const std::string& text)
{
    const auto path = scratch() / name;
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when its path is returned.
    std::ofstream(path) << text;
    return path;
}

std::filesystem::path small_panel()
{
    // One window with four gauges. The press cases rely on heading_window's 41x12 bitmap and on
    // gear_lever not being one of them.
    return write_file("small_panel.cfg", "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=400,420\n"
                                         "gauge00=autopilot_master_button!autopilot_master_button, 0, 0\n"
                                         "gauge01=heading_window!heading_window, 50, 0\n"
                                         "gauge02=approach_callouts!approach_callouts, 0, 100\n"
                                         "gauge03=throttle_pedestal!throttle_pedestal, 0, 150\n");
}

struct Outcome {
    int status;
    // trace is empty when the run wrote no trace file.
    std::string out, err, trace;
};

Outcome fly(const std::filesystem::path& flight)
{
    // Removing the trace first keeps a file from an earlier run from being read as this run's.
    const auto trace = scratch() / (flight.stem().string() + ".jsonl");
    std::filesystem::remove(trace);
    std::ostringstream out, err;
    // run_guarded turns what fly_command throws into a status and a message on err. These tests
    // expect 2 for refused input and 1 for a trace that cannot be written.
    const int status = sim::run_guarded(
        [&] {
            return sim::fly_command({.flight = flight, .panel = small_panel(), .gauges_dir = gauges_dir, .trace = trace},
                                    out, err);
        },
        err);
    std::ifstream in(trace);
    std::stringstream lines;
    lines << in.rdbuf();
    return {status, out.str(), err.str(), lines.str()};
}

TEST(FlightFile, BadInputStopsBeforeTheFirstCycleNamingFileLineAndColumn)
{
    // Places are 1-based line and column, and a comment line counts as a line. 100 hours is 360000
    // s, and just_too_long spans 10 to 360010.5, which is 360000.5 s. The seven presses held
    // 1000000 cycles each are made one after another, 7000000 cycles or about 388889 s at 18
    // cycles a second.
    const struct {
        const char* name;
        const char* text;
        const char* where;
        const char* problem;
    } cases[] = {
        {"not_a_number", "time,AIRSPEED\n0,10\n1,fast\n", ":3:2:", "\"fast\" is not a number"},
        {"ragged_short", "time,AIRSPEED,PANEL_LIGHTS\n0,10,0\n1,20\n", ":3:3:", "2 cells where the header has 3"},
        {"ragged_long", "time,AIRSPEED\n0,10,5\n", ":2:3:", "3 cells where the header has 2"},
        {"unknown_token", "# comment first\ntime,AIRSPEED,WARP_DRIVE\n0,1,2\n", ":2:3:", "unknown token column \"WARP_DRIVE\""},
        {"backwards", "time,AIRSPEED\n0,10\n2,20\n1.5,30\n", ":4:1:", "time goes backwards, from 2 to 1.5"},
        {"no_time", "AIRSPEED\n10\n", ":1:1:", "no time column"},
        {"too_long", "time,AIRSPEED\n-1e300,0\n1e300,1\n", ":3:1:", "lasts more than 100 hours, from -1e300 to 1e300"},
        {"just_too_long", "time,AIRSPEED\n10,0\n20,1\n360010.5,2\n", ":4:1:", "lasts more than 100 hours"},
        {"twice", "time,AIRSPEED,61\n0,1,2\n", ":1:3:", "token 61 has two columns"},
        {"empty_column", "time,AIRSPEED,G_FORCE\n0,1,\n", ":1:3:", "has no value in any row"},
        {"no_rows", "time,AIRSPEED\n", ":1:1:", "no rows"},
        {"press_syntax", "time,press\n0,heading_window:25\n", ":2:2:", "is not gauge:x:y"},
        {"press_hold", "time,press\n0,heading_window:25:5:0\n", ":2:2:", "hold is a whole number"},
        {"press_outside", "time,AIRSPEED,press\n0,1,\n1,2,heading_window:25:40\n", ":3:3:",
         "outside the 41x12 bitmap of \"heading_window\""},
        {"press_unknown_gauge", "time,press\n0,\n1,gear_lever:5:5\n", ":3:2:", "the panel does not load"},
        {"named_syntax", "time,named\n0,loccall\n", ":2:2:", "is not name=value"},
        {"named_unknown", "time,named\n0,\n1,warpcall=1\n", ":3:2:", "publishes the named variable \"warpcall\""},
        {"presses_past_100_hours", "time,press\n0,autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000 autopilot_master_button:20:20:1000000\n", ":2:2:", "cannot be made"},
        {"bcd_beyond_64_bits", "time,AIRSPEED,COM_FREQUENCY\n0,1,0x1800\n1,2,1e19\n", ":3:3:",
         "token COM_FREQUENCY takes its binary-coded-decimal digits as a whole number from 0 to 0xFFFFFFFF, not 1e19"},
        {"bcd_hex_beyond_64_bits", "time,23\n0,0xFFFFFFFFFFFFFFFF\n", ":2:2:", "token 23 takes its binary-coded-decimal"},
        {"bcd_beyond_32_bits", "time,NAV1_FREQUENCY\n0,0x100000000\n", ":2:2:", "binary-coded-decimal"},
        {"bcd_fraction", "time,ADF_FREQUENCY\n0,0x345\n1,837.5\n", ":3:2:", "binary-coded-decimal"},
    };
    for (const auto& c : cases) {
        const auto path = write_file(std::string(c.name) + ".csv", c.text);
        const Outcome outcome = fly(path);
        EXPECT_EQ(outcome.status, 2) << c.name;
        // The message must carry path:line:column: as well as the problem.
        EXPECT_NE(outcome.err.find(path.string() + c.where), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.problem), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.name;
        // No record of cycle 1 shows the run stopped before flying.
        EXPECT_EQ(outcome.trace.find("\"cycle\":1,"), std::string::npos) << c.name << ": no cycle ran";
    }
}

TEST(FlightFile, SamplesLinearlyButHoldsStatesAndFrequencies)
{
    // Times 10 to 12 s make 2 * 18 + 1 = 37 cycles, with cycle 1 at 10 s and cycle 19 at 11 s.
    const auto path = write_file("sampling.csv", "time,AIRSPEED,NAV1_FREQUENCY,AUTOPILOT_ACTIVE,G_FORCE\n"
                                                 "10,100,0x1090,0,\n"
                                                 "11,,,,1\n"
                                                 "12,200,0x1150,1,3\n");
    // sample takes a data column's index, not counting the time column, and a time in seconds.
    const sim::Flight flight = sim::read_flight(path);
    EXPECT_EQ(flight.cycles(), 37);
    EXPECT_EQ(flight.time_of_cycle(19), 11);
    EXPECT_EQ(flight.sample(0, 11), 150);       // between the rows that give it a value
    EXPECT_EQ(flight.sample(1, 11.9), 0x1090);  // held
    EXPECT_EQ(flight.sample(1, 12), 0x1150);
    // AUTOPILOT_ACTIVE is a state: it stays 0 until the row at 12 s rather than reaching 0.5
    // halfway.
    EXPECT_EQ(flight.sample(2, 11.5), 0);
    EXPECT_EQ(flight.sample(3, 10), 1);  // held before its first value
    // G_FORCE is sampled linearly: 1 at 11 s and 3 at 12 s give 2 at 11.5 s.
    EXPECT_EQ(flight.sample(3, 11.5), 2);
    EXPECT_EQ(flight.sample(0, 20), 200);  // held after its last
}

TEST(FlightFile, AByteOrderMarkAtTheStartIsSkipped)
{
    for (const char* text : {"\xEF\xBB\xBFtime,AIRSPEED,NAV1_FREQUENCY\n0,100,0x1090\n1,200,\n",
                             "\xEF\xBB\xBF# a comment first\ntime,AIRSPEED,NAV1_FREQUENCY\n0,100,0x1090\n1,200,\n"}) {
        const sim::Flight flight = sim::read_flight(write_file("marked.csv", text));
        // Two columns means the mark was not taken as part of the "time" header.
        ASSERT_EQ(flight.columns.size(), 2u) << text;
        EXPECT_EQ(flight.columns[0].header, "AIRSPEED");
        // column is the header's 1-based place in the file, which is 2 here because time comes
        // first.
        EXPECT_EQ(flight.columns[0].column, 2);
        EXPECT_EQ(flight.times, (std::vector<double>{0, 1}));
        EXPECT_EQ(flight.sample(0, 0.5), 150);
    }
    // Only at the start: anywhere else it is text the reader names.
    const auto inside = write_file("mark_inside.csv", "time,AIRSPEED\n0,\xEF\xBB\xBF" "100\n");
    EXPECT_THROW(sim::read_flight(inside), sim::FlightError);
}

TEST(FlightFile, PressesReachTheSystemsModelAndColumnsWriteOnlyWhenTheyMove)
{
    // The autopilot is engaged by a click; the approach callouts' first
    // event group (below 30 ft with the speed hold on) cuts the throttles,
    // and the held throttle column does not undo it.
    const auto path = write_file("answers.csv",
                                 "time,AIRCRAFT_ON_GROUND,AUTOPILOT_APROACH_HOLD,AUTOPILOT_AIRSPEED_HOLD,"
                                 "VERTICAL_VELOCITY,RADIO_HEIGHT,ENGINE1_THROTTLE_LEVER_POS,press,named\n"
                                 "0,0,1,1,-10,60,4000,,\n"
                                 "1,,,,,,,autopilot_master_button:20:20,\n"
                                 "2,,,,,6,,,loccall=1\n"
                                 "4,0,1,1,-10,6,4000,,\n");
    const Outcome outcome = fly(path);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto has = [&](const std::string& line) { return outcome.trace.find(line) != std::string::npos; };
    // The click at 1 s lands in cycle 19, and the autopilot is active from the next cycle.
    EXPECT_TRUE(has("{\"cycle\":19,\"event\":\"key\",\"gauge\":\"autopilot_master_button\",\"id\":\"0x1002c\""));
    EXPECT_TRUE(has("{\"cycle\":20,\"event\":\"token\",\"id\":103,\"name\":\"AUTOPILOT_ACTIVE\",\"value\":1}"));
    EXPECT_TRUE(has("\"event\":\"named\",\"gauge\":\"approach_callouts\",\"name\":\"loccall\",\"value\":1}"));
    EXPECT_TRUE(has("\"event\":\"key\",\"gauge\":\"approach_callouts\",\"id\":\"0x10044\""));
    EXPECT_TRUE(has("\"event\":\"token\",\"id\":128,\"name\":\"ENGINE1_THROTTLE_LEVER_POS\",\"value\":0}"));
    EXPECT_TRUE(has("\"event\":\"token\",\"id\":115,\"name\":\"AUTOPILOT_AIRSPEED_HOLD\",\"value\":0}"));
    // The last throttle record is the cut to 0. The 4000 row at 4 s leaves the column where it
    // was, so the column writes nothing and the gauge's cut stands.
    EXPECT_EQ(outcome.trace.rfind("\"id\":128,"), outcome.trace.find("\"id\":128,\"name\":\"ENGINE1_THROTTLE_LEVER_POS\",\"value\":0}"))
        << "the cut throttle stays cut";
    EXPECT_NE(outcome.out.find("0x10044 THROTTLE_CUT"), std::string::npos) << outcome.out;
}

TEST(FlightFile, EveryPressIsMadeAndHeldThoughTheRowsEnd)
{
    // The autopilot master button sends 0x1002c once per press.
    const struct {
        const char* name;
        const char* text;
        int presses;
        int last_cycle;  // of the trace
    } cases[] = {
        {"between_cycles", "time,press\n0,\n1.01,autopilot_master_button:20:20\n", 1, 20},
        {"three_at_the_end", "time,press\n0,\n1,autopilot_master_button:20:20 autopilot_master_button:20:20 "
                             "autopilot_master_button:20:20\n", 3, 21},
        {"three_between", "time,press\n0,\n1,autopilot_master_button:20:20 autopilot_master_button:20:20 "
                          "autopilot_master_button:20:20\n2,\n", 3, 37},
        {"behind_a_hold", "time,press\n0,autopilot_master_button:20:20:40\n1,autopilot_master_button:20:20\n", 2, 41},
    };
    for (const auto& c : cases) {
        const Outcome outcome = fly(write_file(std::string(c.name) + ".csv", c.text));
        ASSERT_EQ(outcome.status, 0) << c.name << ": " << outcome.err;
        int keys = 0;
        // Counts every place the id appears in stdout, one for each press.
        for (std::size_t at = outcome.out.find("0x1002c"); at != std::string::npos; at = outcome.out.find("0x1002c", at + 1))
            ++keys;
        EXPECT_EQ(keys, c.presses) << c.name << ": " << outcome.out;
        const std::string last = "{\"cycle\":" + std::to_string(c.last_cycle) + ",";
        EXPECT_NE(outcome.trace.find(last), std::string::npos) << c.name << ": runs to cycle " << c.last_cycle;
        // A record of the next cycle would mean the flight ran past the last press.
        EXPECT_EQ(outcome.trace.find("{\"cycle\":" + std::to_string(c.last_cycle + 1) + ","), std::string::npos)
            << c.name << ": and no further";
    }
}

TEST(FlightFile, TraceWritesEveryElementInTheFirstAndLastCycleAndOnlyChangesBetween)
{
    // Two still seconds, 37 cycles, in which AIRSPEED never moves.
    const auto path = write_file("still.csv", "time,AIRSPEED\n0,0\n2,0\n");
    const sim::Flight flight = sim::read_flight(path);
    const Outcome outcome = fly(path);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::map<int, int> elements, heading_window;  // records by cycle
    // Captures the cycle and the gauge of each element record.
    const std::regex element("\\{\"cycle\":([0-9]+),\"event\":\"element\",\"gauge\":\"([a-z_]+)\"");
    std::istringstream lines(outcome.trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, element))
            continue;
        ++elements[std::stoi(match[1])];
        // The bool adds as 0 or 1, so this counts heading_window's records alone.
        heading_window[std::stoi(match[1])] += match[2] == "heading_window";
    }
    // Cycles are numbered from 1, so the count is also the number of the last cycle.
    const int last = flight.cycles();
    ASSERT_GT(elements[1], 0);
    EXPECT_EQ(elements[last], elements[1]);
    for (int cycle = 2; cycle < last; ++cycle)
        EXPECT_LT(elements[cycle], elements[1]) << "cycle " << cycle;
    EXPECT_GT(heading_window[1], 0);
    EXPECT_EQ(heading_window[last], heading_window[1]);
    for (int cycle = 2; cycle < last; ++cycle)
        EXPECT_EQ(heading_window[cycle], 0) << "the still heading window in cycle " << cycle;
}

TEST(FlightFile, ATraceThatCannotBeWrittenFailsTheRun)
{
    const auto path = write_file("short.csv", "time,AIRSPEED\n0,1\n1,2\n");
    std::ostringstream out, err;
    // /dev/full opens, but every write to it fails, so the run must end with status 1.
    EXPECT_EQ(sim::run_guarded(
                  [&] {
                      return sim::fly_command(
                          {.flight = path, .panel = small_panel(), .gauges_dir = gauges_dir, .trace = "/dev/full"}, out,
                          err);
                  },
                  err),
              1);
    EXPECT_NE(err.str().find("/dev/full: writing the trace failed"), std::string::npos) << err.str();
}

// A flight refused for its presses is refused before the trace is opened:
// an earlier trace stays as it was, and none is made where there was none.
TEST(FlightFile, ARefusedFlightLeavesTheTraceFileAlone)
{
    // The same seven long presses as presses_past_100_hours.
    std::string presses = "0,";
    for (int i = 0; i < 7; ++i)
        presses += " autopilot_master_button:20:20:1000000";
    const auto path = write_file("presses_too_late.csv", "time,press\n" + presses + "\n");
    const auto trace = scratch() / "kept.jsonl";
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "an earlier trace" : "no trace before");
        // Removing the trace first lets the second pass start with none.
        std::filesystem::remove(trace);
        if (earlier)
            write_file(trace.filename().string(), "the earlier trace\n");
        std::ostringstream out, err;
        EXPECT_EQ(sim::run_guarded(
                      [&] {
                          return sim::fly_command(
                              {.flight = path, .panel = small_panel(), .gauges_dir = gauges_dir, .trace = trace}, out,
                              err);
                      },
                      err),
                  2);
        EXPECT_NE(err.str().find("cannot be made"), std::string::npos) << err.str();
        if (earlier) {
            std::ifstream in(trace);
            std::stringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), "the earlier trace\n");
        } else {
            EXPECT_FALSE(std::filesystem::exists(trace));
        }
    }
}

}  // namespace
