// The house server: our stand-in for the geolocation service, the configuration bucket and
// the ad and cross-promotion hosts, served from authored samples, with ways to misbehave.
#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace house {

/// How every reply (or those under `only`) goes wrong, for tests and demos.
struct Misbehaviour {
  bool slow = false;          // the real reply, one byte a second
  bool garbage = false;       // 200 with bytes that are neither JSON nor an image
  bool huge = false;          // 200 with 100 MiB and no length
  bool redirectLoop = false;  // 302 back to the same address, for ever
  bool drop = false;          // promises the reply, sends half, hangs up
  int status = 0;             // reply with this status instead (0: no)
  double delay = 0;           // seconds to wait before replying
  std::string only;           // set: only paths starting with it misbehave

  bool any() const {
    return slow || garbage || huge || redirectLoop || drop || status != 0 || delay > 0;
  }
};

struct Options {
  std::filesystem::path samples;  // the authored JSON and pages
  std::filesystem::path images;   // the painted PNGs (build/assets/Sprites/House)
  std::string host = "127.0.0.1";
  int port = 8765;      // 0: any free port
  std::string country;  // set: the geolocation reply's countryCode
  Misbehaviour bad;
  bool keepAlive = true;  // off: each reply closes its connection
  bool quiet = false;     // no line per request
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

/// Reads the command line (without the program name); defaults are the source tree's
/// samples and the build's painted images.
ParseResult parseArgs(const std::vector<std::string>& args);
std::string usage();

class HouseServer {
 public:
  explicit HouseServer(Options options);
  ~HouseServer();
  HouseServer(const HouseServer&) = delete;
  HouseServer& operator=(const HouseServer&) = delete;

  /// Takes the port; false with `error` set when it cannot.
  bool bind(std::string* error);
  /// Serves until stop(); blocks the calling thread.
  void listen();
  /// Ends listen() and any reply still trickling out.
  void stop();

  int port() const { return port_; }
  /// True once listen() serves; stop() before that would not end it.
  bool listening() const { return server_.is_running(); }
  /// "http://127.0.0.1:8765": what `{base}` in the samples becomes.
  std::string base() const;

 private:
  void route(const httplib::Request& req, httplib::Response& res);
  bool misbehave(const httplib::Request& req, httplib::Response& res, const std::string& body,
                 const std::string& type);
  /// Sleeps up to `ms` in small steps; false as soon as the server is stopping.
  bool nap(int ms) const;
  void say(const std::string& line) const;

  Options options_;
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};

}  // namespace house
