// The report of a flight: one self-contained HTML page that opens with a
// summary (length, callouts heard and expected, key events and sounds
// counted, scenario checks), then the panel at key moments, plots of the
// main tokens against time, the events in runs (a knob turned is one row)
// and one row per named variable with a step plot of its values. The full
// lists sit behind <details>. Memory stays bounded however long the flight:
// token samples and named-variable steps thin out as they grow, a callout
// heard again and again is one row with its count, and callouts, moments,
// runs and pictures are kept up to a limit and then only counted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/record/events.h"
#include "sim/film/report_callouts.h"
#include "sim/render/render.h"

namespace sim {

class TokenStore;
class NamedRegistry;

// A token drawn in a plot, as value × scale.
struct PlottedToken {
    std::uint32_t id;
    const char* label;
    double scale = 1;
};

struct Plot {
    const char* title;
    const char* unit;
    std::vector<PlottedToken> lines;
};

// The plots of the main tokens of a flight.
const std::vector<Plot>& flight_plots();

// How a scenario's checks came out.
struct ScenarioChecks {
    int count = 0;
    std::vector<std::string> failures;
};

class Report {
public:
    static constexpr std::size_t MAX_SAMPLES = 1200;
    static constexpr std::size_t MAX_MOMENTS = 4000;
    static constexpr std::size_t MAX_RUNS = 1000;
    static constexpr std::size_t MAX_CALLOUT_ROWS = 200;  // each with its moment and its run
    static constexpr std::size_t MAX_PICTURES = 18;
    static constexpr std::size_t MAX_COUNTED_KINDS = 256;  // key events and sound files counted apart
    static constexpr std::size_t MAX_NAMED = 128;
    static constexpr std::size_t MAX_STEPS = 512;  // per named variable
    // A run of like events ends at a pause longer than this.
    static constexpr int RUN_GAP_CYCLES = 5 * CYCLES_PER_SECOND;

    enum class MomentKind { callout, sound, key, named };
    struct Moment {
        int cycle;
        MomentKind kind;
        std::string gauge;
        std::string what;  // the callout's words, the sound call and file, the key event
    };
    // Like events from one gauge, one after another.
    struct Run {
        MomentKind kind;
        std::string gauge, what;
        int first_cycle, last_cycle;
        std::size_t count;
    };
    // The same callout from one gauge, marked alike, heard again within
    // RUN_GAP_CYCLES of its last hearing: one row of the summary.
    struct Callout {
        int first_cycle, last_cycle;
        std::string gauge, file_stem, words;
        bool expected;  // shown when the flight expects callouts
        std::size_t count;
        std::size_t run;  // its run, which counts its repeats too
    };
    struct Sample {
        int cycle;
        std::vector<double> values;  // one per plotted token, in flight_plots() order
    };
    struct Snapshot {
        int cycle;
        std::string caption;
        std::string png_base64;
    };
    // The changes of a named variable within one stretch of time, from the
    // first of them at `cycle`: between low and high, ending at last.
    // Values are the modules' 32-bit integers, shown signed.
    struct Step {
        int cycle;
        std::int32_t low, high, last;
    };
    struct NamedTrack {
        std::string gauge, name;
        std::int32_t start_value = 0, value = 0;  // at the first cycle, and now
        std::size_t changes = 0;
        int first_change = 0, last_change = 0;  // cycles; 0 before any change
        // At most MAX_STEPS, one per stretch of step_cycles cycles of the
        // flight; the stretches double in length when they would be more.
        std::vector<Step> steps = {};
        int step_cycles = 1;
    };
    struct KeyCount {
        std::uint32_t id;
        std::size_t count;
    };

    explicit Report(std::string title, int first_cycle = 1);

    // Before the first event: each callout is marked as it is heard.
    void expect_callouts(std::vector<ExpectedCallout> expected) { expected_.emplace(std::move(expected)); }
    void set_checks(ScenarioChecks checks) { checks_ = std::move(checks); }

    // The named variables registered now, with their values: where their
    // step plots start. after_cycle does it at the first cycle if not done.
    void watch_named(const NamedRegistry& named);
    void hear(const Event& event);
    // After every cycle: token samples and the named variables' values.
    void after_cycle(int cycle, const TokenStore& tokens, const NamedRegistry& named);
    // Whether the cycle just flown holds a moment worth a picture.
    bool wants_picture(int cycle) const;
    void add_picture(int cycle, const Picture& frame, std::string caption = "");

    // The page, the flight ending with last_cycle; throws RenderError when
    // it cannot be written.
    void write(const std::filesystem::path& file, int last_cycle,
               const std::vector<std::string>& notes = {}) const;

    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Moment>& moments() const { return moments_; }
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<Callout>& callouts() const { return callouts_; }
    const std::vector<NamedTrack>& named() const { return named_; }
    const std::vector<Snapshot>& pictures() const { return pictures_; }
    std::size_t moments_left_out() const { return moments_left_out_; }
    std::size_t runs_left_out() const { return runs_left_out_; }

private:
    void hear_callout(int cycle, const std::string& gauge, const std::string& path, std::string_view words);
    // The run the moment joins or opens; none past MAX_RUNS.
    std::optional<std::size_t> add_to_run(const Moment& moment);
    void hear_named(int cycle, const std::string& gauge, const std::string& name, std::uint32_t value);
    int stretch_of(const NamedTrack& track, int cycle) const;
    // Joins the steps of a track from `from` on that fall in one stretch.
    void merge_steps(NamedTrack& track, std::size_t from = 0) const;
    NamedTrack* track(const std::string& gauge, const std::string& name);

    std::string title_;
    int first_cycle_;
    int stride_ = 1;
    std::vector<Sample> samples_;
    std::vector<Moment> moments_;
    std::size_t moments_left_out_ = 0;
    std::vector<Run> runs_;
    std::optional<std::size_t> open_key_run_, open_sound_run_;
    std::size_t runs_left_out_ = 0;
    std::vector<Callout> callouts_;
    std::vector<std::size_t> open_callouts_;  // rows a repeat may still join
    std::size_t callouts_heard_ = 0, callouts_left_out_ = 0;  // left out: heard past the last row
    std::optional<int> last_callout_cycle_;
    std::optional<int> last_key_cycle_;
    std::vector<KeyCount> key_counts_;
    std::map<std::string, std::size_t> sound_counts_;  // by file, callouts apart
    std::size_t other_kinds_ = 0;                      // events past MAX_COUNTED_KINDS kinds
    std::vector<Snapshot> pictures_;
    std::vector<NamedTrack> named_;
    bool named_watched_ = false;
    std::vector<Moment> named_changes_;
    std::size_t named_changes_left_out_ = 0;
    std::optional<CalloutMatcher> expected_;
    std::optional<ScenarioChecks> checks_;

    friend class ReportPage;
};

}  // namespace sim
