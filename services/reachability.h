// Whether the device can reach the internet, behind one seam the platform (or a test) sets.
#pragma once

#include <functional>

namespace Veldra {

/// What the platform reports now; true until setReachability() says otherwise (a desktop is
/// taken as online: a request that cannot get out fails on its own).
bool internetReachable();
/// Replaces the check; empty puts "always reachable" back.
void setReachability(std::function<bool()> check);

}  // namespace Veldra
