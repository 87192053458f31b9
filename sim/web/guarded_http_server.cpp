#include "sim/web/guarded_http_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <exception>
#include <string_view>

#include "sim/web/connection_stream.h"
#include "sim/web/request_body.h"

namespace sim::web {

namespace {

using Clock = ConnectionStream::Clock;

void answer_header_too_large(ConnectionStream& stream)
{
    const std::string reason = "request headers may take " + std::to_string(ConnectionStream::MAX_HEADER_BYTES) +
                               " bytes in all and " + std::to_string(ConnectionStream::MAX_HEADER_LINE) +
                               " a line\n";
    const std::string answer = "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                               "Connection: close\r\n"
                               "Content-Length: " + std::to_string(reason.size()) + "\r\n"
                               "Content-Type: text/plain; charset=utf-8\r\n"
                               "\r\n" + reason;
    stream.write(answer.data(), answer.size());
}

// Closes after taking, and dropping, what the client still sends for a
// while: closing with bytes unread would reset the connection, and the
// client could lose the answer.
void close_lingering(int sock)
{
    shutdown(sock, SHUT_WR);
    const Clock::time_point until = Clock::now() + GuardedHttpServer::LINGER;
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
        pollfd watch{sock, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        if (poll(&watch, 1, int(left) + 1) <= 0)
            break;
        char dropped[4096];
        if (recv(sock, dropped, sizeof dropped, 0) <= 0)
            break;
    }
    close(sock);
}

}  // namespace

void answer_plain(httplib::Response& res, int status, const std::string& reason)
{
    res.status = status;
    res.set_content(reason.substr(0, reason.find('\n')) + "\n", "text/plain; charset=utf-8");
}

GuardedHttpServer::GuardedHttpServer()
{
    // A refused body is thrown from the connection's reads; any other
    // failure escaping a handler is a 500 with its reason.
    set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const BodyRefused& refused) {
            answer_plain(res, refused.status, refused.what());
        } catch (const std::exception& error) {
            answer_plain(res, 500, error.what());
        } catch (...) {
            answer_plain(res, 500, "unknown failure");
        }
    });
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock, std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
    bool served = false;
    bool unread = false;  // request bytes left that no request may take
    for (std::size_t count = keep_alive_max_count_; count > 0; --count) {
        const Clock::time_point start = Clock::now();
        stream.start_request(start + HEADER_DEADLINE);
        bool counted = false;
        const ConnectionStream::Headers headers = stream.wait_for_headers([&](bool idle) {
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
        if (headers == ConnectionStream::Headers::too_large) {
            answer_header_too_large(stream);
            unread = true;
            break;
        }
        if (headers != ConnectionStream::Headers::arrived)
            break;
        bool closed = false;
        served = process_request(stream, count == 1, closed, [&](httplib::Request& req) {
            stream.start_body(framing_of(req, payload_max_length_));
        });
        if (!stream.body_read_through()) {
            unread = true;
            break;
        }
        if (!served || closed)
            break;
    }
    if (unread) {
        close_lingering(sock);
    } else {
        shutdown(sock, SHUT_RDWR);
        close(sock);
    }
    return served;
}

}  // namespace sim::web
