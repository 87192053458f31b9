/*
 * Keeps two bounded rings of entries that draw positions from one shared counter. add picks a ring
 * and drops that ring's oldest entries past LENGTH. entries_after merges both rings' entries past
 * a reader's cursor in position order, and lost_after tells that reader whether it fell behind
 * either ring's drops.
 */
#include "sim/web/cockpit_log.h"

#include <algorithm>
#include <vector>

namespace sim::web {

void CockpitLog::add(std::string trace_line, Json extras, bool named)
{
    Ring& ring = named ? named_log_ : log_;
    ring.entries.push_back({next_seq_++, std::move(trace_line), std::move(extras)});
    while (ring.entries.size() > LENGTH) {
        // The newest position dropped is all lost_after needs: a reader at cursor 5 has lost
        // entries once position 6 or later falls out.
        ring.dropped = ring.entries.front().seq;
        ring.entries.pop_front();
    }
}

const Json& CockpitLog::Entry::json() const
{
    if (!made) {
        // The built JSON takes the place of the extras, and the trace line's text is emptied
        // because the built JSON now carries it.
        extras = log_entry(seq, trace_line, extras);
        trace_line = {};
        made = true;
    }
    return extras;
}

Json CockpitLog::entries_after(std::uint64_t cursor, std::size_t most) const
{
    // Both rings hold rising positions; merge what lies after the cursor.
    std::vector<const Entry*> found;
    for (const Ring* ring : {&log_, &named_log_}) {
        std::size_t taken = 0;
        for (auto entry = ring->entries.rbegin(); entry != ring->entries.rend() && entry->seq > cursor && taken < most;
             ++entry, ++taken)
            found.push_back(&*entry);
    }
    // Each ring's entries were collected newest first, and the two rings interleave, so sorting by
    // position gives one oldest-first list.
    std::ranges::sort(found, {}, &Entry::seq);
    Json out = Json::array();
    for (const auto* entry : found)
        out.push_back(entry->json());
    return out;
}

bool CockpitLog::lost_after(std::uint64_t cursor) const
{
    return log_.dropped > cursor || named_log_.dropped > cursor;
}

}  // namespace sim::web
