// The frame loop around a World: a window with SDL, or a headless run at a fixed 1/60 s.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;
class Input;

struct HostConfig {
  bool headless = false;
  /// Stop once this much game time has passed.
  std::optional<double> seconds;
  /// PNG of the last frame drawn.
  std::optional<std::filesystem::path> screenshot;
  /// Headless runs without `screenshot` draw off-screen the frames this asks for, asked after
  /// each frame's step (pictures taken along the way by the draw hook); null draws none.
  std::function<bool()> drawHeadlessFrame;
  std::string title = "Bowrider";
  int width = 1280, height = 720;
  float targetFps = 60;
  /// Game seconds per real second of a window run: below 1 for slowed playtests.
  float gameSpeed = 1;
  /// Logs at the end: the median, 99th percentile and longest of the frames' work time, the
  /// longest frame of each screen change, and the memory held (images, resident size).
  bool frameStats = false;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Opens the window (or the off-screen surface); false with a logged reason on failure.
  bool open(const HostConfig& config);
  Renderer& renderer() { return *renderer_; }

  /// Extra input each frame after the window's events, before the UI takes its share (a
  /// built-in player feeding the pointer as a person would).
  void setInputHook(std::function<void(World&)> hook) { inputHook_ = std::move(hook); }

  /// Extra drawing each frame after the world's UI (world sprites come before it).
  void setDrawHook(std::function<void(Renderer&)> hook) { drawHook_ = std::move(hook); }

  /// Calls `fn` once, right after the next frame is shown (headless: after the next frame).
  void afterNextPresent(std::function<void()> fn) { afterPresent_.push_back(std::move(fn)); }

  /// Runs frames until the window closes or the time is up; returns the exit code.
  int run(World& world);

  /// Asks the loop to stop after the current frame.
  void quit(int exitCode = 0) {
    quit_ = true;
    exitCode_ = exitCode;
  }

 private:
  void logFrameStats(std::vector<float> ms);
  void logMemory();
  /// Starts the input's frame and feeds it the window's events; false once it is closed.
  bool pollEvents(Input& input);
  void toggleFullscreen();
  /// SDL's software renderer on a 1920x1080 surface: headless pictures.
  bool openOffscreen();

  HostConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::function<void(Renderer&)> drawHook_;
  std::function<void(World&)> inputHook_;
  std::vector<std::function<void()>> afterPresent_;
  bool sdlStarted_ = false;
  bool audioPending_ = false;  // a window run opens the sound device after its first frame
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
