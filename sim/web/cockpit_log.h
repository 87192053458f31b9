// What the modules did, for the page: entries at rising positions, kept in
// two rings so that named variables that change every cycle do not push key
// events and sounds out. Lives under the cockpit's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "sim/web/cockpit_json.h"

namespace sim::web {

class CockpitLog {
public:
    static constexpr std::size_t LENGTH = 1000;  // entries of each ring kept for late readers

    // Adds the entry at the next position, which goes in front of its members
    // as "seq".
    void add(const Json& entry, bool named);
    // The entries after the cursor, oldest first: at most the newest `most`
    // of each ring.
    Json entries_after(std::uint64_t cursor, std::size_t most = LENGTH) const;
    // Whether entries after the cursor fell out of a ring.
    bool lost_after(std::uint64_t cursor) const;
    // The newest position.
    std::uint64_t cursor() const { return next_seq_ - 1; }

private:
    struct Ring {
        std::deque<std::pair<std::uint64_t, Json>> entries;
        std::uint64_t dropped = 0;  // the newest position dropped
    };

    Ring log_, named_log_;
    std::uint64_t next_seq_ = 1;
};

}  // namespace sim::web
