// The film's subtitles: each callout as it is heard and each key event as it
// is sent, in words, as SRT timed text that the film writer muxes into the
// MP4. Cues are written to the file as the flight goes, so memory stays
// bounded however long it is.
//
// A line shows for SHOWN_CYCLES from its event; the same words again while
// they show keep them up longer (a knob turned shows once). Lines showing at
// the same time share a cue, the oldest first, at most MAX_LINES of them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/record/events.h"
#include "sim/render/render.h"

namespace sim {

class Subtitles {
public:
    static constexpr int SHOWN_CYCLES = CYCLES_PER_SECOND * 5 / 2;  // 2.5 s
    static constexpr std::size_t MAX_LINES = 3;

    // Time 0 is the start of first_cycle. Throws RenderError when the file
    // cannot be written.
    Subtitles(std::filesystem::path file, int first_cycle);

    void hear(const Event& event);
    // Ends the last cues at the end of last_cycle and closes the file;
    // throws RenderError when writing failed.
    void finish(int last_cycle);

    const std::filesystem::path& file() const { return file_; }
    int cues() const { return cues_; }

    // 75.5 s -> "00:01:15,500"
    static std::string srt_time(double seconds);

private:
    struct Line {
        std::string text;
        int until;  // the first cycle it no longer shows
    };
    void show(int cycle, std::string text);
    // Writes the cues that end by `cycle`.
    void advance(int cycle);
    void write_cue(int from, int to);

    std::filesystem::path file_;
    std::ofstream out_;
    int first_cycle_;
    std::vector<Line> showing_;
    int cue_start_ = 0;
    int cues_ = 0;
};

}  // namespace sim
