// Benchmarks of the save object: one committed write, and the first-run defaults.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"

namespace {

// A save object on a file-backed store in its own temporary folder, removed afterwards.
struct BenchSave {
  explicit BenchSave(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("bowrider-bench-" + name)) {
    engine::setVerbose(false);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = engine::SettingsStore::open(dir / "save.db");
    save = &world.create("Save").addComponent<core::SaveGame>(*store);
  }
  ~BenchSave() {
    world.clear();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::SettingsStore> store;
  engine::World world;
  core::SaveGame* save = nullptr;
};

void BM_SaveGameSetKeyInt(benchmark::State& state) {
  BenchSave b("setint");
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.save->setKey(++i, "Coin"));
}
BENCHMARK(BM_SaveGameSetKeyInt);

void BM_SaveGameSetKeyText(benchmark::State& state) {
  BenchSave b("settext");
  std::string roster = *b.save->getKey("CharacterSave");
  for (auto _ : state)
    benchmark::DoNotOptimize(b.save->setKey(std::string_view(roster), "CharacterSave"));
}
BENCHMARK(BM_SaveGameSetKeyText);

// defaultKey on a store that has never been written: every key plus the starter gold.
void BM_SaveGameDefaultKeyFresh(benchmark::State& state) {
  BenchSave b("defaults");
  for (auto _ : state) {
    state.PauseTiming();
    b.store->clear();
    state.ResumeTiming();
    b.save->defaultKey();
  }
}
BENCHMARK(BM_SaveGameDefaultKeyFresh);

}  // namespace
