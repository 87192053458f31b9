// Scenario files: bad input stops before the first cycle with the file,
// line and problem; a good one flies and writes its trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/cli/command_line.h"
#include "sim/cli/commands.h"
#include "sim/base/json_text.h"
#include "sim/flight/scenario.h"
#include "tests/support/support.h"
#include "tests/support/scratch_dir.h"

namespace {

std::filesystem::path write_scenario(const std::string& name, const std::string& text)
{
    // Every scenario shares the process scratch folder, and a name used twice is overwritten.
    const auto path = test::process_scratch_dir() / (name + ".toml");
    std::ofstream(path) << text;
    return path;
}

struct Outcome {
    int status;
    std::string out, err;
};

// Without a trace path no trace is asked for. calls is set only where the trace must hold call
// records.
Outcome run(const std::filesystem::path& scenario, std::optional<std::filesystem::path> trace = std::nullopt,
            bool calls = false)
{
    std::ostringstream out, err;
    const int status = sim::run_guarded(
        [&] {
            return sim::run_command(
                {.scenario = scenario, .gauges_dir = test::gauges_dir, .trace = trace, .calls = calls}, out, err);
        },
        err);
    return {status, out.str(), err.str()};
}

TEST(Scenario, BadInputStopsBeforeTheFirstCycleNamingFileLineAndProblem)
{
    const struct {
        const char* name;
        const char* text;
        const char* where;
        const char* problem;
    } cases[] = {
        {"malformed", "gauges = [\"radar_call_button\"]\n[tokens\nAIRSPEED = 1\n", ":2:", ""},
        {"unknown_token", "gauges = [\"radar_call_button\"]\n[tokens]\nAIRSPEED = 1\nAIRSPEEDY = 2\n", ":4:",
         "unknown token AIRSPEEDY; did you mean AIRSPEED?"},
        {"unknown_step_token", "gauges = [\"radar_call_button\"]\n[[step]]\ntokens = { WARP = 1 }\n", ":3:",
         "unknown token WARP\n"},
        {"missing_gauge", "gauges = [\"radar_call_button\", \"radar_cal_button\"]\n", ":1:",
         "no gauge radar_cal_button in " PANEL_GAUGES_DIR "; did you mean radar_call_button?"},
        {"press_unknown_gauge",
         "gauges = [\"radar_call_button\"]\n[[step]]\npress = { gauge = \"gear_lever\", x = 1, y = 1 }\n", ":3:",
         "unknown gauge \"gear_lever\""},
        {"press_outside",
         "gauges = [\"pushback_call_button\"]\n[[step]]\ncycles = 2\n[[step]]\n"
         "press = { gauge = \"pushback_call_button\", x = 5, y = 19 }\n",
         ":5:", "outside the 19x19 bitmap"},
        {"negative_cycles", "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = -1\n", ":3:",
         "cycles must not be negative"},
        {"no_gauges", "sound_library = true\n", ":1:", "names no gauges"},
        {"unknown_setting", "gauges = [\"radar_call_button\"]\nspeed = 2\n", ":2:", "unknown setting"},
        // Binary-coded-decimal tokens take whole numbers of 32 bits.
        {"bcd_beyond_64_bits", "gauges = [\"com1_panel\"]\n[tokens]\nCOM_FREQUENCY = 9223372036854775807\n", ":3:",
         "token COM_FREQUENCY takes its binary-coded-decimal digits as a whole number"},
        {"bcd_float", "gauges = [\"com1_panel\"]\n[[step]]\ntokens = { \"24\" = 1e19 }\n", ":3:",
         "token 24 takes its binary-coded-decimal digits"},
        {"bcd_nan", "gauges = [\"com1_panel\"]\n[tokens]\nNAV2_FREQUENCY = nan\n", ":3:", "binary-coded-decimal"},
        {"bcd_negative", "gauges = [\"com1_panel\"]\n[tokens]\nADF_FREQUENCY = -1\n", ":3:", "binary-coded-decimal"},
        {"bcd_fraction", "gauges = [\"com1_panel\"]\n[tokens]\nADF_FREQUENCY = 0.5\n", ":3:", "binary-coded-decimal"},
        // Integers the host keeps in 32 bits are not cut to fit.
        {"cycles_beyond_32_bits", "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = 4294967298\n", ":3:",
         "cycles must be from 0 to 2147483647, not 4294967298"},
        {"cycles_beyond_int", "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = 2147483648\n", ":3:",
         "cycles must be from 0 to 2147483647"},
        {"cycles_in_all", "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = 2147483000\n[[step]]\ncycles = 1000\n",
         ":4:", "the steps run more than 2147483647 cycles in all"},
        {"press_x_beyond_32_bits",
         "gauges = [\"radar_call_button\"]\n[[step]]\npress = { gauge = \"radar_call_button\", x = 4294967311, y = 1 }\n",
         ":3:", "press x must be from -2147483648 to 2147483647, not 4294967311"},
        {"press_hold_beyond_int",
         "gauges = [\"radar_call_button\"]\n[[step]]\npress = { gauge = \"radar_call_button\", x = 1, y = 1, "
         "hold = 4294967297 }\n",
         ":3:", "press hold must be from 1 to 2147483647"},
        {"element_index_beyond_32_bits",
         "gauges = [\"radar_call_button\"]\n[[step]]\nexpect.elements = [\n"
         "  { gauge = \"radar_call_button\", index = 4294967296, hidden = false },\n]\n",
         ":4:", "element index must be from"},
    };
    for (const auto& c : cases) {
        const auto path = write_scenario(c.name, c.text);
        const Outcome outcome = run(path);
        EXPECT_EQ(outcome.status, 2) << c.name;
        // Scenario messages carry the path and line but no column.
        EXPECT_NE(outcome.err.find(path.string() + c.where), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.problem), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.name;  // nothing flew
    }
}

TEST(Scenario, TokenValuesOfEveryTypeAndSizeAreReadAsWritten)
{
    // 9223372036854775807 has no double of its own and reads as the nearest one, 2^63, the same
    // value as the expected literal. true reads as 1, and 0x1095 reads as 4245.
    const struct {
        const char* written;
        double value;
    } cases[] = {
        {"1e308", 1e308},
        {"-1.5e308", -1.5e308},
        {"9223372036854775807", 9223372036854775807.0},
        {"-9223372036854775808", -9223372036854775808.0},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"true", 1},
        {"0x1095", 0x1095},
    };
    for (const auto& c : cases) {
        // The same text sets token "61" at the start and AIRSPEED in the first step, and each must
        // read back as one token of exactly c.value.
        const auto path = write_scenario("token_value", std::string("gauges = [\"radar_call_button\"]\n[tokens]\n\"61\" = ") +
                                                            c.written + "\n[[step]]\ntokens = { AIRSPEED = " + c.written + " }\n");
        const sim::Scenario scenario = sim::read_scenario(path);
        ASSERT_EQ(scenario.tokens.size(), 1u) << c.written;
        EXPECT_EQ(scenario.tokens[0].value, c.value) << c.written;
        ASSERT_EQ(scenario.steps.at(0).tokens.size(), 1u) << c.written;
        EXPECT_EQ(scenario.steps[0].tokens[0].value, c.value) << c.written;
    }
}

