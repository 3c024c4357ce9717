// The house server's routes, sample files and misbehaviours.
#include "tools/house_server/house_server.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#ifndef BOWRIDER_HOUSE_SAMPLES
// This fallback is a relative path, so it resolves against the directory the server is started in;
// a build that defines the macro itself takes precedence.
#define BOWRIDER_HOUSE_SAMPLES "tools/house_server/samples"
#endif
#ifndef BOWRIDER_HOUSE_IMAGES
#define BOWRIDER_HOUSE_IMAGES "build/assets/Sprites/House"
#endif

namespace house {

namespace {
namespace fs = std::filesystem;

constexpr const char* kConfigPath = "/WaterFall+Android/android.com.norvane.bowrider.txt";
// 104857600 bytes, which the 64 KiB chunks in misbehave() reach after exactly 1600 writes.
constexpr size_t kHugeBytes = 100u << 20;
// A larger file makes readFile() fail, so route() answers 404 for it.
constexpr size_t kMaxSampleBytes = 16u << 20;

// A path segment we serve: no leading dot, so no "..", no hidden files, no separators.
const std::regex kSamplePath(
    R"(/(json|WaterFall\+Android|house|promo)/([A-Za-z0-9_+-][A-Za-z0-9._+-]*))");
const std::regex kImagePath(R"(/img/([A-Za-z0-9_-]+\.png))");
// Promo clips are painted beside the images.
const std::regex kVideoPath(R"(/video/([A-Za-z0-9_-]+\.y4m))");

// Succeeds only if the whole text is one number in range: "80" passes, while "80x" stops short of
// the end and an empty text or an overflow sets ec.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// On failure out is left as it was. An empty file still counts as read, so route() judges success
// by this result and not by the body's length. If file_size() fails it returns the largest
// uintmax_t, which the size test rejects too.
bool readFile(const fs::path& file, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxSampleBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::string contentType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".png") return "image/png";
  return "text/plain; charset=utf-8";
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, as an empty one matches at every
// position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string usage() {
  return "usage: bowrider_house_server [--port N] [--host ADDRESS] [--samples DIR] "
         "[--images DIR] [--country CC] [--slow] [--garbage] [--huge] [--redirect-loop] "
         "[--drop] [--status N] [--delay SECONDS] [--only PATH] [--no-keep-alive] [--quiet]";
}

// Reads the flags from left to right and stops at the first bad one, leaving its message in error.
// A repeated flag that takes a value keeps the last one given.
ParseResult parseArgs(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  o.samples = BOWRIDER_HOUSE_SAMPLES;
  o.images = BOWRIDER_HOUSE_IMAGES;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Takes the next argument as the flag's value and moves i past it, so the loop doesn't read it
    // as a flag. Anything starting with "--" counts as a missing value, but "-5" is taken and left
    // to the range checks.
    auto value = [&] {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--no-keep-alive") {
      o.keepAlive = false;
    } else if (a == "--slow") {
      o.bad.slow = true;
    } else if (a == "--garbage") {
      o.bad.garbage = true;
    } else if (a == "--huge") {
      o.bad.huge = true;
    } else if (a == "--redirect-loop") {
      o.bad.redirectLoop = true;
    } else if (a == "--drop") {
      o.bad.drop = true;
    } else if (a == "--port") {
      if (!value()) return r;
      if (!parseNumber(v, o.port) || o.port < 0 || o.port > 65535) {
        r.error = "--port takes 0 to 65535, not '" + v + "'";
        return r;
      }
    } else if (a == "--status") {
      if (!value()) return r;
      if (!parseNumber(v, o.bad.status) || o.bad.status < 100 || o.bad.status > 599) {
        r.error = "--status takes an HTTP status from 100 to 599, not '" + v + "'";
        return r;
      }
    } else if (a == "--delay") {
      if (!value()) return r;
      // from_chars accepts "inf" and "nan" for a double. NaN would pass both range comparisons,
      // hence the isfinite() test.
      if (!parseNumber(v, o.bad.delay) || !std::isfinite(o.bad.delay) || o.bad.delay < 0 ||
          o.bad.delay > 600) {
        r.error = "--delay takes 0 to 600 seconds, not '" + v + "'";
        return r;
      }
    } else if (a == "--country") {
      if (!value()) return r;
      // The cast matters because isupper() is undefined for a negative char, which a non-ASCII
      // byte can be.
      if (v.size() != 2 || !std::isupper(static_cast<unsigned char>(v[0])) ||
          !std::isupper(static_cast<unsigned char>(v[1]))) {
        r.error = "--country takes a two-letter code such as VN, not '" + v + "'";
        return r;
      }
      o.country = v;
    } else if (a == "--host") {
      if (!value()) return r;
      o.host = v;
    } else if (a == "--samples") {
      if (!value()) return r;
      o.samples = v;
    } else if (a == "--images") {
      if (!value()) return r;
      o.images = v;
    } else if (a == "--only") {
      if (!value()) return r;
      if (v.empty() || v[0] != '/') {
        r.error = "--only takes a path that starts with '/', not '" + v + "'";
        return r;
      }
      o.bad.only = v;
    } else {
      r.error = "unknown flag '" + a + "'";
      return r;
    }
  }
  // Checked after the loop so that only the final folder counts, default included. The images
  // folder isn't checked: if it is absent, its requests simply get 404.
  std::error_code ec;
  if (r.error.empty() && !fs::is_directory(o.samples, ec))
    r.error = "--samples '" + o.samples.string() + "' is not a folder";
  return r;
}

