/*
 * Turns key events and recognised callout sounds into SRT cues written as the flight plays. hear
 * picks the words, and show adds them to the lines showing. advance closes a cue whenever a line's
 * time runs out, so each cue covers a stretch in which the same lines show; cue_start_ is where
 * the current stretch began. finish has to come last, to write the final cue and close the file.
 */
#include "sim/film/subtitles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/film/event_words.h"

namespace sim {

Subtitles::Subtitles(std::filesystem::path file, int first_cycle)
    : file_(std::move(file)), out_(file_, std::ios::binary), first_cycle_(first_cycle)
{
    if (!out_)
        throw RenderError(file_.string() + ": cannot write the subtitles");
}

std::string Subtitles::srt_time(double seconds)
{
    // Negative times print as zero. Rounding to whole milliseconds before splitting keeps carries
    // right: 75.4996 s gives 75500 ms and "00:01:15,500".
    const long long ms = std::llround(std::max(seconds, 0.0) * 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

void Subtitles::hear(const Event& event)
{
    // Sounds without a path, and paths callout_words has no words for, add no line.
    if (const auto* key = std::get_if<KeyEventRecord>(&event.body))
        show(event.cycle, key_event_words(key->id));
    else if (const auto* sound = std::get_if<SoundRecord>(&event.body); sound && sound->path)
        if (const auto words = callout_words(*sound->path))
            show(event.cycle, "\u201c" + std::string(*words) + "\u201d");
}

void Subtitles::show(int cycle, std::string text)
{
    // Events before first_cycle show from time 0.
    cycle = std::max(cycle, first_cycle_);
    advance(cycle);
    const int until = cycle + SHOWN_CYCLES;
    for (Line& line : showing_)
        if (line.text == text) {
            line.until = until;
            return;
        }
    // The new line changes the set, so the old set's cue ends here; it is skipped when the stretch
    // would be empty (the same cycle).
    if (!showing_.empty() && cue_start_ < cycle)
        write_cue(cue_start_, cycle);
    // When full, the oldest line is dropped.
    if (showing_.size() == MAX_LINES)
        showing_.erase(showing_.begin());
    showing_.push_back({std::move(text), until});
    cue_start_ = cycle;
}

void Subtitles::advance(int cycle)
{
    while (!showing_.empty()) {
        const int end = std::ranges::min_element(showing_, {}, &Line::until)->until;
        if (end > cycle)
            return;
        // The cue is written before the erase so it still lists the lines ending at `end`. The
        // loop repeats for each later end up to `cycle`.
        if (cue_start_ < end)
            write_cue(cue_start_, end);
        std::erase_if(showing_, [end](const Line& line) { return line.until <= end; });
        cue_start_ = end;
    }
}

void Subtitles::write_cue(int from, int to)
{
    auto seconds = [&](int cycle) { return double(cycle - first_cycle_) / CYCLES_PER_SECOND; };
    out_ << ++cues_ << "\n" << srt_time(seconds(from)) << " --> " << srt_time(seconds(to)) << "\n";
    for (const Line& line : showing_)
        out_ << line.text << "\n";
    out_ << "\n";
}

void Subtitles::finish(int last_cycle)
{
    const int end = last_cycle + 1;
    advance(end);
    if (!showing_.empty() && cue_start_ < end)
        write_cue(cue_start_, end);
    showing_.clear();
    out_.close();
    if (!out_)
        throw RenderError(file_.string() + ": writing the subtitles failed");
}

}  // namespace sim