TEST(Scenario, FliesStepsAndWritesEveryEventAsJsonLines)
{
    // The first step holds its press for 4 cycles and lasts 5, cycles 1 to 5, so the second step's
    // press falls in cycle 6.
    const auto path = write_scenario("presses", R"(
gauges = ["radar_call_button", "pushback_call_button"]
[tokens]
AIRSPEED = 0
[[step]]
press = { gauge = "radar_call_button", x = 15, y = 30, hold = 4 }
cycles = 5
[[step]]
tokens = { "614" = 120.5 }
press = { gauge = "pushback_call_button", x = 3, y = 3 }
)");
    const auto trace = test::process_scratch_dir() / "presses.jsonl";
    const Outcome outcome = run(path, trace, /*calls=*/true);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // stdout lists each key event with its cycle, gauge, id, name and value.
    EXPECT_NE(outcome.out.find("cycle 1  key    radar_call_button  0x10174 PANEL_3  value 0"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("cycle 6  key    pushback_call_button  0x10177 PANEL_6  value 0"), std::string::npos)
        << outcome.out;

    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    auto has = [&](const std::string& text) { return std::ranges::any_of(lines, [&](auto& l) { return l == text; }); };
    EXPECT_TRUE(has(R"({"cycle":1,"event":"key","gauge":"radar_call_button","id":"0x10174","value":0})"));
    EXPECT_TRUE(has(R"({"cycle":0,"event":"call","gauge":"radar_call_button","op":"service","args":["PANEL_SERVICE_PRE_INITIALIZE"]})"));
    EXPECT_TRUE(has(R"({"cycle":6,"event":"element","gauge":"pushback_call_button","index":0,"kind":"static_image","hidden":false,"flags":"0x83"})"));
    EXPECT_TRUE(has(R"({"cycle":6,"event":"sound","gauge":"pushback_call_button","call":"TerminateSounds"})"));
    // Every trace line is a single JSON object beginning with its cycle.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("{\"cycle\":") && line.ends_with("}")) << line;
}

TEST(Scenario, ATraceThatCannotBeWrittenFailsTheRun)
{
    const auto path = write_scenario("full_disk", "gauges = [\"radar_call_button\"]\n[[step]]\ncycles = 3\n");
    // /dev/full opens, but no write succeeds, so the run fails with status 1 and names the file.
    const Outcome outcome = run(path, "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("panelsim: /dev/full: writing the trace failed"), std::string::npos) << outcome.err;
}

TEST(Scenario, MissingSoundLibraryIsASetting)
{
    const auto path = write_scenario("silent", "gauges = [\"radar_call_button\"]\nsound_library = false\n");
    const auto trace = test::process_scratch_dir() / "silent.jsonl";
    ASSERT_EQ(run(path, trace, true).status, 0);
    std::ifstream in(trace);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // With sound_library false, the trace records the GaugeSound load as returning false, and no
    // TerminateSounds is recorded.
    EXPECT_NE(text.find(R"("op":"LoadLibraryA","args":["GaugeSound",false])"), std::string::npos);
    EXPECT_EQ(text.find("TerminateSounds"), std::string::npos);
}

}  // namespace

namespace {

TEST(Scenario, UnmetExpectationsFailTheFlightNamingTheLine)
{
    const auto path = write_scenario("expectations", R"(gauges = ["radar_call_button"]
[[step]]
press = { gauge = "radar_call_button", x = 5, y = 5 }
expect.keys = ["0x10175"]
[[step]]
cycles = 2
expect.sounds = ["TerminateSounds"]
expect.elements = [{ gauge = "radar_call_button", index = 0, hidden = true }]
[[step]]
press = { gauge = "radar_call_button", x = 5, y = 5 }
expect.keys = [
    "0x10174",
    "0x10176",
]
)");
    const Outcome outcome = run(path);
    // Unmet expectations end with status 1, not the 2 of refused input.
    EXPECT_EQ(outcome.status, 1);
    for (const std::string expected : {
             ":4: expected key event \"0x10175\", got \"0x10174\" (expected key events [\"0x10175\"], got "
             "[\"0x10174\"])",
             ":7: expected sound \"TerminateSounds\", got none (expected sounds [\"TerminateSounds\"], got [])",
             ":8: radar_call_button element 0: expected hidden true",
             ":13: expected key event \"0x10176\", got none",  // the very key, not its step
         })
        EXPECT_NE(outcome.err.find(path.string() + expected), std::string::npos) << expected << "\n" << outcome.err;
    EXPECT_NE(outcome.out.find("1 gauge, 4 cycles, 1 sound, 2 key events, 4 of 4 checks failed"), std::string::npos)
        << outcome.out;
}

}  // namespace

namespace {

TEST(Trace, NumbersReadAsWrittenAndBackAgain)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10, "10"}, {-0.0, "0"}, {120.5, "120.5"}, {0.1, "0.1"}, {1e20, "1e+20"}, {-3, "-3"},
        {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 0.0, "\"inf\""},
    };
    // -0.0 comes out as "0", and infinity as the quoted text "inf". Finite values are written so
    // they read back as the same double: 0.1 stays "0.1", while 0.1 + 0.2 needs seventeen digits.
    for (const auto& c : cases)
        EXPECT_EQ(sim::json_number(c.value), c.text) << c.value;
}

}  // namespace