HouseServer::HouseServer(Options options) : options_(std::move(options)) {
  // A game keeps its connections open; stop() waits this long at most for an idle one.
  server_.set_keep_alive_timeout(1);
  // One reply a connection leaves none idle, so stop() returns at once (tests stop many).
  if (!options_.keepAlive) server_.set_keep_alive_max_count(1);
  // One catch-all handler, so every path, known or not, is decided in route().
  server_.Get(".*",
              [this](const httplib::Request& req, httplib::Response& res) { route(req, res); });
}

HouseServer::~HouseServer() {
  stop();
}

// Must succeed before listen(). With port 0 the system picks a free port, and port_ records the
// real one for base() to use.
bool HouseServer::bind(std::string* error) {
  port_ = options_.port == 0
              ? server_.bind_to_any_port(options_.host)
              : (server_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ > 0) return true;
  if (error)
    *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
             " (in use, or not an address of this machine)";
  return false;
}

void HouseServer::listen() {
  server_.listen_after_bind();
}

void HouseServer::stop() {
  // Set before the server is stopped, so replies that are napping or streaming see it at their
  // next check and give up instead of running to their end.
  stopping_ = true;
  server_.stop();
}

std::string HouseServer::base() const {
  const std::string host = options_.host == "0.0.0.0" ? "127.0.0.1" : options_.host;
  return "http://" + host + ":" + std::to_string(port_);
}

// Sleeps in 20 ms slices so that stop() is noticed quickly: 1000 ms is 50 slices, and 30 ms rounds
// up to two. Returns false if the server is stopping, which callers take as a sign to abandon the
// reply.
bool HouseServer::nap(int ms) const {
  for (int slept = 0; slept < ms; slept += 20) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !stopping_;
}

void HouseServer::say(const std::string& line) const {
  if (options_.quiet) return;
  std::fprintf(stdout, "house_server: %s\n", line.c_str());
  // Stdout is usually block-buffered when piped, so without the flush a watching process would see
  // lines late.
  std::fflush(stdout);
}

