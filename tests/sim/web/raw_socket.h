// A client connection to a server on the loopback address that sends and
// reads raw bytes, for requests no HTTP client library would send.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// Long enough for a loaded machine.
constexpr int GENEROUS_MS = 30000;

class Socket {
public:
    explicit Socket(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, (sockaddr*)&address, sizeof address) == 0;
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool connected() const { return connected_; }
    void send(const std::string& bytes) const { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Sends what fits without waiting; the bytes sent, 0 when none fit,
    // -1 once the connection is gone.
    long send_some(std::string_view bytes) const
    {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent >= 0 ? long(sent) : errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
    // Whether bytes (or the server's close) wait to be read, waiting up to `ms`.
    bool readable(int ms) const
    {
        pollfd watch{fd_, POLLIN, 0};
        return ::poll(&watch, 1, ms) > 0;
    }
    // The bytes that come within `ms`, up to the first `until` (or closing).
    std::string receive_until(const std::string& until, int ms = GENEROUS_MS) const
    {
        std::string got;
        pollfd watch{fd_, POLLIN, 0};
        while (got.find(until) == std::string::npos && ::poll(&watch, 1, ms) > 0) {
            char buffer[1024];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            got.append(buffer, std::size_t(n));
        }
        return got;
    }
    // True once the server has closed its end (waiting up to `until`).
    bool closed_by_server(std::chrono::steady_clock::time_point until) const
    {
        pollfd watch{fd_, POLLIN, 0};
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (::poll(&watch, 1, int(std::max<long long>(left.count(), 0))) <= 0)
                return false;
            char buffer[256];
            if (::recv(fd_, buffer, sizeof buffer, 0) <= 0)
                return true;
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

}  // namespace test
