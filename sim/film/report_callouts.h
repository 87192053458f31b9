// The callouts a flight expects, answered as they are heard: the k-th time
// a callout is heard answers the k-th line of the side file that names it,
// so each hearing is marked expected or not at once and the lines no
// hearing answered are known at the end. Time and memory go with the
// number of lines, not with the number of callouts heard.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "sim/film/expected_callouts.h"

namespace sim {

class CalloutMatcher {
public:
    explicit CalloutMatcher(std::vector<ExpectedCallout> expected);

    // Whether the callout heard now answers a line.
    bool hear(const std::string& file_stem);

    const std::vector<ExpectedCallout>& expected() const { return expected_; }
    std::size_t answered() const { return answered_; }
    // The lines no hearing answered, as indices into expected(), in order.
    std::vector<std::size_t> unanswered() const;

private:
    struct Tally {
        std::size_t lines = 0, heard = 0;
    };
    std::vector<ExpectedCallout> expected_;
    std::map<std::string, Tally, std::less<>> tallies_;  // by file stem
    std::size_t answered_ = 0;
};

}  // namespace sim
