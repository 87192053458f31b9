// Makes the panel's wav files at build time:
//   gauge_sound_tool voice SPOKEN.wav OUT.wav   a spoken callout, trimmed and levelled
//   gauge_sound_tool click2 OUT.wav             the radar's knob click
//   gauge_sound_tool switch OUT.wav             the battery switch's toggle
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "sound/wav.h"

namespace {

constexpr double RATE = sound::SAMPLE_RATE;

// A damped ring at one pitch plus a burst of noise: what a small mechanical
// contact sounds like.
struct Strike {
    double at_ms, pitch_hz, ring_ms, noise_ms, level;
};

std::vector<std::int16_t> strikes(std::initializer_list<Strike> parts, double length_ms)
{
    std::vector<double> mix(std::size_t(length_ms / 1000 * RATE), 0.0);
    std::uint32_t seed = 0x2545f491;  // fixed, so every build writes the same bytes
    for (const Strike& s : parts) {
        const std::size_t start = std::size_t(s.at_ms / 1000 * RATE);
        for (std::size_t i = start; i < mix.size(); ++i) {
            const double t = double(i - start) / RATE;
            seed = seed * 1664525u + 1013904223u;
            const double noise = double(seed >> 8) / double(1 << 24) * 2 - 1;
            mix[i] += s.level * (std::sin(2 * std::numbers::pi * s.pitch_hz * t) * std::exp(-t * 1000 / s.ring_ms) +
                                 0.6 * noise * std::exp(-t * 1000 / s.noise_ms));
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(),
                           [](double v) { return std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); });
    return samples;
}

// Spoken text without the silence around it, its loudest sample at 70 %.
std::vector<std::int16_t> levelled_voice(const sound::Wav& spoken, const std::string& name)
{
    if (spoken.rate != sound::SAMPLE_RATE || spoken.channels != 1)
        throw sound::WavError(name + ": expected " + std::to_string(sound::SAMPLE_RATE) + " Hz mono, got " +
                              std::to_string(spoken.rate) + " Hz, " + std::to_string(spoken.channels) + " channels");
    const auto& s = spoken.samples;
    auto loud = [](std::int16_t v) { return std::abs(int(v)) > 300; };
    const auto first = std::ranges::find_if(s, loud);
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    if (first >= last)
        throw sound::WavError(name + ": the speech is silent");
    const int peak = std::abs(int(*std::ranges::max_element(first, last, {}, [](std::int16_t v) { return std::abs(int(v)); })));
    const double gain = 0.7 * 32767 / peak;
    // A few milliseconds of lead-in keep the first consonant whole.
    const auto begin = first - std::min<std::ptrdiff_t>(first - s.begin(), std::ptrdiff_t(RATE * 0.01));
    std::vector<std::int16_t> out;
    for (auto it = begin; it != last; ++it)
        out.push_back(std::int16_t(std::lround(*it * gain)));
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: gauge_sound_tool voice SPOKEN.wav OUT.wav | click2 OUT.wav | switch OUT.wav\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "voice") {
            sound::write_wav(args[2], levelled_voice(sound::read_wav(args[1]), args[1]));
        } else if (args.size() == 2 && args[0] == "click2") {
            sound::write_wav(args[1], strikes({{0, 3200, 3, 1.5, 0.55}, {4, 2100, 4, 1, 0.25}}, 35));
        } else if (args.size() == 2 && args[0] == "switch") {
            sound::write_wav(args[1], strikes({{0, 1800, 3, 2, 0.5}, {14, 900, 9, 3, 0.45}}, 90));
        } else {
            return usage();
        }
    } catch (const sound::WavError& error) {
        std::fprintf(stderr, "gauge_sound_tool: %s\n", error.what());
        return 1;
    }
    return 0;
}
