// The report's callouts: matched against those expected as they are heard,
// and collapsed into rows when one is heard again and again.
#include "sim/film/report_callouts.h"

#include <algorithm>

#include "sim/film/event_words.h"
#include "sim/film/report.h"

namespace sim {

CalloutMatcher::CalloutMatcher(std::vector<ExpectedCallout> expected) : expected_(std::move(expected))
{
    for (const ExpectedCallout& line : expected_)
        ++tallies_[line.file_stem].lines;
}

bool CalloutMatcher::hear(const std::string& file_stem)
{
    const auto tally = tallies_.find(file_stem);
    if (tally == tallies_.end() || tally->second.heard >= tally->second.lines)
        return false;
    ++tally->second.heard;
    ++answered_;
    return true;
}

std::vector<std::size_t> CalloutMatcher::unanswered() const
{
    // The first `heard` lines naming a callout are the answered ones.
    std::map<std::string_view, std::size_t> seen;
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < expected_.size(); ++i)
        if (seen[expected_[i].file_stem]++ >= tallies_.find(expected_[i].file_stem)->second.heard)
            lines.push_back(i);
    return lines;
}

void Report::hear_callout(int cycle, const std::string& gauge, const std::string& path, std::string_view words)
{
    ++callouts_heard_;
    last_callout_cycle_ = cycle;
    const std::string stem = sound_file_stem(path);
    const bool expected = expected_ && expected_->hear(stem);

    std::erase_if(open_callouts_,
                  [&](std::size_t row) { return cycle - callouts_[row].last_cycle > RUN_GAP_CYCLES; });
    const auto open = std::ranges::find_if(open_callouts_, [&](std::size_t row) {
        const Callout& callout = callouts_[row];
        return callout.gauge == gauge && callout.file_stem == stem && callout.expected == expected;
    });
    if (open != open_callouts_.end()) {
        // A repeat: counted in its row and its run, neither listed nor marked.
        Callout& callout = callouts_[*open];
        ++callout.count;
        callout.last_cycle = cycle;
        Run& run = runs_[callout.run];
        ++run.count;
        run.last_cycle = std::max(run.last_cycle, cycle);
        return;
    }
    if (callouts_.size() >= MAX_CALLOUT_ROWS) {
        ++callouts_left_out_;
        return;
    }
    Moment moment{cycle, MomentKind::callout, gauge, std::string(words)};
    // Callouts always open a run, whatever MAX_RUNS: their rows are few.
    const std::size_t run = *add_to_run(moment);
    callouts_.push_back({cycle, cycle, gauge, stem, std::string(words), expected, 1, run});
    open_callouts_.push_back(callouts_.size() - 1);
    moments_.push_back(std::move(moment));
}

}  // namespace sim
