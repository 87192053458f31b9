/*
 * Wraps a socket for the HTTP library. fill polls and appends received bytes to pending_, take
 * hands them out from offset_, and read goes through take, also counting body bytes against a
 * limit once start_body has set a framing. start_request sets one deadline for all of a request's
 * waits, and each poll waits at most STOP_CHECK so callers can check again in between. body_bytes_
 * decides whether body_read_through lets another request follow on the same connection.
 */
#include "sim/web/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace sim::web {

namespace {

// How often a wait looks whether the server is stopping.
constexpr auto STOP_CHECK = std::chrono::milliseconds(100);

void address_of(int sock, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? getpeername(sock, (sockaddr*)&address, &length) : getsockname(sock, (sockaddr*)&address, &length);
    char host[NI_MAXHOST], service[NI_MAXSERV];
    // On any failure the function returns without touching ip and port, so the caller keeps
    // whatever values it passed in.
    if (got != 0 || getnameinfo((sockaddr*)&address, length, host, sizeof host, service, sizeof service,
                                NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// Where the header block ends (past its blank line), or npos.
std::size_t header_block_end(std::string_view bytes)
{
    const std::size_t crlf = bytes.find("\r\n\r\n");
    const std::size_t lf = bytes.find("\n\n");
    if (crlf == std::string_view::npos && lf == std::string_view::npos)
        return std::string_view::npos;
    // Whichever terminator comes first wins, measured past its own length: in "A\n\nB\r\n\r\n" the
    // LF pair at 1 gives 3, ahead of the CRLF pair's 8. A missing terminator stays npos, which
    // never wins the min.
    return std::min(crlf == std::string_view::npos ? crlf : crlf + 4, lf == std::string_view::npos ? lf : lf + 2);
}

}  // namespace

void ConnectionStream::start_request(Clock::time_point deadline)
{
    deadline_ = deadline;
    body_.reset();
    body_bytes_ = 0;
    body_refused_ = false;
}

bool ConnectionStream::headers_buffered() const { return header_block_end(unread()) != std::string_view::npos; }

bool ConnectionStream::header_block_fits() const
{
    const std::string_view block = unread().substr(0, header_block_end(unread()));
    if (block.size() > MAX_HEADER_BYTES)
        return false;
    // The request line has a limit of its own, which the library answers.
    for (std::size_t line = block.find('\n') + 1; line < block.size();) {
        // The loop starts after the first newline, which skips the request line. end - line counts
        // each line with its newline.
        const std::size_t end = block.find('\n', line) + 1;  // every line of the block ends in one
        if (end - line > MAX_HEADER_LINE)
            return false;
        line = end;
    }
    return true;
}

int ConnectionStream::milliseconds_left() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    // The wait is capped at STOP_CHECK so a poll returns at least that often for the caller's
    // checks. It is floored at zero so a passed deadline polls without waiting.
    return int(std::clamp<long long>(left, 0, STOP_CHECK.count()));
}

int ConnectionStream::poll_for(short events, int milliseconds) const
{
    pollfd watch{sock_, events, 0};
    int ready;
    do
        ready = poll(&watch, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready;
}

bool ConnectionStream::fill(int milliseconds)
{
    const int ready = poll_for(POLLIN, milliseconds);
    // Only a poll error marks the peer failed. A timeout of 0 leaves it open, so callers can tell
    // an idle wait from an ended connection.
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
    // Once everything was taken, the buffer restarts from its front, so pending_ does not grow
    // across requests.
    if (offset_ == pending_.size()) {
        pending_.clear();
        offset_ = 0;
    }
    pending_.append(buffer, std::size_t(got));
    return true;
}

bool ConnectionStream::is_readable() const
{
    if (!unread().empty())
        return true;
    // This loops because each poll waits at most STOP_CHECK. Any nonzero result means read has
    // something to report.
    while (Clock::now() < deadline_)
        if (poll_for(POLLIN, milliseconds_left()) != 0)
            return true;  // bytes, the peer's close or an error: read() tells which
    return false;
}

// write_timeout_ is in microseconds; dividing by 1000 gives poll's milliseconds.
bool ConnectionStream::is_writable() const { return poll_for(POLLOUT, int(write_timeout_.count() / 1000)) > 0; }

ssize_t ConnectionStream::take(char* ptr, size_t size)
{
    while (unread().empty()) {
        if (Clock::now() >= deadline_)
            return -1;
        // An idle fill while the peer is still open loops back to the deadline check. A closed
        // peer reads as end of stream (0), and a failed one as -1.
        if (!fill(milliseconds_left()) && peer_ != Peer::open)
            return peer_ == Peer::closed ? 0 : -1;
    }
    const std::size_t taken = std::min(size, unread().size());
    std::memcpy(ptr, pending_.data() + offset_, taken);
    offset_ += taken;
    if (offset_ == pending_.size()) {
        pending_.clear();
        offset_ = 0;
    }
    return ssize_t(taken);
}

void ConnectionStream::start_body(BodyFraming framing) { body_ = std::move(framing); }

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (!body_)
        return take(ptr, size);
    // A refusal known from the framing is thrown at the first body read, and the body then counts
    // as not read through.
    if (body_->refusal) {
        body_refused_ = true;
        throw *body_->refusal;
    }
    // One byte past the limit is the most taken, and it is not handed on.
    const std::uint64_t room = body_->limit - body_bytes_;
    // Asking for room + 1 lets an oversized body show itself. With a limit of 10 and 10 bytes
    // already read, room is 0, so one more byte is taken and that byte triggers body_too_large.
    const ssize_t got = take(ptr, std::size_t(std::min<std::uint64_t>(size, room + 1)));
    if (got > 0 && (body_bytes_ += std::uint64_t(got)) > body_->limit) {
        body_refused_ = true;
        throw body_too_large(body_->limit);
    }
    return got;
}

bool ConnectionStream::body_read_through() const
{
    if (!body_)
        return true;
    if (body_refused_)
        return false;
    switch (body_->kind) {
    case BodyFraming::Kind::none:
        return body_bytes_ == 0;
    case BodyFraming::Kind::length:
        return body_bytes_ == body_->length;
    case BodyFraming::Kind::chunked:
    case BodyFraming::Kind::unknown:
        return false;
    }
    return false;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (!is_writable())
        return -1;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. send's result goes back to the caller
    // unchanged.
    return send(sock_, ptr, size, MSG_NOSIGNAL);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const { address_of(sock_, true, ip, port); }
void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const { address_of(sock_, false, ip, port); }

}  // namespace sim::web
