#include "sim/film/report.h"

#include <algorithm>

#include "sim/core/host_names.h"
#include "sim/core/named_registry.h"
#include "sim/core/text.h"
#include "sim/core/token_store.h"
#include "sound/callouts.h"

namespace sim {

namespace {

// Seconds between pictures taken for key events alone.
constexpr int KEY_PICTURE_GAP_CYCLES = 5 * 18;

std::string key_event_label(std::uint32_t id)
{
    for (const HostName& key : KEY_EVENT_NAMES)
        if (key.id == id)
            return hex(id) + " " + key.name;
    return hex(id);
}

// "sound\gvv1.wav" -> "gvv1"
std::string file_stem(const std::string& path)
{
    std::string stem = path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
    if (stem.ends_with(".wav"))
        stem.resize(stem.size() - 4);
    return stem;
}

}  // namespace

const std::vector<Plot>& flight_plots()
{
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
        const std::optional<std::string_view> words = sound::spoken_words(file_stem(*sound->path));
        if (words) {
            moment = Moment{event.cycle, MomentKind::callout, sound->gauge, std::string(*words)};
            ++callouts_;
            last_callout_cycle_ = event.cycle;
        } else {
            moment = Moment{event.cycle, MomentKind::sound, sound->gauge, sound->call + " " + *sound->path};
        }
    } else if (const auto* key = std::get_if<KeyEventRecord>(&event.body)) {
        moment = Moment{event.cycle, MomentKind::key, key->gauge, key_event_label(key->id)};
    } else if (const auto* named = std::get_if<NamedRecord>(&event.body)) {
        if (named_changes_.size() < MAX_MOMENTS)
            named_changes_.push_back(
                {event.cycle, MomentKind::named, named->gauge, named->name + " = " + std::to_string(named->value)});
        else
            ++named_changes_left_out_;
    }
    if (!moment)
        return;
    // Callouts are always kept: a flight holds a handful of them.
    if (moments_.size() < MAX_MOMENTS || moment->kind == MomentKind::callout)
        moments_.push_back(std::move(*moment));
    else
        ++moments_left_out_;
}

void Report::after_cycle(int cycle, const TokenStore& tokens, const NamedRegistry& named)
{
    named_now_.clear();
    for (const NamedRegistration& registration : named.all())
        if (registration.variable)
            named_now_.push_back({registration.gauge, registration.name, *registration.variable});

    if ((cycle - first_cycle_) % stride_ != 0)
        return;
    Sample sample{cycle, {}};
    for (const Plot& plot : flight_plots())
        for (const PlottedToken& line : plot.lines)
            sample.values.push_back(tokens.get(line.id) * line.scale);
    samples_.push_back(std::move(sample));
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
    if (pictures_.empty() || last_callout_cycle_ == cycle)
        return true;
    const bool key_now = !moments_.empty() && moments_.back().cycle == cycle && moments_.back().kind == MomentKind::key;
    return key_now && pictures_.size() < MAX_PICTURES / 2 && cycle - pictures_.back().cycle >= KEY_PICTURE_GAP_CYCLES;
}

}  // namespace sim
