// panelsim keys: every key event the panel sends, and the gauges and click
// areas that send it.
#include <algorithm>
#include <map>

#include "sim/cli/command_table.h"
#include "sim/cli/gauge_profile.h"
#include "sim/cli/profile_text.h"
#include "sim/base/json_text.h"
#include "sim/loader/module.h"
#include "sim/base/text.h"
#include "sim/base/host_names.h"

namespace sim {

namespace {

// One place a key event comes from; area is the index into the gauge's areas, box its rectangle in
// gauge pixels.
struct Sender {
    std::string gauge;
    int area = -1;  // -1: sent while running, without a press
    PIXBOX box{};
};

// Gives text like "foo area 2 (10, 20, 30, 40)": x, y, width, height in that order.
std::string sender_text(const Sender& sender)
{
    if (sender.area < 0)
        return sender.gauge + " while running";
    return sender.gauge + " area " + std::to_string(sender.area) + " (" + std::to_string(sender.box.x) + ", " +
           std::to_string(sender.box.y) + ", " + std::to_string(sender.box.size_x) + ", " +
           std::to_string(sender.box.size_y) + ")";
}

// A running sender's area prints as JSON null, and the box is left out of the JSON.
std::string sender_json(const Sender& sender)
{
    return "{\"gauge\":" + json_string(sender.gauge) + ",\"area\":" +
           (sender.area < 0 ? std::string("null") : std::to_string(sender.area)) + "}";
}

int keys_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    // An ordered map, so output is sorted by key id; each id's senders follow the folder's sorted
    // gauge order, and within a gauge the running entry comes before its areas. One gauge can
    // appear more than once under one id.
    std::map<std::uint32_t, std::vector<Sender>> senders;
    try {
        for (const GaugeProfile& gauge : profile_folder(invocation.gauges_dir())) {
            for (std::uint32_t id : gauge.running_keys)
                senders[id].push_back({.gauge = gauge.deliverable});
            for (std::size_t i = 0; i < gauge.areas.size(); ++i) {
                const AreaProfile& area = gauge.areas[i];
                std::vector<std::uint32_t> keys = area.keys;
                // The area's own event id is added only if the press did not already send it, so
                // each area is listed at most once per id.
                if (area.event_id && std::ranges::find(keys, area.event_id) == keys.end())
                    keys.push_back(area.event_id);
                for (std::uint32_t id : keys)
                    senders[id].push_back({.gauge = gauge.deliverable, .area = int(i), .box = area.box});
            }
        }
    } catch (const ModuleError& error) {
        err << "panelsim keys: " << error.what() << "\n";
        return 2;
    }
    if (invocation.flag("--json")) {
        out << "[";
        bool first = true;
        // Ids print as hex text strings; when no key event was found at all the output is just [].
        for (const auto& [id, from] : senders) {
            out << (first ? "" : ",\n") << "{\"id\":" << json_string(hex(id))
                << ",\"name\":" << json_string(key_event_name(id)) << ",\"senders\":[";
            for (std::size_t i = 0; i < from.size(); ++i)
                out << (i ? "," : "") << sender_json(from[i]);
            out << "]}";
            first = false;
        }
        out << "]\n";
        return 0;
    }
    out << "key events found by pressing each click area once in a throw-away host\n";
    for (const auto& [id, from] : senders) {
        out << key_text(id) << "\n";
        for (const Sender& sender : from)
            out << "  " << sender_text(sender) << "\n";
    }
    return 0;
}

}  // namespace

Command keys_command_row()
{
    return {
        .name = "keys",
        .summary = "every key event the panel sends, and the gauges and areas sending it",
        .options = {GAUGES_OPTION, JSON_OPTION},
        .help = "Loads each module of the gauges folder into a throw-away host, starts it,\n"
                "runs two cycles, then presses each click area once (its first pixel that\n"
                "hit-tests to it, the centre when it does) and records the key events sent.\n"
                "An area's own event id counts as well. Key events that only follow other\n"
                "states (a held press, token values) are not found this way.\n",
        .run = keys_from_command_line,
    };
}

}  // namespace sim
