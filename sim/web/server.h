// The cockpit's web server: the page, its JSON API, the live feed and the
// window pictures, on one address and port.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "sim/web/route_methods.h"

namespace sim::web {

class Cockpit;
class GuardedHttpServer;

class CockpitServer {
public:
    static constexpr int MAX_STREAMS = 16;  // live feeds open at once

    // address: 127.0.0.1 unless another is asked for.
    CockpitServer(Cockpit& cockpit, std::string address);
    ~CockpitServer();
    CockpitServer(const CockpitServer&) = delete;
    CockpitServer& operator=(const CockpitServer&) = delete;

    // Binds the port (0: any free one) and returns it; false-y 0 when the
    // address or port cannot be had.
    int bind(int port);
    // Serves on a thread of its own until stop().
    void start();
    void stop();
    std::string url() const;

private:
    void routes();
    bool loopback() const;

    Cockpit& cockpit_;
    std::string address_;
    int port_ = 0;
    std::unique_ptr<GuardedHttpServer> server_;
    RouteMethods methods_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> streams_{0};
};

}  // namespace sim::web
