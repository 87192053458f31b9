// panelsim fly with the recording options: a short take-off roll whose
// callouts reach the sound track and the report, and the files it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sim/cli/command_line.h"
#include "sim/film/soundtrack.h"
#include "sound/wav.h"
#include "tests/film/film_support.h"

namespace {

// Flies two rows in which airspeed rises from 60 to 90 knots with the panel, sound track, report
// and sounds options, checks the printed paths, the track and the report, then flies again with a
// report path that cannot be created.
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
    // The error stream is shown on failure, since a nonzero exit explains itself there.
    ASSERT_EQ(sim::panelsim_main(arguments, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("sound track: " + track.string() + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("report: " + report.string() + "\n"), std::string::npos) << out.str();

    // 80 knots is passed between the rows: the callout sounds in the track.
    const sound::Wav wav = sound::read_wav(track);
    // The track holds a whole number of cycles' worth of samples.
    EXPECT_EQ(wav.samples.size() % sim::Soundtrack::SAMPLES_PER_CYCLE, 0u);
    // Some sample above 5000 in magnitude shows the track is not near-silent.
    EXPECT_TRUE(std::ranges::any_of(wav.samples, [](std::int16_t s) { return std::abs(int(s)) > 5000; }));
    std::ifstream in(report);
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find("\u201ceighty knots\u201d"), std::string::npos);

    std::ostringstream out2, err2;
    std::vector<std::string> unwritable = arguments;
    // Index 7 is the value after "--report"; roll.csv is a regular file, so no directory can be
    // made under it.
    unwritable[7] = (dir / "roll.csv" / "report.html").string();  // under a file
    // Exit code 2 with "cannot write" and no "cycle 1 " line means the output paths are checked
    // before the flight starts.
    EXPECT_EQ(sim::panelsim_main(unwritable, out2, err2), 2);
    EXPECT_NE(err2.str().find("cannot write"), std::string::npos) << err2.str();
    EXPECT_EQ(out2.str().find("cycle 1 "), std::string::npos) << "stopped before the first cycle";
}

}  // namespace
