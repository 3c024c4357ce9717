// Scene tree nodes: hierarchy, activation and component attachment.
#include "engine/object/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/component.h"
#include "engine/object/object_tree.h"

namespace engine {

// Keeps the scene tree's parent and child links, turns activation changes into component
// notifications, and works out world placement on demand. Local transforms can be written without
// telling anyone, so reads go through worldFrame(), which compares the stored inputs with the
// current ones and rebuilds on a difference. An object without a parent sits in the tree's root
// list, and the reordering code treats that list just like a parent's children. Version, serial
// and read-pass counters live in the ObjectTree shared by its objects.
GameObject::GameObject(ObjectTree& tree, ObjectHandle handle, std::string name)
    : tree_(&tree), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the effective state stays off whichever way this flag goes, so only
  // the flag is stored and no component is told.
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive) propagateActive(active);
}

void GameObject::propagateActive(bool becameActive) {
  // This object's own flag may just have turned off (setActive(false)); it still must hear.
  if (becameActive) {
    // Indexed, with the size read again each turn, because a hook that attaches a component can
    // reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) tree_->componentActivated(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) tree_->componentDeactivated(*components_[i]);
  }
  // Children whose own flag is off are unaffected.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->propagateActive(becameActive);
}

void GameObject::keepAcrossScreens() {
  if (parent_) setParent(nullptr, true);
  kept_ = true;
}

namespace {
bool sameLocal(const Transform& a, const Transform& b) {
  return a.localPosition.x == b.localPosition.x && a.localPosition.y == b.localPosition.y &&
         a.localPosition.z == b.localPosition.z && a.localRotation == b.localRotation &&
         a.flipY == b.flipY && a.localScale.x == b.localScale.x &&
         a.localScale.y == b.localScale.y && a.localScale.z == b.localScale.z;
}
}  // namespace

// Within one nonzero read pass a checked frame is returned at once, without climbing the tree.
// Otherwise the parent is brought up to date first and its version compared. If the parent
// rebuilds from version 7 to 8, a child that stored 7 rebuilds too and takes a new version, which
// its own children then notice.
const GameObject::WorldFrame& GameObject::worldFrame() const {
  WorldFrame& f = frame_;
  const uint64_t pass = tree_->transformReads_;
  if (pass != 0 && f.checkedIn == pass) return f;
  const WorldFrame* up = parent_ ? &parent_->worldFrame() : nullptr;
  const uint64_t upVersion = up ? up->version : 0;
  if (f.version == 0 || f.parent != parent_ || f.parentVersion != upVersion ||
      !sameLocal(f.local, transform_)) {
    const Transform& t = transform_;
    if (f.version == 0 || f.local.localRotation != t.localRotation) {
      float rad = t.localRotation * std::numbers::pi_v<float> / 180.f;
      f.cos = std::cos(rad);
      f.sin = std::sin(rad);
    }
    // Transform::localMatrix, with the turn's cosine and sine kept from the last rebuild.
    float sx = t.localScale.x * (t.flipY ? -1.f : 1.f), sy = t.localScale.y;
    Affine local;
    local.a = f.cos * sx;
    local.b = f.sin * sx;
    local.c = -f.sin * sy;
    local.d = f.cos * sy;
    local.tx = t.localPosition.x;
    local.ty = t.localPosition.y;
    f.matrix = up ? up->matrix * local : local;
    f.z = (up ? up->z : 0) + t.localPosition.z;
    // Two flips cancel: a flipped child of a mirrored parent is not mirrored.
    f.mirrored = (up && up->mirrored) != t.flipY;
    f.local = t;
    f.parent = parent_;
    f.parentVersion = upVersion;
    f.version = ++tree_->transformVersion_;
  }
  f.checkedIn = pass;
  return f;
}

Vec3 GameObject::position() const {
  const WorldFrame& f = worldFrame();
  return {f.matrix.tx, f.matrix.ty, f.z};
}

// Converts x and y through the inverse of the parent's matrix, while z is only summed: world z 5
// under a parent at z 2 stores 3.
void GameObject::setPosition(Vec3 world) {
  Vec2 local = world.xy();
  float parentZ = 0;
  if (parent_) {
    const WorldFrame& up = parent_->worldFrame();
    local = up.matrix.inverse().apply(world.xy());
    parentZ = up.z;
  }
  transform_.localPosition = {local.x, local.y, world.z - parentZ};
}

float GameObject::rotation() const {
  const Affine& m = worldFrame().matrix;
  // A mirror negates both a and b, which alone would turn the angle by 180 degrees. A flipped root
  // at 30 degrees has a = -0.87 and b = -0.5; negating both gives 30 again.
  float sx = mirrored() ? -1.f : 1.f;
  return std::atan2(m.b * sx, m.a * sx) * 180.f / std::numbers::pi_v<float>;
}

bool GameObject::mirrored() const {
  return worldFrame().mirrored;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) assert(p != this && "cycle in the scene tree");
  bool wasActive = activeInHierarchy();
  // Read before relinking, since position() follows parent_ and would afterwards answer for the
  // new place.
  Vec3 worldPos = position();
  auto& oldList = parent_ ? parent_->children_ : tree_->rootList_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : tree_->rootList_).push_back(this);
  if (parent_) kept_ = false;
  if (keepWorld) setPosition(worldPos);
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) {
    // Only the change of the parent chain matters; this object's own flag is unchanged.
    propagateActive(isActive);
  }
}

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : tree_->rootList_;
  return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::setSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : tree_->rootList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A. Larger
  // values mean the end.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Takes the first child matching each part and never backtracks, so a later sibling of the same
// name is not tried. An empty path gives null.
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
  ref.serial_ = ++tree_->nextSerial_;
  components_.push_back(std::move(c));
  // A remembered null or earlier answer may no longer hold. This comes before activation so that
  // hooks looking up components search afresh.
  lookups_.clear();
  if (activeInHierarchy()) tree_->componentActivated(ref);
}

bool GameObject::sendMessage(std::string_view op, const Value& arg) {
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->call(op, arg);
  return any;
}

void GameObject::destroy() {
  tree_->destroy(*this);
}

}  // namespace engine
