// SDL window, events and frame pacing; the headless loop with a fixed frame time.
#include "engine/platform/host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/sdl_input.h"
#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/heap.h"
#include "engine/platform/open_external.h"
#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"
#include "engine/render/image_cache.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/world_pass.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_input.h"

namespace engine {

namespace {
constexpr Color kClear = Color::rgb(0x1b2a41);
// Frames after a switch-over that still count to the change: the new screen's first draws.
constexpr int kChangeTailFrames = 3;
// Frames over this are named in the statistics, up to the first few.
constexpr float kLongFrameMs = 50;
constexpr size_t kLongFramesShown = 20;
// Building time a window frame may spend on a screen being loaded (of 16.7 ms).
constexpr double kBuildBudgetMs = 8;

std::string changeLine(const std::string& from, const std::string& to, size_t frames, float maxMs) {
  char line[200];
  std::snprintf(line, sizeof line, "change %s->%s frames=%zu max=%.3f ms",
                from.empty() ? "(none)" : from.c_str(), to.c_str(), frames,
                static_cast<double>(maxMs));
  return line;
}
}  // namespace

Host::Host() = default;

Host::~Host() {
  if (renderer_ && frameSource() == renderer_.get()) setFrameSource(nullptr);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  // The device closes before SDL goes; the game falls back to silence.
  audio().useSilent();
  if (sdlStarted_) SDL_Quit();
}

bool Host::open(const HostConfig& config) {
  config_ = config;
  keepLargeBuffersOffTheHeap();
  if (config.headless) {
    audio().useSilent();
    if (!config.screenshot && !config.drawHeadlessFrame) {
      renderer_ = std::make_unique<NullRenderer>();
      setFrameSource(renderer_.get());
      return true;
    }
    return openOffscreen();
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("HOST", std::string("cannot open a window (") + SDL_GetError() +
                         "); run with --headless where there is no display");
    return false;
  }
  sdlStarted_ = true;
  // Pads are welcome but not needed: without them the game plays on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    logError("HOST", std::string("no game controllers: ") + SDL_GetError());
  // The sound device opens after the first frame (see run()): it takes a tenth of a second
  // that the loading screen, silent anyway, hides, instead of delaying the window.
  audioPending_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logError("HOST", std::string("SDL_CreateWindow: ") + SDL_GetError());
    return false;
  }
  // Buttons are sized to stay fingertip-sized down to this window, not below it.
  SDL_SetWindowMinimumSize(window_, static_cast<int>(kSmallestWindow.x),
                           static_cast<int>(kSmallestWindow.y));
  // No vsync: the loop paces itself at the target frame rate.
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    logError("HOST", std::string("SDL_CreateRenderer: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  setFrameSource(renderer_.get());
  // Images painted for 1920x1080 are kept at the size this window shows them (the larger of
  // the two scales, so that nothing is ever drawn from fewer pixels than it covers).
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH) == 0 && outH > 0)
    images().setTextureScale(
        std::max(static_cast<float>(outW) / 1920.f, static_cast<float>(outH) / 1080.f));
  return true;
}

