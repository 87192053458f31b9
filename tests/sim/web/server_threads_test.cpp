// The cockpit's server keeps threads for the page and the API while live
// feeds and clients that send their headers a byte at a time hold the rest.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sim/web/cockpit.h"
#include "sim/web/server.h"
#include "tests/sim/web/raw_socket.h"
#include "tests/sim/web/served_cockpit.h"

namespace {

// Long enough for a loaded machine; before the server guarded its threads
// these waits ran out.
using test::GENEROUS_MS;
using test::Socket;

// Clients that have begun a request and send one more byte of its headers
// every 200 ms, never finishing them.
class SlowHeaders {
public:
    SlowHeaders(int port, int count)
    {
        for (int i = 0; i < count; ++i) {
            sockets_.push_back(std::make_unique<Socket>(port));
            sockets_.back()->send("GET /api/panel HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        }
        trickle_ = std::thread([this] {
            while (!stop_) {
                for (const auto& socket : sockets_)
                    socket->send("a");
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~SlowHeaders()
    {
        stop_ = true;
        trickle_.join();
    }
    const std::vector<std::unique_ptr<Socket>>& sockets() const { return sockets_; }

private:
    std::vector<std::unique_ptr<Socket>> sockets_;
    std::atomic<bool> stop_{false};
    std::thread trickle_;
};

class CockpitServerThreads : public test::ServedCockpit {
protected:
    // Live feeds, each answered before the next opens, so each holds a thread.
    std::vector<std::unique_ptr<Socket>> open_feeds(int count)
    {
        std::vector<std::unique_ptr<Socket>> feeds;
        for (int i = 0; i < count; ++i) {
            feeds.push_back(std::make_unique<Socket>(port_));
            feeds.back()->send("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n\r\n");
            EXPECT_NE(feeds.back()->receive_until("event: state").find("event: state"), std::string::npos)
                << "feed " << i;
        }
        return feeds;
    }
};

TEST_F(CockpitServerThreads, TheApiAnswersWhileFeedsAndSlowHeadersHoldTheOtherThreads)
{
    const struct {
        int feeds;
        int slow;
    } cases[] = {{sim::web::CockpitServer::MAX_STREAMS, 16}, {0, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.feeds) + " feeds, " + std::to_string(c.slow) + " slow");
        const auto feeds = open_feeds(c.feeds);
        const SlowHeaders slow(port_, c.slow);
        for (const auto& socket : slow.sockets())
            ASSERT_TRUE(socket->connected());

        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(GENEROUS_MS / 1000, 0);
        client.set_read_timeout(GENEROUS_MS / 1000, 0);
        const auto panel = client.Get("/api/panel");
        ASSERT_TRUE(panel) << "no answer: " << httplib::to_string(panel.error());
        EXPECT_EQ(panel->status, 200);
        EXPECT_NE(panel->body.find("\"windows\":["), std::string::npos);

        // Headers still unfinished at their deadline are cut off, however
        // steadily their bytes come.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(GENEROUS_MS);
        for (const auto& socket : slow.sockets())
            EXPECT_TRUE(socket->closed_by_server(until));
    }
}

TEST_F(CockpitServerThreads, RequestsOnAKeptConnectionAreServedInTurn)
{
    Socket socket(port_);
    const std::string request = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";
    // Two requests in one send: the second's bytes come with the first's,
    // and the server closes after answering the second.
    socket.send(request + "\r\n" + request + "Connection: close\r\n\r\n");
    const std::string replies = socket.receive_until("until the server closes");
    std::size_t answers = 0;
    for (std::size_t at = replies.find("HTTP/1.1 200"); at != std::string::npos; at = replies.find("HTTP/1.1 200", at + 1))
        ++answers;
    EXPECT_EQ(answers, 2u) << replies.substr(0, 200);
}

TEST_F(CockpitServerThreads, ARequestSentInPartsWithinItsDeadlineIsAnswered)
{
    const std::string body = R"({"paused":true})";
    const std::string request = "POST /api/clock HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                                "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    const struct {
        const char* name;
        std::size_t split;
    } cases[] = {
        {"headers", request.find("Content-Type")},
        {"body", request.size() - body.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a pause inside the ") + c.name);
        Socket socket(port_);
        socket.send(request.substr(0, c.split));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        socket.send(request.substr(c.split));
        const std::string reply = socket.receive_until("\"paused\":true");
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
        EXPECT_NE(reply.find("\"paused\":true"), std::string::npos);
    }
}

}  // namespace
