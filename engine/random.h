// The one seedable source of every random draw, so a run with --seed repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  /// Uniform float between a and b, both included; the bounds may come in either order.
  float range(float a, float b);
  /// Uniform integer in [a, b); returns a when b <= a.
  int range(int a, int b);

  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

/// The process-wide source; seeded from --seed, or from the clock when none is given.
Random& random();

}  // namespace engine