// Finds the body first, then lets misbehave() replace the reply. A non-empty type is the mark of
// success, so a path with nothing behind it gets a plain 404 even when a misbehaviour is switched
// on.
void HouseServer::route(const httplib::Request& req, httplib::Response& res) {
  std::string body, type;
  std::smatch m;
  // The geolocation service answers at "/json/", as the real one does.
  const std::string sample =
      req.path == "/json" || req.path == "/json/" ? "/json/geolocation.json" : req.path;
  if (req.path == "/") {
    body = "Bowrider house server\n/json/\n" + std::string(kConfigPath) +
           "\n/house/ads.json\n/promo/list.json\n/img/<name>.png\n/video/<name>.y4m\n";
    type = "text/plain";
  } else if (std::regex_match(req.path, m, kImagePath)) {
    const fs::path file = options_.images / m[1].str();
    if (readFile(file, body)) type = "image/png";
  } else if (std::regex_match(req.path, m, kVideoPath)) {
    const fs::path file = options_.images / m[1].str();
    if (readFile(file, body)) type = "video/x-yuv4mpeg";
  } else if (std::regex_match(sample, m, kSamplePath)) {
    const fs::path file = options_.samples / m[1].str() / m[2].str();
    if (readFile(file, body)) {
      type = contentType(file);
      // Samples write "{base}" where their links need this server's address. PNG bytes are left
      // alone, since a chance match would corrupt them.
      if (type != "image/png") replaceAll(body, "{base}", base());
      if (!options_.country.empty() && m[2].str() == "geolocation.json") {
        // Parsing without exceptions yields a discarded value for bad JSON, which is not an
        // object, so such a sample is served unchanged.
        nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
        if (reply.is_object()) {
          reply["countryCode"] = options_.country;
          body = reply.dump(2);
        }
      }
    }
  }
  if (type.empty()) {
    say("GET " + req.path + " -> 404");
    res.status = 404;
    res.set_content("house server: nothing at " + req.path + "\n", "text/plain");
    return;
  }
  // A prefix test: "--only /json" covers "/json/geolocation.json" as well.
  const bool bad = options_.bad.any() && req.path.rfind(options_.bad.only, 0) == 0;
  if (bad && misbehave(req, res, body, type)) return;
  say("GET " + req.path + " -> 200, " + std::to_string(body.size()) + " bytes");
  res.set_content(body, type);
}

// Returns true when the reply is settled and route() must not touch it. The delay combines with
// whatever follows; of the rest, the first one set in this order wins. With a delay alone it
// returns false, and the normal body goes out late.
bool HouseServer::misbehave(const httplib::Request& req, httplib::Response& res,
                            const std::string& body, const std::string& type) {
  const Misbehaviour& b = options_.bad;
  if (b.delay > 0) {
    say("GET " + req.path + ": waiting " + std::to_string(b.delay) + " s");
    if (!nap(static_cast<int>(b.delay * 1000))) return true;
  }
  if (b.status) {
    say("GET " + req.path + " -> " + std::to_string(b.status) + " (--status)");
    res.status = b.status;
    res.set_content("house server: status " + std::to_string(b.status) + "\n", "text/plain");
    return true;
  }
  if (b.redirectLoop) {
    say("GET " + req.path + " -> 302 to itself (--redirect-loop)");
    res.set_redirect(req.path);
    return true;
  }
  if (b.garbage) {
    say("GET " + req.path + " -> 200 garbage (--garbage)");
    std::string junk = "\x89<not json>{[\"";
    // A xorshift generator with a fixed start, so each request gets the same 512 bytes. The state
    // must not start at zero, or it would stay there.
    uint32_t x = 2463534242u;
    for (int i = 0; i < 512; ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      junk += static_cast<char>(x & 0xff);
    }
    res.set_content(junk, type);
    return true;
  }
  if (b.huge) {
    say("GET " + req.path + " -> 200, 100 MiB without a length (--huge)");
    res.set_chunked_content_provider(type, [this](size_t offset, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, ' ');
      if (stopping_) return false;
      if (offset >= kHugeBytes) {
        sink.done();
        return true;
      }
      return sink.write(chunk.data(), chunk.size());
    });
    return true;
  }
  if (b.drop) {
    say("GET " + req.path + " -> 200, hanging up half way (--drop)");
    // The full length is announced but only half is sent, 50 bytes of 101, before false ends the
    // transfer. The body is captured by value because the provider runs after this method has
    // returned.
    res.set_content_provider(body.size(), type,
                             [body](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset == 0) sink.write(body.data(), body.size() / 2);
                               return false;
                             });
    return true;
  }
  if (b.slow) {
    say("GET " + req.path + " -> 200, one byte a second (--slow)");
    res.set_chunked_content_provider(type, [this, body](size_t offset, httplib::DataSink& sink) {
      if (offset >= body.size()) {
        sink.done();
        return true;
      }
      // The offset grows by one with each byte, and the nap comes before the first byte too, so a
      // 300-byte body takes about five minutes. A stop during the nap ends the transfer.
      return nap(1000) && sink.write(body.data() + offset, 1);
    });
    return true;
  }
  return false;
}

}  // namespace house
