// Scene tree nodes: hierarchy, activation and component attachment.
#include "engine/object/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/world.h"

namespace engine {

GameObject::GameObject(World& world, ObjectHandle handle, std::string name)
    : world_(&world), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive) propagateActive(active);
}

void GameObject::propagateActive(bool becameActive) {
  // This object's own flag may just have turned off (setActive(false)); it still must hear.
  if (becameActive) {
    for (size_t i = 0; i < components_.size(); ++i) world_->componentActivated(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) world_->componentDeactivated(*components_[i]);
  }
  // Children whose own flag is off are unaffected.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->propagateActive(becameActive);
}

void GameObject::keepAcrossScreens() {
  if (parent_) setParent(nullptr, true);
  kept_ = true;
}

Affine GameObject::worldMatrix() const {
  Affine m = transform_.localMatrix();
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->transform_.localMatrix() * m;
  return m;
}

Vec3 GameObject::position() const {
  float z = 0;
  for (const GameObject* o = this; o; o = o->parent_) z += o->transform_.localPosition.z;
  Affine parentM = parent_ ? parent_->worldMatrix() : Affine{};
  Vec2 p = parentM.apply(transform_.localPosition.xy());
  return {p.x, p.y, z};
}

void GameObject::setPosition(Vec3 world) {
  float parentZ = 0;
  for (const GameObject* p = parent_; p; p = p->parent_) parentZ += p->transform_.localPosition.z;
  Vec2 local = parent_ ? parent_->worldMatrix().inverse().apply(world.xy()) : world.xy();
  transform_.localPosition = {local.x, local.y, world.z - parentZ};
}

float GameObject::rotation() const {
  Affine m = worldMatrix();
  float sx = mirrored() ? -1.f : 1.f;
  return std::atan2(m.b * sx, m.a * sx) * 180.f / std::numbers::pi_v<float>;
}

bool GameObject::mirrored() const {
  bool m = false;
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->transform_.flipY) m = !m;
  return m;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) assert(p != this && "cycle in the scene tree");
  bool wasActive = activeInHierarchy();
  Vec3 worldPos = position();
  auto& oldList = parent_ ? parent_->children_ : world_->rootList_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : world_->rootList_).push_back(this);
  if (parent_) kept_ = false;
  if (keepWorld) setPosition(worldPos);
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) {
    // Only the change of the parent chain matters; this object's own flag is unchanged.
    propagateActive(isActive);
  }
}

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->rootList_;
  return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::setSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : world_->rootList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::findDeep(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* f = c->findDeep(name)) return f;
  }
  return nullptr;
}

GameObject* GameObject::childAt(std::initializer_list<size_t> path) const {
  const GameObject* at = this;
  for (size_t i : path) {
    at = at->child(i);
    if (!at) return nullptr;
  }
  return const_cast<GameObject*>(at);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  if (activeInHierarchy()) world_->componentActivated(ref);
}

bool GameObject::sendMessage(std::string_view op, const Value& arg) {
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->call(op, arg);
  return any;
}

void GameObject::destroy() {
  world_->destroy(*this);
}

bool sendMessage(World& world, ObjectHandle target, std::string_view op, const Value& arg) {
  GameObject* obj = world.get(target);
  return obj && obj->sendMessage(op, arg);
}

}  // namespace engine
