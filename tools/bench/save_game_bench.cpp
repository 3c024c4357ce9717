// Benchmarks of the save object: one ledger commit (its median and 99th percentile), for a
// purchase and for a battle's result, and the first-run defaults.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// Times each commit on its own and reports the median and the 99th percentile in microseconds.
void timeCommits(benchmark::State& state, BenchSave& b, const core::Ledger::Change& change) {
  std::vector<double> us;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(b.save->commit("bench", change));
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                     .count());
  }
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// A purchase: a price paid and a mission counted, with its journal line, in one transaction.
void BM_LedgerCommitPurchase(benchmark::State& state) {
  BenchSave b("purchase");
  b.store->setInt("Coin", 2000000000);
  b.save->ledger()->reload();
  timeCommits(state, b, [](core::Profile& p) {
    if (!core::spend(p, core::Currency::Gold, 1)) return false;
    core::addToMark(p, "GoodManProcess", 1);
    return true;
  });
}
BENCHMARK(BM_LedgerCommitPurchase);

// A battle's result, which rewrites the star record and the roster, the largest texts.
void BM_LedgerCommitBattleResult(benchmark::State& state) {
  BenchSave b("battle");
  int level = 0;
  timeCommits(state, b, [&level](core::Profile& p) {
    level = (level + 1) % 300;
    core::earn(p, core::Currency::Gold, 40);
    p.levelSave.stars[static_cast<size_t>(level / 15)][static_cast<size_t>(level % 15)] ^= 1;
    p.starEarn = 3;
    p.levelCampaign = std::max(p.levelCampaign, level);
    p.heroes[0].level = 1 + level % 10;
    core::addToMark(p, "TryHardProcess", 1);
    return true;
  });
}
BENCHMARK(BM_LedgerCommitBattleResult);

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
