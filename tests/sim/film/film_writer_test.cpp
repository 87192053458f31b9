// Films as ffprobe reads them back, and the failures of the programs
// behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "sim/film/child_process.h"
#include "sim/film/film_writer.h"
#include "sound/wav.h"
#include "tests/sim/film/film_support.h"

namespace {

// Feeds FilmWriter frames from plain_frame plus a WAV track, then reads the film back through
// ffprobe to check codec, frame rate, size, frame count and durations. A frame of the wrong size
// must throw and leave the folder empty. run_program and ChildProcess must report programs that
// cannot start, that fail, or that stop reading their input. plain_frame paints a whole Picture in
// one colour whose red rises and blue falls as shade goes from 0 to 1, so each frame differs from
// the one before.
sim::Picture plain_frame(int width, int height, double shade)
{
    sim::Picture picture(width, height);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_rgb(cr, shade, 0.3, 1 - shade);
    cairo_paint(cr);
    cairo_destroy(cr);
    return picture;
}

TEST(FilmWriter, WritesH264At18FramesASecondWithItsSoundTrack)
{
    struct Case {
        int width, height;
        const char* film_size;  // as ffprobe reads it: odd sizes padded to even
    };
    // 65x47 checks the padding: each odd side rounds up to the next even number, giving 66x48.
    for (const Case c : {Case{66, 50, "66x50"}, Case{65, 47, "66x48"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::filesystem::path dir = test::scratch_dir("film");
        const std::filesystem::path film = dir / "short.mp4", track = dir / "track.wav";
        constexpr int frames = 36;  // two seconds
        // 36 frames at 18 a second is two seconds, so the tone holds 36 * SAMPLE_RATE / 18 = 2 *
        // SAMPLE_RATE samples, an amplitude-8000 sine.
        std::vector<std::int16_t> tone(frames * sound::SAMPLE_RATE / 18);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = std::int16_t(8000 * std::sin(double(i) * 0.1));
        sound::write_wav(track, tone);

        sim::FilmWriter writer(film, c.width, c.height);
        for (int i = 0; i < frames; ++i)
            writer.add(plain_frame(c.width, c.height, i / double(frames)));
        // finish takes the track and muxes it in; the film is only checked after this call.
        writer.finish(track);

        auto video = test::probe_stream(film, "v:0");
        EXPECT_EQ(video["codec_name"], "h264");
        EXPECT_EQ(video["r_frame_rate"], "18/1");
        EXPECT_EQ(video["width"] + "x" + video["height"], c.film_size);
        EXPECT_EQ(video["nb_frames"], std::to_string(frames));
        // The duration may miss two seconds by about one frame (1/18 s is about 0.056 s), hence
        // the 0.06 tolerance.
        EXPECT_NEAR(std::stod(video["duration"]), 2.0, 0.06);
        auto audio = test::probe_stream(film, "a:0");
        EXPECT_EQ(audio["codec_name"], "aac");
        EXPECT_EQ(audio["sample_rate"], "22050");
        EXPECT_NEAR(std::stod(audio["duration"]), 2.0, 0.1);
        // Any temporary file the writer made must be gone after finish.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "only the film and the track";
    }
}

TEST(FilmWriter, RefusesFramesOfAnotherSizeAndLeavesNoFilmUnfinished)
{
    const std::filesystem::path dir = test::scratch_dir("unfinished");
    {
        sim::FilmWriter writer(dir / "film.mp4", 32, 32);
        writer.add(plain_frame(32, 32, 0.5));
        // The 32x30 frame does not match the 32x32 the writer was opened with, so add throws.
        EXPECT_THROW(writer.add(plain_frame(32, 30, 0.5)), sim::RenderError);
    }
    // Leaving the scope destroys a writer that never finished, and the partial film must not
    // remain.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(ChildProcess, ReportsProgramsThatCannotStartFailOrStopReading)
{
    EXPECT_THROW(sim::run_program({"no-such-program-for-the-film"}), sim::ChildProcessError);
    // A program that starts but exits non-zero is an error too, not just one that cannot be found.
    EXPECT_THROW(sim::run_program({"false"}), sim::ChildProcessError);
    EXPECT_EQ(sim::run_program({"echo", "a b;$(c)"}), "a b;$(c)\n") << "arguments reach it as they are, no shell";

    // "true" reads nothing: once the pipe is full, writing must fail with
    // an error rather than end this process by SIGPIPE.
    sim::ChildProcess quitter({"true"}, true);
    // One MiB a block, eight writes: 8 MiB, far more than a pipe holds, so a write must block and
    // then fail once "true" has exited.
    const std::vector<unsigned char> block(1 << 20);
    EXPECT_THROW(
        {
            for (int i = 0; i < 8; ++i)
                quitter.write(block);
        },
        sim::ChildProcessError);
}

}  // namespace
