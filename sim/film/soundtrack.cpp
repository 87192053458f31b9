/*
 * Mixes the panel's sounds into one mono 16-bit track. hear() takes each sound call with its cycle
 * and turns the cycle into a sample offset; it keeps at most one PlaySoundA voice plus any number
 * of library voices. Whenever a voice ends, whether replaced, stopped, finished, terminated or cut
 * by mix(), its samples up to that point are added into the running sum. Clips are read once per
 * path and cached, failures included, and those are recorded as missing. mix() comes last: it ends
 * every voice, clamps the sum to 16 bits and empties it.
 */
#include "sim/film/soundtrack.h"

#include <algorithm>
#include <limits>

#include "gauge_sound/stop_rule.h"
#include "sim/base/file_reading.h"

namespace sim {

namespace {

// Only "sound\<name>.wav" with a plain name is looked up, never another folder.
std::optional<std::string> file_name(const std::string& path)
{
    // Only "sound\" followed by a name made of letters, digits, '_', '-' and '.' is accepted. The
    // name must be longer than ".wav" and must not start with a dot, so "sound\sub\beep.wav" and
    // "sound\.wav" are both rejected.
    constexpr std::string_view folder = "sound\\";
    if (!path.starts_with(folder) || !path.ends_with(".wav"))
        return std::nullopt;
    const std::string name = path.substr(folder.size());
    const bool plain = std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
    if (!plain || name.size() <= 4 || name.starts_with("."))
        return std::nullopt;
    return name;
}

}  // namespace

Soundtrack::Soundtrack(std::filesystem::path sound_dir, int first_cycle)
    : sound_dir_(std::move(sound_dir)), first_cycle_(first_cycle)
{
}

const std::vector<std::int16_t>* Soundtrack::clip(const std::string& path)
{
    // Failures are cached as nullopt too, so a bad file is tried only once and recorded as missing
    // only once.
    auto found = clips_.find(path);
    if (found == clips_.end()) {
        std::optional<std::vector<std::int16_t>> samples;
        // A file that is missing, no bounded regular file or no wave file
        // of the panel's format is a missing sound.
        if (std::optional<std::string> name = file_name(path)) {
            const std::filesystem::path file = sound_dir_ / *name;
            try {
                sound::Wav wav = sound::parse_wav(read_regular_file(file, SOUND_FILE), file);
                // Only mono files at the panel's sample rate are used; anything else counts as
                // missing.
                if (wav.rate == sound::SAMPLE_RATE && wav.channels == 1)
                    samples = std::move(wav.samples);
            } catch (const sound::WavError&) {
            } catch (const FileError&) {
            }
        }
        if (!samples)
            missing_.insert(path);
        found = clips_.emplace(path, std::move(samples)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::int64_t Soundtrack::sample_of(int cycle) const
{
    // Sample 0 is the first cycle, and earlier cycles clamp to it.
    return std::int64_t(std::max(cycle - first_cycle_, 0)) * SAMPLES_PER_CYCLE;
}

void Soundtrack::end_voice(const Voice& voice, std::int64_t end)
{
    // The end is clipped to the clip's own end. A voice cut in the same cycle it started adds
    // nothing, and sum_ grows with zeros to fit.
    end = std::min<std::int64_t>(end, voice.start + std::int64_t(voice.clip->size()));
    if (end <= voice.start)
        return;
    if (std::size_t(end) > sum_.size())
        sum_.resize(std::size_t(end), 0);
    for (std::int64_t i = voice.start; i < end; ++i)
        sum_[std::size_t(i)] += (*voice.clip)[std::size_t(i - voice.start)];
}

// Library voices that have finished by now are added whole and dropped. This runs before each call
// is handled.
void Soundtrack::end_finished_library_voices(std::int64_t now)
{
    std::erase_if(library_, [&](const Voice& voice) {
        if (voice.start + std::int64_t(voice.clip->size()) > now)
            return false;
        end_voice(voice, now);
        return true;
    });
}

void Soundtrack::hear(int cycle, const SoundRecord& sound)
{
    const std::int64_t now = sample_of(cycle);
    end_finished_library_voices(now);
    if (sound.call == "PlaySoundA") {
        // A new PlaySoundA always cuts the previous wave voice; with no path or an unreadable clip
        // it only silences.
        if (wave_)
            end_voice(*wave_, now);
        wave_.reset();
        if (sound.path)
            if (const auto* samples = clip(*sound.path))
                wave_ = Voice{samples, now};
    } else if (sound.call == "GaugePlaySound") {
        // An empty path is ignored, and library voices overlap freely.
        if (sound.path && !sound.path->empty())
            if (const auto* samples = clip(*sound.path))
                library_.push_back({samples, now, *sound.path, sound.name.value_or("")});
    } else if (sound.call == "GaugeStopSound") {
        const std::string argument = sound.name.value_or("");
        // stop_names_sound decides which library voices the argument names; each one named is cut
        // at now.
        std::erase_if(library_, [&](const Voice& voice) {
            if (!gauge_sound::stop_names_sound(argument.c_str(), voice.path.c_str(), voice.name.c_str()))
                return false;
            end_voice(voice, now);
            return true;
        });
    } else if (sound.call == "TerminateSounds") {
        for (const Voice& voice : library_)
            end_voice(voice, now);
        library_.clear();
    }
}

std::vector<std::int16_t> Soundtrack::mix(int cycles)
{
    // The track is exactly `cycles` long. Voices still sounding are cut at that point, and summed
    // samples past it are dropped.
    const std::int64_t end = std::int64_t(std::max(cycles, 0)) * SAMPLES_PER_CYCLE;
    if (wave_)
        end_voice(*wave_, end);
    wave_.reset();
    for (const Voice& voice : library_)
        end_voice(voice, end);
    library_.clear();

    std::vector<std::int16_t> track(std::size_t(end), 0);
    const std::size_t summed = std::min(track.size(), sum_.size());
    for (std::size_t i = 0; i < summed; ++i)
        track[i] = std::int16_t(std::clamp<std::int32_t>(sum_[i], std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
    sum_.clear();
    return track;
}

}  // namespace sim
