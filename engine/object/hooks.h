// The per-frame hooks a component may opt into.
#pragma once

#include <cstdint>

namespace engine {

/// Per-frame hooks a component opts into; components that ask for none cost nothing per frame.
enum Hook : uint32_t {
  kHookNone = 0,
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
};

}  // namespace engine
