// Records a flight as it is flown: the panel's windows into a film with
// subtitles naming what happens, the sounds into its sound track, token
// samples and key moments into a report.
// The command flying the host calls on_event for every event of the kinds
// it HEARS and after_cycle at the end of every cycle, then finish.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/record/events.h"
#include "sim/film/film_writer.h"
#include "sim/film/report.h"
#include "sim/film/soundtrack.h"
#include "sim/film/subtitles.h"
#include "sim/render/panel_config.h"
#include "sim/render/render.h"
#include "sim/render/window_cache.h"

namespace sim {

class Host;

struct RecorderOptions {
    std::optional<std::filesystem::path> film;        // MP4
    std::optional<std::filesystem::path> soundtrack;  // wav; muxed into the film when both are asked for
    std::optional<std::filesystem::path> report;      // HTML
    std::filesystem::path sound_dir;                  // the generated wav files
    std::string title = "Flight";
    // The callouts the flight expects, for the report's summary.
    std::optional<std::vector<ExpectedCallout>> expected_callouts;
};

struct RecorderOutputs {
    std::vector<std::pair<std::string, std::filesystem::path>> files;  // what, where
    std::vector<std::string> notes;                                     // e.g. sounds without a file
};

class FlightRecorder {
public:
    // The events it listens to.
    static constexpr EventKinds KINDS = EventKinds::of<KeyEventRecord, SoundRecord, NamedRecord>();

    // The panel must be prepared in the host. The film starts at once;
    // the first frame is the end of the next cycle.
    FlightRecorder(const PanelConfig& panel, Host& host, RecorderOptions options);
    ~FlightRecorder();  // an unfinished film's subtitles are removed

    // The kinds of event on_event needs.
    static constexpr EventKinds HEARS = EventKinds::of<SoundRecord, KeyEventRecord, NamedRecord>();
    void on_event(const Event& event);
    void after_cycle();
    // Ends the film, mixes and muxes the sound track and subtitles, writes
    // the report (with the scenario's checks, when it flew one).
    RecorderOutputs finish(const std::optional<ScenarioChecks>& checks = {});

private:
    const PanelConfig& panel_;
    Host& host_;
    RecorderOptions options_;
    Renderer renderer_;
    std::unique_ptr<FilmWriter> film_;
    std::unique_ptr<Subtitles> subtitles_;  // the film's, until muxed
    Soundtrack soundtrack_;
    std::unique_ptr<Report> report_;
    Picture frame_;  // the latest
    std::vector<WindowCache> windows_;  // what frame_ shows of each window
    std::optional<int> first_cycle_, last_cycle_;
};

}  // namespace sim
