// The process's reachability check.
#include "services/reachability.h"

#include <utility>

namespace Veldra {

namespace {
std::function<bool()>& check() {
  static std::function<bool()> current;
  return current;
}
}  // namespace

bool internetReachable() {
  return !check() || check()();
}

void setReachability(std::function<bool()> c) {
  check() = std::move(c);
}

}  // namespace Veldra
