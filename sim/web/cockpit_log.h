// What the modules did, for the page: entries at rising positions, kept in
// two rings so that named variables that change every cycle do not push key
// events and sounds out. Lives under the cockpit's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "sim/web/cockpit_json.h"

namespace sim::web {

class CockpitLog {
public:
    static constexpr std::size_t LENGTH = 1000;  // entries of each ring kept for late readers

    // Adds an entry at the next position: the members of a trace line (a
    // JSON object's text, or none) and then `extras`. The entry's JSON is
    // made when first asked for: most entries of a seek's thousands of
    // cycles fall out of the log before anyone reads them.
    void add(std::string trace_line, Json extras, bool named);
    // The entries after the cursor, oldest first: at most the newest `most`
    // of each ring.
    Json entries_after(std::uint64_t cursor, std::size_t most = LENGTH) const;
    // Whether entries after the cursor fell out of a ring.
    bool lost_after(std::uint64_t cursor) const;
    // The newest position.
    std::uint64_t cursor() const { return next_seq_ - 1; }

private:
    struct Entry {
        std::uint64_t seq;
        mutable std::string trace_line;
        mutable Json extras;  // the whole entry once made
        mutable bool made = false;
        const Json& json() const;
    };
    struct Ring {
        std::deque<Entry> entries;
        std::uint64_t dropped = 0;  // the newest position dropped
    };

    Ring log_, named_log_;
    std::uint64_t next_seq_ = 1;
};

}  // namespace sim::web
