// Shared pieces of the film tests: folders, and what ffprobe reads back.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/film/child_process.h"
#include "tests/support/scratch_dir.h"

namespace test {

inline const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
inline const std::filesystem::path sound_dir = PANEL_SOUND_DIR;
inline const std::filesystem::path source_dir = PANEL_SOURCE_DIR;

// ffprobe's key=value lines for one stream ("v:0", "a:0") of a file.
inline std::map<std::string, std::string> probe_stream(const std::filesystem::path& file, const std::string& stream)
{
    const std::string text = sim::run_program({"ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                                               "stream=codec_name,width,height,r_frame_rate,sample_rate,channels,"
                                               "duration,nb_frames",
                                               "-of", "default=noprint_wrappers=1", "file:" + file.string()});
    std::map<std::string, std::string> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    return entries;
}

struct Cue {
    std::string start;  // as SRT writes it: "00:00:01,000"
    std::string text;   // its lines, each ended by a newline
};

// The cues of a film's first subtitle stream, read back through ffmpeg.
inline std::vector<Cue> subtitle_cues(const std::filesystem::path& file)
{
    const std::string srt = sim::run_program(
        {"ffmpeg", "-v", "error", "-nostdin", "-i", "file:" + file.string(), "-map", "0:s:0", "-f", "srt", "pipe:1"});
    std::vector<Cue> cues;
    std::istringstream lines(srt);
    for (std::string number, times; std::getline(lines, number) && std::getline(lines, times);) {
        Cue cue{times.substr(0, times.find(' ')), ""};
        for (std::string line; std::getline(lines, line) && !line.empty();)
            cue.text += line + "\n";
        cues.push_back(cue);
    }
    return cues;
}

}  // namespace test
