/*
 * Reads a whole wave file into memory, hands its bytes to find_wav_layout, then turns the data it
 * locates into 16-bit samples. write_wav builds the 44-byte mono PCM header and the samples in one
 * string and writes it in one go. Both report trouble only through WavError, with the file name in
 * front.
 */
#include "sound/wav.h"

#include <fstream>
#include <iterator>
#include <string>

#include "sound/wav_reader.h"

namespace sound {

namespace {

// Little-endian, as RIFF requires: 0x12345678 goes out as 78 56 34 12.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(v >> (8 * i) & 0xff));
}
void put16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

}  // namespace

Wav read_wav(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WavError(file.string() + ": cannot read the file");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    return parse_wav(bytes, file);
}

Wav parse_wav(std::span<const unsigned char> bytes, const std::filesystem::path& file)
{
    auto fail = [&](const std::string& problem) { return WavError(file.string() + ": " + problem); };
    WavLayout layout;
    if (const WavProblem problem = find_wav_layout(bytes.data(), bytes.size(), &layout); problem != WAV_OK)
        throw fail(wav_problem_text(problem));
    if (layout.bits_per_sample != 16)
        throw fail("not 16-bit PCM");

    Wav wav{.rate = int(layout.sample_rate), .channels = layout.channels, .samples = {}};
    wav.samples.resize(layout.data_length / 2);
    const unsigned char* data = bytes.data() + layout.data_offset;
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = std::int16_t(data[2 * i] | data[2 * i + 1] << 8);
    return wav;
}

void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> mono, int rate)
{
    const std::uint32_t data_bytes = std::uint32_t(mono.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size counts everything after its own field: 1000 samples give 2000 data bytes, 2036
    // here and a 2044-byte file.
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    for (std::int16_t sample : mono)
        put16(out, std::uint16_t(sample));

    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), std::streamsize(out.size()));
    // A failed open also leaves the stream failed, so it ends here too.
    if (!stream)
        throw WavError(file.string() + ": cannot write the file");
}

}  // namespace sound
