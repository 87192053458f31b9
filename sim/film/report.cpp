/*
 * Gathers a flight's report data with bounded memory. hear() sorts events. Callout sounds go to
 * hear_callout. Other sounds and key events become moments, which also join runs and are counted
 * per kind. Named-variable records update each variable's step track. after_cycle samples the
 * plotted tokens every stride_ cycles, keeping every other sample and doubling the stride when the
 * samples fill up. wants_picture chooses the cycles that get a panel picture. Each list stops at
 * its MAX_ limit and counts what it leaves out.
 */
#include "sim/film/report.h"

#include <algorithm>

#include "sim/base/host_names.h"
#include "sim/host/named_registry.h"
#include "sim/base/text.h"
#include "sim/host/token_store.h"
#include "sim/film/event_words.h"

namespace sim {

namespace {

// Seconds between pictures taken for key events alone.
constexpr int KEY_PICTURE_GAP_CYCLES = 5 * CYCLES_PER_SECOND;

// "0x10168 AP_SPD_VAR_INC: speed up"
std::string key_event_label(std::uint32_t id)
{
    // Without a host name only the hex number is shown; the words are added only when they differ
    // from the name.
    const std::string_view name = key_event_name(id);
    if (name.empty())
        return hex(id);
    const std::string words = key_event_words(id);
    return hex(id) + " " + std::string(name) + (words == name ? "" : ": " + words);
}

}  // namespace

const std::vector<Plot>& flight_plots()
{
    // Each line reads one token id times its scale, which brings the token to the plot's unit.
    static const std::vector<Plot> plots = {
        {"Airspeed", "knots", {{61, "airspeed"}}},
        {"Height", "feet", {{74, "barometric altitude"}, {614, "radio height", 3.2808}}},
        {"Vertical speed", "feet per minute", {{556, "vertical speed", 60}}},
        {"Attitude", "degrees", {{78, "pitch"}, {80, "bank"}}},
        {"Heading", "degrees", {{81, "magnetic heading"}}},
        {"Engines", "% N1", {{626, "engine 1"}, {645, "engine 2"}}},
        {"Gear and flaps", "position (0 up, 16383 down)",
         {{332, "nose gear"}, {333, "left gear"}, {334, "right gear"}, {329, "flaps"}, {325, "spoiler handle"}}},
        {"Approach deviation", "needle", {{849, "localizer"}, {850, "glideslope"}}},
    };
    return plots;
}

Report::Report(std::string title, int first_cycle) : title_(std::move(title)), first_cycle_(first_cycle) {}

void Report::hear(const Event& event)
{
    std::optional<Moment> moment;
    if (const auto* sound = std::get_if<SoundRecord>(&event.body)) {
        // Stops (every module's TerminateSounds at its end) are not moments.
        if (!sound->path || sound->path->empty())
            return;
        if (const std::optional<std::string_view> words = callout_words(*sound->path)) {
            hear_callout(event.cycle, sound->gauge, *sound->path, *words);
            return;
        }
        moment = Moment{event.cycle, MomentKind::sound, sound->gauge, sound->call + " " + *sound->path};
        // A file already counted keeps counting after the map is full; a new file past
        // MAX_COUNTED_KINDS only raises other_kinds_.
        if (sound_counts_.contains(*sound->path) || sound_counts_.size() < MAX_COUNTED_KINDS)
            ++sound_counts_[*sound->path];
        else
            ++other_kinds_;
    } else if (const auto* key = std::get_if<KeyEventRecord>(&event.body)) {
        moment = Moment{event.cycle, MomentKind::key, key->gauge, key_event_label(key->id)};
        // wants_picture compares this with the cycle just flown.
        last_key_cycle_ = event.cycle;
        const auto counted = std::ranges::find(key_counts_, key->id, &KeyCount::id);
        if (counted != key_counts_.end())
            ++counted->count;
        else if (key_counts_.size() < MAX_COUNTED_KINDS)
            key_counts_.push_back({key->id, 1});
        else
            ++other_kinds_;
    } else if (const auto* named = std::get_if<NamedRecord>(&event.body)) {
        hear_named(event.cycle, named->gauge, named->name, named->value);
    }
    if (!moment)
        return;
    // Runs are fed even after moments_ is full, so they still span the whole flight, up to
    // MAX_RUNS.
    add_to_run(*moment);
    if (moments_.size() < MAX_MOMENTS)
        moments_.push_back(std::move(*moment));
    else
        ++moments_left_out_;
}

std::optional<std::size_t> Report::add_to_run(const Moment& moment)
{
    // Key events and sounds keep separate open runs, so a sound between two presses of one key
    // does not break that key's run.
    std::optional<std::size_t>& open = moment.kind == MomentKind::key ? open_key_run_ : open_sound_run_;
    if (open) {
        Run& run = runs_[*open];
        // A moment joins only when its kind, gauge and text match and it comes within
        // RUN_GAP_CYCLES of the run's last moment; a knob turned every cycle for 3 seconds is one
        // run with its count.
        if (run.kind == moment.kind && run.gauge == moment.gauge && run.what == moment.what &&
            moment.cycle - run.last_cycle <= RUN_GAP_CYCLES) {
            ++run.count;
            run.last_cycle = moment.cycle;
            return open;
        }
    }
    // Any other moment closes the open run, even when no new run can be opened.
    open.reset();
    // Callout runs are opened even past MAX_RUNS, because each callout row refers to its run.
    if (runs_.size() >= MAX_RUNS && moment.kind != MomentKind::callout) {
        ++runs_left_out_;
        return std::nullopt;
    }
    runs_.push_back({moment.kind, moment.gauge, moment.what, moment.cycle, moment.cycle, 1});
    open = runs_.size() - 1;
    return open;
}

Report::NamedTrack* Report::track(const std::string& gauge, const std::string& name)
{
    for (NamedTrack& track : named_)
        if (track.gauge == gauge && track.name == name)
            return &track;
    return nullptr;
}

void Report::watch_named(const NamedRegistry& named)
{
    // Only registrations with a variable are tracked, once per gauge and name, up to MAX_NAMED;
    // the unsigned value is stored signed.
    for (const NamedRegistration& registration : named.all())
        if (registration.variable && !track(registration.gauge, registration.name) && named_.size() < MAX_NAMED)
            named_.push_back({.gauge = registration.gauge,
                              .name = registration.name,
                              .start_value = std::int32_t(*registration.variable),
                              .value = std::int32_t(*registration.variable)});
    // after_cycle checks this and does not take the start values again.
    named_watched_ = true;
}

void Report::hear_named(int cycle, const std::string& gauge, const std::string& name, std::uint32_t value)
{
    // Every record heard is listed, even one that repeats the current value.
    if (named_changes_.size() < MAX_MOMENTS)
        named_changes_.push_back({cycle, MomentKind::named, gauge, name + " = " + std::to_string(std::int32_t(value))});
    else
        ++named_changes_left_out_;

    NamedTrack* changed = track(gauge, name);
    if (!changed) {
        // Registered during the flight: its first value is where it starts.
        if (named_.size() < MAX_NAMED)
            named_.push_back(
                {.gauge = gauge, .name = name, .start_value = std::int32_t(value), .value = std::int32_t(value)});
        return;
    }
    const auto signed_value = std::int32_t(value);
    // An unchanged value leaves the counters and steps as they are.
    if (changed->value == signed_value)
        return;
    changed->value = signed_value;
    ++changed->changes;
    if (!changed->first_change)
        changed->first_change = cycle;
    changed->last_change = cycle;
    changed->steps.push_back({cycle, signed_value, signed_value, signed_value});
    const std::size_t count = changed->steps.size();
    // Each change opens a step holding one value, and merges with the previous step when both fall
    // in one stretch: with step_cycles 4 and first cycle 1, changes at cycles 5 and 8 are both
    // stretch 1 and become one step spanning both values.
    if (count > 1 && stretch_of(*changed, cycle) == stretch_of(*changed, changed->steps[count - 2].cycle))
        merge_steps(*changed, changed->steps.size() - 2);
    // Over MAX_STEPS, the stretches double and all steps are merged again, about halving their
    // count, until they fit.
    while (changed->steps.size() > MAX_STEPS) {
        changed->step_cycles *= 2;
        merge_steps(*changed);
    }
}

int Report::stretch_of(const NamedTrack& track, int cycle) const
{
    // Counted from the flight's first cycle: with step_cycles 2 and first cycle 1, cycles 1 and 2
    // are stretch 0 and cycle 3 is stretch 1.
    return (cycle - first_cycle_) / track.step_cycles;
}

void Report::merge_steps(NamedTrack& track, std::size_t from) const
{
    std::vector<Step>& steps = track.steps;
    // Compacts in place: kept is the last surviving step. Each later step either follows it as a
    // new step or widens its low and high and gives it its last value; steps before `from` are
    // untouched.
    std::size_t kept = from;
    for (std::size_t i = from + 1; i < steps.size(); ++i) {
        if (stretch_of(track, steps[kept].cycle) != stretch_of(track, steps[i].cycle)) {
            steps[++kept] = steps[i];
            continue;
        }
        steps[kept].low = std::min(steps[kept].low, steps[i].low);
        steps[kept].high = std::max(steps[kept].high, steps[i].high);
        steps[kept].last = steps[i].last;
    }
    steps.resize(kept + 1);
}

void Report::after_cycle(int cycle, const TokenStore& tokens, const NamedRegistry& named)
{
    if (!named_watched_)
        watch_named(named);
    // Only every stride_-th cycle from first_cycle_ is sampled.
    if ((cycle - first_cycle_) % stride_ != 0)
        return;
    Sample sample{cycle, {}};
    for (const Plot& plot : flight_plots())
        for (const PlottedToken& line : plot.lines)
            sample.values.push_back(tokens.get(line.id) * line.scale);
    samples_.push_back(std::move(sample));
    // At MAX_SAMPLES the even positions stay, 1200 becoming 600, and the stride doubles, so the
    // samples kept stay evenly spaced.
    if (samples_.size() >= MAX_SAMPLES) {
        // Keep every other sample and take half as many from now on.
        std::vector<Sample> kept;
        for (std::size_t i = 0; i < samples_.size(); i += 2)
            kept.push_back(std::move(samples_[i]));
        samples_ = std::move(kept);
        stride_ *= 2;
    }
}

bool Report::wants_picture(int cycle) const
{
    if (pictures_.size() + 1 >= MAX_PICTURES)  // one kept for the end of the flight
        return false;
    // While there are no pictures any cycle gets one, and a callout's cycle always does. A key
    // event's cycle gets one only in the first half of the budget and at least
    // KEY_PICTURE_GAP_CYCLES after the last picture.
    if (pictures_.empty() || last_callout_cycle_ == cycle)
        return true;
    return last_key_cycle_ == cycle && pictures_.size() < MAX_PICTURES / 2 &&
           cycle - pictures_.back().cycle >= KEY_PICTURE_GAP_CYCLES;
}

}  // namespace sim
