// Asynchronous HTTP GET over libcurl's multi interface, stepped once a frame: nothing here
// ever waits on the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Limits of one request. Every reply from outside is untrusted: each limit ends the transfer
/// with an error rather than letting a bad server hold it open or fill memory.
struct HttpOptions {
  /// Seconds to reach the server (name lookup and TCP/TLS set-up).
  double connectTimeout = 5;
  /// Seconds for the whole transfer, redirects included.
  double totalTimeout = 30;
  /// A transfer slower than `lowSpeedBytes` a second for `lowSpeedSeconds` is dropped, so a
  /// server that trickles one byte a second cannot keep it alive until the total time-out.
  long lowSpeedBytes = 256;
  long lowSpeedSeconds = 5;
  /// The body may be at most this long; the transfer stops as soon as it would pass it.
  size_t maxBodyBytes = 4 * 1024 * 1024;
  /// Redirects followed, each only to http or https.
  long maxRedirects = 5;
  /// Set: the body goes to this file instead of memory. It is written under a temporary name
  /// beside it and renamed only when the whole reply has come with a 2xx status, so the file
  /// is either absent, as it was, or complete.
  std::optional<std::filesystem::path> toFile;
};

/// How one request ended.
struct HttpResponse {
  /// The HTTP status of the last reply; 0 when none came.
  long status = 0;
  /// The body (empty when it went to a file, or when the transfer failed part way).
  std::vector<std::uint8_t> body;
  /// Where the last reply came from, after redirects (secrets not removed: do not log it).
  std::string finalUrl;
  /// Empty on success; otherwise what went wrong, for a person ("HTTP 404", "Timeout was
  /// reached: Operation too slow...", "refused: only http and https addresses are fetched").
  std::string error;
  /// The file written, when the request had `toFile` and succeeded.
  std::optional<std::filesystem::path> file;

  bool ok() const { return error.empty(); }
  std::string_view text() const {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
  }
};

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(HttpResponse&&)>;

/// GET requests in flight. `step()` drives them without blocking and runs the callbacks of
/// those that ended, on the calling thread; a callback never runs inside `get()`.
class HttpClient {
 public:
  /// The User-Agent every request sends.
  static constexpr const char* kUserAgent = "Bowrider/0.1";
  /// Transfers running at once; more wait in a queue, their time-outs not yet started.
  static constexpr size_t kMaxRunning = 8;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url`; `done` runs once, from a later `step()`, unless cancelled first.
  /// An address that is not http or https (file://, ftp://, no scheme) is refused without
  /// any request: `done` gets the refusal on the next step. Returns the request's id (never 0).
  HttpRequestId get(std::string url, const HttpOptions& options, HttpCallback done);

  /// Stops the request and drops its callback (also from inside another callback). False
  /// when `id` is not pending (unknown, finished or already cancelled).
  bool cancel(HttpRequestId id);

  /// Moves every transfer on by what its socket has ready, then runs the callbacks of those
  /// that ended. Call once a frame; it does not wait.
  void step();

  /// Requests whose callback has not run yet (running, queued or ended and not delivered).
  size_t pending() const;

 private:
  struct Request;
  struct Delivery {
    HttpRequestId id = 0;
    HttpResponse response;
    HttpCallback done;
  };

  void startQueued();
  void finish(Request& request, int curlCode);
  void deliver(HttpRequestId id, HttpResponse&& response, HttpCallback&& done);

  void* multi_ = nullptr;
  HttpRequestId nextId_ = 1;
  std::unordered_map<HttpRequestId, std::unique_ptr<Request>> running_;
  std::deque<std::unique_ptr<Request>> queued_;
  /// Ended, callbacks not yet run; taken whole at the start of each delivery pass.
  std::vector<Delivery> ready_;
  std::vector<Delivery> delivering_;
};

/// The client of the game, stepped by the frame loop.
HttpClient& http();

/// `url` fit for a log line: no user name or password, no query or fragment (where keys and
/// tokens travel), control characters replaced, at most 200 characters.
std::string loggableUrl(std::string_view url);

}  // namespace engine
