// The sandbox's life: crates rain down, an archer shoots along its aim arc, a walker
// ragdolls when clicked, and the UI is wired to it.
#pragma once

#include <deque>
#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/object_pool.h"

namespace screens {

class SandboxController : public engine::Component {
 public:
  SandboxController();

  engine::ObjectHandle archer;
  engine::ObjectHandle walker;
  engine::ObjectHandle bodies;  // parent of falling crates
  /// Hidden arrows made from the "Arrow" template; shooting takes one, it puts itself back.
  engine::ComponentRef<engine::ObjectPool> arrows;
  std::vector<engine::ObjectHandle> aimDots;
  /// The sound settings panel, in the settings panel's child order.
  engine::ObjectHandle settingPanel;
  float groundY = -28;

  void start() override;
  void update() override;

  /// Drops a handful of crates at once (the "Drop" button).
  void dropCrates(int count);
  /// An arrow flying at `at` went into the walker's hit box.
  void arrowStruckWalker(engine::Vec2 at);

 private:
  engine::Routine rain();
  engine::Routine shootLoop();
  void spawnCrate(engine::Vec2 at);
  void shootArrow();
  void placeAimDots();
  void knockDown(engine::Vec2 from);

  engine::Vec2 aimImpulse_{};
  engine::Vec2 spawnPoint_{};
  std::deque<engine::ObjectHandle> crates_;
  bool walkerDown_ = false;
  float walkerDownTime_ = 0;
};

}  // namespace screens
