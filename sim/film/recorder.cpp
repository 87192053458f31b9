/*
 * Drives a flight's film, sound track, subtitles and report from the host's events and cycles. The
 * constructor checks that every output asked for can be written, then starts the subtitles and
 * film encoder. on_event hands sounds to the sound track and every event to the subtitles and
 * report. after_cycle feeds the report and, when a film or report is wanted, redraws the panel
 * frame. finish comes last: it writes the sound track, muxes it and the subtitles into the film,
 * deletes the temporary files and writes the report.
 */
#include "sim/film/recorder.h"

#include <fstream>

#include "sim/host/host.h"
#include "sim/film/panel_frame.h"

namespace sim {

namespace {

// Fails before the flight, not after it, when a file cannot be written.
void check_writable(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return;
    // An existing file is opened for append, so its contents survive the check; a file this check
    // created is removed again.
    const bool existed = std::filesystem::exists(*file);
    if (!std::ofstream(*file, std::ios::app))
        throw RenderError(file->string() + ": cannot write here");
    if (!existed)
        std::filesystem::remove(*file);
}

Picture frame_for(const PanelConfig& panel)
{
    const FrameSize size = panel_frame_size(panel);
    return Picture(size.width, size.height);
}

}  // namespace

FlightRecorder::FlightRecorder(const PanelConfig& panel, Host& host, RecorderOptions options)
    : panel_(panel), host_(host), options_(std::move(options)), soundtrack_(options_.sound_dir, host.cycle() + 1),
      frame_(frame_for(panel))
{
    // Recording starts at the next cycle; first_cycle_ anchors the cycle counts of the sound
    // track, subtitles and report.
    first_cycle_ = host.cycle() + 1;
    for (const auto& file : {options_.film, options_.soundtrack, options_.report})
        check_writable(file);
    if (options_.film) {
        std::filesystem::path srt = *options_.film;
        srt.replace_extension(".subtitles.srt");
        subtitles_ = std::make_unique<Subtitles>(srt, *first_cycle_);
        film_ = std::make_unique<FilmWriter>(*options_.film, frame_.width(), frame_.height());
    }
    if (options_.report) {
        report_ = std::make_unique<Report>(options_.title, *first_cycle_);
        // Named variables registered by now get their start values before any event arrives.
        report_->watch_named(host.named());
        if (options_.expected_callouts)
            report_->expect_callouts(*options_.expected_callouts);
    }
}

FlightRecorder::~FlightRecorder()
{
    if (subtitles_) {
        std::error_code ignored;
        // A recorder destroyed before finish leaves no subtitle file; after finish subtitles_ is
        // null and nothing is done.
        std::filesystem::remove(subtitles_->file(), ignored);
    }
}

void FlightRecorder::on_event(const Event& event)
{
    if (const auto* sound = std::get_if<SoundRecord>(&event.body))
        soundtrack_.hear(event.cycle, *sound);
    if (subtitles_)
        subtitles_->hear(event);
    if (report_)
        report_->hear(event);
}

void FlightRecorder::after_cycle()
{
    const int cycle = host_.cycle();
    last_cycle_ = cycle;
    if (report_)
        report_->after_cycle(cycle, host_.tokens(), host_.named());
    if (!film_ && !report_)
        return;
    // The report's last picture is the latest frame: drawn every cycle too.
    draw_panel_frame(frame_, panel_, host_, renderer_, lighting_of(host_.tokens()), windows_);
    if (film_)
        film_->add(frame_);
    if (report_ && report_->wants_picture(cycle))
        report_->add_picture(cycle, frame_);
}

RecorderOutputs FlightRecorder::finish(const std::optional<ScenarioChecks>& checks)
{
    RecorderOutputs outputs;
    // Cycles recorded: first 101 and last 400 give 300; without any after_cycle, 0.
    const int cycles = last_cycle_ ? *last_cycle_ - *first_cycle_ + 1 : 0;
    std::optional<std::filesystem::path> track = options_.soundtrack;
    std::optional<std::filesystem::path> temporary_track;
    // A film always gets a sound track; when none is asked for it is mixed to
    // "<film>.soundtrack.wav" and removed after muxing.
    if (film_ && !track) {
        temporary_track = *options_.film;
        temporary_track->replace_extension(".soundtrack.wav");
        track = temporary_track;
    }
    if (track) {
        sound::write_wav(*track, soundtrack_.mix(cycles));
        for (const std::string& path : soundtrack_.missing())
            outputs.notes.push_back("no wav file for " + path + ": silent in the sound track");
        // Only a sound track that was asked for is listed as an output.
        if (options_.soundtrack)
            outputs.files.push_back({"sound track", *track});
    }
    if (film_) {
        subtitles_->finish(last_cycle_.value_or(*first_cycle_));
        // The subtitles are muxed only when cues() is nonzero.
        film_->finish(track, subtitles_->cues() ? std::optional(subtitles_->file()) : std::nullopt);
        film_.reset();
        if (temporary_track)
            std::filesystem::remove(*temporary_track);
        std::filesystem::remove(subtitles_->file());
        subtitles_.reset();
        // The film goes first in the list of outputs.
        outputs.files.insert(outputs.files.begin(), {"film", *options_.film});
    }
    if (report_) {
        // The frame drawn in the last cycle becomes the report's closing picture.
        if (last_cycle_)
            report_->add_picture(*last_cycle_, frame_, "end of the flight");
        if (checks)
            report_->set_checks(*checks);
        report_->write(*options_.report, last_cycle_.value_or(*first_cycle_), outputs.notes);
        outputs.files.push_back({"report", *options_.report});
    }
    return outputs;
}

}  // namespace sim
