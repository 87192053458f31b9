// At most a few findings of one kind about one section of a panel file: a
// file with thousands of faulty lines in one window gives the first few and
// one more finding counting the rest ("and 4,812 more overlapping pairs").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/render/panel_config.h"

namespace sim {

inline constexpr int findings_of_a_kind = 5;

// Findings are grouped by the line of the section header they are about
// (0: the top of the file) and their kind.
class FindingLimit {
public:
    explicit FindingLimit(std::vector<PanelFinding>& findings) : findings_(findings) {}

    // Whether a finding of this kind about this section is to be added: the
    // first few are, the rest are only counted. Callers build costly
    // messages only when it says yes.
    bool admit(int section, const std::string& kind, int line, Severity severity);
    void add(int section, PanelFinding finding);
    // More findings of a kind already past the limit, counted without
    // being made one by one.
    void count_more(int section, const std::string& kind, std::uint64_t more);
    // One finding for each section and kind past the limit, at the line of
    // the first one left out, a fault if any left out was one.
    void close(const std::filesystem::path& file);

private:
    struct Rest {
        int shown = 0;
        std::uint64_t more = 0;
        int line = 0;
        Severity severity = Severity::note;
    };
    std::vector<PanelFinding>& findings_;
    std::map<std::pair<int, std::string>, Rest> tally_;
};

// "4,812": a count with its thousands separated.
std::string with_thousands(std::uint64_t count);

}  // namespace sim
