// A film of panel pictures: H.264 in an MP4 file, encoded by ffmpeg from raw
// frames fed through a pipe, with a sound track and subtitles muxed in at
// the end.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/film/child_process.h"
#include "sim/render/render.h"

namespace sim {

class FilmWriter {
public:
    // One frame per host cycle.
    static constexpr int FRAMES_PER_SECOND = CYCLES_PER_SECOND;

    // Starts the encoder; every frame must be width × height. Odd sizes are
    // padded by one pixel, as H.264 wants even ones.
    FilmWriter(std::filesystem::path out, int width, int height);
    ~FilmWriter();  // an unfinished film is removed

    void add(const Picture& frame);
    int frames() const { return frames_; }
    // Ends the video and muxes the sound track (a wav file) and the
    // subtitles (an SRT file, stored as mov_text) into it.
    void finish(const std::optional<std::filesystem::path>& soundtrack,
                const std::optional<std::filesystem::path>& subtitles = {});

private:
    std::filesystem::path out_;
    std::filesystem::path video_;  // the video alone, until muxed
    int width_, height_;
    int frames_ = 0;
    std::unique_ptr<ChildProcess> encoder_;
    std::vector<unsigned char> row_buffer_;
};

}  // namespace sim
