// The enemy archers' aim search (20 x 149 predicted points once per attack cycle) and the
// player's full-grid shot search the autoplay uses.
#include <benchmark/benchmark.h>

#include "archery/flight.h"

namespace {

void BM_BotForceSearch(benchmark::State& state) {
  const engine::Vec2 gravity{0, -9.81f};
  float angle = -35;
  for (auto _ : state) {
    const archery::flight::ForceSearch best =
        archery::flight::searchBotForce({22, -3}, angle, {-5, -2}, 35, gravity);
    benchmark::DoNotOptimize(best);
    angle = angle >= 10 ? -35 : angle + 1;
  }
  state.SetItemsProcessed(state.iterations() * 20 * 149);
}
BENCHMARK(BM_BotForceSearch);

void BM_PlayerShotSearch(benchmark::State& state) {
  const engine::Vec2 gravity{0, -9.81f};
  for (auto _ : state) {
    const archery::flight::PlayerShot shot =
        archery::flight::searchPlayerShot({-8, 2}, {30, -4}, gravity);
    benchmark::DoNotOptimize(shot);
  }
}
BENCHMARK(BM_PlayerShotSearch);

}  // namespace
