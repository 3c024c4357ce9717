// Base of every component: lifecycle hooks, operations by name, delayed calls and routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/hooks.h"
#include "engine/object/value.h"
#include "engine/string_map.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class ObjectTree;
class World;
class Collider;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Lifecycle, in Unity's order: awake when the object is first active, onEnable, start once
  // before the first frame it is active, then the opted-in per-frame hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// First contact of a trigger area with `other` (physics; either side may be the trigger).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  /// First contact of two solid colliders.
  virtual void onCollisionEnter(Collider& /*other*/) {}

  /// The owning object; components live only attached to one.
  GameObject& gameObject() const;
  /// The owning object's world (defined with World, in the scene layer).
  World& world() const;
  bool attached() const { return object_ != nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  uint32_t hooks() const { return hooks_; }
  /// Order of attachment within its world: a component attached earlier has a smaller one.
  uint64_t serial() const { return serial_; }
  /// The kind of world list this component joins while active and enabled (0: none).
  uint32_t kind() const { return kind_; }

  /// Calls operation `op` registered with addOperation; false when there is none.
  bool call(std::string_view op, const Value& arg = {});
  bool hasOperation(std::string_view op) const;

  // Delayed calls and routines go through the world's scheduler; they are defined with World.

  /// Calls operation `op` after `seconds` of game time (Unity's Invoke).
  void invoke(std::string_view op, float seconds);
  /// Calls `fn` after `seconds` of game time; `name` identifies it for cancelInvoke.
  void invoke(std::string_view name, float seconds, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  /// Starts a routine owned by this component; it runs at once up to its first wait and ends
  /// when the component or its object is removed. Returns an id for stopRoutine (0 when it
  /// finished at once or the object is inactive, which refuses it).
  uint64_t startRoutine(Routine routine);
  void stopRoutine(uint64_t id);
  void stopAllRoutines();

 protected:
  /// Opt into per-frame hooks; call from the constructor.
  void useHooks(uint32_t hooks) { hooks_ = hooks; }
  /// Joins the world's list of `kind` (from newComponentKind) while active and enabled; call
  /// from the constructor.
  void useKind(uint32_t kind) { kind_ = kind; }
  void addOperation(std::string name, std::function<void(const Value&)> fn);

 private:
  friend class GameObject;
  friend class ObjectTree;
  GameObject* object_ = nullptr;
  uint32_t hooks_ = kHookNone;
  uint32_t kind_ = 0;
  uint64_t serial_ = 0;
  // Positions in the world's lists, -1 when out: one per frame hook, the kind list, starts.
  int32_t hookSlots_[3] = {-1, -1, -1};
  int32_t kindSlot_ = -1;
  int32_t startSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // onEnable ran and onDisable has not
  StringMap<std::function<void(const Value&)>> operations_;
};

}  // namespace engine
