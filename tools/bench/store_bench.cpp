// Costs of the settings store on a real file: committed writes and point reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temp folder, removed with it, so runs never see each other's saves.
class TempStore {
 public:
  TempStore() {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("bowrider-store-bench-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    store_ = engine::SettingsStore::open(dir_ / "save.db");
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::SettingsStore* get() const { return store_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_StoreSetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.get()) return state.SkipWithError("cannot open the store");
  int64_t n = 0;
  for (auto _ : state) {
    if (!temp.get()->setInt("Coin", ++n)) return state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetText(benchmark::State& state) {
  TempStore temp;
  if (!temp.get()) return state.SkipWithError("cannot open the store");
  std::string name = "Robin of the Northern Marshes 00";
  for (auto _ : state) {
    // A changing value, so every write really changes the page.
    name.back() = static_cast<char>('0' + state.iterations() % 10);
    if (!temp.get()->setText("PlayerName", name)) return state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_StoreSetText);

void BM_StoreGetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.get()) return state.SkipWithError("cannot open the store");
  // A save of typical size, so the lookup walks a real index rather than one row.
  for (int i = 0; i < 200; ++i) temp.get()->setInt("Level" + std::to_string(i) + "Stars", i % 4);
  temp.get()->setInt("Coin", 1000);
  for (auto _ : state) benchmark::DoNotOptimize(temp.get()->getInt("Coin"));
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
