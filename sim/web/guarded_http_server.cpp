#include "sim/web/guarded_http_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace sim::web {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_HEADER_BYTES = 64 * 1024;
// How often a wait looks whether the server is stopping.
constexpr auto STOP_CHECK = std::chrono::milliseconds(100);

int milliseconds_until(Clock::time_point when)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, STOP_CHECK.count()));
}

void address_of(int sock, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? getpeername(sock, (sockaddr*)&address, &length) : getsockname(sock, (sockaddr*)&address, &length);
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (got != 0 || getnameinfo((sockaddr*)&address, length, host, sizeof host, service, sizeof service,
                                NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// A connection's socket as httplib reads and writes it, with the bytes
// read ahead while waiting for a request's headers kept for the parser,
// and every read of a request bounded by one deadline.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int sock, std::chrono::microseconds write_timeout) : sock_(sock), write_timeout_(write_timeout) {}

    // Reads until the buffered bytes hold a whole header block. False when
    // the peer closes, the deadline passes or `keep_waiting(idle)` says
    // stop; it is asked after every wait, idle when no bytes came.
    template <typename KeepWaiting>
    bool wait_for_headers(KeepWaiting keep_waiting)
    {
        while (!headers_buffered()) {
            if (pending_.size() >= MAX_HEADER_BYTES || Clock::now() >= deadline_)
                return false;
            const bool idle = !fill(milliseconds_until(deadline_));
            if (idle && peer_ != Peer::open)
                return false;
            if (!headers_buffered() && !keep_waiting(idle))
                return false;
        }
        return true;
    }
    void start_request(Clock::time_point deadline) { deadline_ = deadline; }

    bool is_readable() const override
    {
        if (!pending_.empty())
            return true;
        while (Clock::now() < deadline_)
            if (poll_for(POLLIN, milliseconds_until(deadline_)) != 0)
                return true;  // bytes, the peer's close or an error: read() tells which
        return false;
    }
    bool is_writable() const override { return poll_for(POLLOUT, int(write_timeout_.count() / 1000)) > 0; }

    ssize_t read(char* ptr, size_t size) override
    {
        while (pending_.empty()) {
            if (Clock::now() >= deadline_)
                return -1;
            if (!fill(milliseconds_until(deadline_)) && peer_ != Peer::open)
                return peer_ == Peer::closed ? 0 : -1;
        }
        const std::size_t taken = std::min(size, pending_.size() - offset_);
        std::memcpy(ptr, pending_.data() + offset_, taken);
        offset_ += taken;
        if (offset_ == pending_.size()) {
            pending_.clear();
            offset_ = 0;
        }
        return ssize_t(taken);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        return send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    bool headers_buffered() const
    {
        const std::string_view unread = std::string_view(pending_).substr(offset_);
        return unread.find("\r\n\r\n") != std::string_view::npos || unread.find("\n\n") != std::string_view::npos;
    }
    int poll_for(short events, int milliseconds) const
    {
        pollfd watch{sock_, events, 0};
        int ready;
        do
            ready = poll(&watch, 1, milliseconds);
        while (ready < 0 && errno == EINTR);
        return ready;
    }
    // Waits up to `milliseconds` for bytes and appends them; false when
    // none came (peer_ tells whether the connection ended).
    bool fill(int milliseconds)
    {
        const int ready = poll_for(POLLIN, milliseconds);
        if (ready < 0)
            peer_ = Peer::failed;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = recv(sock_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            peer_ = got == 0 ? Peer::closed : Peer::failed;
            return false;
        }
        if (offset_ == pending_.size()) {
            pending_.clear();
            offset_ = 0;
        }
        pending_.append(buffer, std::size_t(got));
        return true;
    }

    int sock_;
    std::chrono::microseconds write_timeout_;
    std::string pending_;
    std::size_t offset_ = 0;
    enum class Peer { open, closed, failed } peer_ = Peer::open;
    Clock::time_point deadline_ = Clock::now();
};

}  // namespace

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock, std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
    bool served = false;
    for (std::size_t count = keep_alive_max_count_; count > 0; --count) {
        const Clock::time_point start = Clock::now();
        stream.start_request(start + HEADER_DEADLINE);
        bool counted = false;
        const bool arrived = stream.wait_for_headers([&](bool idle) {
            if (svr_sock_ == INVALID_SOCKET)
                return false;
            // Past its grace, or after a wait that brought nothing while
            // every waiting place is taken, a connection without headers
            // takes a place or is closed.
            if (!counted && (Clock::now() - start >= HEADER_GRACE || (idle && waiting_ >= MAX_WAITING))) {
                if (waiting_.fetch_add(1) >= MAX_WAITING) {
                    --waiting_;
                    return false;
                }
                counted = true;
            }
            return true;
        });
        if (counted)
            --waiting_;
        if (!arrived)
            break;
        bool closed = false;
        served = process_request(stream, count == 1, closed, nullptr);
        if (!served || closed)
            break;
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return served;
}

}  // namespace sim::web
