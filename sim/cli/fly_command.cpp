/*
 * Runs the fly command: it reads a recorded flight and a panel configuration, loads the panel's
 * gauges into a Host with the systems model on, and flies the flight while printing key events and
 * sounds. Optional outputs are FlightWriter objects, a trace file and a recording writer. Each is
 * started once before the flight, fed the events whose kinds it asks for, called after every
 * cycle, then finished. Everything that can be refused as bad input is read and checked before any
 * writer opens its file. fly_from_command_line turns an Invocation into FlyOptions for the command
 * table row.
 */
#include "sim/cli/fly_command.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "sim/cli/command_table.h"
#include "sim/cli/commands.h"
#include "sim/base/cycle.h"
#include "sim/host/host.h"
#include "sim/record/trace.h"
#include "sim/flight/fly.h"
#include "sim/render/panel.h"

namespace sim {

namespace {

// The trace file: the host's events as the shared trace writer writes them,
// every element's record in the flight's first and last cycle, and in
// between only after updates that changed it.
class TraceFile : public FlightWriter {
public:
    explicit TraceFile(std::filesystem::path file) : file_(std::move(file)) {}
    // The trace writer subscribes to the host itself.
    EventKinds kinds() const override { return EventKinds::none(); }
    void start(Host& host, const Flight& flight, const PanelConfig&) override
    {
        out_.open(file_);
        if (!out_)
            throw FlyOutputError(file_.string() + ": cannot write the trace");
        // Built here rather than in the constructor because it needs the host and the opened
        // stream; it is asked at once to write the first cycle in full.
        writer_.emplace(host, out_, false);
        writer_->write_next_cycle_in_full();
        last_cycle_ = flight.schedule.cycles;
    }
    void cycle(Host& host, double) override
    {
        // Called after each cycle. When the cycle just flown is one before schedule.cycles, it
        // asks for the next one, the flight's last, in full: with 1080 cycles the request comes
        // when host.cycle() is 1079.
        if (host.cycle() + 1 == last_cycle_)
            writer_->write_next_cycle_in_full();
    }
    void finish() override
    {
        // The writer goes first, while its stream is still open. A failed write anywhere shows as
        // a bad stream after close and becomes a failure while flying, not bad input.
        writer_.reset();
        out_.close();
        if (!out_)
            throw std::runtime_error(file_.string() + ": writing the trace failed");
    }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::optional<TraceWriter> writer_;
    int last_cycle_ = 0;
};

std::string clock(double seconds)
{
    char text[16];
    // Truncates to whole seconds and prints minutes and seconds: 125.7 gives "02:05".
    const int whole = (int)seconds;
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

// The film, sound track and report of the flight.
class RecordingWriter : public FlightWriter {
public:
    RecordingWriter(RecordingRequest request, std::ostream& out, std::ostream& err)
        : request_(std::move(request)), out_(out), err_(err)
    {
    }
    void start(Host& host, const Flight& flight, const PanelConfig& panel) override
    {
        // The recorder needs the panel and host, so it is made here; event, cycle and finish rely
        // on start having run first.
        recorder_ = make_recorder(request_, panel, host, flight.file);
    }
    EventKinds kinds() const override { return FlightRecorder::KINDS; }
    void event(const Event& event) override { recorder_->on_event(event); }
    void cycle(Host&, double) override { recorder_->after_cycle(); }
    void finish() override { finish_recording(*recorder_, out_, err_); }

private:
    RecordingRequest request_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<FlightRecorder> recorder_;
};

}  // namespace

std::vector<std::unique_ptr<FlightWriter>> flight_writers(const FlyOptions& options, std::ostream& out,
                                                          std::ostream& err)
{
    std::vector<std::unique_ptr<FlightWriter>> writers;
    // Trace first, then recording: writers are started, fed and finished in this order.
    if (options.trace)
        writers.push_back(std::make_unique<TraceFile>(*options.trace));
    if (options.recording.any())
        writers.push_back(std::make_unique<RecordingWriter>(options.recording, out, err));
    return writers;
}

int fly_command(const FlyOptions& options, std::ostream& out, std::ostream& err)
{
    bool progress_shown = false;
    // Erases the progress line with a carriage return and the terminal's clear-to-end-of-line,
    // only when one is showing, so event lines and error messages start on a clean line.
    auto clear_progress = [&] {
        if (progress_shown)
            err << "\r\033[K" << std::flush;
        progress_shown = false;
    };
    try {
        // The flight with its press schedule, the panel and where the presses
        // land are checked before a writer opens its file: refused, they
        // leave no output behind.
        const Flight flight = read_flight(options.flight);
        PanelConfig panel = read_panel_config(options.panel);
        Host host({.gauges_dir = options.gauges_dir, .systems = true});
        prepare_panel(panel, host);
        print_faults(panel, err);
        check_flight_presses(flight, host);
        // Writers are made only after every check above has passed.
        std::vector<std::unique_ptr<FlightWriter>> writers = flight_writers(options, out, err);
        for (const auto& writer : writers)
            writer->start(host, flight, panel);

        FlightWatchers watchers;
        // Key events and sounds are always wanted for the printout; each writer's kinds are added
        // to them.
        watchers.kinds = EventKinds::of<KeyEventRecord, SoundRecord>();
        for (const auto& writer : writers) {
            watchers.kinds = watchers.kinds | writer->kinds();
            // The lambdas hold references to the writers, which stay in writers until fly_command
            // returns, after fly_flight.
            watchers.events.push_back([&writer = *writer](const Event& event) { writer.event(event); });
            watchers.cycles.push_back([&writer = *writer](Host& h, double time) { writer.cycle(h, time); });
        }
        // Other kinds that a writer asked for also reach this watcher and are skipped.
        watchers.events.push_back([&](const Event& event) {
            if (std::holds_alternative<KeyEventRecord>(event.body) || std::holds_alternative<SoundRecord>(event.body)) {
                clear_progress();
                print_event(out, event);
            }
        });
        if (options.progress)
            watchers.cycles.push_back([&](Host& h, double time) {
                // Runs once every CYCLES_PER_SECOND cycles. The percentage is cycle over
                // schedule.cycles, so cycle 540 of 1080 shows 50%, and both times count from the
                // flight's start.
                if (h.cycle() % CYCLES_PER_SECOND != 0)  // once a second
                    return;
                err << "\r\033[Kflying " << options.flight.filename().string() << "  " << clock(time - flight.start())
                    << " / " << clock(flight.end() - flight.start()) << "  "
                    << (int)(100.0 * h.cycle() / flight.schedule.cycles) << "%" << std::flush;
                progress_shown = true;
            });
        // A RenderError here, from flying or from a writer's finish, becomes a plain
        // runtime_error, which run_guarded ends with exit status 1.
        try {
            fly_flight(flight, host, watchers);
            clear_progress();
            for (const auto& writer : writers)
                writer->finish();
        } catch (const RenderError& error) {
            // A film, picture or report that fails once the flight is under
            // way is a failure while flying, not bad input.
            throw std::runtime_error(error.what());
        }
        return 0;
    } catch (...) {
        // Whatever is thrown, the progress line is cleared before the exception travels on to be
        // reported.
        clear_progress();
        throw;
    }
}

namespace {

int fly_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    std::optional<std::filesystem::path> trace;
    if (const std::optional<std::string> file = invocation.value("--trace"))
        trace = *file;
    // operands[0] and the --panel value exist because read has already enforced min_operands 1 and
    // the required --panel.
    const FlyOptions options{.flight = invocation.operands[0],
                             .panel = *invocation.value("--panel"),
                             .gauges_dir = invocation.gauges_dir(),
                             .trace = trace,
                             .recording = recording_request(invocation),
                             .progress = &err == &std::cerr && isatty(STDERR_FILENO)};
    return fly_command(options, out, err);
}

}  // namespace

Command fly_command_row()
{
    return {
        .name = "fly",
        .summary = "fly a recorded flight (CSV) over a whole panel with the systems model on",
        .operands = "FLIGHT.csv",
        .min_operands = 1,
        .max_operands = 1,
        .options = {{"--panel", "FILE", "the panel configuration whose gauges fly", true},
                    GAUGES_OPTION,
                    {"--trace", "FILE", "write the events as JSON Lines to FILE"},
                    FILM_OPTION, SOUNDTRACK_OPTION, REPORT_OPTION, SOUNDS_OPTION},
        .help = "Loads every gauge of the panel, then flies the flight: each cycle (1/18 s) the\n"
                "token columns are sampled (linear between rows; states and BCD held), presses\n"
                "and named writes come at their times, and the host's systems model answers\n"
                "the panel's key events. Prints the key events and sounds as they happen, and\n"
                "a progress line on a terminal. Bad input stops before the first cycle naming\n"
                "the file, line and column (exit status 2).\n"
                "\n"
                "--trace writes the trace panelsim run writes: every event, but an\n"
                "element's record only after an update that changed it, and every element's\n"
                "record in the flight's first and last cycle.\n",
        .run = fly_from_command_line,
    };
}

}  // namespace sim
