#include "sim/web/cockpit_log.h"

#include <algorithm>
#include <vector>

namespace sim::web {

void CockpitLog::add(const Json& entry, bool named)
{
    const std::uint64_t seq = next_seq_++;
    Json numbered = {{"seq", seq}};
    for (const auto& [key, value] : entry.items())
        numbered[key] = value;
    Ring& ring = named ? named_log_ : log_;
    ring.entries.emplace_back(seq, std::move(numbered));
    while (ring.entries.size() > LENGTH) {
        ring.dropped = ring.entries.front().first;
        ring.entries.pop_front();
    }
}

Json CockpitLog::entries_after(std::uint64_t cursor, std::size_t most) const
{
    // Both rings hold rising positions; merge what lies after the cursor.
    std::vector<const std::pair<std::uint64_t, Json>*> found;
    for (const Ring* ring : {&log_, &named_log_}) {
        std::size_t taken = 0;
        for (auto entry = ring->entries.rbegin(); entry != ring->entries.rend() && entry->first > cursor && taken < most;
             ++entry, ++taken)
            found.push_back(&*entry);
    }
    std::ranges::sort(found, {}, [](const auto* entry) { return entry->first; });
    Json out = Json::array();
    for (const auto* entry : found)
        out.push_back(entry->second);
    return out;
}

bool CockpitLog::lost_after(std::uint64_t cursor) const
{
    return log_.dropped > cursor || named_log_.dropped > cursor;
}

}  // namespace sim::web
