// Building the shuffled roll pool once per screen.
#include "core/mode.h"

#include <numeric>
#include <utility>

namespace core {

void Mode::awake() {
  if (!claimInstance()) return;
  randomNumber = buildPool(engine::random());
}

std::vector<int> Mode::buildPool(engine::Random& rng) {
  std::vector<int> pool(kPoolSize);
  std::iota(pool.begin(), pool.end(), 0);
  // The game's own shuffle, not std::shuffle: every step may pick any position, and
  // positions 0 and 1 are never a step's target.
  for (int p = kPoolSize - 1; p >= 2; --p) {
    const int q = rng.range(0, kPoolSize);
    std::swap(pool[p], pool[q]);
  }
  return pool;
}

}  // namespace core
