// The house server run by a test on a loopback port of its own, serving until destroyed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/house_server/house_server.h"

namespace housetest {

/// The house server on a loopback port of its own (0: any free one), serving until destroyed.
class RunningHouse {
 public:
  explicit RunningHouse(const std::vector<std::string>& args = {}, int port = 0) {
    // Each reply closes its connection: one kept open would hold every stop for a second.
    std::vector<std::string> all = {"--port", std::to_string(port), "--quiet", "--no-keep-alive"};
    all.insert(all.end(), args.begin(), args.end());
    house::ParseResult parsed = house::parseArgs(all);
    EXPECT_EQ(parsed.error, "");
    server_ = std::make_unique<house::HouseServer>(parsed.options);
    std::string error;
    const bool bound = server_->bind(&error);
    EXPECT_TRUE(bound) << error;
    if (!bound) return;
    thread_ = std::thread([this] { server_->listen(); });
    // Until it listens a stop would be lost and the join would wait for ever.
    for (int i = 0; i < 5000 && !server_->listening(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(server_->listening());
  }
  ~RunningHouse() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  RunningHouse(const RunningHouse&) = delete;
  RunningHouse& operator=(const RunningHouse&) = delete;
  std::string base() const { return server_->base(); }
  std::string url(const std::string& path) const { return server_->base() + path; }
  int port() const { return server_->port(); }

 private:
  std::unique_ptr<house::HouseServer> server_;
  std::thread thread_;
};

}  // namespace housetest
