// The trace: the host's events as JSON Lines, one event a line, written as
// they happen. An element's record is written when its results changed
// since its previous update, and in every cycle marked full (each step's
// last), so the trace grows with what changes.
#pragma once

#include <ostream>
#include <string>

namespace sim {

class EventFeed;

class TraceWriter {
public:
    // calls: also the CallRecords (the host makes them only with
    // HostOptions::record_calls).
    TraceWriter(EventFeed& feed, std::ostream& out, bool calls);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // The next cycle writes every element's record, changed or not.
    void write_next_cycle_in_full() { full_next_ = true; }

private:
    void flush();

    EventFeed& feed_;
    std::ostream& out_;
    std::string lines_;  // written to out_ in large blocks
    int events_ = 0, cycles_ = 0;  // subscriptions
    bool full_next_ = false;
};

}  // namespace sim
