// The scene: the object tree with the systems it runs (clock, scheduler, tweens, screens,
// input, physics) and the phases of a frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/input.h"
#include "engine/object/object_tree.h"
#include "engine/screen/screens.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tweens.h"

namespace engine {

class PhysicsWorld;
class SettingsStore;

class World : public ObjectTree {
 public:
  World();
  ~World() override;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Screens& screens() { return screens_; }
  /// Running tweens; stepped once a frame after the update phase.
  Tweens& tweens() { return tweens_; }
  /// Pointer and keys of this frame, fed by the host (or a test) before step().
  Input& input() { return input_; }
  const Input& input() const { return input_; }

  /// The settings store the game reads and writes; set once by whoever opened it.
  SettingsStore* settings() const { return settings_; }
  void setSettings(SettingsStore* store) { settings_ = store; }

  /// One frame lasting `realSeconds`: starts, fixed steps, update, scheduler, late update,
  /// removals, one screen-building step. Drawing and endFrame() follow. Within one hook the
  /// order of components is not fixed (one leaving takes the last one's place); one enabled
  /// during a hook waits for the next frame, one disabled during it is skipped.
  void step(float realSeconds);
  void endFrame();

  /// The 2D physics of this world, made on first use and stepped in every fixed step.
  PhysicsWorld& physics();

  /// Hooks for systems that run inside the fixed step (physics).
  void setFixedStepHook(std::function<void(float)> hook) { fixedHook_ = std::move(hook); }

 protected:
  void componentLeftActiveTree(Component& c) override;
  void componentGone(Component& c) override;

 private:
  Clock clock_;
  Scheduler scheduler_;
  Screens screens_;
  Tweens tweens_;
  Input input_{this};
  SettingsStore* settings_ = nullptr;
  std::function<void(float)> fixedHook_;
  std::unique_ptr<PhysicsWorld> physics_;  // last: goes first, after clear() emptied the tree
};

}  // namespace engine
