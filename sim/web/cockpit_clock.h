// The cockpit's clock: a thread of its own that runs a cycle 18 times a
// second under the cockpit's lock.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sim::web {

class CockpitClock {
public:
    // `mutex` guards what each tick touches; the clock's own state too.
    explicit CockpitClock(std::mutex& mutex) : mutex_(mutex) {}
    ~CockpitClock() { stop(); }
    CockpitClock(const CockpitClock&) = delete;
    CockpitClock& operator=(const CockpitClock&) = delete;

    // Calls `tick` with the lock held once a cycle until stop(); nothing
    // when already started. Called without the lock.
    void start(std::function<void()> tick);
    // Waits for the thread to end. Called without the lock.
    void stop();

private:
    void run();

    std::mutex& mutex_;
    std::function<void()> tick_;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread thread_;
};

}  // namespace sim::web
