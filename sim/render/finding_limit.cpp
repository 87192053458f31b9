/*
 * Caps panel findings per section and kind. admit and add let the first findings_of_a_kind of a
 * group through and tally the rest: how many, the line of the first one left out, and whether any
 * was a fault. count_more adds to a tally in bulk. close() appends one summary finding per group
 * with a tally, then forgets every group, so it must come after the file's last finding.
 */
#include "sim/render/finding_limit.h"

namespace sim {

namespace {

// What the findings of a kind count, after "and 4,812 more".
std::string counted_as(const std::string& kind)
{
    // A kind missing from this table falls back to "<kind> findings".
    static const std::map<std::string, std::string, std::less<>> nouns = {
        {"syntax", "lines the simulator cannot read"},
        {"duplicate-key", "repeated keys or sections"},
        {"numbering-break", "numbering breaks"},
        {"untitled-window", "sections without a title"},
        {"window-without-section", "titles without a section"},
        {"too-many-windows", "windows past the 64th"},
        {"duplicate-ident", "windows sharing an ident"},
        {"missing-module", "gauges without their module"},
        {"module-outside", "gauges naming a module outside the panel's folders"},
        {"missing-gauge", "gauges their module does not hold"},
        {"outside-window", "gauges reaching past the window"},
        {"overlapping-click-areas", "overlapping pairs"},
        {"background", "background findings"},
    };
    const auto found = nouns.find(kind);
    return found != nouns.end() ? found->second : kind + " findings";
}

}  // namespace

std::string with_thousands(std::uint64_t count)
{
    std::string digits = std::to_string(count);
    // Inserts from the right, and earlier positions do not shift. For example, "1234567" gets a
    // comma at 4 and then at 1, giving "1,234,567". Four digits or fewer get none.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

bool FindingLimit::admit(int section, const std::string& kind, int line, Severity severity)
{
    // A group seen for the first time starts with everything at zero.
    Rest& rest = tally_[{section, kind}];
    if (rest.shown < findings_of_a_kind) {
        ++rest.shown;
        return true;
    }
    // Only the first finding left out sets the line the summary will carry.
    if (rest.more++ == 0)
        rest.line = line;
    // Severity only rises to fault and never falls back.
    if (severity == Severity::fault)
        rest.severity = Severity::fault;
    return false;
}

void FindingLimit::add(int section, PanelFinding finding)
{
    if (admit(section, finding.kind, finding.line, finding.severity))
        findings_.push_back(std::move(finding));
}

void FindingLimit::count_more(int section, const std::string& kind, std::uint64_t more)
{
    // Bypasses admit: shown is not checked or raised. The summary's line is the one admit
    // recorded, or 0 if admit has left none out.
    tally_[{section, kind}].more += more;
}

void FindingLimit::close(const std::filesystem::path& file)
{
    // The map's order puts summaries by section, then by kind name.
    for (const auto& [key, rest] : tally_)
        if (rest.more > 0)
            findings_.push_back({file, rest.line, key.second, rest.severity,
                                 "and " + with_thousands(rest.more) + " more " + counted_as(key.second)});
    tally_.clear();
}

}  // namespace sim
