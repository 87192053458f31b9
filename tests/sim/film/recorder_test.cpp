// A short flight of the whole panel recorded: film, its subtitles, sound
// track and report hold what happened, at the cycle it happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "sim/host/host.h"
#include "sim/film/recorder.h"
#include "sim/render/panel.h"
#include "sound/wav.h"
#include "tests/sim/film/film_support.h"

namespace {

// Records a short flight of the shipped panel through FlightRecorder, which the host feeds through
// its event subscription and its cycle-end hook. The test then checks that the sound track, the
// film's streams, the subtitle cues and the HTML report all place the eighty-knot callout in the
// seventh cycle. Eighteen cycles at 18 frames a second make one second of film, so the seventh
// cycle begins 6/18 s, or 0.333 s, in. A second test checks that the recorder refuses, already at
// construction, any output it cannot write, and leaves nothing behind.
TEST(FlightRecorder, RecordsTheEightyKnotCalloutAtItsCycle)
{
    const std::filesystem::path dir = test::scratch_dir("recorder");
    sim::PanelConfig panel = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(panel, host);
    sim::FlightRecorder recorder(panel, host,
                                 {.film = dir / "flight.mp4",
                                  .soundtrack = dir / "flight.wav",
                                  .report = dir / "flight.html",
                                  .sound_dir = test::sound_dir,
                                  .title = "Take-off roll"});
    // Both hooks are wired before start so the recorder sees the first cycle's events and frame.
    host.subscribe([&](const sim::Event& event) { recorder.on_event(event); });
    host.on_cycle_end([&] { recorder.after_cycle(); });
    host.set_token(60, 1);    // on the ground
    host.set_token(626, 90);  // engine 1 N1
    host.set_token(61, 70);
    host.start();
    host.run_cycles(6);
    // Six cycles have run; the value set here is read in the seventh, the cycle the callout is
    // expected in.
    host.set_token(61, 80);  // the callout's cycle: the 7th
    host.run_cycles(12);
    host.stop();
    const sim::RecorderOutputs outputs = recorder.finish();
    // Notes would report things the recorder could not handle; this flight must produce none.
    EXPECT_TRUE(outputs.notes.empty());
    // Film, sound track and report.
    ASSERT_EQ(outputs.files.size(), 3u);

    const sound::Wav track = sound::read_wav(dir / "flight.wav");
    // One cycle's worth of samples for each of the 6 + 12 = 18 cycles run.
    ASSERT_EQ(track.samples.size(), 18u * sim::Soundtrack::SAMPLES_PER_CYCLE);
    const auto first_sound = std::ranges::find_if(track.samples, [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first_sound, track.samples.end());
    const auto at = std::size_t(first_sound - track.samples.begin());
    // The track is silent before the callout, so its first non-zero sample must fall in cycle 7,
    // within 500 samples of that cycle's start.
    EXPECT_GE(at, 6u * sim::Soundtrack::SAMPLES_PER_CYCLE);
    EXPECT_LT(at, 6u * sim::Soundtrack::SAMPLES_PER_CYCLE + 500) << "the callout starts with its cycle";

    auto video = test::probe_stream(dir / "flight.mp4", "v:0");
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_EQ(video["width"] + "x" + video["height"], "2048x768") << "both windows side by side";
    // One frame per cycle.
    EXPECT_EQ(video["nb_frames"], "18");
    EXPECT_EQ(test::probe_stream(dir / "flight.mp4", "a:0")["codec_name"], "aac");
    // The subtitles are muxed into the MP4 as a mov_text stream, not written beside it.
    EXPECT_EQ(test::probe_stream(dir / "flight.mp4", "s:0")["codec_name"], "mov_text");
    const std::vector<test::Cue> cues = test::subtitle_cues(dir / "flight.mp4");
    ASSERT_FALSE(cues.empty());
    // 6 cycles / 18 per second = 0.333 s, the start of the seventh cycle.
    EXPECT_EQ(cues[0].start, "00:00:00,333") << "the 7th cycle";
    EXPECT_EQ(cues[0].text, "\u201ceighty knots\u201d\n");
    // Only the three outputs are left; any subtitle file used for muxing has been removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3) << "no subtitle file left beside them";

    std::ifstream in(dir / "flight.html");
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find("\u201ceighty knots\u201d"), std::string::npos);
    // The report closes with an end-of-flight entry.
    EXPECT_NE(page.str().find("end of the flight"), std::string::npos);
}

TEST(FlightRecorder, RefusesAnOutputItCannotWriteBeforeTheFlight)
{
    const std::filesystem::path dir = test::scratch_dir("unwritable");
    sim::PanelConfig panel = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    sim::Host host({.gauges_dir = test::gauges_dir});
    sim::prepare_panel(panel, host);
    // Each case has one bad target: a film or report inside a missing folder, or a sound track
    // path that is a directory.
    for (const sim::RecorderOptions& options :
         {sim::RecorderOptions{.film = dir / "no" / "flight.mp4"}, sim::RecorderOptions{.report = dir / "no" / "r.html"},
          sim::RecorderOptions{.soundtrack = dir}})
        EXPECT_THROW(sim::FlightRecorder(panel, host, options), sim::RenderError);
    // Nothing is created for any rejected case, not even the missing folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
