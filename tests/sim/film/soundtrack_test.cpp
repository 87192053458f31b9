// The sound track's mixing rules, case by case, with clips of constant
// value so every stretch of the mix shows which sounds were playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "sim/base/file_reading.h"
#include "sim/film/soundtrack.h"
#include "sound/wav.h"
#include "tests/sim/film/film_support.h"
#include "tests/support/refused_files.h"

namespace {

// A sound heard in cycle n starts at sample (n - 1) * CYCLE, and a sound of cycle 0 starts at
// sample 0, so the spans below are written as multiples of CYCLE. A film of c cycles mixes to c *
// CYCLE samples.
constexpr int CYCLE = sim::Soundtrack::SAMPLES_PER_CYCLE;  // 1225

// One sound call a gauge made. mixed hands each to the track in list order, and that order decides
// the cases where two calls share a cycle.
struct Heard {
    int cycle;
    const char* call;
    // A null path reaches the track as no path at all, which is not the same as an empty one.
    const char* path = nullptr;  // none
    const char* name = nullptr;  // GaugePlaySound's name, GaugeStopSound's argument
};

// The span is half-open: the samples from `from` up to, but not including, `to` hold value.
struct Span {
    int from, to;  // samples
    int value;
};

struct Case {
    const char* name;
    std::vector<Heard> heard;
    int cycles;
    std::vector<Span> expected;  // silence elsewhere
};

// a: 3000 samples at 1000; b: 2000 at 3000; loud: 5000 at 30000; low: 5000 at -30000.
const std::filesystem::path& clip_dir()
{
    // Built once, on the first call, and shared by every Soundtrack in this file. The calls name
    // these clips as "sound\\" plus the file name.
    static const std::filesystem::path dir = [] {
        const std::filesystem::path made = test::scratch_dir("clips");
        auto clip = [&](const char* name, std::size_t length, std::int16_t value) {
            sound::write_wav(made / name, std::vector<std::int16_t>(length, value));
        };
        clip("a.wav", 3000, 1000);
        clip("b.wav", 2000, 3000);
        clip("loud.wav", 5000, 30000);
        clip("low.wav", 5000, -30000);
        // Written at twice sound::SAMPLE_RATE, so the track must refuse this clip and count it as
        // missing.
        sound::write_wav(made / "stereo.wav", std::vector<std::int16_t>(100, 5), sound::SAMPLE_RATE * 2);
        return made;
    }();
    return dir;
}

// Every record comes from one gauge named "gauge", and the empty braces leave the record's fourth
// field empty.
std::vector<std::int16_t> mixed(const std::vector<Heard>& heard, int cycles, sim::Soundtrack& track)
{
    // Only null becomes nullopt. Any other text, empty included, is passed on as given.
    auto given = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    for (const Heard& h : heard)
        track.hear(h.cycle, {"gauge", h.call, given(h.path), {}, given(h.name)});
    return track.mix(cycles);
}

// The stop cases show how sounds are matched. "SOUND\\A.WAV" stops the library sound started as
// "sound\\a.wav", so case does not matter. A bare "a.wav" or an unknown name stops nothing.
TEST(Soundtrack, MixesAsTheSimulatorPlays)
{
    // In the mixing case, the GaugePlaySound a.wav covers samples 0 to 3000, b.wav covers 1225 to
    // 3225 and the PlaySoundA a.wav covers 1225 to 4225. That gives 1000, then 1000 + 3000 + 1000
    // = 5000 up to 3000, then 4000 to 3225 and 1000 to 4225. In the clipping case, two loud clips
    // sum to 60000 and clip to 32767. From 4900 the low PlaySoundA sound has replaced the loud
    // one, so the sum is 30000 - 30000 - 30000 = -30000 until 5000, then -60000, clipped to
    // -32768, until 9900.
    const Case cases[] = {
        {"a PlaySoundA sound plays to its end", {{1, "PlaySoundA", "sound\\a.wav"}}, 5, {{0, 3000, 1000}}},
        {"sounds of the start-up cycle start at time 0", {{0, "PlaySoundA", "sound\\a.wav"}}, 5, {{0, 3000, 1000}}},
        {"a second PlaySoundA cuts off the first",
         {{1, "PlaySoundA", "sound\\a.wav"}, {2, "PlaySoundA", "sound\\b.wav"}},
         5,
         {{0, CYCLE, 1000}, {CYCLE, CYCLE + 2000, 3000}}},
        {"two PlaySoundA in one cycle: only the second is heard",
         {{2, "PlaySoundA", "sound\\a.wav"}, {2, "PlaySoundA", "sound\\b.wav"}},
         5,
         {{CYCLE, CYCLE + 2000, 3000}}},
        {"PlaySoundA without a file stops the sound",
         {{1, "PlaySoundA", "sound\\a.wav"}, {2, "PlaySoundA"}},
         5,
         {{0, CYCLE, 1000}}},
        {"a file that is not there still cuts off the sound playing",
         {{1, "PlaySoundA", "sound\\a.wav"}, {2, "PlaySoundA", "sound\\none.wav"}},
         5,
         {{0, CYCLE, 1000}}},
        {"GaugePlaySound sounds mix with each other and with the PlaySoundA sound",
         {{1, "GaugePlaySound", "sound\\a.wav"}, {2, "GaugePlaySound", "sound\\b.wav"}, {2, "PlaySoundA", "sound\\a.wav"}},
         5,
         {{0, CYCLE, 1000}, {CYCLE, 3000, 5000}, {3000, CYCLE + 2000, 4000}, {CYCLE + 2000, CYCLE + 3000, 1000}}},
        {"GaugeStopSound with a path stops the library's sound of that file, not the PlaySoundA sound",
         {{1, "GaugePlaySound", "sound\\a.wav"}, {1, "PlaySoundA", "sound\\a.wav"}, {2, "GaugeStopSound", nullptr, "SOUND\\A.WAV"}},
         5,
         {{0, CYCLE, 2000}, {CYCLE, 3000, 1000}}},
        {"GaugeStopSound with a name stops only the sound of that name",
         {{1, "GaugePlaySound", "sound\\a.wav", "first"}, {1, "GaugePlaySound", "sound\\a.wav", "second"},
          {1, "GaugePlaySound", "sound\\b.wav"}, {2, "GaugeStopSound", nullptr, "first"}},
         5,
         {{0, CYCLE, 5000}, {CYCLE, 2000, 4000}, {2000, 3000, 1000}}},
        {"GaugeStopSound without an argument or with an unknown one stops nothing",
         {{1, "GaugePlaySound", "sound\\a.wav", "first"}, {2, "GaugeStopSound"}, {2, "GaugeStopSound", nullptr, "a.wav"},
          {2, "GaugeStopSound", nullptr, "other"}},
         5,
         {{0, 3000, 1000}}},
        {"TerminateSounds stops every library sound",
         {{1, "GaugePlaySound", "sound\\a.wav"}, {1, "GaugePlaySound", "sound\\b.wav"}, {2, "TerminateSounds"}},
         5,
         {{0, CYCLE, 4000}}},
        {"GaugePlaySound with an empty path plays nothing", {{1, "GaugePlaySound", ""}}, 2, {}},
        {"sums beyond 16 bits clip",
         {{1, "GaugePlaySound", "sound\\loud.wav"}, {1, "PlaySoundA", "sound\\loud.wav"},
          {5, "GaugePlaySound", "sound\\low.wav"}, {5, "PlaySoundA", "sound\\low.wav"}},
         10,
         // from cycle 5 the low PlaySoundA sound has cut off the loud one
         {{0, 4 * CYCLE, 32767}, {4 * CYCLE, 5000, -30000}, {5000, 4 * CYCLE + 5000, -32768}}},
        {"the track ends with the film", {{3, "PlaySoundA", "sound\\loud.wav"}}, 4, {{2 * CYCLE, 4 * CYCLE, 30000}}},
    };
    // Each case gets a fresh track, so no sound or missing file carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Soundtrack track(clip_dir());
        const std::vector<std::int16_t> samples = mixed(c.heard, c.cycles, track);
        // ASSERT ends this case before the sample loop when the length differs, since expected is
        // sized from samples.
        ASSERT_EQ(samples.size(), std::size_t(c.cycles * CYCLE));
        // expected starts as silence and the spans overwrite it in order, so a later span wins
        // where two overlap.
        std::vector<std::int16_t> expected(samples.size(), 0);
        for (const Span& span : c.expected)
            for (int i = span.from; i < span.to; ++i)
                expected[std::size_t(i)] = std::int16_t(span.value);
        // Only the first wrong sample is reported, so a bad case gives one line rather than
        // thousands.
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != expected[i]) {
                ADD_FAILURE() << "sample " << i << " is " << samples[i] << ", expected " << expected[i];
                break;
            }
    }
}

