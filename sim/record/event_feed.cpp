/*
 * Keeps an EventFeed's subscribers and cycle hooks, and after each change works out again which
 * event kinds anyone wants, so the owner can skip making the rest. Subscriptions and hooks take
 * ids from one counter, which is why unsubscribe() can remove an id from all three lists without
 * knowing which list holds it.
 */
#include "sim/record/event_feed.h"

namespace sim {

int EventFeed::subscribe(EventSink sink, EventKinds kinds)
{
    // The owner is told before the subscriber is added, so whatever it readies is in place before
    // the subscriber can hear anything.
    listener_joins(kinds);
    subscribers_.push_back({next_subscription_, std::move(sink), kinds});
    note_wanted();
    return next_subscription_++;
}

void EventFeed::hear_unchanged_elements(int id, bool hear)
{
    for (Subscriber& subscriber : subscribers_)
        if (subscriber.id == id)
            subscriber.unchanged_elements = hear;
    note_wanted();
}

void EventFeed::note_wanted()
{
    wanted_ = EventKinds::none();
    unchanged_elements_wanted_ = false;
    for (const Subscriber& subscriber : subscribers_) {
        wanted_ = wanted_ | subscriber.kinds;
        unchanged_elements_wanted_ |= subscriber.kinds.has<ElementRecord>() && subscriber.unchanged_elements;
    }
}

int EventFeed::on_cycle_start(std::function<void()> hook)
{
    cycle_start_hooks_.emplace_back(next_subscription_, std::move(hook));
    return next_subscription_++;
}

int EventFeed::on_cycle_end(std::function<void()> hook)
{
    cycle_end_hooks_.emplace_back(next_subscription_, std::move(hook));
    return next_subscription_++;
}

void EventFeed::unsubscribe(int id)
{
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
    std::erase_if(cycle_start_hooks_, [id](const auto& hook) { return hook.first == id; });
    std::erase_if(cycle_end_hooks_, [id](const auto& hook) { return hook.first == id; });
    note_wanted();
}

}  // namespace sim
