// A paused cockpit of the test panel served on a free loopback port, for
// tests that speak to the server over raw sockets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/web/cockpit.h"
#include "sim/web/server.h"

namespace test {

class ServedCockpit : public ::testing::Test {
protected:
    void SetUp() override
    {
        cockpit_ = std::make_unique<sim::web::Cockpit>(sim::web::CockpitOptions{
            .config = std::string(PANEL_SOURCE_DIR) + "/tests/sim/web/cockpit_panel.cfg",
            .gauges_dir = PANEL_GAUGES_DIR,
            .paused = true});
        server_ = std::make_unique<sim::web::CockpitServer>(*cockpit_, "127.0.0.1");
        port_ = server_->bind(0);
        ASSERT_GT(port_, 0);
        server_->start();
    }
    void TearDown() override
    {
        if (server_)
            server_->stop();
    }

    std::unique_ptr<sim::web::Cockpit> cockpit_;
    std::unique_ptr<sim::web::CockpitServer> server_;
    int port_ = 0;
};

}  // namespace test