// All five calls are refused: a path leaving the folder through "..", a drive path, a clip at
// another rate, and an absent file heard in two cycles.
TEST(Soundtrack, ReadsOnlyPlainFilesOfTheSoundFolderAtItsRate)
{
    sim::Soundtrack track(clip_dir());
    const std::vector<std::int16_t> samples =
        mixed({{1, "PlaySoundA", "sound\\..\\clips\\a.wav"},
               {1, "GaugePlaySound", "C:\\a.wav"},
               {1, "GaugePlaySound", "sound\\stereo.wav"},
               {1, "GaugePlaySound", "sound\\none.wav"},
               {2, "GaugePlaySound", "sound\\none.wav"}},
              3, track);
    EXPECT_TRUE(std::ranges::all_of(samples, [](std::int16_t s) { return s == 0; }));
    // missing() is a set, so none.wav, heard twice, is listed once.
    EXPECT_EQ(track.missing(), (std::set<std::string>{"sound\\..\\clips\\a.wav", "C:\\a.wav",
                                                      "sound\\stereo.wav", "sound\\none.wav"}));
}

// A sound file that is no bounded regular file is a missing sound, read
// without blocking on a FIFO or reading a device forever.
TEST(Soundtrack, AFileThatIsNoRegularFileIsAMissingSound)
{
    const std::filesystem::path dir = test::scratch_dir("refused_clips");
    const test::HangGuard guard(60);
    std::vector<Heard> heard;
    std::set<std::string> paths;
    for (const test::Refused refused :
         {test::Refused::folder, test::Refused::fifo, test::Refused::device, test::Refused::too_large}) {
        // The enum's number gives each refused kind a file of its own.
        const std::string name = "refused" + std::to_string(int(refused)) + ".wav";
        test::make_refused(dir / name, refused, sim::SOUND_FILE.max_bytes);
        // Heard keeps only a char pointer, so the text lives in the set. A std::set node never
        // moves when later nodes are inserted, and paths outlives the mix.
        heard.push_back({1, "GaugePlaySound", (paths.insert("sound\\" + name).first)->c_str()});
    }
    sim::Soundtrack track(dir);
    const std::vector<std::int16_t> samples = mixed(heard, 2, track);
    EXPECT_TRUE(std::ranges::all_of(samples, [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(track.missing(), paths);
}

}  // namespace
