// The process-wide random source.
#include "engine/random.h"

namespace engine {

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // Draw on a 24-bit grid so both ends are reachable.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  float t = static_cast<float>(d(gen_)) / static_cast<float>(1u << 24);
  float v = a + (b - a) * t;
  return v > b ? b : v;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

Random& random() {
  static Random source{std::random_device{}()};
  return source;
}

}  // namespace engine
