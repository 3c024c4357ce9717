// An HTTP server on 127.0.0.1 at a free port, run on its own thread for one test.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace testing_net {

/// Add routes to `server` before calling start(); stop() (or the destructor) ends it.
/// Handlers that wait should poll `stopping` so the server can stop at once.
class LoopbackServer {
 public:
  /// A plain HTTP server, or the one given (an httplib::SSLServer for https).
  explicit LoopbackServer(std::unique_ptr<httplib::Server> given = nullptr)
      : owned_(given ? std::move(given) : std::make_unique<httplib::Server>()), server(*owned_) {}
  ~LoopbackServer() { stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

 private:
  std::unique_ptr<httplib::Server> owned_;

 public:
  httplib::Server& server;
  std::atomic<bool> stopping{false};
  std::atomic<int> hits{0};

  /// Binds a free port and serves; false when no port could be had.
  bool start() {
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // stop() only reaches a server that has begun to listen.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }

  void stop() {
    stopping = true;
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }

  int port() const { return port_; }
  std::string url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  /// Sleeps `ms` in small steps; false as soon as the server is stopping.
  bool nap(int ms) {
    for (int slept = 0; slept < ms; slept += 10) {
      if (stopping) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping;
  }

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_net
