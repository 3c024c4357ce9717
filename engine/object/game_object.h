// A node of the scene tree: name, tag, layer, active flag, transform, children, components.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/handle.h"
#include "engine/object/transform.h"
#include "engine/object/value.h"

namespace engine {

class Component;
class ObjectTree;
class World;

/// Created and destroyed only through World; refer to it across frames by handle().
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Runs awake/onEnable or onDisable on the affected subtree at once.
  void setActive(bool active);

  /// Survives screen changes (moved to the top of the tree).
  void keepAcrossScreens();
  bool keptAcrossScreens() const { return kept_; }

  /// Local placement; write it freely: world values notice the change on their next read.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// Cached: rebuilt when this object's or an ancestor's local values or parent changed.
  Affine worldMatrix() const { return worldFrame().matrix; }
  Vec3 position() const;  // world position; z is the local z summed up the tree
  void setPosition(Vec3 world);
  Vec2 localPosition2() const { return transform_.localPosition.xy(); }
  /// Rotation in world space, degrees.
  float rotation() const;
  /// World-space x mirror: true when an odd number of objects up the tree are flipped.
  bool mirrored() const;

  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (null: top of the tree), keeping its world position
  /// when `keepWorld` is set. Appended after the existing children.
  void setParent(GameObject* parent, bool keepWorld = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  /// Direct child by name, or a path of names separated by '/'.
  GameObject* find(std::string_view path) const;
  /// Any descendant by name, depth first.
  GameObject* findDeep(std::string_view name) const;
  /// Descendant by child positions: childAt({0, 3}) is child 3 of child 0.
  GameObject* childAt(std::initializer_list<size_t> path) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    // Walks and overlays ask every object for the same few kinds each frame: each answer is
    // kept until a component is added (components are never taken off one by one).
    const std::type_info* kind = &typeid(T);
    for (const auto& [k, found] : lookups_)
      if (k == kind) return static_cast<T*>(found);
    T* hit = nullptr;
    for (auto& c : components_)
      if ((hit = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({kind, static_cast<void*>(hit)});
    return hit;
  }
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Calls operation `op` on every component that has it; false when none had it.
  bool sendMessage(std::string_view op, const Value& arg = {});

  ObjectHandle handle() const { return handle_; }
  /// The world this object lives in (defined with World, in the scene layer).
  World& world() const;
  /// The same world as the object model sees it.
  ObjectTree& tree() const { return *tree_; }
  /// Queues removal of this object and its children; applied between phases of the frame.
  void destroy();
  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class ObjectTree;
  GameObject(ObjectTree& tree, ObjectHandle handle, std::string name);
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool becameActive);

  /// The world transform and what it was built from; valid while `local`, `parent` and the
  /// parent's version match, so a change anywhere up the tree is seen without marking.
  struct WorldFrame {
    Affine matrix;
    float z = 0;
    bool mirrored = false;
    uint64_t version = 0;  // 0: never built; else unique across the world's rebuilds
    uint64_t parentVersion = 0;
    uint64_t checkedIn = 0;  // the transform-read pass that last checked it
    const GameObject* parent = nullptr;
    Transform local;
    float cos = 1, sin = 0;  // of local.localRotation
  };
  const WorldFrame& worldFrame() const;

  ObjectTree* tree_;
  ObjectHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool kept_ = false;
  bool destroyQueued_ = false;
  Transform transform_;
  mutable WorldFrame frame_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  /// getComponent's answers by kind (the T* itself, or null), dropped when one is added.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
};

/// Calls `op` with `arg` on the object behind `target`, if it still exists.
bool sendMessage(World& world, ObjectHandle target, std::string_view op, const Value& arg = {});

}  // namespace engine
