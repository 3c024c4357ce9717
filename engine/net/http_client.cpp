// The HTTP client: easy handles on one multi handle, performed without waiting.
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "engine/log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Runs HTTP GETs over libcurl's multi interface. get() checks the address and queues a request,
// startQueued() moves queued requests into running_ up to kMaxRunning, step() lets libcurl
// transfer data, and finish() turns an ended transfer into a response. Every outcome, refusals
// included, waits in ready_ until step() hands it over, so callbacks run only inside step(). Both
// transfers and results stand still unless step() is called regularly.
constexpr std::string_view kTag = "NET";
// Longer than any address of ours; a huge one is a bad configuration, not an address.
constexpr size_t kMaxUrlLength = 8 * 1024;

CURLM* asMulti(void* m) {
  return static_cast<CURLM*>(m);
}

// The static runs curl_global_init() for the first client only. If that failed, each later client
// logs the failure again.
void initCurlOnce() {
  // Never cleaned up: the library lives as long as the process, and other clients may remain.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) logError(kTag, "libcurl did not start; every request will fail");
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Why `url` may not be fetched, or empty when it may.
std::string refusal(const std::string& url) {
  if (url.empty()) return "refused: empty address";
  if (url.size() > kMaxUrlLength) return "refused: address longer than 8 KiB";
  // libcurl takes the address as a C string and would stop at the NUL, fetching something other
  // than what was asked for.
  if (url.find('\0') != std::string::npos) return "refused: address holds a NUL byte";
  CURLU* parsed = curl_url();
  if (!parsed) return "refused: out of memory";
  std::string why;
  // The flag lets the parser accept schemes libcurl does not know, so that the check below can
  // name them in its reason. An address with no scheme fails here.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    why = "refused: not a valid address";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? lower(scheme) : "";
    if (s != "http" && s != "https")
      why = "refused: only http and https addresses are fetched, not '" + s + "'";
    else if (!host || !*host)
      why = "refused: no host in the address";
    // curl_url_get() hands over strings the caller must free; the texts needed from them are
    // already copied.
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  return why;
}
}  // namespace

// One GET from queue to result. libcurl holds its address for the write callback, the error buffer
// and the private pointer, so it must not move: the containers hold it by unique_ptr and pass on
// only the pointer.
struct HttpClient::Request {
  HttpRequestId id = 0;
  std::string url;
  std::string logUrl;
  HttpOptions options;
  HttpCallback done;
  CURL* easy = nullptr;
  std::vector<std::uint8_t> body;
  // Counts the body bytes taken so far, also when they go to a file and `body` stays empty.
  size_t received = 0;
  bool tooLong = false;
  // Download to a file: written under `temp`, renamed onto `*options.toFile` when complete.
  fs::path temp;
  std::FILE* file = nullptr;
  bool writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first, so nothing can still write to the file when it closes. A handle
  // that was added to the multi handle has to be removed from it before this runs.
  ~Request() {
    if (easy) curl_easy_cleanup(easy);
    dropFile();
  }

  // Also removes the partial file. An empty `temp` means there is none, either because it was
  // never opened or because finish() has renamed it.
  void dropFile() {
    if (file) std::fclose(file);
    file = nullptr;
    if (!temp.empty()) {
      std::error_code ec;
      fs::remove(temp, ec);
      temp.clear();
    }
  }

  // Returning anything but the size offered makes libcurl abort the transfer with a plain write
  // error. The two flags tell finish() the real cause.
  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    Request& r = *static_cast<Request*>(user);
    const size_t n = size * count;
    // The size cap is enforced here: a reply without a length (chunked, or a lying server)
    // gets past the library's own file-size check.
    if (n > r.options.maxBodyBytes - std::min(r.received, r.options.maxBodyBytes)) {
      // With a cap of 100 and 90 received, 10 more bytes fit and 11 end up here. Comparing with
      // the room left avoids overflow in a sum, and min() keeps the subtraction from wrapping.
      r.tooLong = true;
      return 0;
    }
    r.received += n;
    if (r.file) {
      if (std::fwrite(data, 1, n, r.file) != n) {
        r.writeFailed = true;
        return 0;
      }
    } else {
      r.body.insert(r.body.end(), data, data + n);
    }
    return n;
  }
};

HttpClient::HttpClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) logError(kTag, "no multi handle; every request will fail");
}

// Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
// Callbacks still waiting are dropped without being called.
HttpClient::~HttpClient() {
  for (auto& [id, request] : running_) curl_multi_remove_handle(asMulti(multi_), request->easy);
  running_.clear();
  queued_.clear();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

HttpRequestId HttpClient::get(std::string url, const HttpOptions& options, HttpCallback done) {
  const HttpRequestId id = nextId_++;
  auto request = std::make_unique<Request>();
  request->id = id;
  // Has to be taken before `url` is moved away on the next line.
  request->logUrl = loggableUrl(url);
  request->url = std::move(url);
  request->options = options;
  request->done = std::move(done);
  if (std::string why = refusal(request->url); !why.empty()) {
    logError(kTag, "GET " + request->logUrl + " " + why);
    HttpResponse response;
    response.error = std::move(why);
    ready_.push_back({id, std::move(response), std::move(request->done)});
    return id;
  }
  queued_.push_back(std::move(request));
  startQueued();
  return id;
}

// A request that cannot start takes no slot: its error goes to ready_ and the loop tries the next
// in the queue.
void HttpClient::startQueued() {
  while (running_.size() < kMaxRunning && !queued_.empty()) {
    std::unique_ptr<Request> r = std::move(queued_.front());
    queued_.pop_front();
    std::string why;
    if (!multi_ || !(r->easy = curl_easy_init())) why = "libcurl is not available";
    if (why.empty() && r->options.toFile) {
      const fs::path& target = *r->options.toFile;
      // The error code is not looked at: a folder that could not be made shows up as a failed
      // fopen() below.
      std::error_code ec;
      if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
      // The partial file sits beside its target, so the final rename stays in one folder. The id
      // keeps two downloads to the same target apart: request 7 for "a.mp4" writes "a.mp4.part-7".
      r->temp = target;
      r->temp += ".part-" + std::to_string(r->id);
      r->file = std::fopen(r->temp.c_str(), "wb");
      if (!r->file) {
        why = "cannot write '" + r->temp.string() + "'";
        r->temp.clear();
      }
    }
    if (why.empty()) {
      CURL* e = r->easy;
      const HttpOptions& o = r->options;
      curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
      // Lets step() find the Request again from the easy handle in libcurl's message.
      curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorText);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::onWrite);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
      // Time-outs by signal cannot work off the main thread and would upset the game's own.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // refusal() sees only the first address; this holds redirects to the same two schemes.
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, o.maxRedirects);
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
      curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout * 1000));
      // Seconds become milliseconds, so 10 turns into 10000. libcurl takes 0 here as no limit at
      // all.
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout * 1000));
      // The two work together: a transfer slower than this many bytes per second for that many
      // seconds is aborted.
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytes);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
      // Refuses at once a reply that announces a length over the cap.
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
      if (curl_multi_add_handle(asMulti(multi_), e) != CURLM_OK)
        why = "libcurl refused the request";
    }
    if (!why.empty()) {
      logError(kTag, "GET " + r->logUrl + " failed: " + why);
      HttpResponse response;
      response.error = std::move(why);
      ready_.push_back({r->id, std::move(response), std::move(r->done)});
      // Leaving the iteration destroys the Request, which frees its easy handle and removes any
      // partial file.
      continue;
    }
    // Copied first, because the order in which emplace()'s arguments are evaluated is not fixed
    // and `r` is moved in the same call.
    const HttpRequestId id = r->id;
    running_.emplace(id, std::move(r));
  }
}

