#include "sound/wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace sound {

namespace {

std::uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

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
    auto fail = [&](const std::string& problem) { return WavError(file.string() + ": " + problem); };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw fail("cannot read the file");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF WAVE file");

    Wav wav;
    bool format_seen = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        // Streaming writers leave the size unset; such a chunk runs to the end.
        const std::size_t size = std::min<std::size_t>(u32(chunk + 4), bytes.size() - at - 8);
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                throw fail("format chunk too short");
            if (u16(body) != 1 || u16(body + 14) != 16)
                throw fail("not 16-bit PCM");
            wav.channels = u16(body + 2);
            wav.rate = int(u32(body + 4));
            if (wav.channels < 1 || wav.rate < 1)
                throw fail("no channels or no sample rate");
            format_seen = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format_seen)
                throw fail("data before the format chunk");
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = std::int16_t(u16(body + 2 * i));
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    throw fail("no data chunk");
}

void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> mono, int rate)
{
    const std::uint32_t data_bytes = std::uint32_t(mono.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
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
    if (!stream)
        throw WavError(file.string() + ": cannot write the file");
}

}  // namespace sound
