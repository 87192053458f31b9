// The generated wav files: one for every sound a module plays, each
// 22,050 Hz mono 16-bit PCM of a sensible length and not silent; and the
// wav reader's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "sound/callouts.h"
#include "sound/wav.h"
#include "tests/film/film_support.h"

namespace {

// Every "sound\<name>.wav" the module sources play.
std::set<std::string> played_by_modules()
{
    // Collects names only from .cpp and .h files under these groups.
    std::set<std::string> names;
    // The pattern matches two backslashes because in C++ source the single path backslash is
    // written escaped; group 1 is the bare name.
    const std::regex played(R"re("sound\\\\([A-Za-z0-9_]+)\.wav")re");
    for (const char* group : {"callouts", "radar", "instruments", "autopilot", "radios", "engines", "airframe"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::source_dir / group)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), played), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    return names;
}

// Exactly thirteen names; every one except click2 and switch must have spoken words, last 0.3 to 3
// s, and the two others 0.01 to 0.2 s.
TEST(SoundFiles, EverySoundTheModulesPlayIsGeneratedAsMono16BitPcmAt22050Hz)
{
    const std::set<std::string> names = played_by_modules();
    ASSERT_EQ(names.size(), 13u) << "the panel plays thirteen wav files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const sound::Wav wav = sound::read_wav(test::sound_dir / (name + ".wav"));
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.channels, 1);
        const double seconds = double(wav.samples.size()) / wav.rate;
        const bool voice = sound::spoken_words(name).has_value();
        EXPECT_EQ(voice, name != "click2" && name != "switch");
        if (voice) {
            EXPECT_GT(seconds, 0.3);
            EXPECT_LT(seconds, 3.0);
        } else {
            EXPECT_GT(seconds, 0.01);
            EXPECT_LT(seconds, 0.2);
        }
        // With a projection, ranges::max returns the sample itself, not its magnitude, so the peak
        // may be negative and abs is taken again.
        const int peak = std::ranges::max(wav.samples, {}, [](std::int16_t s) { return std::abs(int(s)); });
        EXPECT_GT(std::abs(peak), 8000) << "too quiet";
    }
}

TEST(SoundFiles, ReaderRefusesWhatIsNot16BitPcm)
{
    const std::filesystem::path dir = test::scratch_dir("wav_reader");
    // The round trip includes both int16 extremes.
    std::vector<std::int16_t> samples{1, -2, 300, -32768, 32767};
    sound::write_wav(dir / "round.wav", samples);
    EXPECT_EQ(sound::read_wav(dir / "round.wav").samples, samples);

    std::string good;
    {
        std::ifstream in(dir / "round.wav", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string eight_bit = good;
    // In the canonical 44-byte header that write_wav's output is taken to follow, byte 34 is the
    // bits-per-sample field and byte 20 the format code, where 3 means IEEE float.
    eight_bit[34] = 8;  // bits per sample
    std::string float_format = good;
    float_format[20] = 3;  // IEEE float
    const Case cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"8-bit", eight_bit},
        {"floating point", float_format},
        {"no data chunk", good.substr(0, 36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "bad.wav", std::ios::binary) << c.bytes;
        EXPECT_THROW(sound::read_wav(dir / "bad.wav"), sound::WavError);
    }
    // A file that does not exist is refused with the same WavError.
    EXPECT_THROW(sound::read_wav(dir / "missing.wav"), sound::WavError);
}

}  // namespace
