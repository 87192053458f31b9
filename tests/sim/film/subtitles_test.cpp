// The film's timed text: when each line shows, how lines that meet share a
// cue, and repeats that keep a line up rather than adding cues.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/film/subtitles.h"
#include "tests/sim/film/film_support.h"

namespace {

// A key event of the given id from gear_lever. The cases read its text from the expected lines.
sim::Event key(int cycle, std::uint32_t id)
{
    return {cycle, sim::KeyEventRecord{"gear_lever", id, 0}};
}

// A PlaySoundA call from takeoff_callouts with the given path.
sim::Event sound(int cycle, const char* path)
{
    return {cycle, sim::SoundRecord{"takeoff_callouts", "PlaySoundA", std::string(path), {}}};
}

TEST(Subtitles, ShowEachLineForItsTimeAndShareCuesWhereLinesMeet)
{
    // Only the expected text says what each id shows as.
    constexpr std::uint32_t gear_down = 0x10220, speed_up = 0x10168, battery = 0x102c1, flight_director = 0x102f0;
    struct Case {
        const char* what;
        std::vector<sim::Event> events;
        int last_cycle;
        const char* srt;
    };
    // Times run at 18 cycles a second from cycle 1. key(19) shows from (19 - 1) / 18 = 1 s to 1 +
    // 2.5 = 3.5 s. The knob's last repeat, in cycle 7, comes at 0.333 s and keeps the line up to
    // 2.833 s. In the cut case the film ends after cycle 20, at 20 / 18 = 1.111 s.
    const Case cases[] = {
        {"one key event, 2.5 s from its cycle", {key(19, gear_down)}, 200,
         "1\n00:00:01,000 --> 00:00:03,500\ngear down\n\n"},
        {"a knob turned: one line kept up by each repeat",
         {key(1, speed_up), key(4, speed_up), key(7, speed_up)}, 200,
         "1\n00:00:00,000 --> 00:00:02,833\nspeed up\n\n"},
        {"a callout while a key event shows: the two share the middle cue",
         {key(1, gear_down), sound(19, "sound\\gvrotate.wav")}, 200,
         "1\n00:00:00,000 --> 00:00:01,000\ngear down\n\n"
         "2\n00:00:01,000 --> 00:00:02,500\ngear down\n\u201crotate\u201d\n\n"
         "3\n00:00:02,500 --> 00:00:03,500\n\u201crotate\u201d\n\n"},
        {"cut at the end of the film", {key(10, gear_down)}, 20,
         "1\n00:00:00,500 --> 00:00:01,111\ngear down\n\n"},
        {"sounds that are no callout and stops say nothing",
         {sound(5, "sound\\click2.wav"), {6, sim::SoundRecord{"battery_switch", "TerminateSounds", {}, {}}}}, 200, ""},
        {"at most three lines: the oldest gives way",
         {key(1, gear_down), key(1, speed_up), key(1, battery), key(1, flight_director)}, 200,
         "1\n00:00:00,000 --> 00:00:02,500\nspeed up\nbattery\nflight director\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = test::scratch_dir("subtitles") / "film.srt";
        sim::Subtitles subtitles(file, 1);
        for (const sim::Event& event : c.events)
            subtitles.hear(event);
        // The file is read back only after finish, which is given the cycle the film ends with.
        subtitles.finish(c.last_cycle);
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.srt);
    }
}

TEST(Subtitles, RefuseAFileTheyCannotWrite)
{
    const std::filesystem::path dir = test::scratch_dir("subtitles_unwritable");
    // The folder "no" is never made, so the file cannot be opened and the constructor itself must
    // throw.
    EXPECT_THROW(sim::Subtitles(dir / "no" / "film.srt", 1), sim::RenderError);
}

}  // namespace
