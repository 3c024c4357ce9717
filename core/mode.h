// Mode: the per-screen shuffled pool that weighted random choices draw their rolls from.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/single_instance.h"
#include "engine/random.h"

namespace core {

class Mode : public engine::Component, public engine::SingleInstance<Mode> {
 public:
  static constexpr int kPoolSize = 50000;

  /// Each integer 0..kPoolSize-1 once, shuffled; read by StaticVar::randomNumber.
  std::vector<int> randomNumber;

  /// Claims the instance and builds the pool; a duplicate removes itself and builds nothing.
  void awake() override;

  /// The pool as awake() builds it, drawing swaps from `rng`.
  static std::vector<int> buildPool(engine::Random& rng);
};

}  // namespace core
