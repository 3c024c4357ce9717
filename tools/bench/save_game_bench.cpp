// Benchmarks of the save object: one committed operation, and the first-run defaults.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/ledger.h"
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

// One committed operation: a count and its journal line in one transaction.
void BM_SaveGameCommitCount(benchmark::State& state) {
  BenchSave b("commitcount");
  for (auto _ : state)
    benchmark::DoNotOptimize(b.save->commit("bench earn", [](core::Profile& p) {
      core::earn(p, core::Currency::Gold, 1);
      return true;
    }));
}
BENCHMARK(BM_SaveGameCommitCount);

// The same for the hero roster, the largest text the profile writes.
void BM_SaveGameCommitRoster(benchmark::State& state) {
  BenchSave b("commitroster");
  int level = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(b.save->commit("bench level", [&](core::Profile& p) {
      if (p.heroes.empty()) return false;
      p.heroes.front().level = 1 + (++level % 2);
      return true;
    }));
}
BENCHMARK(BM_SaveGameCommitRoster);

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
