// Cost of one scroller update over the level map's 300 level buttons (20 pages of 15).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_scroller.h"

namespace {

/// A viewport with 300 buttons in a row, 120 apart, a few levels deep under the canvas.
struct LevelRow {
  LevelRow() {
    world.input().setScreenSize({1920, 1080});
    engine::GameObject& canvas = world.create("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& map = world.create("Map", &canvas);
    map.addComponent<engine::RectTransform>().setStretch();
    engine::GameObject& viewport = world.create("Viewport", &map);
    viewport.addComponent<engine::RectTransform>().setCentered({0, 0}, {1600, 800});
    engine::GameObject& panel = world.create("Panel", &viewport);
    panel.addComponent<engine::RectTransform>().setStretch();
    engine::GameObject& mark = world.create("Center", &viewport);
    mark.addComponent<engine::RectTransform>().setCentered({0, 0}, {100, 800});
    for (int i = 0; i < 300; ++i) {
      engine::GameObject& b = world.create("Level_" + std::to_string(i), &panel);
      b.addComponent<engine::RectTransform>().setCentered({120.f * i, 0}, {100, 100});
      elements.push_back(&b);
    }
    scroller = std::make_unique<engine::SnapScroller>(
        engine::ScrollAxis::Horizontal, *panel.getComponent<engine::RectTransform>(), elements,
        *mark.getComponent<engine::RectTransform>(), coefficient, 0.5f, 0);
    scroller->start();
  }
  float coefficient = 0.2f;
  engine::World world;
  std::vector<engine::GameObject*> elements;
  std::unique_ptr<engine::SnapScroller> scroller;
};

// A list moving all the time (snapping back and forth), with scaling on every element.
void BM_SnapScrollerUpdate300(benchmark::State& state) {
  LevelRow row;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 30 == 0) row.scroller->snapTo(row.scroller->target() == 0 ? 5 : 0);
    row.scroller->update(1.f / 60.f);
    benchmark::DoNotOptimize(row.scroller->current());
  }
}
BENCHMARK(BM_SnapScrollerUpdate300);

// The same list at rest.
void BM_SnapScrollerIdle300(benchmark::State& state) {
  LevelRow row;
  for (auto _ : state) {
    row.scroller->update(1.f / 60.f);
    benchmark::DoNotOptimize(row.scroller->current());
  }
}
BENCHMARK(BM_SnapScrollerIdle300);

}  // namespace
