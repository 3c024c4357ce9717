// Per-frame bookkeeping of the object model: pooled objects coming and going, and the frame of
// a sprite tree, as a battle with hundreds of arrows, labels and coins has them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_pass.h"

namespace {

// Stands for an arrow's or a coin's own behaviour: a little work every frame.
class Spinner : public engine::Component {
 public:
  Spinner() { useHooks(engine::kHookUpdate); }
  void update() override { gameObject().transform().localRotation += 1; }
};

// A pool of `count` hidden objects, each a sprite with an update component, among a
// scene that has other live updaters too, as a battle does.
struct PoolScene {
  engine::World world;
  std::vector<engine::GameObject*> pooled;

  explicit PoolScene(int count) {
    world.create("Camera").addComponent<engine::Camera>();
    engine::GameObject& pool = world.create("Pool");
    for (int i = 0; i < 200; ++i) {
      engine::GameObject& live = world.create("Live");
      live.addComponent<engine::SpriteRenderer>().size = {1, 1};
      live.addComponent<Spinner>();
    }
    for (int i = 0; i < count; ++i) {
      engine::GameObject& o = world.create("Arrow", &pool);
      auto& s = o.addComponent<engine::SpriteRenderer>();
      s.sprite = "Bench/Arrow";
      s.size = {1, 0.2f};
      o.addComponent<Spinner>();
      o.setActive(false);
      pooled.push_back(&o);
    }
    world.step(1 / 60.f);
  }
};

// One wave: every pooled object taken out, a frame, every one given back, a frame.
void BM_PoolActivateDeactivate1000(benchmark::State& state) {
  engine::setVerbose(false);
  PoolScene scene(1000);
  for (auto _ : state) {
    for (engine::GameObject* o : scene.pooled) o->setActive(true);
    scene.world.step(1 / 60.f);
    for (engine::GameObject* o : scene.pooled) o->setActive(false);
    scene.world.step(1 / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PoolActivateDeactivate1000)->Repetitions(5)->ReportAggregatesOnly(true);

// 500 sprites four deep: 5 roots, 5 groups under each, 4 rows under each group, 5 sprites
// in each row. Each level turns and is placed off its parent, so world transforms compose.
struct SpriteTree {
  engine::World world;
  std::vector<engine::GameObject*> roots;

  SpriteTree() {
    world.create("Camera").addComponent<engine::Camera>().halfHeight = 40;
    int n = 0;
    for (int r = 0; r < 5; ++r) {
      engine::GameObject& root = world.create("Root");
      root.transform().localPosition = {static_cast<float>(r * 12 - 24), 0, 0};
      root.transform().localRotation = static_cast<float>(r * 7);
      roots.push_back(&root);
      for (int g = 0; g < 5; ++g) {
        engine::GameObject& group = world.create("Group", &root);
        group.transform().localPosition = {0, static_cast<float>(g * 6 - 12), 0};
        group.transform().localRotation = static_cast<float>(g * 11);
        for (int w = 0; w < 4; ++w) {
          engine::GameObject& row = world.create("Row", &group);
          row.transform().localPosition = {static_cast<float>(w), 1, 0};
          row.transform().localRotation = static_cast<float>(w * 5);
          row.transform().localScale = {0.9f, 0.9f, 1};
          for (int i = 0; i < 5; ++i) {
            engine::GameObject& o = world.create("Sprite", &row);
            o.transform().localPosition = {static_cast<float>(i) * 0.6f, 0,
                                           static_cast<float>(i % 3)};
            o.transform().localRotation = static_cast<float>(i * 13);
            auto& s = o.addComponent<engine::SpriteRenderer>();
            s.sprite = "Bench/S" + std::to_string(i);
            s.size = {0.5f, 0.5f};
            s.orderInLayer = (g + i) % 4;
            ++n;
          }
        }
      }
    }
    if (n != 500) std::abort();
    world.step(1 / 60.f);
  }

  void frame(engine::Renderer& renderer) {
    world.step(1 / 60.f);
    engine::drawWorld(world, renderer);
    world.endFrame();
  }
};

// Nothing moves: the frame is the pass over 500 sprites and their transforms.
void BM_SpriteTree500Still(benchmark::State& state) {
  engine::setVerbose(false);
  SpriteTree tree;
  engine::NullRenderer renderer;
  for (auto _ : state) tree.frame(renderer);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SpriteTree500Still)->Repetitions(5)->ReportAggregatesOnly(true);

// One of the five roots turns every frame: its 100 sprites move, the other 400 stay.
void BM_SpriteTree500OneRootTurning(benchmark::State& state) {
  engine::setVerbose(false);
  SpriteTree tree;
  engine::NullRenderer renderer;
  for (auto _ : state) {
    tree.roots[0]->transform().localRotation += 0.5f;
    tree.frame(renderer);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SpriteTree500OneRootTurning)->Repetitions(5)->ReportAggregatesOnly(true);

// Every root turns every frame: every world transform changes.
void BM_SpriteTree500AllTurning(benchmark::State& state) {
  engine::setVerbose(false);
  SpriteTree tree;
  engine::NullRenderer renderer;
  for (auto _ : state) {
    for (engine::GameObject* r : tree.roots) r->transform().localRotation += 0.5f;
    tree.frame(renderer);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SpriteTree500AllTurning)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
