// The generated wav files: one for every sound a module plays, each
// 22,050 Hz mono 16-bit PCM of a sensible length and not silent; and the
// wav reader's refusals and its chunk rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "sound/callouts.h"
#include "sound/wav.h"
#include "sound/wav_reader.h"
#include "tests/sim/film/film_support.h"

namespace {

// Every "sound\<name>.wav" the module sources play.
std::set<std::string> played_by_modules()
{
    std::set<std::string> names;
    // The re delimiter lets the pattern hold )". The four backslashes make the regex match two
    // backslash characters, as a C++ literal spells one in "sound\\name.wav". Names are letters,
    // digits and underscores.
    const std::regex played(R"re("sound\\\\([A-Za-z0-9_]+)\.wav")re");
    // Only these source groups are searched, and only their .cpp and .h files.
    for (const char* group : {"callouts", "radar", "instruments", "autopilot", "radios", "engines", "airframe"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::source_dir / group)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // Every match in each file is collected, and the set drops names played in several
            // places.
            for (std::sregex_iterator it(source.begin(), source.end(), played), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    return names;
}

TEST(SoundFiles, EverySoundTheModulesPlayIsGeneratedAsMono16BitPcmAt22050Hz)
{
    const std::set<std::string> names = played_by_modules();
    // The count is fixed, so adding or dropping a played sound fails here until it is updated.
    ASSERT_EQ(names.size(), 13u) << "the panel plays thirteen wav files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const sound::Wav wav = sound::read_wav(test::sound_dir / (name + ".wav"));
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.channels, 1);
        // The file is mono, so the samples count frames: 22050 samples make one second.
        const double seconds = double(wav.samples.size()) / wav.rate;
        const bool voice = sound::spoken_words(name).has_value();
        // Only click2 and switch have no spoken words. Voices must last 0.3 to 3 s; the others 10
        // to 200 ms, that is, more than 220.5 and fewer than 4410 samples.
        EXPECT_EQ(voice, name != "click2" && name != "switch");
        if (voice) {
            EXPECT_GT(seconds, 0.3);
            EXPECT_LT(seconds, 3.0);
        } else {
            EXPECT_GT(seconds, 0.01);
            EXPECT_LT(seconds, 0.2);
        }
        // The projection compares absolute values as int, so -32768 becomes 32768 without
        // overflowing. max returns the sample itself, which may be negative, hence the abs below.
        const int peak = std::ranges::max(wav.samples, {}, [](std::int16_t s) { return std::abs(int(s)); });
        EXPECT_GT(std::abs(peak), 8000) << "too quiet";
    }
}

TEST(SoundFiles, ReaderRefusesWhatIsNot16BitPcm)
{
    const std::filesystem::path dir = test::scratch_dir("wav_reader");
    // Both int16 extremes are included, so the write and read round trip must be exact at the ends
    // of the range.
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
    // The 12-byte RIFF header and the 8-byte fmt header put the fmt body at 20. Its format tag is
    // at 20 and bits per sample is 14 further on, at 34.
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
    EXPECT_THROW(sound::read_wav(dir / "missing.wav"), sound::WavError);
}

// The chunk rules every reader shares (the sound tool, the sound track and
// GaugeSound, which also refuses data cut short and empty data).
TEST(SoundFiles, ChunkWalkPadsOddChunksCutsShortChunksAndKeepsWholeFrames)
{
    // Little-endian encoders for building files field by field.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    auto chunk = [&](const char* id, std::uint32_t declared, const std::string& body) { return id + u32(declared) + body; };
    // The fmt body is tag 1, 1 channel, 22050 Hz, 44100 bytes a second, block_align, then 16 bits.
    // A length of 14 cuts off the bits field.
    auto format = [&](std::uint16_t block_align, std::uint32_t length = 16) {
        return chunk("fmt ", length, (u16(1) + u16(1) + u32(22050) + u32(44100) + u16(block_align) + u16(16)).substr(0, length));
    };
    // The RIFF size counts "WAVE" plus the chunks.
    auto riff = [&](const std::string& chunks) { return "RIFF" + u32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks; };
    const std::string four_samples = u16(1) + u16(2) + u16(3) + u16(4);

    const struct {
        const char* name;
        std::string file;
        sound::WavProblem problem;
        // Plain data starts at 12 + 24 + 8 = 44. A 3-byte LIST chunk with its pad byte takes 12,
        // moving data to 56. A declared length of 7 with block_align 2 keeps 6.
        std::size_t data_offset, data_length;
        // Set when the declared data length exceeds the file. A length of 0xffffffff with 8 bytes
        // present gives length 8 and cut short.
        bool cut_short;
    } cases[] = {
        {"plain", riff(format(2) + chunk("data", 8, four_samples)), sound::WAV_OK, 44, 8, false},
        {"odd chunk before the format, with its pad byte",
         riff(chunk("LIST", 3, "abc") + std::string(1, '\0') + format(2) + chunk("data", 8, four_samples)),
         sound::WAV_OK, 56, 8, false},
        {"half a frame at the end", riff(format(2) + chunk("data", 7, four_samples.substr(0, 7))), sound::WAV_OK, 44, 6, false},
        {"data longer than the file, as streaming writers leave it",
         riff(format(2) + chunk("data", 0xffffffff, four_samples)), sound::WAV_OK, 44, 8, true},
        {"odd last chunk without its pad byte", riff(format(2) + chunk("LIST", 3, "abc")), sound::WAV_NO_DATA, 0, 0, false},
        {"chunk longer than the file hides the data",
         riff(format(2) + chunk("LIST", 100, "abc") + chunk("data", 8, four_samples)), sound::WAV_NO_DATA, 0, 0, false},
        {"cut inside a chunk header", riff(format(2) + "data"), sound::WAV_NO_DATA, 0, 0, false},
        {"data before the format", riff(chunk("data", 8, four_samples) + format(2)), sound::WAV_DATA_BEFORE_FORMAT, 0, 0, false},
        {"short format", riff(format(2, 14) + chunk("data", 8, four_samples)), sound::WAV_FORMAT_TOO_SHORT, 0, 0, false},
        {"no frame size", riff(format(0) + chunk("data", 8, four_samples)), sound::WAV_NO_CHANNELS_RATE_OR_FRAME, 0, 0, false},
        {"RIFF without WAVE", "RIFF" + u32(4) + "AVI ", sound::WAV_NOT_RIFF_WAVE, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sound::WavLayout layout;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.file.data());
        // The problem code is asserted first, and its text is shown on failure.
        ASSERT_EQ(sound::find_wav_layout(bytes, c.file.size(), &layout), c.problem) << sound::wav_problem_text(c.problem);
        if (c.problem != sound::WAV_OK)
            continue;
        EXPECT_EQ(layout.data_offset, c.data_offset);
        EXPECT_EQ(layout.data_length, c.data_length);
        EXPECT_EQ(layout.data_cut_short, c.cut_short);
        // Every accepted case uses format(2), so each must report one channel at 22050 Hz.
        EXPECT_EQ(layout.channels, 1);
        EXPECT_EQ(layout.sample_rate, 22050u);
        // four_samples starts with 1, so finding it at data_offset confirms the offset really
        // points at the data.
        EXPECT_EQ(c.file.substr(c.data_offset, 2), u16(1)) << "the first sample";
    }
}

}  // namespace
