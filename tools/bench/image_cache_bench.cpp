// Loading a screen's images through the image cache on SDL's software renderer: the work a
// loading bar waits for, screen by screen. Time is the wall time to the last upload (decoding
// on the worker); CPU is the main thread's share, what frames pay.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "engine/screen/screen_images.h"
#include "screens/screen_registry.h"
#include "tests/engine/software_renderer.h"

namespace {

/// Every image a screen's tree shows once built (no device: the build keeps only books).
std::vector<std::string> imagesOf(const std::string& screen) {
  engine::World world;
  screens::registerScreens(world, screen);
  world.screens().loadNow(screen);
  std::vector<std::string> out;
  for (engine::GameObject* root : world.roots()) engine::appendImagesShownBy(*root, out);
  world.clear();
  engine::images().reset();
  return out;
}

void BM_PreloadScreenImages(benchmark::State& state, const std::string& screen) {
  engine::setVerbose(false);
  const std::vector<std::string> paths = imagesOf(screen);
  enginetest::SoftwareRenderer device(1920, 1080);
  if (!device.get()) {
    state.SkipWithError("no software renderer");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    engine::ImageOwner owner = engine::images().newOwner();
    for (const std::string& p : paths) engine::images().load(p, owner);
    engine::images().finish(paths);
    bytes = engine::images().textureBytes();
    engine::images().releaseOwner(owner);
  }
  state.counters["images"] = static_cast<double>(paths.size());
  state.counters["textureMB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK_CAPTURE(BM_PreloadScreenImages, Menu, std::string("Menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreloadScreenImages, Sandbox, std::string("Sandbox"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
