// Object slots with generations, lifecycle dispatch and the component lists.
#include "engine/object/object_tree.h"

#include <algorithm>
#include <cassert>

#include "engine/log.h"
#include "engine/object/component.h"

namespace engine {

namespace {
int hookSlot(uint32_t hook) {
  switch (hook) {
    case kHookUpdate:
      return 0;
    case kHookLateUpdate:
      return 1;
    default:
      return 2;
  }
}
}  // namespace

ObjectTree::~ObjectTree() {
  clear();
}

GameObject& ObjectTree::create(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object.reset(new GameObject(*this, {index, slot.generation}, std::move(name)));
  GameObject& obj = *slot.object;
  ++live_;
  rootList_.push_back(&obj);
  if (parent) obj.setParent(parent);
  return obj;
}

GameObject* ObjectTree::get(ObjectHandle h, bool evenDying) const {
  if (h.isNull() || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  if (!s.object || s.generation != h.generation) return nullptr;
  if (!evenDying && s.object->destroyQueued_) return nullptr;
  return s.object.get();
}

void ObjectTree::destroy(GameObject& obj) {
  if (obj.destroyQueued_) return;
  obj.destroyQueued_ = true;
  destroyQueue_.push_back(obj.handle());
}

void ObjectTree::flushDestroyed() {
  // Destroy hooks may queue more removals; keep going until none are left.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectHandle h : queue)
      if (GameObject* obj = get(h, true)) destroyNow(*obj);
  }
}

void ObjectTree::destroyNow(GameObject& obj) {
  // Children first, so a parent's onDestroy still sees a consistent object.
  while (!obj.children_.empty()) destroyNow(*obj.children_.back());
  bool active = obj.activeInHierarchy();
  for (auto& c : obj.components_) {
    if (active && c->enableNotified_) componentDeactivated(*c);
    if (c->awoken_) c->onDestroy();
  }
  for (auto& c : obj.components_) componentRemoved(*c);
  auto& list = obj.parent_ ? obj.parent_->children_ : rootList_;
  // Children go from the back, so most removals are the last one.
  if (!list.empty() && list.back() == &obj)
    list.pop_back();
  else
    list.erase(std::remove(list.begin(), list.end(), &obj), list.end());
  Slot& slot = slots_[obj.handle_.index];
  ++slot.generation;
  freeSlots_.push_back(obj.handle_.index);
  --live_;
  slot.object.reset();
}

void ObjectTree::clear() {
  for (auto* root : roots()) destroy(*root);
  flushDestroyed();
}

std::vector<GameObject*> ObjectTree::roots() const {
  return rootList_;
}

GameObject* ObjectTree::find(std::string_view name) const {
  for (auto* r : rootList_) {
    if (!r->activeInHierarchy() || r->destroyQueued_) continue;
    if (r->name() == name) return r;
    std::vector<GameObject*> stack(r->children_.rbegin(), r->children_.rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf_ || o->destroyQueued_) continue;
      if (o->name() == name) return o;
      stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
    }
  }
  return nullptr;
}

ComponentList& ObjectTree::activeOfKind(uint32_t kind) {
  if (kind >= kinds_.size()) kinds_.resize(kind + 1);
  return kinds_[kind];
}

const ComponentList& ObjectTree::activeOfKind(uint32_t kind) const {
  static const ComponentList kNone;
  return kind < kinds_.size() ? kinds_[kind] : kNone;
}

void ObjectTree::beginTransformReads() {
  // A number never used before, so no object's stamp from an earlier pass can match.
  transformReads_ = ++transformVersion_;
}

void ObjectTree::endTransformReads() {
  transformReads_ = 0;
}

void ObjectTree::componentActivated(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    // awake may have destroyed or deactivated the object.
    if (!c.object_ || c.object_->destroyQueued_ || !c.object_->activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.enableNotified_) return;
  c.enableNotified_ = true;
  c.onEnable();
  // onEnable may have turned its own object or component off again.
  if (!c.enableNotified_) return;
  for (uint32_t hook : {kHookUpdate, kHookLateUpdate, kHookFixedUpdate}) {
    const int i = hookSlot(hook);
    if ((c.hooks_ & hook) && c.hookSlots_[i] < 0) updaters_[i].add(c, c.hookSlots_[i]);
  }
  if (c.kind_ && c.kindSlot_ < 0) activeOfKind(c.kind_).add(c, c.kindSlot_);
  if (!c.started_ && c.startSlot_ < 0) {
    c.startSlot_ = static_cast<int32_t>(startQueue_.size());
    startQueue_.push_back(&c);
  }
}

void ObjectTree::leaveLists(Component& c) {
  for (int i = 0; i < 3; ++i) updaters_[i].remove(c.hookSlots_[i]);
  if (c.kind_) activeOfKind(c.kind_).remove(c.kindSlot_);
}

void ObjectTree::componentDeactivated(Component& c) {
  // Routines stop with their object going inactive, even those of a disabled component;
  // delayed calls keep their time.
  if (!c.object_->activeInHierarchy()) componentLeftActiveTree(c);
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  leaveLists(c);
  c.onDisable();
}

void ObjectTree::componentRemoved(Component& c) {
  componentGone(c);
  leaveLists(c);
  if (c.startSlot_ >= 0) {
    startQueue_[static_cast<size_t>(c.startSlot_)] = nullptr;
    c.startSlot_ = -1;
  }
}

void ObjectTree::runStarts() {
  // Components made during start() start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->startSlot_ = -1;
    // Like the frame hooks, start skips an object already queued for removal.
    if (c->started_ || !c->isActiveAndEnabled() || c->object_->destroyQueued_) continue;
    c->started_ = true;
    c->start();
  }
  // Every entry was taken out above; one left out waits to be queued again by activation.
  startQueue_.clear();
}

void ObjectTree::runHook(uint32_t hook) {
  // Components added this phase wait for the next frame; removals leave holes until the end.
  updaters_[hookSlot(hook)].forEach([hook](Component& c) {
    if (!c.started_ || c.object_->destroyQueued_) return;
    switch (hook) {
      case kHookUpdate:
        c.update();
        break;
      case kHookLateUpdate:
        c.lateUpdate();
        break;
      default:
        c.fixedUpdate();
        break;
    }
  });
}

}  // namespace engine
