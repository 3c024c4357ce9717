// Composition weights: the chance of a wave's size, then its kinds in proportion to their shares.
#include "tools/leveldata/wave_weights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace leveldata {

namespace {

constexpr int kN = campaign::kCompositionCount;

double factorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

// Largest remainders: the floors, then one more to the biggest fractions until the total is
// exact; ties go to the earlier composition so the output never depends on sort order.
Weights roundToTotal(const std::array<double, kN>& real) {
  const double sum = std::accumulate(real.begin(), real.end(), 0.0);
  Weights out{};
  std::array<double, kN> frac{};
  int given = 0;
  for (int i = 0; i < kN; ++i) {
    const double exact = real[i] / sum * campaign::kWeightTotal;
    out[i] = int(std::floor(exact));
    frac[i] = exact - out[i];
    given += out[i];
  }
  std::array<int, kN> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return frac[a] > frac[b]; });
  for (int i = 0; given < campaign::kWeightTotal; ++i, ++given) ++out[order[i % kN]];
  return out;
}

}  // namespace

Weights waveWeights(const LevelShape& shape) {
  // Within each group of compositions of one size, with or without a boss, a composition weighs
  // as a draw of that many enemies by the kind shares would make it.
  std::array<double, kN> base{};
  std::array<std::array<double, 2>, 3> groupSum{};
  for (int i = 0; i < kN; ++i) {
    const auto& c = campaign::compositionCounts(i);
    const int size = std::accumulate(c.begin(), c.end(), 0);
    double w = factorial(size);
    for (int k = 0; k < kKinds; ++k) {
      if (k == kBoss) continue;
      w *= std::pow(shape.share[k], c[k]) / factorial(c[k]);
    }
    base[i] = w;
    groupSum[size - 1][c[kBoss] > 0 ? 1 : 0] += w;
  }
  // A size no composition of the group can fill gives its chance to the sizes that can.
  std::array<double, 2> sizeTotal{};
  for (int b = 0; b < 2; ++b)
    for (int s = 0; s < 3; ++s)
      if (groupSum[s][b] > 0) sizeTotal[b] += shape.sizeMix[s];

  std::array<double, kN> real{};
  for (int i = 0; i < kN; ++i) {
    const auto& c = campaign::compositionCounts(i);
    const int size = std::accumulate(c.begin(), c.end(), 0);
    const int b = c[kBoss] > 0 ? 1 : 0;
    const double groupChance = b ? shape.bossChance : 1 - shape.bossChance;
    if (base[i] == 0 || sizeTotal[b] == 0) continue;
    real[i] =
        groupChance * shape.sizeMix[size - 1] / sizeTotal[b] * base[i] / groupSum[size - 1][b];
  }
  return roundToTotal(real);
}

WaveMix waveMix(const Weights& weights) {
  WaveMix mix;
  for (int i = 0; i < kN; ++i) {
    const double chance = double(weights[i]) / campaign::kWeightTotal;
    const auto& c = campaign::compositionCounts(i);
    for (int k = 0; k < kKinds; ++k) {
      mix.count[k] += chance * c[k];
      if (c[k] > 0) mix.present[k] += chance;
      mix.enemies += chance * c[k];
    }
  }
  return mix;
}

}  // namespace leveldata
