// Requests no page of ours sends, over a raw socket: encoded, oversized or
// by a method the route does not take. The server answers each without
// taking more of it than it must, and never takes a refused body for a
// request of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "sim/web/cockpit.h"
#include "sim/web/server.h"
#include "tests/sim/web/raw_socket.h"
#include "tests/sim/web/served_cockpit.h"

namespace {

constexpr std::size_t MAX_BODY = 64 * 1024;

// "{}" packed by each coding: unpacked, each is a body /api/release takes.
const std::string GZIP("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\xae\x05\x00\x43\xbf\xa6\xa3\x02\x00\x00\x00", 22);
const std::string BROTLI("\x8b\x00\x80\x7b\x7d\x03", 6);
const std::string DEFLATE("\x78\x9c\xab\xae\x05\x00\x01\x75\x00\xf9", 10);

int count(const std::string& text, std::string_view what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class HostileRequests : public test::ServedCockpit {
protected:
    // A request's line and headers, Host first; the caller ends them.
    std::string head(const std::string& method, const std::string& path) const
    {
        return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";
    }
    // A JSON request with `headers` and the body sent by its length.
    std::string with_body(const std::string& method, const std::string& path, const std::string& headers,
                          const std::string& body) const
    {
        return head(method, path) + "Content-Type: application/json\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // What the server answers before it closes the connection.
    std::string exchange(const std::string& request) const
    {
        test::Socket socket(port_);
        socket.send(request);
        return socket.receive_until("the server closes");
    }
};

TEST_F(HostileRequests, EachIsAnsweredWithItsStatusAndTheConnectionClosed)
{
    const std::string close = "Connection: close\r\n";
    const struct {
        const char* what;
        std::string request;
        const char* status;
        const char* header;  // one the answer must carry
    } cases[] = {
        {"gzip body", with_body("POST", "/api/release", close + "Content-Encoding: gzip\r\n", GZIP), "415", ""},
        {"brotli body", with_body("POST", "/api/release", close + "Content-Encoding: br\r\n", BROTLI), "415", ""},
        {"deflate body", with_body("POST", "/api/release", close + "Content-Encoding: deflate\r\n", DEFLATE), "415", ""},
        {"unknown coding", with_body("POST", "/api/release", close + "Content-Encoding: zz\r\n", "{}"), "415", ""},
        {"identity body", with_body("POST", "/api/release", close + "Content-Encoding: identity\r\n", "{}"), "200", ""},
        // The body never comes: the length alone is refused.
        {"length over the limit",
         head("POST", "/api/release") + close + "Content-Type: application/json\r\nContent-Length: " +
             std::to_string(MAX_BODY + 1) + "\r\n\r\n",
         "413", ""},
        // One chunk holding "{}" and spaces: a body the route would take.
        {"chunked over the limit",
         head("POST", "/api/release") + close + "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
             "10000\r\n{}" + std::string(0x10000 - 2, ' ') + "\r\n0\r\n\r\n",
         "413", ""},
        {"PUT on a POST route", with_body("PUT", "/api/clock", close, R"({"paused":false})"), "405", "Allow: POST"},
        {"DELETE on a POST route", head("DELETE", "/api/click") + close + "\r\n", "405", "Allow: POST"},
        {"POST on a GET route", with_body("POST", "/api/state", close, "{}"), "405", "Allow: GET, HEAD"},
        {"PUT on no route", with_body("PUT", "/api/nothing", close, "{}"), "404", ""},
        // A line of 8193 bytes, its end included.
        {"header line over 8 KiB", head("GET", "/api/state") + "X-Long: " + std::string(8193 - 10, 'a') + "\r\n\r\n",
         "431", ""},
        // Eight lines of 8192 bytes after the request line and Host.
        {"header block over 64 KiB",
         [&] {
             std::string request = head("GET", "/api/state");
             for (int line = 0; line < 8; ++line)
                 request += "X-Part-" + std::to_string(line) + ": " + std::string(8192 - 12, 'a') + "\r\n";
             return request + "\r\n";
         }(),
         "431", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = exchange(c.request);
        EXPECT_EQ(reply.rfind(std::string("HTTP/1.1 ") + c.status + " ", 0), 0u) << reply.substr(0, 300);
        EXPECT_NE(reply.find(std::string(c.header) + "\r\n"), std::string::npos) << reply.substr(0, 300);
        EXPECT_EQ(count(reply, "HTTP/1.1 "), 1) << reply.substr(0, 600);
    }
}

TEST_F(HostileRequests, ARefusedBodyIsNeverTakenForTheNextRequest)
{
    // Each body is a whole request that would start the clock.
    const std::string inner = with_body("POST", "/api/clock", "", R"({"paused":false})");
    const struct {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"post of another type", head("POST", "/api/clock") + "Content-Type: text/plain\r\nContent-Length: " +
                                      std::to_string(inner.size()) + "\r\n\r\n" + inner,
         "400"},
        {"PUT on a POST route", with_body("PUT", "/api/clock", "", inner), "405"},
        {"gzip body", with_body("POST", "/api/clock", "Content-Encoding: gzip\r\n", inner), "415"},
        {"GET with a body", head("GET", "/api/state") + "Content-Length: " + std::to_string(inner.size()) + "\r\n\r\n" + inner,
         "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = exchange(c.request);
        EXPECT_EQ(reply.rfind(std::string("HTTP/1.1 ") + c.status + " ", 0), 0u) << reply.substr(0, 300);
        EXPECT_EQ(count(reply, "HTTP/1.1 "), 1) << reply.substr(0, 600);
        EXPECT_NE(cockpit_->status_json().find("\"paused\":true"), std::string::npos);
    }
}

TEST_F(HostileRequests, AChunkedBodyFarOverTheLimitIsAnsweredBeforeItIsAllSent)
{
    // 64 MiB in 64 KiB chunks, sent until the answer comes: a server that
    // reads it all answers only after the last chunk.
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    const std::size_t planned = 1024 * chunk.size();
    test::Socket socket(port_);
    socket.send(head("POST", "/api/release") + "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    std::size_t sent = 0;
    while (sent < planned && !socket.readable(0)) {
        const long n = socket.send_some(std::string_view(chunk).substr(sent % chunk.size()));
        if (n < 0)
            break;
        if (n == 0)
            socket.readable(10);
        sent += std::size_t(n);
    }
    const std::string reply = socket.receive_until("\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 413 ", 0), 0u) << reply.substr(0, 300);
    EXPECT_LT(sent, planned / 4);
}

}  // namespace
