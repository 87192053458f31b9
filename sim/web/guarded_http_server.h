// An HTTP server whose threads cannot all be held by clients that send their
// request headers slowly, or not at all, and that reads no request larger
// or more encoded than it takes.
//
// Each request's headers must arrive whole within HEADER_DEADLINE of the
// server starting to wait for them (on a kept-alive connection, that wait
// includes the idle time before the next request). A connection still
// without its headers after HEADER_GRACE counts as waiting; at most
// MAX_WAITING wait at once, and any beyond that are closed (while all those
// places are taken, without the grace). The request's body must arrive by
// the same deadline.
//
// A header block over ConnectionStream::MAX_HEADER_BYTES, or a header line
// over MAX_HEADER_LINE, is answered 431. A body is read only when a route
// asks for it, and then only unencoded (415) and up to the payload limit
// as sent, chunk framing included (413, counted as it arrives). A
// connection whose request body was not read to its end is closed after
// the answer, so no part of that body is taken for a request.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

namespace sim::web {

class GuardedHttpServer : public httplib::Server {
public:
    static constexpr auto HEADER_GRACE = std::chrono::milliseconds(1000);
    static constexpr auto HEADER_DEADLINE = std::chrono::seconds(5);
    static constexpr int MAX_WAITING = 8;
    // How long a connection closed with request bytes unread still takes
    // them (and drops them), so the client gets the answer before the close.
    static constexpr auto LINGER = std::chrono::seconds(1);

    GuardedHttpServer();

    // Connections now past their grace without whole headers.
    int waiting() const { return waiting_; }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::atomic<int> waiting_{0};
};

// A plain-text answer: the status and the reason's first line.
void answer_plain(httplib::Response& res, int status, const std::string& reason);

}  // namespace sim::web
