// An HTTP server whose threads cannot all be held by clients that send their
// request headers slowly, or not at all.
//
// Each request's headers must arrive whole within HEADER_DEADLINE of the
// server starting to wait for them (on a kept-alive connection, that wait
// includes the idle time before the next request). A connection still
// without its headers after HEADER_GRACE counts as waiting; at most
// MAX_WAITING wait at once, and any beyond that are closed (while all those
// places are taken, without the grace). The request's body must arrive by
// the same deadline.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

namespace sim::web {

class GuardedHttpServer : public httplib::Server {
public:
    static constexpr auto HEADER_GRACE = std::chrono::milliseconds(1000);
    static constexpr auto HEADER_DEADLINE = std::chrono::seconds(5);
    static constexpr int MAX_WAITING = 8;

    // Connections now past their grace without whole headers.
    int waiting() const { return waiting_; }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::atomic<int> waiting_{0};
};

}  // namespace sim::web
