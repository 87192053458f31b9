/*
 * Writes the event feed to a stream as JSON Lines. The constructor subscribes a handler that
 * appends each event and its newline to a buffer, and writes the buffer out once it passes BLOCK
 * bytes and again at destruction. A cycle-start hook tells the feed, once per cycle, whether to
 * pass on element records that did not change; write_next_cycle_in_full arms that for a single
 * cycle.
 */
#include "sim/record/trace.h"

#include "sim/record/event_feed.h"
#include "sim/record/event_json.h"

namespace sim {

namespace {

constexpr std::size_t BLOCK = 64 * 1024;

}  // namespace

TraceWriter::TraceWriter(EventFeed& feed, std::ostream& out, bool calls) : feed_(feed), out_(out)
{
    // Without `calls`, every kind but CallRecord is heard.
    const EventKinds kinds = calls ? EventKinds::all() : EventKinds::all().without<CallRecord>();
    events_ = feed.subscribe(
        [this](const Event& event) {
            append_json(lines_, event);
            lines_ += '\n';
            if (lines_.size() >= BLOCK)
                flush();
        },
        kinds);
    // Reserved above BLOCK because a flush comes only after a line has already pushed the buffer
    // past it.
    lines_.reserve(BLOCK + BLOCK / 4);
    // Until the first cycle starts, unchanged elements are not heard.
    feed.hear_unchanged_elements(events_, false);
    cycles_ = feed.on_cycle_start([this] {
        feed_.hear_unchanged_elements(events_, full_next_);
        // The full request lasts one cycle only.
        full_next_ = false;
    });
}

TraceWriter::~TraceWriter()
{
    feed_.unsubscribe(events_);
    feed_.unsubscribe(cycles_);
    // Flushes after both unsubscribes, so no event can land in the buffer after the last write.
    flush();
}

void TraceWriter::flush()
{
    out_.write(lines_.data(), (std::streamsize)lines_.size());
    lines_.clear();
}

}  // namespace sim
