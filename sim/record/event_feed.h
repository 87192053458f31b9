// Who hears what happens in a run: subscribers name the kinds of event they
// want, and events nobody wants are never made; hooks run at the start and
// end of each cycle. The host is a feed; the trace writer, films, reports
// and the browser cockpit listen to it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "sim/record/events.h"

namespace sim {

// Receives events as they happen.
using EventSink = std::function<void(const Event&)>;

class EventFeed {
public:
    // Subscribers are called in the order they subscribed. Returns an id
    // for unsubscribe().
    int subscribe(EventSink sink, EventKinds kinds = EventKinds::all());
    // Records of elements whose results did not change are made only while
    // a subscriber hears them; each does until it says otherwise.
    void hear_unchanged_elements(int id, bool hear);
    // Called at the start of every cycle, after the tick advanced and before
    // any gauge runs.
    int on_cycle_start(std::function<void()> hook);
    // Called at the end of every cycle, after every gauge's update and draw.
    int on_cycle_end(std::function<void()> hook);
    void unsubscribe(int id);

protected:
    EventFeed() = default;
    ~EventFeed() = default;
    EventFeed(const EventFeed&) = delete;
    EventFeed& operator=(const EventFeed&) = delete;

    // A new subscriber is about to hear `kinds`; the feed's owner readies
    // what it reports from (nothing by default).
    virtual void listener_joins(EventKinds kinds) { (void)kinds; }

    template <typename Record>
    bool wants() const
    {
        return wanted_.has<Record>();
    }
    bool wants(const EventBody& body) const { return wanted_.has(body); }
    bool unchanged_elements_wanted() const { return unchanged_elements_wanted_; }

    // Hands the event to every subscriber that wants it.
    void publish(const Event& event)
    {
        const auto* element = std::get_if<ElementRecord>(&event.body);
        const bool unchanged = element && !element->changed;
        for (std::size_t i = 0; i < subscribers_.size(); ++i)
            if (subscribers_[i].kinds.has(event.body) && (!unchanged || subscribers_[i].unchanged_elements))
                subscribers_[i].sink(event);
    }
    void run_cycle_start_hooks()
    {
        for (std::size_t i = 0; i < cycle_start_hooks_.size(); ++i)
            cycle_start_hooks_[i].second();
    }
    void run_cycle_end_hooks()
    {
        for (std::size_t i = 0; i < cycle_end_hooks_.size(); ++i)
            cycle_end_hooks_[i].second();
    }

private:
    struct Subscriber {
        int id;
        EventSink sink;
        EventKinds kinds;
        bool unchanged_elements = true;
    };
    void note_wanted();

    std::vector<Subscriber> subscribers_;
    std::vector<std::pair<int, std::function<void()>>> cycle_start_hooks_, cycle_end_hooks_;
    int next_subscription_ = 1;
    EventKinds wanted_ = EventKinds::none();  // by any subscriber
    bool unchanged_elements_wanted_ = false;
};

// A subscription that ends with its scope.
class ScopedSubscription {
public:
    ScopedSubscription(EventFeed& feed, int id) : feed_(feed), id_(id) {}
    ~ScopedSubscription() { feed_.unsubscribe(id_); }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

private:
    EventFeed& feed_;
    int id_;
};

}  // namespace sim