bool Host::openOffscreen() {
  // A picture without a display: SDL's software renderer on a plain surface.
  if (SDL_Init(0) != 0) {
    logError("HOST", std::string("SDL_Init: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdlRenderer_) {
    logError("HOST", std::string("software renderer: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  setFrameSource(renderer_.get());
  return true;
}

void Host::toggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Host::pollEvents(Input& input) {
  input.beginFrame();
  input.setScreenSize(renderer_->outputSize());
  if (!window_) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Vec2 windowSize{static_cast<float>(w), static_cast<float>(h)};
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    feedSdlEvent(input, e, windowSize, input.screenSize());
  }
  if (input.keyPressed(Key::F11)) toggleFullscreen();
  return open;
}

int Host::run(World& world) {
  const float frameTime = 1.f / config_.targetFps;
  // Headless frames are fixed steps; waiting on the decoder thread would make them vary.
  world.screens().setDecodeInPlace(config_.headless);
  // A window run builds screens in what is left of each frame: a screen change then lasts as
  // long as its work, not one frame per step. Headless runs keep one step a frame.
  if (!config_.headless) world.screens().setStepBudgetMs(kBuildBudgetMs);
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  // A paused game clock must not keep a timed run alive forever.
  const double realLimit = config_.seconds ? *config_.seconds * 10 + 10 : 0;
  std::vector<float> workMs;
  // Screen changes under way and finished, for the frame statistics.
  struct Change {
    std::string from;
    size_t frames = 0;
    float maxMs = 0;
    int tail = -1;  // frames left after the switch-over; -1 while still loading
  };
  std::optional<Change> change;
  std::vector<std::string> changes;
  std::vector<std::string> longFrames;
  for (;;) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    // A closed window still draws one last frame, so --screenshot gets its picture.
    bool closing = !pollEvents(world.input());
    if (inputHook_) inputHook_(world);
    dispatchUiInput(world);
    float dt = frameTime;
    if (!config_.headless) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq)) *
           config_.gameSpeed;
      last = now;
    }
    // Decoded images first, so a screen waiting on them can go on this very frame.
    images().update(world.screens().loading() && !config_.headless ? kBuildBudgetMs : 4);
    // Finished downloads reach their callbacks before the frame's logic; nothing waits here.
    http().step();
    world.step(dt);
    launcher().reap();
    audio().update(world.clock().unscaledDeltaTime());
    bool lastFrame = quit_ || closing;
    if (config_.seconds &&
        (world.clock().time() + 1e-9 >= *config_.seconds || world.clock().realTime() >= realLimit))
      lastFrame = true;
    // Headless draws only the frames a picture is taken of (the last one for --screenshot, or
    // those a script asks for): the walks would be wasted, and drawing in software is slow.
    // A capture asked for this frame (a screenshot share) is drawn off-screen too.
    bool captured = takeFrameWanted();
    if (captured && !sdlRenderer_ && !openOffscreen()) captured = false;
    const bool drawsNothing = config_.headless && !(lastFrame && config_.screenshot) && !captured &&
                              !(config_.drawHeadlessFrame && config_.drawHeadlessFrame());
    if (!drawsNothing) renderer_->begin(kClear);
    if (drawsNothing) {
      // Nothing would reach a picture: only what drawing tells the camera is kept.
      if (Camera* camera = Camera::active(world)) camera->setOutputSize(renderer_->outputSize());
    } else {
      drawWorld(world, *renderer_);
      drawUi(world, *renderer_);
      if (drawHook_) drawHook_(*renderer_);
    }
    world.endFrame();
    if (lastFrame && config_.screenshot && !renderer_->screenshot(*config_.screenshot))
      exitCode_ = exitCode_ ? exitCode_ : 1;
    if (!drawsNothing) renderer_->present();
    if (audioPending_) {
      audioPending_ = false;
      audio().openDevice();
    }
    if (!afterPresent_.empty()) {
      // Taken out first: a call may ask for the next frame again.
      auto calls = std::move(afterPresent_);
      afterPresent_.clear();
      for (auto& fn : calls) fn();
    }
    if (config_.frameStats) {
      float ms = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) *
                                    1000.0 / static_cast<double>(freq));
      workMs.push_back(ms);
      // Which frames were long, and where: a figure alone does not say what to look at.
      if (ms > kLongFrameMs && longFrames.size() < kLongFramesShown) {
        char line[160];
        std::snprintf(line, sizeof line, "long frame %zu at %.2f s on '%s': %.1f ms", workMs.size(),
                      world.clock().realTime(), world.screens().current().c_str(),
                      static_cast<double>(ms));
        longFrames.push_back(line);
      }
      if (!change && world.screens().loading()) change = Change{world.screens().current()};
      if (change) {
        ++change->frames;
        change->maxMs = std::max(change->maxMs, ms);
        if (change->tail < 0 && !world.screens().loading()) change->tail = kChangeTailFrames;
        if (change->tail >= 0 && change->tail-- == 0) {
          changes.push_back(
              changeLine(change->from, world.screens().current(), change->frames, change->maxMs));
          change.reset();
        }
      }
    }
    if (lastFrame) break;
    if (!config_.headless) {
      // Sleep off what is left of the frame; the work itself never waits.
      double used =
          static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(freq);
      if (used < frameTime) SDL_Delay(static_cast<Uint32>((frameTime - used) * 1000));
    }
  }
  if (config_.frameStats) {
    for (const std::string& c : changes) logInfo("FRAMES", c);
    for (const std::string& l : longFrames) logInfo("FRAMES", l);
    logFrameStats(workMs);
    logMemory();
  }
  return exitCode_;
}

void Host::logMemory() {
  char line[200];
  std::snprintf(line, sizeof line, "images=%zu textures=%.1f MB", images().imageCount(),
                static_cast<double>(images().textureBytes()) / 1e6);
  std::string text = line;
  // Where the system tells (Linux, Android), the resident size at the last frame and its peak.
  std::ifstream status("/proc/self/status");
  for (std::string l; std::getline(status, l);)
    if (l.rfind("VmRSS:", 0) == 0 || l.rfind("VmHWM:", 0) == 0) {
      size_t at = l.find_first_not_of(" \t", 6);
      text += " " + l.substr(0, 5) + "=" + (at == std::string::npos ? "" : l.substr(at));
    }
  logInfo("MEMORY", text);
}

void Host::logFrameStats(std::vector<float> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
  };
  char line[160];
  std::snprintf(line, sizeof line, "frames=%zu median=%.3f ms p99=%.3f ms max=%.3f ms", ms.size(),
                static_cast<double>(at(0.5)), static_cast<double>(at(0.99)),
                static_cast<double>(ms.back()));
  logInfo("FRAMES", line);
}

}  // namespace engine
