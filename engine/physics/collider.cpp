// Colliders: settings kept on the component, shapes made and placed by the physics world.
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/detail/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr float kDefaultRadius = 0.5f;
constexpr Vec2 kDefaultBoxSize{1, 1};

// NaN fails the first comparison and infinity the second; zero is accepted.
bool usable(float v) {
  return v >= 0 && std::isfinite(v);
}

}  // namespace

Collider::~Collider() {
  // Does nothing when onDisable() already ran, since removeCollider() sets physics_ back to null.
  if (physics_) physics_->impl_->removeCollider(*this);
}

void Collider::onEnable() {
  // The check keeps a collider from taking a second slot while it still holds one.
  if (!physics_) world().physics().impl_->addCollider(*this);
}

void Collider::onDisable() {
  if (physics_) physics_->impl_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  trigger_ = trigger;
  if (!physics_) return;
  // A collider whose body was just released has a slot but no fixture until the next sync;
  // trigger_ is then enough, because attach() copies it into the new fixture.
  if (auto* slot = physics_->impl_->slotOf(*this); slot && slot->fixture)
    slot->fixture->SetSensor(trigger);
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
  // One bad value refuses the whole material, so the stored one is never half updated.
  if (!usable(material.friction) || !usable(material.restitution) || !usable(material.density)) {
    logError("PHYSICS", "'" + (attached() ? gameObject().name() : std::string("?")) +
                            "': friction, restitution and density must be 0 or more; kept");
    return;
  }
  material_ = material;
  if (!physics_) return;
  auto* slot = physics_->impl_->slotOf(*this);
  if (!slot || !slot->fixture) return;
  slot->fixture->SetFriction(material.friction);
  slot->fixture->SetRestitution(material.restitution);
  slot->fixture->SetDensity(material.density * physics_detail::kDensityToMetres);
  // Box2D does not recompute a body's mass when a density changes, so it is done here. A collider
  // on its own static body has no body slot and needs none.
  if (auto* owner = physics_->impl_->slotOf(slot->body)) physics_->impl_->applyMass(*owner);
}

void Collider::setFriction(float friction) {
  // Changes a copy and hands it to setMaterial(), which does the checking and updates the live
  // fixture.
  PhysicsMaterial m = material_;
  m.friction = friction;
  setMaterial(m);
}

void Collider::setRestitution(float restitution) {
  PhysicsMaterial m = material_;
  m.restitution = restitution;
  setMaterial(m);
}

void Collider::setDensity(float density) {
  PhysicsMaterial m = material_;
  m.density = density;
  setMaterial(m);
}

const std::string& Collider::tag() const {
  return gameObject().tag();
}

int Collider::layer() const {
  return gameObject().layer();
}

GameObject* Collider::ownerAt(int levels) const {
  GameObject* o = &gameObject();
  // Stops at null once past the top: with one parent above, levels 2 goes parent, then null. A
  // negative count skips the loop and is answered with null below.
  for (int i = 0; i < levels && o; ++i) o = o->parent();
  return levels < 0 ? nullptr : o;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!physics_) return nullptr;
  auto* slot = physics_->impl_->slotOf(*this);
  // A body-less collider has a null body id in its slot, so this lookup fails and the result is
  // null.
  auto* owner = slot ? physics_->impl_->slotOf(slot->body) : nullptr;
  return owner ? owner->owner : nullptr;
}

bool Collider::inWorld() const {
  return physics_ != nullptr;
}

void Collider::shapeChanged() {
  if (!physics_) return;
  if (auto* slot = physics_->impl_->slotOf(*this)) physics_->impl_->reshape(*slot);
}

CircleCollider::CircleCollider(float radius, Vec2 offset) : Collider(offset), radius_(radius) {
  // Written as !(radius > 0) so that NaN is caught as well as zero and negatives.
  if (!(radius > 0) || !std::isfinite(radius)) {
    logError("PHYSICS", "circle collider radius must be above 0; using 0.5");
    radius_ = kDefaultRadius;
  }
}

void CircleCollider::setRadius(float radius) {
  if (!(radius > 0) || !std::isfinite(radius)) {
    // Unlike the constructor, a setter has an earlier good value to stay with.
    logError("PHYSICS", "circle collider radius must be above 0; kept");
    return;
  }
  radius_ = radius;
  shapeChanged();
}

ShapeGeometry CircleCollider::geometry() const {
  ShapeGeometry g;
  g.kind = ShapeGeometry::Kind::Circle;
  g.centre = offset();
  g.radius = radius_;
  return g;
}

BoxCollider::BoxCollider(Vec2 size, Vec2 offset) : Collider(offset), size_(size) {
  // Both sides are known to be positive by the last test, so one infinite side makes the sum
  // infinite and a single check covers both.
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x + size.y)) {
    logError("PHYSICS", "box collider size must be above 0; using 1x1");
    size_ = kDefaultBoxSize;
  }
}

void BoxCollider::setSize(Vec2 size) {
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x + size.y)) {
    logError("PHYSICS", "box collider size must be above 0; kept");
    return;
  }
  size_ = size;
  shapeChanged();
}

ShapeGeometry BoxCollider::geometry() const {
  ShapeGeometry g;
  // Size (2, 1) with offset (0, 0.5) gives half extents (1, 0.5) and corners (-1, 0), (1, 0), (1,
  // 1), (-1, 1), counter-clockwise.
  Vec2 h = size_ * 0.5f, o = offset();
  g.points = {{o.x - h.x, o.y - h.y},
              {o.x + h.x, o.y - h.y},
              {o.x + h.x, o.y + h.y},
              {o.x - h.x, o.y + h.y}};
  return g;
}

PolygonCollider::PolygonCollider(std::vector<Vec2> points, Vec2 offset)
    : Collider(offset), points_(std::move(points)) {}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
  // Points are stored as given; buildShape() makes the hull and picks a fallback when they enclose
  // no area.
  points_ = std::move(points);
  shapeChanged();
}

ShapeGeometry PolygonCollider::geometry() const {
  ShapeGeometry g;
  for (Vec2 p : points_) g.points.push_back(p + offset());
  return g;
}

}  // namespace engine
