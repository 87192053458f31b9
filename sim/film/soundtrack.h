// The sound track of a flight: every sound the modules play, mixed in at
// its cycle as the simulator plays it.
//
// - PlaySoundA plays one sound at a time: a new one cuts off the one still
//   playing, and a PlaySoundA without a file stops it.
// - GaugePlaySound sounds mix with each other and with the PlaySoundA one;
//   GaugeStopSound stops those started with its argument as path or name
//   (the library's rule, gauge_sound/stop_rule.h), TerminateSounds all.
// - Files are the modules' paths "sound\<name>.wav" read from the sound
//   folder given; a file that is not there plays as silence (missing()).
//
// Samples are summed in 32 bits and clipped to 16 bits at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/record/events.h"
#include "sound/wav.h"

namespace sim {

class Soundtrack {
public:
    static constexpr int SAMPLES_PER_CYCLE = sound::SAMPLE_RATE / CYCLES_PER_SECOND;

    // Time 0 is the start of first_cycle; sounds of earlier cycles start at 0.
    explicit Soundtrack(std::filesystem::path sound_dir, int first_cycle = 1);

    void hear(int cycle, const SoundRecord& sound);
    // The track from time 0 to the end of `cycles` cycles, every sound still
    // playing cut off there.
    std::vector<std::int16_t> mix(int cycles);
    // Sound paths heard that named no readable wav file, each once.
    const std::set<std::string>& missing() const { return missing_; }

private:
    struct Voice {
        const std::vector<std::int16_t>* clip;
        std::int64_t start;
        std::string path = {}, name = {};  // what GaugeStopSound knows a library sound by
    };

    const std::vector<std::int16_t>* clip(const std::string& path);
    std::int64_t sample_of(int cycle) const;
    void end_voice(const Voice& voice, std::int64_t end);
    void end_finished_library_voices(std::int64_t now);

    std::filesystem::path sound_dir_;
    int first_cycle_;
    std::map<std::string, std::optional<std::vector<std::int16_t>>> clips_;
    std::set<std::string> missing_;
    std::optional<Voice> wave_;            // the PlaySoundA sound
    std::vector<Voice> library_;           // GaugePlaySound sounds
    std::vector<std::int32_t> sum_;        // every ended voice, summed
};

}  // namespace sim
