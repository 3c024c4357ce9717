// The scene: owns every object, the clock, the scheduler and the screens; runs frame phases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/component_list.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/screen/screens.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tweens.h"

namespace engine {

class PhysicsWorld;
class SettingsStore;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// A new active object at the top of the tree or under `parent`.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  /// Null for a handle whose object is gone (or queued for removal when `evenDying` is off).
  GameObject* get(ObjectHandle h, bool evenDying = false) const;
  /// Queues removal of `obj` and its subtree; applied by flushDestroyed().
  void destroy(GameObject& obj);
  void flushDestroyed();
  /// Removes every object now (shutdown, tests).
  void clear();

  std::vector<GameObject*> roots() const;
  /// First active object named `name` anywhere in the tree.
  GameObject* find(std::string_view name) const;
  size_t objectCount() const { return live_; }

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

  /// The active, enabled components of `kind` (see Component::useKind), in no fixed order:
  /// sort by serial() where the order shows. Walk it with forEach.
  ComponentList& activeOfKind(uint32_t kind);
  const ComponentList& activeOfKind(uint32_t kind) const;

  /// Between these, each object's world transform is checked against its local values once
  /// rather than on every read: for passes that only read transforms, such as drawing.
  void beginTransformReads();
  void endTransformReads();

  // Used by GameObject and Component.
  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  void componentRemoved(Component& c);

 private:
  void runStarts();
  void runHook(uint32_t hook);
  void leaveLists(Component& c);
  void destroyNow(GameObject& obj);

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> rootList_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<Component*> startQueue_;
  ComponentList updaters_[3];  // by hook: update, late update, fixed update
  std::vector<ComponentList> kinds_;
  size_t live_ = 0;
  uint64_t nextSerial_ = 0;
  uint64_t transformVersion_ = 0;  // last version given to a rebuilt world transform
  uint64_t transformReads_ = 0;    // the read pass under way, 0 when none
  Clock clock_;
  Scheduler scheduler_;
  Screens screens_;
  Tweens tweens_;
  Input input_{this};
  SettingsStore* settings_ = nullptr;
  std::function<void(float)> fixedHook_;
  std::unique_ptr<PhysicsWorld> physics_;  // last: goes first, after clear() emptied the tree
  friend class GameObject;
};

}  // namespace engine
