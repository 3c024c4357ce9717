// Screens by name: builders that fill a new screen over several frames, with progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/handle.h"
#include "engine/render/image_cache.h"
#include "engine/string_map.h"

namespace engine {

class GameObject;
class World;

/// Handed to a screen builder. Objects made under root() stay inactive until the whole
/// screen is ready; step() queues more building work, one step per frame.
class ScreenBuild {
 public:
  ScreenBuild(World& world, GameObject& root, ImageOwner imageOwner = 0)
      : world_(world), root_(root), imageOwner_(imageOwner) {}
  World& world() const { return world_; }
  GameObject& root() const { return root_; }
  void step(std::function<void()> work) { steps_.push_back({std::move(work), {}}); }
  /// Images the screen uses, as one step that lasts until they can all be drawn. Decoding
  /// starts now, in the background; the screen lets go of them when it goes.
  void preload(std::vector<std::string> images);
  /// A step that preloads every image the tree built by the steps before it shows, hidden
  /// panels included: the safety net for trees too big to list by hand. Images made later
  /// (spawned, pooled) still need a list of their own.
  void preloadTreeImages();
  /// Who holds this screen's images (in the image cache).
  ImageOwner imageOwner() const { return imageOwner_; }

 private:
  friend class Screens;
  struct Step {
    std::function<void()> work;       // null for a preload
    std::vector<std::string> images;  // what a preload waits for
  };
  World& world_;
  GameObject& root_;
  ImageOwner imageOwner_;
  std::vector<Step> steps_;
  size_t done_ = 0;
};

using ScreenBuilder = std::function<void(ScreenBuild&)>;

class Screens {
 public:
  explicit Screens(World& world);
  ~Screens();

  void add(std::string name, ScreenBuilder builder);
  bool has(std::string_view name) const;

  /// Starts building `name` in the background. False (and logged) for an unknown name.
  bool load(std::string_view name);
  /// Like load(), but the screen joins the current one, which stays (as does current()).
  bool loadAdditive(std::string_view name);
  /// Builds `name` completely right now (the first screen of the game, tests).
  bool loadNow(std::string_view name);
  /// Every build waits for its images on the spot, so a screen is ready after the same
  /// number of frames on any machine (headless runs repeat exactly for a seed).
  void setDecodeInPlace(bool inPlace) { inPlace_ = inPlace; }
  /// Building steps a frame may take, in milliseconds of real time: 0 (the default) takes one
  /// step a frame, so that a build lasts the same number of frames everywhere; more lets a
  /// window run go on while the frame has time left. The switch-over always has its own frame.
  void setStepBudgetMs(double ms) { budgetMs_ = ms; }
  bool loading() const { return pending_ != nullptr; }
  /// 0 to 0.9 while building, 1 once the new screen is in place.
  float progress() const;
  const std::string& current() const { return current_; }

  /// Called by the world once per frame: one building step, or the switch-over. Preloads that
  /// have arrived take no frame of their own.
  void step();
  /// Called after each switch-over with the screen's name.
  void onLoaded(std::function<void(const std::string&)> fn) { onLoaded_ = std::move(fn); }

 private:
  struct Pending;
  /// One building step, or the switch-over when `mayFinish`; true when a step was taken.
  bool stepOnce(bool mayFinish);
  void finish();

  World& world_;
  StringMap<ScreenBuilder> builders_;
  std::unique_ptr<Pending> pending_;
  std::string current_;
  float lastProgress_ = 1;
  bool now_ = false;  // inside loadNow(): preloads are waited for on the spot
  bool inPlace_ = false;
  double budgetMs_ = 0;
  std::function<void(const std::string&)> onLoaded_;
};

}  // namespace engine
