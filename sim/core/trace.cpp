/*
 * Streams each host event it subscribes to onto an output stream as JSON Lines. Whole lines gather
 * in one string, which is written out once it reaches 64 KiB, and once more when the writer is
 * destroyed.
 */
#include "sim/core/trace.h"

#include "sim/core/host.h"
#include "sim/core/json.h"

namespace sim {

namespace {

constexpr std::size_t BLOCK = 64 * 1024;

}  // namespace

TraceWriter::TraceWriter(Host& host, std::ostream& out, bool calls) : host_(host), out_(out)
{
    // Call records are left out unless calls is set.
    const EventKinds kinds = calls ? EventKinds::all() : EventKinds::all().without<CallRecord>();
    events_ = host.subscribe(
        [this](const Event& event) {
            append_json(lines_, event);
            lines_ += '\n';
            if (lines_.size() >= BLOCK)
                flush();
        },
        kinds);
    // The extra quarter block lets the last line push the buffer past the threshold, before its
    // flush, without a reallocation.
    lines_.reserve(BLOCK + BLOCK / 4);
    host.hear_unchanged_elements(events_, false);
    cycles_ = host.on_cycle_start([this] {
        host_.hear_unchanged_elements(events_, full_next_);
        full_next_ = false;
    });
}

TraceWriter::~TraceWriter()
{
    host_.unsubscribe(events_);
    host_.unsubscribe(cycles_);
    // Unsubscribing before the final flush means no event can arrive after the buffer has been
    // written.
    flush();
}

void TraceWriter::flush()
{
    out_.write(lines_.data(), (std::streamsize)lines_.size());
    lines_.clear();
}

}  // namespace sim
