/*
 * Turns the --film, --soundtrack, --report and --sounds options into a FlightRecorder and wires it
 * to a host. The usual order is recording_request, then attach_recorder before flying, then
 * finish_recording once the flight ends.
 */
#include "sim/cli/recording.h"

#include "sim/host/host.h"

namespace sim {

RecordingRequest recording_request(const Invocation& invocation)
{
    RecordingRequest request;
    // Returns nullopt when the option was not given, so the request's `any()` stays false for
    // outputs that were not asked for.
    auto path = [&](const Option& option) -> std::optional<std::filesystem::path> {
        if (std::optional<std::string> given = invocation.value(option.name))
            return *given;
        return std::nullopt;
    };
    request.film = path(FILM_OPTION);
    request.soundtrack = path(SOUNDTRACK_OPTION);
    request.report = path(REPORT_OPTION);
    // When --sounds is absent, the sound folder defaults to PANEL_SOUND_DIR.
    request.sound_dir = path(SOUNDS_OPTION).value_or(PANEL_SOUND_DIR);
    return request;
}

std::unique_ptr<FlightRecorder> make_recorder(const RecordingRequest& request, const PanelConfig& panel, Host& host,
                                              const std::filesystem::path& flown)
{
    std::optional<std::vector<ExpectedCallout>> expected;
    // Expected callouts are read from the flown file only when a report is requested. Without one,
    // `expected` stays empty.
    if (request.report)
        expected = read_expected_callouts(flown);
    for (const auto& file : {request.film, request.soundtrack, request.report})
        if (file && file->has_parent_path()) {
            // Errors are ignored here. A folder that cannot be made surfaces later, when the
            // recorder fails to write into it.
            std::error_code ignored;  // a folder that cannot be made shows as an output that cannot be written
            std::filesystem::create_directories(file->parent_path(), ignored);
        }
    // The title is the flown file's stem, so "flights/climb.json" gives "climb".
    return std::make_unique<FlightRecorder>(panel, host,
                                            RecorderOptions{.film = request.film,
                                                            .soundtrack = request.soundtrack,
                                                            .report = request.report,
                                                            .sound_dir = request.sound_dir,
                                                            .title = flown.stem().string(),
                                                            .expected_callouts = std::move(expected)});
}

std::unique_ptr<FlightRecorder> attach_recorder(const RecordingRequest& request, const PanelConfig& panel,
                                                Host& host, const std::filesystem::path& flown)
{
    std::unique_ptr<FlightRecorder> recorder = make_recorder(request, panel, host, flown);
    // The host callbacks hold this raw pointer. The caller must keep the returned recorder alive
    // for as long as the host may send events or end cycles.
    FlightRecorder* r = recorder.get();
    host.subscribe([r](const Event& event) { r->on_event(event); }, FlightRecorder::HEARS);
    host.on_cycle_end([r] { r->after_cycle(); });
    return recorder;
}

void finish_recording(FlightRecorder& recorder, std::ostream& out, std::ostream& err,
                      const std::optional<ScenarioChecks>& checks)
{
    // Notes go to `err` with the "panelsim: " prefix. Each written file goes to `out` as "what:
    // path".
    const RecorderOutputs outputs = recorder.finish(checks);
    for (const std::string& note : outputs.notes)
        err << "panelsim: " << note << "\n";
    for (const auto& [what, file] : outputs.files)
        out << what << ": " << file.string() << "\n";
}

}  // namespace sim
