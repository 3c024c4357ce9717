// Cost of one frame of tweens: a busy screen's worth of moves, scales, fades and values.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using engine::Ease;
using engine::Loop;
using engine::TweenOptions;

void BM_Tweens1000(benchmark::State& state) {
  engine::World world;
  auto& tweens = world.tweens();
  constexpr Ease kEases[] = {Ease::Linear,     Ease::OutQuad,   Ease::InOutCubic, Ease::OutBack,
                             Ease::OutElastic, Ease::OutBounce, Ease::InOutSine,  Ease::Spring};
  float sink = 0;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& obj = world.create("t" + std::to_string(i));
    // Ping-pong forever so every tween is still running however long the benchmark goes.
    TweenOptions o{.ease = kEases[i % std::size(kEases)], .loop = Loop::PingPong, .loops = -1};
    float seconds = 0.5f + static_cast<float>(i % 7) * 0.1f;
    switch (i % 4) {
      case 0:
        tweens.moveTo(obj.handle(), {100.f + i, 50}, seconds, o);
        break;
      case 1:
        tweens.scaleTo(obj.handle(), {2, 2}, seconds, o);
        break;
      case 2:
        obj.addComponent<engine::Image>();
        obj.addComponent<engine::Text>();
        tweens.fadeTo(obj.handle(), 0, seconds, o);
        break;
      default:
        tweens.value(
            obj.handle(), 0.f, 1.f, seconds, [&sink](float v) { sink += v; }, o);
        break;
    }
  }
  world.step(1 / 60.f);  // starts them all and sets the frame time the steps below reuse
  for (auto _ : state) {
    tweens.step();
    benchmark::DoNotOptimize(sink);
  }
  if (tweens.activeCount() != 1000) state.SkipWithError("tweens ended early");
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000);

}  // namespace
