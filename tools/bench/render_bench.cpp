// CPU cost of the world pass: collecting, sorting and emitting 500 sprites per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_pass.h"
#include "tests/engine/recording_renderer.h"

namespace {

void BM_WorldPass500Sprites(benchmark::State& state) {
  engine::setVerbose(false);
  engine::World world;
  world.create("Camera").addComponent<engine::Camera>();
  const char* layers[] = {"Background", "Default", "Foreground"};
  // Parents and children like a level's: groups of ten under moving roots, mixed keys.
  for (int g = 0; g < 50; ++g) {
    engine::GameObject& group = world.create("Group" + std::to_string(g));
    group.transform().localPosition = {static_cast<float>(g % 10) - 5,
                                       static_cast<float>(g / 10) - 2, 0};
    for (int i = 0; i < 10; ++i) {
      auto& s = world.create("Sprite", &group).addComponent<engine::SpriteRenderer>();
      // Short names: the fake's copy of each name is not the pass's cost.
      s.sprite = "Bench/S" + std::to_string(i % 7);
      s.size = {0.5f, 0.5f};
      s.setSortingLayer(layers[(g + i) % 3]);
      s.orderInLayer = (i * 7 + g) % 5;
      s.gameObject().transform().localRotation = static_cast<float>(i * 13);
      s.gameObject().transform().localPosition = {i * 0.1f, 0, static_cast<float>((i * 3) % 4)};
    }
  }
  enginetest::RecordingRenderer renderer;
  renderer.calls.reserve(600);
  for (auto _ : state) {
    renderer.calls.clear();
    engine::drawWorld(world, renderer);
    benchmark::DoNotOptimize(renderer.calls.data());
  }
  if (renderer.calls.size() != 500) state.SkipWithError("not every sprite was drawn");
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WorldPass500Sprites)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
