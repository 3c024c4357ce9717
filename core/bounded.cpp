// Holding sums and products to the range the store keeps.
#include "core/bounded.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace core {

namespace {
constexpr int64_t kMost = std::numeric_limits<int>::max();
constexpr int64_t kLeast = std::numeric_limits<int>::min();
}  // namespace

int storedInt(int64_t value, std::string_view what) {
  if (value >= kLeast && value <= kMost) return static_cast<int>(value);
  // The range test has already failed, so a value not above kMost must lie below kLeast.
  const int64_t held = value > kMost ? kMost : kLeast;
  engine::logError("SAVE", std::string(what) + " would be " + std::to_string(value) +
                               ", past what the save keeps; it is " + std::to_string(held));
  return static_cast<int>(held);
}

int truncToInt(double x) {
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x);
  // Both limits are exact in double, so the final cast sees only values strictly between them.
  // Infinities stop here too, and 2147483647.9 has already been truncated to the limit itself.
  if (t >= static_cast<double>(kMost)) return static_cast<int>(kMost);
  if (t <= static_cast<double>(kLeast)) return static_cast<int>(kLeast);
  return static_cast<int>(t);
}

}  // namespace core
