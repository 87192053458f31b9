/*
 * Flies a scenario for the run command: it reads the scenario, checks that its gauges exist,
 * builds a Host, and before flying attaches optional per-cycle PNG drawing, a terminal progress
 * line, a JSON Lines trace writer, an event printer and a flight recorder. The cycle-end hooks and
 * the event subscriber share local counters and one Progress object; the printer wipes the
 * progress line before each event line. After fly_scenario, the trace writer is dropped, the
 * stream is closed and checked, the recording is finished, failures are printed and a summary line
 * is written. run_from_command_line rejects bad option combinations with status 2 before any of
 * this runs.
 */
#include "sim/cli/commands.h"
#include "sim/cli/command_table.h"
#include "sim/cli/gauge_profile.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "host/constants.h"
#include "sim/base/host_names.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/base/json_text.h"
#include "sim/record/trace.h"
#include "sim/render/panel.h"
#include "sim/render/render.h"
#include "sim/flight/scenario.h"
#include "sim/base/text.h"
#include "sim/base/cycle.h"
#include "sim/base/text_reading.h"

namespace sim {

namespace {

// "cycle 1234 of 10800" on a terminal, rewritten in place and wiped
// before anything else is printed.
class Progress {
public:
    // A null terminal turns show and wipe into no-ops; run_command passes null when progress is
    // off.
    Progress(std::ostream* terminal, int total) : terminal_(terminal), total_(total) {}
    void show(int cycle)
    {
        // Only every CYCLES_BETWEEN_UPDATES-th cycle is printed, which keeps terminal output to
        // one update per simulated second.
        if (!terminal_ || cycle % CYCLES_BETWEEN_UPDATES != 0)
            return;
        *terminal_ << "\rcycle " << cycle << " of " << total_ << std::flush;
        shown_ = true;
    }
    void wipe()
    {
        // shown_ becomes true only in show, after terminal_ has been found non-null; "\033[K"
        // erases to the end of the line, so the wiped line leaves no remains.
        if (shown_)
            *terminal_ << "\r\033[K" << std::flush;
        shown_ = false;
    }

private:
    static constexpr int CYCLES_BETWEEN_UPDATES = CYCLES_PER_SECOND;
    std::ostream* terminal_;
    int total_;
    bool shown_ = false;
};

// A gauge the folder does not hold stops the scenario at its gauges line,
// with the nearest name the folder does hold.
void check_gauges_exist(const Scenario& scenario, const std::filesystem::path& gauges_dir)
{
    // check_gauge_exists throws ModuleError; it is thrown again as ScenarioError with the scenario
    // file and its gauges line in front, for example "flight.toml:3: ...".
    for (const std::string& name : scenario.gauges)
        try {
            check_gauge_exists(gauges_dir, name);
        } catch (const ModuleError& error) {
            throw ScenarioError(scenario.file.string() + ":" + std::to_string(scenario.gauges_line) + ": " +
                                error.what());
        }
}

}  // namespace

void print_event(std::ostream& out, const Event& event)
{
    // Only key events and sounds produce a line; any other kind of event prints nothing.
    if (auto* key = std::get_if<KeyEventRecord>(&event.body)) {
        out << "cycle " << event.cycle << "  key    " << key->gauge << "  " << hex(key->id) << " "
            << key_event_name(key->id) << "  value " << key->value << "\n";
    } else if (auto* sound = std::get_if<SoundRecord>(&event.body)) {
        out << "cycle " << event.cycle << "  sound  " << sound->gauge << "  " << describe_sound(*sound) << "\n";
    }
}

int run_command(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    const Scenario scenario = read_scenario(options.scenario);
    std::ofstream trace;
    // The trace is opened first, so an unwritable path exits with status 2 before any gauge is
    // loaded.
    if (options.trace) {
        trace.open(*options.trace);
        if (!trace) {
            err << "panelsim: " << options.trace->string() << ": cannot write the trace\n";
            return 2;
        }
    }
    // Gauges are checked before the Host is built, so a missing gauge is reported at the
    // scenario's line and not as a bare loader error.
    check_gauges_exist(scenario, options.gauges_dir);
    Host host({.gauges_dir = options.gauges_dir,
               .sound_library = scenario.sound_library,
               .record_calls = options.calls,
               .systems = scenario.systems});
    prepare_scenario(scenario, host);
    Renderer renderer;
    if (options.png_dir) {
        // A zero here would make the modulo in the cycle-end hook below a division by zero.
        if (options.png_every < 1) {
            err << "panelsim: --every must be at least 1\n";
            return 2;
        }
        std::error_code error;
        std::filesystem::create_directories(*options.png_dir, error);
        if (error) {
            err << "panelsim: " << options.png_dir->string() << ": cannot make the picture directory\n";
            return 2;
        }
        // Gauges without a background bitmap are rejected before flying, not at the first cycle
        // that is drawn.
        for (const auto& gauge : host.gauges())
            if (!gauge_bitmap_size(*gauge)) {
                err << "panelsim: " << gauge->name() << ": the module holds no background bitmap to draw on\n";
                return 2;
            }
        host.on_cycle_end([&] {
            // With --every 5, only cycles whose number is a multiple of 5 are drawn, for example
            // to DIR/<gauge>_10.png.
            if (host.cycle() % options.png_every != 0)
                return;
            for (const auto& gauge : host.gauges())
                renderer.render(*gauge, lighting_of(host.tokens()))
                    .write_png(*options.png_dir / (gauge->name() + "_" + std::to_string(host.cycle()) + ".png"));
        });
    }
    // The sum of all step lengths, for example 100 + 50 = 150, is used only for the progress line
    // and the opening message.
    int total_cycles = 0;
    for (const Step& step : scenario.steps)
        total_cycles += step.cycles;
    Progress progress(options.progress ? &err : nullptr, total_cycles);
    host.on_cycle_end([&] { progress.show(host.cycle()); });
    std::optional<TraceWriter> writer;
    if (trace.is_open())
        writer.emplace(host, trace, options.calls);
    std::size_t keys = 0, sounds = 0;
    // holds_alternative gives a bool, so each counter goes up by 0 or 1 per event; the progress
    // line is wiped first so that the event line starts at column one.
    host.subscribe(
        [&](const Event& event) {
            keys += std::holds_alternative<KeyEventRecord>(event.body);
            sounds += std::holds_alternative<SoundRecord>(event.body);
            progress.wipe();
            print_event(out, event);
        },
        EventKinds::of<KeyEventRecord, SoundRecord>());
    std::optional<PanelConfig> panel;
    std::unique_ptr<FlightRecorder> recorder;
    // A recorder is attached only when a panel is given too; run_from_command_line turns down
    // recording without --panel with status 2.
    if (options.recording.any() && options.panel) {
        panel = read_panel_config(*options.panel);
        prepare_panel(*panel, host);
        print_faults(*panel, err);
        recorder = attach_recorder(options.recording, *panel, host, options.scenario);
    }
    out << "flying " << options.scenario.string() << ": " << counted(scenario.steps.size(), "step", "steps") << ", "
        << counted(std::size_t(total_cycles), "cycle", "cycles")
        << "; each line: cycle, key or sound, gauge, then the key event and its value or the sound call\n";
    const std::vector<std::string> failures = fly_scenario(scenario, host, [&] {
        if (writer)
            writer->write_next_cycle_in_full();
    });
    progress.wipe();
    // Resetting destroys the TraceWriter while the stream is still open, before close runs.
    writer.reset();
    if (trace.is_open())
        trace.close();
    // An ofstream that was never opened keeps a good state, so without --trace this test is false;
    // with a trace, a failed write or close gives status 1.
    if (!trace) {
        err << "panelsim: " << options.trace->string() << ": writing the trace failed\n";
        return 1;
    }
    const int checks = count_checks(scenario);
    if (recorder)
        finish_recording(*recorder, out, err, ScenarioChecks{checks, failures});
    for (const std::string& failure : failures)
        err << "panelsim: " << failure << "\n";
    out << counted(scenario.gauges.size(), "gauge", "gauges") << ", " << counted(std::size_t(host.cycle()), "cycle", "cycles")
        << ", " << counted(sounds, "sound", "sounds") << ", " << counted(keys, "key event", "key events") << ", ";
    // Example: with 3 checks and 1 failure the line ends "1 of 3 checks failed", and the status is
    // 1.
    if (checks == 0)
        out << "no checks\n";
    else if (failures.empty())
        out << (checks == 1 ? "its one check holds\n" : "all " + std::to_string(checks) + " checks hold\n");
    else
        out << failures.size() << " of " << counted(std::size_t(checks), "check", "checks") << " failed\n";
    return failures.empty() ? 0 : 1;
}

namespace {

std::optional<int> cycle_count(const std::string& text)
{
    const std::optional<long> n = loose_whole_number(text);
    // Only values from 1 to 1000000 are accepted; "0", "1000001" or text that loose_whole_number
    // cannot read give nullopt.
    if (!n || *n < 1 || *n > 1000000)
        return std::nullopt;
    return int(*n);
}

int run_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string> trace = invocation.value("--trace");
    const std::optional<std::string> png = invocation.value("--png");
    const std::optional<std::string> every = invocation.value("--every");
    // Option combinations are checked before anything is read, and each mistake returns status 2.
    if (invocation.flag("--calls") && !trace) {
        err << "panelsim run: --calls adds calls to the trace; give --trace FILE too\n";
        return 2;
    }
    if (every && !png) {
        err << "panelsim run: --every sets how often --png draws; give --png DIR too\n";
        return 2;
    }
    // Without --every the value is 1, so --png alone draws every cycle.
    const std::optional<int> png_every = every ? cycle_count(*every) : 1;
    if (!png_every) {
        err << "panelsim run: --every needs a whole number of cycles from 1, not \"" << *every << "\"\n";
        return 2;
    }
    const RecordingRequest recording = recording_request(invocation);
    if (recording.any() && !invocation.value("--panel")) {
        err << "panelsim run: --film, --soundtrack and --report show a panel; give --panel PANEL.cfg too\n";
        return 2;
    }
    std::optional<std::filesystem::path> trace_file, png_dir, panel;
    if (trace)
        trace_file = *trace;
    if (png)
        png_dir = *png;
    if (const std::optional<std::string> given = invocation.value("--panel"))
        panel = *given;
    return run_command({.scenario = invocation.operands[0],
                        .gauges_dir = invocation.gauges_dir(),
                        .trace = trace_file,
                        .calls = invocation.flag("--calls"),
                        .png_dir = png_dir,
                        .png_every = *png_every,
                        .panel = panel,
                        .recording = recording,
                        .progress = &err == &std::cerr && isatty(STDERR_FILENO)},
                       out, err);
}

}  // namespace

Command run_command_row()
{
    // The row requires exactly one operand, the scenario file, which run_from_command_line reads
    // as operands[0].
    return {
        .name = "run",
        .summary = "fly a scenario: its gauges, token values, presses and checks",
        .operands = "SCENARIO.toml",
        .min_operands = 1,
        .max_operands = 1,
        .options = {GAUGES_OPTION,
                    {"--trace", "FILE", "write every event as JSON Lines to FILE"},
                    {"--calls", "", "add every service and host operation to the trace"},
                    {"--png", "DIR", "draw every gauge to DIR/<gauge>_<cycle>.png"},
                    {"--every", "N", "with --png: draw every N-th cycle only (default 1)"},
                    {"--panel", "PANEL.cfg", "the panel the film and report show (loads its gauges too)"},
                    FILM_OPTION, SOUNDTRACK_OPTION, REPORT_OPTION, SOUNDS_OPTION},
        .help = "Loads the scenario's gauges, flies its steps and prints the key events and\n"
                "sounds as they happen. A scenario whose checks all hold exits 0; each unmet\n"
                "check is named with its file and line, and the exit status is 1.\n",
        .run = run_from_command_line,
    };
}

}  // namespace sim
