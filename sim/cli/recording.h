// Recording a flight from the command line: --film, --soundtrack and
// --report, for the commands that fly the panel.
#pragma once

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "sim/cli/command_line.h"
#include "sim/film/recorder.h"

namespace sim {

inline constexpr Option FILM_OPTION{"--film", "FILE.mp4", "film both panel windows with the sound track (ffmpeg)"};
inline constexpr Option SOUNDTRACK_OPTION{"--soundtrack", "FILE.wav", "write the mixed sound track"};
inline constexpr Option REPORT_OPTION{"--report", "FILE.html",
                                      "write a report page: pictures, plots, callouts, named variables"};
inline constexpr Option SOUNDS_OPTION{"--sounds", "DIR", "the wav files (default: this build's sound folder)"};

struct RecordingRequest {
    std::optional<std::filesystem::path> film, soundtrack, report;
    std::filesystem::path sound_dir;
    bool any() const { return film || soundtrack || report; }
};

RecordingRequest recording_request(const Invocation& invocation);

// A recorder of what was asked, its output folders made, titled by the
// flight or scenario file `flown` and given the callouts its side file
// expects (throws ExpectedCalloutsError on a bad one). The panel must be
// prepared in the host.
std::unique_ptr<FlightRecorder> make_recorder(const RecordingRequest& request, const PanelConfig& panel, Host& host,
                                              const std::filesystem::path& flown);

// The same fed by the host's events and cycles, after whatever the host
// already does with them.
std::unique_ptr<FlightRecorder> attach_recorder(const RecordingRequest& request, const PanelConfig& panel,
                                                Host& host, const std::filesystem::path& flown);

// Ends the recording and prints where each file is.
void finish_recording(FlightRecorder& recorder, std::ostream& out, std::ostream& err,
                      const std::optional<ScenarioChecks>& checks = {});

}  // namespace sim
