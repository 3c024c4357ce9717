// The game work of one headless menu frame (input, the world's step, the end of the frame; no
// drawing) in each state the menu is seen in: a plain menu, and every step of the two tutorials
// on the menu, whose overlays look at the player's profile every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_input.h"
#include "screens/screen_registry.h"
#include "ui/menu_controller.h"

namespace {

// The benchmark's argument: kPlainMenu, a first-play step (0 to 28: the steps before it done,
// the first battle's Ice gems in the bag), or kUpgrades plus an upgrades step (the first-play
// tutorial finished, today's daily reward claimed so that its panel stays shut).
constexpr int64_t kPlainMenu = -1;
constexpr int64_t kUpgrades = 100;

std::string flags(int doneUpTo, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + (i <= doneUpTo ? "1" : "0");
  return s;
}

struct Menu {
  explicit Menu(int64_t state) {
    engine::setVerbose(false);
    engine::setErrorsShown(false);
    engine::random().seed(9);
    world.setSettings(store.get());
    world.input().setScreenSize({1920, 1080});
    screens::registerScreens(world, "Menu");
    world.screens().loadNow("Loading");
    for (int i = 0; i < 600 && world.screens().current() != "Menu"; ++i) frame();
    core::SaveGame* save = core::SaveGame::instance;
    if (!save || world.screens().current() != "Menu") return;
    // The state is set as a run would have left it, then read as the next run reads it.
    if (state == kPlainMenu) {
      store->setText("Turtorial", flags(61, 62));
      store->setText("TurtorialUpgrades", flags(58, 59));
      store->setInt("TutorialFinish", 1);
      store->setInt("TutorialUpgrades", 1);
    } else if (state >= kUpgrades) {
      store->setText("Turtorial", flags(61, 62));
      store->setInt("TutorialFinish", 1);
      store->setText("TurtorialUpgrades", flags(static_cast<int>(state - kUpgrades) - 1, 59));
      store->setText("DailySave", ui::MenuController::today() + "_0_1");
    } else {
      store->setText("Turtorial", flags(static_cast<int>(state) - 1, 62));
      auto bag = nlohmann::json::parse(store->getText("GemBag").value_or("[]"));
      const size_t ice = 3;  // Gem_Ice_Level1
      if (bag.is_array() && bag.size() > ice) bag[ice]["amount"] = 6;
      store->setText("GemBag", bag.dump());
    }
    save->ledger()->reload();
    // The overlays settle (their half-second looks at the step) before frames are timed.
    for (int i = 0; i < 120; ++i) frame();
    ready = true;
  }
  ~Menu() { world.clear(); }

  void frame() {
    world.input().beginFrame();
    engine::dispatchUiInput(world);
    world.step(1 / 60.f);
    world.endFrame();
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  bool ready = false;
};

void BM_MenuFrame(benchmark::State& state) {
  Menu menu(state.range(0));
  if (!menu.ready) {
    state.SkipWithError("the menu did not load");
    return;
  }
  for (auto _ : state) menu.frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MenuFrame)
    ->ArgName("state")
    ->Arg(kPlainMenu)
    ->DenseRange(3, 28)  // the first-play steps from the first one the menu shows
    ->DenseRange(kUpgrades, kUpgrades + 4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
