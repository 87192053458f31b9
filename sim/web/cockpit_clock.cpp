#include "sim/web/cockpit_clock.h"

#include <chrono>

#include "sim/base/cycle.h"

namespace sim::web {

// Does nothing while a thread runs; after stop() has joined it, the clock can be started again
// with stopping_ cleared.
void CockpitClock::start(std::function<void()> tick)
{
    std::lock_guard lock(mutex_);
    if (thread_.joinable())
        return;
    tick_ = std::move(tick);
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void CockpitClock::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

// Deadlines advance from the previous deadline, not from the time of the tick, so time spent in
// tick_ does not add drift; overdue deadlines return at once. The lock is released only inside
// wait_until, so tick_ always runs with it held.
void CockpitClock::run()
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(CYCLE_SECONDS));
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        next += period;
        wake_.wait_until(lock, next, [&] { return stopping_; });
        if (stopping_)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now - next > std::chrono::seconds(1))
            next = now;  // fell far behind (a debugger, a slow machine): no burst of cycles
        tick_();
    }
}

}  // namespace sim::web
