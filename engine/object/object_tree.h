// The object model: every object's slot and generation, the tree, component lifecycles and
// the lists of components per frame hook and per kind. Knows no clock, physics or screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component_list.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/hooks.h"

namespace engine {

class Component;

/// The base of World (engine/scene/world.h), which adds the systems and the frame.
class ObjectTree {
 public:
  ObjectTree(const ObjectTree&) = delete;
  ObjectTree& operator=(const ObjectTree&) = delete;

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

 protected:
  ObjectTree() = default;
  /// Subclasses call clear() in their own destructor, while their systems still exist.
  virtual ~ObjectTree();

  /// Starts due this frame, then the components of one frame hook (kHookUpdate, ...).
  void runStarts();
  void runHook(uint32_t hook);
  /// Told when a component's object leaves the active tree (its routines stop) and when a
  /// component goes away for good (everything scheduled for it goes).
  virtual void componentLeftActiveTree(Component&) {}
  virtual void componentGone(Component&) {}

 private:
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
  friend class GameObject;
};

}  // namespace engine
