// panelsim tokens: every token the panel reads, with its unit and the
// gauges that read it.
#include <algorithm>
#include <map>

#include "sim/cli/command_table.h"
#include "sim/cli/gauge_profile.h"
#include "sim/cli/profile_text.h"
#include "sim/base/json_text.h"
#include "sim/loader/module.h"
#include "sim/host/token_store.h"

namespace sim {

namespace {

int tokens_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    // Keyed by token id in a std::map, so both outputs list ids in ascending order; each entry
    // holds the deliverable names of the gauges that read the token, in the order the profiles
    // came back.
    std::map<std::uint32_t, std::vector<std::string>> readers;
    try {
        // Profiling runs every module of the folder; a ModuleError from any of them stops the
        // command with status 2 before anything is printed.
        for (const GaugeProfile& gauge : profile_folder(invocation.gauges_dir()))
            for (std::uint32_t id : gauge.tokens)
                readers[id].push_back(gauge.deliverable);
    } catch (const ModuleError& error) {
        err << "panelsim tokens: " << error.what() << "\n";
        return 2;
    }
    if (invocation.flag("--json")) {
        // Prints one JSON array, with objects separated by ",\n"; when no token is read the output
        // is just "[]".
        out << "[";
        bool first = true;
        for (const auto& [id, gauges] : readers) {
            out << (first ? "" : ",\n") << "{\"id\":" << id << ",\"name\":" << json_string(TokenStore::name_of(id))
                << ",\"unit\":" << json_string(token_unit(id)) << ",\"gauges\":" << strings_json(gauges) << "}";
            first = false;
        }
        out << "]\n";
        return 0;
    }
    // Widths start at 4, the length of the "name" and "unit" headings, and grow to fit the longest
    // name and unit.
    std::size_t name_width = 4, unit_width = 4;
    for (const auto& [id, gauges] : readers) {
        name_width = std::max(name_width, TokenStore::name_of(id).size());
        unit_width = std::max(unit_width, token_unit(id).size());
    }
    // Pads to width plus two spaces of gap: "rpm" at width 4 gets 4 - 3 + 2 = 3 spaces.
    auto pad = [](std::string text, std::size_t width) { return text + std::string(width - text.size() + 2, ' '); };
    out << pad("id", 4) << pad("name", name_width) << pad("unit", unit_width) << "read by\n";
    for (const auto& [id, gauges] : readers)
        out << pad(std::to_string(id), 4) << pad(std::string(TokenStore::name_of(id)), name_width)
            << pad(token_unit(id), unit_width) << joined(gauges) << "\n";
    return 0;
}

}  // namespace

Command tokens_command_row()
{
    return {
        .name = "tokens",
        .summary = "every token the panel reads: id, name, unit and the gauges reading it",
        .options = {GAUGES_OPTION, JSON_OPTION},
        .help = "Loads each module of the gauges folder into a throw-away host and runs it:\n"
                "the tokens its elements follow and the tokens it looks up while starting,\n"
                "running two cycles and having each click area pressed once.\n",
        .run = tokens_from_command_line,
    };
}

}  // namespace sim
