// The completion events the services hand around: ad closed, reward earned.
#pragma once

#include <functional>
#include <utility>

namespace Veldra {

/// A parameterless event; empty means nobody listens. Invoked on the game thread only.
using AdEvent = std::function<void()>;

/// Invokes `e` if it is set; safe when a listener sets `e` again while it runs.
inline void invokeEvent(const AdEvent& e) {
  if (e) e();
}

/// Takes the pending event out of `slot` and invokes it: a pending event runs once.
inline void invokeOnce(AdEvent& slot) {
  AdEvent e = std::exchange(slot, nullptr);
  if (e) e();
}

}  // namespace Veldra
