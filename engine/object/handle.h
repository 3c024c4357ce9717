// A generation-checked reference to a game object, safe to keep across frames.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

/// {index, generation}: a handle to a destroyed object resolves to null instead of dangling.
struct ObjectHandle {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  constexpr bool isNull() const { return index == std::numeric_limits<uint32_t>::max(); }
  constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine
