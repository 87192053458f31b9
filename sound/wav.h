// Wave files of the panel's sounds: 16-bit PCM, read and written whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace sound {

// Every sound of the panel is 22,050 Hz mono 16-bit PCM.
inline constexpr int SAMPLE_RATE = 22050;

// A file that cannot be read or written, or is not 16-bit PCM; the message
// names the file.
struct WavError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Wav {
    int rate = SAMPLE_RATE;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

Wav read_wav(const std::filesystem::path& file);
// The same from the file's bytes, read by the caller; `file` is for messages.
Wav parse_wav(std::span<const unsigned char> bytes, const std::filesystem::path& file);
void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> mono, int rate = SAMPLE_RATE);

}  // namespace sound
