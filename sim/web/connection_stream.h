// A connection's socket as the HTTP library reads and writes it: the bytes
// read ahead while waiting for a request's headers kept for the parser,
// every read of a request bounded by one deadline, and the request's body
// read only under its framing's rules.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "sim/web/request_body.h"

namespace sim::web {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // A request's header block may take this many bytes in all, and each
    // header line (its line end included) as many as the library parses.
    static constexpr std::size_t MAX_HEADER_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_HEADER_LINE = CPPHTTPLIB_HEADER_MAX_LENGTH;

    enum class Headers { arrived, too_large, missing };

    ConnectionStream(int sock, std::chrono::microseconds write_timeout) : sock_(sock), write_timeout_(write_timeout) {}

    // The next request starts: its reads end at `deadline`, and no body is
    // taken until start_body.
    void start_request(Clock::time_point deadline);

    // Reads until the buffered bytes hold a whole header block. Missing when
    // the peer closes, the deadline passes or `keep_waiting(idle)` says
    // stop; it is asked after every wait, idle when no bytes came.
    template <typename KeepWaiting>
    Headers wait_for_headers(KeepWaiting keep_waiting)
    {
        while (!headers_buffered()) {
            if (unread().size() >= MAX_HEADER_BYTES)
                return Headers::too_large;
            if (Clock::now() >= deadline_)
                return Headers::missing;
            const bool idle = !fill(milliseconds_left());
            if (idle && peer_ != Peer::open)
                return Headers::missing;
            if (!headers_buffered() && !keep_waiting(idle))
                return Headers::missing;
        }
        return header_block_fits() ? Headers::arrived : Headers::too_large;
    }

    // From here on reads take the request's body: they throw BodyRefused
    // for a body the framing refuses, or once more bytes than its limit
    // have come.
    void start_body(BodyFraming framing);
    // Whether the request's body, if it has one, was read to its end, so
    // that the next request starts right after it. Where a body ends is
    // told by its Content-Length only: a chunked body, or bytes read as a
    // body without a length, count as not read through.
    bool body_read_through() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    enum class Peer { open, closed, failed };

    std::string_view unread() const { return std::string_view(pending_).substr(offset_); }
    bool headers_buffered() const;
    bool header_block_fits() const;
    int milliseconds_left() const;
    int poll_for(short events, int milliseconds) const;
    // Waits up to `milliseconds` for bytes and appends them; false when
    // none came (peer_ tells whether the connection ended).
    bool fill(int milliseconds);
    ssize_t take(char* ptr, size_t size);

    int sock_;
    std::chrono::microseconds write_timeout_;
    std::string pending_;
    std::size_t offset_ = 0;
    Peer peer_ = Peer::open;
    Clock::time_point deadline_ = Clock::now();
    std::optional<BodyFraming> body_;
    std::uint64_t body_bytes_ = 0;
    bool body_refused_ = false;
};

}  // namespace sim::web
