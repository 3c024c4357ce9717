// A level's 33 composition weights, made from its shape, and what they mean per wave.
#pragma once

#include <array>

#include "campaign/level_data.h"
#include "tools/leveldata/campaign_curve.h"

namespace leveldata {

using Weights = std::array<int, campaign::kCompositionCount>;

/// Integer weights in composition order summing to exactly campaign::kWeightTotal.
Weights waveWeights(const LevelShape& shape);

/// What one drawn wave holds on average under `weights`.
struct WaveMix {
  std::array<double, kKinds> count{};    // expected enemies of each kind
  std::array<double, kKinds> present{};  // chance the wave holds that kind at all
  double enemies = 0;
};
WaveMix waveMix(const Weights& weights);

}  // namespace leveldata
