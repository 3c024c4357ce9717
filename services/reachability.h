// Whether the device can reach the internet: what the last probe found, or a check the
// platform (or a test) sets.
#pragma once

#include <functional>
#include <string>

#include "engine/net/http_client.h"

namespace Veldra {

/// The set check when there is one; otherwise what the last probe found, true before any
/// (a desktop is taken as online until a probe says otherwise).
bool internetReachable();
/// Replaces the check (empty: the probe answers again) and forgets the last probe's answer.
void setReachability(std::function<bool()> check);
/// True while a check set by setReachability() answers instead of the probe.
bool hasReachabilityCheck();

/// Asks whether `url`'s server answers, with one GET through engine::http(): any HTTP reply,
/// whatever its status, counts as reachable; a refused, unresolved or timed-out connection
/// does not. The answer is kept for internetReachable() and goes to `done` from a later
/// http().step(). Returns the request's id.
engine::HttpRequestId probeReachability(const std::string& url, const engine::HttpOptions& options,
                                        std::function<void(bool)> done);

}  // namespace Veldra
