// Benchmarks of the save object: one committed write, and the first-run defaults.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"

namespace {

std::filesystem::path freshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("bowrider-bench-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_SaveGameSetKeyInt(benchmark::State& state) {
  engine::setVerbose(false);
  auto dir = freshFolder("setint");
  auto store = engine::SettingsStore::open(dir / "save.db");
  engine::World world;
  auto& save = world.create("Save").addComponent<core::SaveGame>(*store);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(save.setKey(++i, "Coin"));
  world.clear();
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGameSetKeyInt);

void BM_SaveGameSetKeyText(benchmark::State& state) {
  engine::setVerbose(false);
  auto dir = freshFolder("settext");
  auto store = engine::SettingsStore::open(dir / "save.db");
  engine::World world;
  auto& save = world.create("Save").addComponent<core::SaveGame>(*store);
  std::string roster = *save.getKey("CharacterSave");
  for (auto _ : state)
    benchmark::DoNotOptimize(save.setKey(std::string_view(roster), "CharacterSave"));
  world.clear();
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGameSetKeyText);

// defaultKey on a store that has never been written: every key plus the starter gold.
void BM_SaveGameDefaultKeyFresh(benchmark::State& state) {
  engine::setVerbose(false);
  auto dir = freshFolder("defaults");
  auto store = engine::SettingsStore::open(dir / "save.db");
  engine::World world;
  auto& save = world.create("Save").addComponent<core::SaveGame>(*store);
  for (auto _ : state) {
    state.PauseTiming();
    store->clear();
    state.ResumeTiming();
    save.defaultKey();
  }
  world.clear();
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGameDefaultKeyFresh);

}  // namespace
