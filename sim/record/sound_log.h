// The one-sound-at-a-time rule of the Windows wave player.
#pragma once

#include <optional>
#include <string>

#include "sim/base/cycle.h"

namespace sim {

// Without the wav files a sound is taken to last one second.
constexpr int WAVE_CYCLES = CYCLES_PER_SECOND;

class SoundLog {
public:
    // A new wave sound starts; returns the one it cut off, if one was still
    // playing.
    std::optional<std::string> start_wave(const std::string& path, int cycle)
    {
        std::optional<std::string> cut;
        if (playing_ && cycle - started_ < WAVE_CYCLES)
            cut = *playing_;
        playing_ = path;
        started_ = cycle;
        return cut;
    }
    std::optional<std::string> stop_wave(int cycle)
    {
        std::optional<std::string> cut;
        if (playing_ && cycle - started_ < WAVE_CYCLES)
            cut = *playing_;
        playing_.reset();
        return cut;
    }

private:
    std::optional<std::string> playing_;
    int started_ = 0;
};

}  // namespace sim
