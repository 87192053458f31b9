#include "sim/core/trace.h"

#include "sim/core/host.h"
#include "sim/core/json.h"

namespace sim {

TraceWriter::TraceWriter(Host& host, std::ostream& out, bool calls) : host_(host), out_(out)
{
    const EventKinds kinds = calls ? EventKinds::all() : EventKinds::all().without<CallRecord>();
    events_ = host.subscribe(
        [this](const Event& event) {
            if (const auto* element = std::get_if<ElementRecord>(&event.body); element && !element->changed && !full_)
                return;
            out_ << to_json(event) << '\n';
        },
        kinds);
    cycles_ = host.on_cycle_start([this] {
        full_ = full_next_;
        full_next_ = false;
    });
}

TraceWriter::~TraceWriter()
{
    host_.unsubscribe(events_);
    host_.unsubscribe(cycles_);
}

}  // namespace sim
