// A house creative arriving: decoding the downloaded PNG from memory (on the catalog's worker)
// and making its texture (on the game thread, in one frame). The upload case is what that
// frame pays; it includes a copy of the decoded surface, so it is an upper bound.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/image_cache.h"
#include "engine/resources/resources.h"
#include "tests/engine/software_renderer.h"

namespace {

void BM_HouseCreativeArrives(benchmark::State& state, const std::string& sprite) {
  engine::setVerbose(false);
  const auto file = engine::findResource(engine::assetFolder(), sprite, {".png"});
  const auto bytes = file ? engine::readFile(*file) : std::nullopt;
  enginetest::SoftwareRenderer device(1920, 1080);
  if (!bytes || !device.get()) {
    state.SkipWithError("no creative or no software renderer");
    return;
  }
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    benchmark::DoNotOptimize(engine::images().adopt("House:bench", surface, engine::kKeepImages));
  }
  engine::images().release("House:bench", engine::kKeepImages);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes->size()));
}
BENCHMARK_CAPTURE(BM_HouseCreativeArrives, Interstitial960x540,
                  std::string("Sprites\\House\\AdInterstitial"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HouseCreativeArrives, Banner1024x128, std::string("Sprites\\House\\AdBanner"))
    ->Unit(benchmark::kMillisecond);

void BM_HouseCreativeUpload(benchmark::State& state, const std::string& sprite) {
  engine::setVerbose(false);
  const auto file = engine::findResource(engine::assetFolder(), sprite, {".png"});
  const auto bytes = file ? engine::readFile(*file) : std::nullopt;
  enginetest::SoftwareRenderer device(1920, 1080);
  if (!bytes || !device.get()) {
    state.SkipWithError("no creative or no software renderer");
    return;
  }
  SDL_Surface* decoded =
      IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        engine::images().adopt("House:bench", SDL_DuplicateSurface(decoded), engine::kKeepImages));
  SDL_FreeSurface(decoded);
  engine::images().release("House:bench", engine::kKeepImages);
}
BENCHMARK_CAPTURE(BM_HouseCreativeUpload, Interstitial960x540,
                  std::string("Sprites\\House\\AdInterstitial"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
