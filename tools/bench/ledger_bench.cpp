// Benchmarks of the ledger: one operation's commit on a save file, with its median and 99th
// percentile, for a small change (a purchase) and a large one (a battle's result rewriting the
// star record and the roster).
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

struct BenchLedger {
  explicit BenchLedger(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("bowrider-bench-ledger-" + name)) {
    engine::setVerbose(false);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = engine::SettingsStore::open(dir / "save.db");
    world.create("Save").addComponent<core::SaveGame>(*store);
    store->setInt("Coin", 2000000000);
    core::SaveGame::instance->ledger()->reload();
  }
  ~BenchLedger() {
    world.clear();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  core::Ledger& ledger() { return *core::SaveGame::instance->ledger(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::SettingsStore> store;
  engine::World world;
};

// Times each commit on its own and reports the median and the 99th percentile in microseconds.
void timeCommits(benchmark::State& state, BenchLedger& b, const core::Ledger::Change& change) {
  std::vector<double> us;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(b.ledger().commit("bench", change));
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                     .count());
  }
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_LedgerCommitPurchase(benchmark::State& state) {
  BenchLedger b("purchase");
  timeCommits(state, b, [](core::Profile& p) {
    if (!core::spend(p, core::Currency::Gold, 1)) return false;
    core::addToMark(p, "GoodManProcess", 1);
    return true;
  });
}
BENCHMARK(BM_LedgerCommitPurchase);

void BM_LedgerCommitBattleResult(benchmark::State& state) {
  BenchLedger b("battle");
  int level = 0;
  timeCommits(state, b, [&level](core::Profile& p) {
    level = (level + 1) % 300;
    core::earn(p, core::Currency::Gold, 40);
    p.levelSave.stars[static_cast<size_t>(level / 15)][static_cast<size_t>(level % 15)] ^= 1;
    p.starEarn = 3;
    p.levelCampaign = std::max(p.levelCampaign, level);
    p.heroes[0].level = 1 + level % 10;  // the roster rewritten with it
    core::addToMark(p, "TryHardProcess", 1);
    return true;
  });
}
BENCHMARK(BM_LedgerCommitBattleResult);

}  // namespace
