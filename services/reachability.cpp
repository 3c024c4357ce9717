// The process's reachability: a set check, or the answer of the last probe.
#include "services/reachability.h"

#include <utility>

namespace Veldra {

namespace {
std::function<bool()>& check() {
  static std::function<bool()> current;
  return current;
}
bool& probed() {
  static bool reachable = true;
  return reachable;
}
}  // namespace

bool internetReachable() {
  return check() ? check()() : probed();
}

void setReachability(std::function<bool()> c) {
  check() = std::move(c);
  probed() = true;
}

bool hasReachabilityCheck() {
  return static_cast<bool>(check());
}

engine::HttpRequestId probeReachability(const std::string& url, const engine::HttpOptions& options,
                                        std::function<void(bool)> done) {
  return engine::http().get(url, options, [done = std::move(done)](engine::HttpResponse&& r) {
    // A status line came back: something answered, even if it was a 404 or a broken reply.
    probed() = r.status > 0;
    if (done) done(probed());
  });
}

}  // namespace Veldra