void HttpClient::finish(Request& r, int curlCode) {
  HttpResponse response;
  curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &response.status);
  char* effective = nullptr;
  if (curl_easy_getinfo(r.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    response.finalUrl = effective;
  const auto code = static_cast<CURLcode>(curlCode);
  // The causes noted by onWrite() are tested before the code, which would show them only as a
  // write error.
  if (r.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "reply longer than " + std::to_string(r.options.maxBodyBytes) + " bytes";
  } else if (r.writeFailed) {
    response.error = "cannot write '" + r.temp.string() + "'";
  } else if (code != CURLE_OK) {
    response.error = curl_easy_strerror(code);
    if (r.errorText[0]) response.error += std::string(": ") + r.errorText;
  } else if (response.status < 200 || response.status > 299) {
    // To libcurl a 404 is a completed transfer, so it becomes an error only here. Its body is
    // still handed over when it was kept in memory.
    response.error = "HTTP " + std::to_string(response.status);
  }
  // A transfer cut short hands over nothing: half a file must never pass for the whole.
  if (code == CURLE_OK) response.body = std::move(r.body);
  if (r.file) {
    // fclose() writes out what is still buffered, so a full disk may show only now.
    const bool closed = std::fclose(r.file) == 0;
    r.file = nullptr;
    if (response.ok() && !closed) response.error = "cannot write '" + r.temp.string() + "'";
    if (response.ok()) {
      std::error_code ec;
      // The rename replaces an older file in one step, so a reader of the target meets the old
      // content or the whole new one.
      fs::rename(r.temp, *r.options.toFile, ec);
      if (ec) {
        response.error =
            "cannot rename the download onto '" + r.options.toFile->string() + "': " + ec.message();
      } else {
        response.file = *r.options.toFile;
        r.temp.clear();
      }
    }
    r.dropFile();
  }
  if (!response.ok())
    logError(kTag, "GET " + r.logUrl + " failed: " + response.error);
  else
    logInfo(kTag, "GET " + r.logUrl + ": " + std::to_string(response.status) + ", " +
                      std::to_string(r.received) + " bytes");
  ready_.push_back({r.id, std::move(response), std::move(r.done)});
}

void HttpClient::step() {
  if (multi_ && !running_.empty()) {
    int stillRunning = 0;
    curl_multi_perform(asMulti(multi_), &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Request* r = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
      // Read before the handle is removed, since libcurl's message is no longer valid after that.
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(asMulti(multi_), msg->easy_handle);
      if (!r) continue;
      auto it = running_.find(r->id);
      if (it == running_.end()) continue;
      // Must come before the erase, which destroys the Request that `r` points to.
      finish(*r, code);
      running_.erase(it);
    }
    startQueued();
  }
  // Callbacks may start or cancel requests: those go to the next pass, never this one.
  assert(delivering_.empty() && "HttpClient::step() called from one of its callbacks");
  if (!delivering_.empty()) return;
  // After the swap, a callback that calls get() with a refused address appends to ready_, not to
  // the list being walked.
  delivering_.swap(ready_);
  for (Delivery& d : delivering_) {
    // The entry is emptied before the call, so a callback that cancels its own request gets false
    // and pending() no longer counts it.
    HttpCallback done = std::move(d.done);
    d.done = nullptr;
    if (done) done(std::move(d.response));
  }
  delivering_.clear();
}

// True means the callback was still to come and now never will. Erasing a running request also
// removes its partial file and frees a slot for the queue.
bool HttpClient::cancel(HttpRequestId id) {
  if (auto it = running_.find(id); it != running_.end()) {
    curl_multi_remove_handle(asMulti(multi_), it->second->easy);
    running_.erase(it);
    startQueued();
    return true;
  }
  auto q =
      std::find_if(queued_.begin(), queued_.end(), [id](const auto& r) { return r->id == id; });
  if (q != queued_.end()) {
    queued_.erase(q);
    return true;
  }
  for (std::vector<Delivery>* list : {&ready_, &delivering_})
    for (Delivery& d : *list)
      if (d.id == id && d.done) {
        // Only emptied, not erased, because step() may be walking this very list.
        d.done = nullptr;
        return true;
      }
  return false;
}

// Finished requests count until their callback is taken; cancelled ones and those without a
// callback do not.
size_t HttpClient::pending() const {
  size_t n = running_.size() + queued_.size();
  for (const std::vector<Delivery>* list : {&ready_, &delivering_})
    n += static_cast<size_t>(
        std::count_if(list->begin(), list->end(), [](const Delivery& d) { return bool(d.done); }));
  return n;
}

HttpClient& http() {
  static HttpClient client;
  return client;
}

// Drops a user name and password before the host and whatever follows '?' or '#', as these can
// carry secrets. The "?..." shows that something was cut.
std::string loggableUrl(std::string_view url) {
  std::string out;
  size_t authority = url.find("://");
  size_t pathStart = 0;
  if (authority != std::string_view::npos) {
    authority += 3;
    pathStart = url.find_first_of("/?#", authority);
    if (pathStart == std::string_view::npos) pathStart = url.size();
    std::string_view host = url.substr(authority, pathStart - authority);
    // The search stays within the host part, so an '@' in the path is kept. Using the last '@'
    // drops a password that itself contains one.
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    out.append(url.substr(0, authority)).append(host);
  }
  std::string_view rest = url.substr(pathStart);
  const size_t cut = rest.find_first_of("?#");
  out.append(rest.substr(0, cut));
  if (cut != std::string_view::npos) out += "?...";
  // Control characters are replaced, so an address cannot break the log line in two.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  // 197 characters and three dots make exactly 200.
  if (out.size() > 200) out = out.substr(0, 197) + "...";
  return out;
}

}  // namespace engine
