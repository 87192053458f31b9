// panelsim fly with the recording options: a short take-off roll whose
// callouts reach the sound track and the report, and the files it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sim/cli/command_line.h"
#include "sim/film/event_words.h"
#include "sim/film/soundtrack.h"
#include "sim/film/subtitles.h"
#include "sound/wav.h"
#include "tests/sim/film/film_support.h"

namespace {

// The flight has two rows two seconds apart, with airspeed rising from 60 to 90. Fly gets a panel,
// a sound track, a report and a sounds folder, and must name both written files on stdout.
TEST(FlyRecording, WritesTheSoundTrackAndReportItNames)
{
    const std::filesystem::path dir = test::scratch_dir("fly");
    const std::filesystem::path csv = dir / "roll.csv";
    std::ofstream(csv) << "time,AIRCRAFT_ON_GROUND,AIRSPEED,TURB_ENGINE_1_CORRECTED_N1\n"
                          "0,1,60,92\n"
                          "2,1,90,92\n";
    const std::filesystem::path track = dir / "out" / "roll.wav", report = dir / "out" / "roll.html";
    std::ostringstream out, err;
    const std::vector<std::string> arguments = {"fly", csv.string(), "--panel",
                                                (test::source_dir / "panels/panel.cfg").string(), "--soundtrack",
                                                track.string(), "--report", report.string(), "--sounds",
                                                test::sound_dir.string()};
    ASSERT_EQ(sim::panelsim_main(arguments, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("sound track: " + track.string() + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("report: " + report.string() + "\n"), std::string::npos) << out.str();

    // 80 knots is passed between the rows: the callout sounds in the track.
    const sound::Wav wav = sound::read_wav(track);
    // The track holds a whole number of cycles of samples.
    EXPECT_EQ(wav.samples.size() % sim::Soundtrack::SAMPLES_PER_CYCLE, 0u);
    // A sample beyond 5000 in magnitude shows something well above silence was mixed in.
    EXPECT_TRUE(std::ranges::any_of(wav.samples, [](std::int16_t s) { return std::abs(int(s)) > 5000; }));
    std::ifstream in(report);
    std::stringstream page;
    page << in.rdbuf();
    // The report quotes the callout's words in curly quotes.
    EXPECT_NE(page.str().find("\u201ceighty knots\u201d"), std::string::npos);

    std::ostringstream out2, err2;
    std::vector<std::string> unwritable = arguments;
    // Index 7 is the value after --report. A path under a regular file cannot be made, so the
    // command must exit 2 before flying a single cycle.
    unwritable[7] = (dir / "roll.csv" / "report.html").string();  // under a file
    EXPECT_EQ(sim::panelsim_main(unwritable, out2, err2), 2);
    EXPECT_NE(err2.str().find("cannot write"), std::string::npos) << err2.str();
    EXPECT_EQ(out2.str().find("cycle 1 "), std::string::npos) << "stopped before the first cycle";
}

TEST(FlyRecording, AScenariosReportSumsUpItsChecksAndABadCalloutsFileStopsTheRun)
{
    const std::filesystem::path dir = test::scratch_dir("scenario_report");
    const std::filesystem::path scenario = dir / "call.toml", report = dir / "call.html";
    std::ofstream(scenario) << "gauges = [\"radar_call_button\"]\n"
                               "[[step]]\n"
                               "press = { gauge = \"radar_call_button\", x = 20, y = 20 }\n"
                               "expect.keys = [\"0x10176\"]\n";  // it sends 0x10174
    const std::vector<std::string> arguments = {"run", scenario.string(), "--panel",
                                                (test::source_dir / "panels/panel.cfg").string(), "--report",
                                                report.string()};
    std::ostringstream out, err;
    EXPECT_EQ(sim::panelsim_main(arguments, out, err), 1) << err.str();
    std::ifstream in(report);
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find("1 of 1 check failed"), std::string::npos);
    EXPECT_NE(page.str().find("call.toml:4"), std::string::npos) << "the failure, with its line";

    std::ofstream(dir / "call.callouts") << "gvv2\n";
    std::ostringstream out2, err2;
    EXPECT_EQ(sim::panelsim_main(arguments, out2, err2), 2);
    EXPECT_NE(err2.str().find("call.callouts:1: \"gvv2\" is no callout"), std::string::npos) << err2.str();
    EXPECT_EQ(out2.str().find("flying"), std::string::npos) << "stopped before the first cycle";
}

// The flight presses the battery switch at 0.5 s. The film's first subtitle must start at the time
// of the first key event printed on stdout and read that event's words.
TEST(FlyRecording, TheFilmsFirstSubtitleIsTheFlightsFirstKeyEvent)
{
    const std::filesystem::path dir = test::scratch_dir("subtitled");
    const std::filesystem::path csv = dir / "battery.csv", film = dir / "battery.mp4";
    std::ofstream(csv) << "time,MASTER_BATTERY,press\n"
                          "0,0,\n"
                          "0.5,,battery_switch:20:20\n"
                          "1.5,,\n";
    std::ostringstream out, err;
    const std::vector<std::string> arguments = {"fly",     csv.string(),  "--panel",
                                                (test::source_dir / "panels/panel.cfg").string(),
                                                "--film",  film.string(), "--sounds",
                                                test::sound_dir.string()};
    ASSERT_EQ(sim::panelsim_main(arguments, out, err), 0) << err.str();

    // "cycle 10  key    battery_switch  0x102c1 TOGGLE_MASTER_BATTERY  value 0"
    std::istringstream lines(out.str());
    std::string line;
    // Skips lines until the first one that reports a key event.
    while (std::getline(lines, line) && line.find("  key ") == std::string::npos) {
    }
    ASSERT_NE(line.find("  key "), std::string::npos) << out.str();
    // Each such line starts with "cycle " (six characters), so stoi reads the cycle number that
    // follows.
    const int cycle = std::stoi(line.substr(6));
    std::istringstream fields(line.substr(line.find("  key ") + 6));
    std::string gauge, id;
    fields >> gauge >> id;
    EXPECT_EQ(gauge, "battery_switch") << "the fixture's click sends the first key event";

    EXPECT_EQ(test::probe_stream(film, "s:0")["codec_name"], "mov_text");
    const std::vector<test::Cue> cues = test::subtitle_cues(film);
    ASSERT_FALSE(cues.empty());
    // Cycles are counted from 1 at 18 a second, so cycle 10 starts at (10 - 1) / 18 = 0.5 s, the
    // press time in the flight.
    EXPECT_EQ(cues[0].start, sim::Subtitles::srt_time((cycle - 1) / 18.0));
    // The id is printed with a 0x prefix, which stoul accepts in base 16.
    EXPECT_EQ(cues[0].text, sim::key_event_words(std::uint32_t(std::stoul(id, nullptr, 16))) + "\n");
}

}  // namespace
