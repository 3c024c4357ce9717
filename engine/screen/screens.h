// Screens by name: builders that fill a new screen over several frames, with progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/handle.h"
#include "engine/string_map.h"

namespace engine {

class GameObject;
class World;

/// Handed to a screen builder. Objects made under root() stay inactive until the whole
/// screen is ready; step() queues more building work, one step per frame.
class ScreenBuild {
 public:
  ScreenBuild(World& world, GameObject& root) : world_(world), root_(root) {}
  World& world() const { return world_; }
  GameObject& root() const { return root_; }
  void step(std::function<void()> work) { steps_.push_back(std::move(work)); }

 private:
  friend class Screens;
  World& world_;
  GameObject& root_;
  std::vector<std::function<void()>> steps_;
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
  bool loading() const { return pending_ != nullptr; }
  /// 0 to 0.9 while building, 1 once the new screen is in place.
  float progress() const;
  const std::string& current() const { return current_; }

  /// Called by the world once per frame: one building step, or the switch-over.
  void step();
  /// Called after each switch-over with the screen's name.
  void onLoaded(std::function<void(const std::string&)> fn) { onLoaded_ = std::move(fn); }

 private:
  struct Pending;
  void finish();

  World& world_;
  StringMap<ScreenBuilder> builders_;
  std::unique_ptr<Pending> pending_;
  std::string current_;
  float lastProgress_ = 1;
  std::function<void(const std::string&)> onLoaded_;
};

}  // namespace engine
