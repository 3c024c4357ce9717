// PhysicsWorld: stepping, gravity, the layer matrix, queries and joints.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_impl.h"

namespace engine {

using physics_detail::toDegrees;
using physics_detail::toMetres;
using physics_detail::toRadians;
using physics_detail::toUnits;

namespace {

// Box2D's recommended iterations; ragdolls hold together with them at 60 Hz.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// layerBit gives 0 for a layer it has no bit for, so one test covers negative and too large
// numbers. Callers must stop on false, because the layer goes on to index the matrix.
bool layerInRange(int layer, std::string_view what) {
  if (layerBit(layer) != 0) return true;
  logError("PHYSICS",
           std::string(what) + ": layer " + std::to_string(layer) + " out of range 0..31");
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {}

// Defined here, where Impl is a complete type; unique_ptr could not delete it from the header,
// which only declares it.
PhysicsWorld::~PhysicsWorld() = default;

// The order matters. Hand-made moves and new colliders go in before Box2D runs, and the sweeps are
// set up before the bodies move, since they need where the step began. Objects get their new
// places before dispatch, so handlers see the tree as the step left it. The negated test also
// turns away NaN.
void PhysicsWorld::step(float seconds) {
  if (!(seconds > 0)) return;
  impl_->syncIn();
  impl_->beginSweeps();
  impl_->b2.Step(seconds, kVelocityIterations, kPositionIterations);
  impl_->sweepBullets(seconds);
  impl_->syncOut();
  impl_->dispatch();
}

void PhysicsWorld::syncTransforms() {
  impl_->syncIn();
}

Vec2 PhysicsWorld::gravity() const {
  return toUnits(impl_->b2.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  impl_->b2.SetGravity(toMetres(gravity));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (!layerInRange(a, "setLayersCollide") || !layerInRange(b, "setLayersCollide")) return;
  auto& m = impl_->matrix;
  // Both rows change together, so the matrix stays symmetric: setLayersCollide(2, 5, false) clears
  // bit 5 of row 2 and bit 2 of row 5. With a equal to b both lines touch the same bit.
  if (collide) {
    m[a] |= layerBit(b);
    m[b] |= layerBit(a);
  } else {
    m[a] &= ~layerBit(b);
    m[b] &= ~layerBit(a);
  }
  // Contacts already made are judged again at the next step.
  for (b2Body* body = impl_->b2.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  // Only `a` has to be checked before indexing; a `b` out of range has the bit 0, which makes the
  // result false.
  return layerBit(a) && (impl_->matrix[a] & layerBit(b)) != 0;
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
  return layerBit(layer) ? impl_->matrix[layer] : 0;
}

bool PhysicsWorld::queriesHitTriggers() const {
  return impl_->hitTriggers;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
  impl_->hitTriggers = hit;
}

namespace {

// A fixture a query may report: a collider's, on a layer of `mask`, solid unless triggers count.
Collider* queryable(const PhysicsWorld::Impl& impl, b2Fixture* f, LayerMask mask) {
  uintptr_t data = f->GetUserData().pointer;
  // User data of 0 marks a fixture with no collider behind it. categoryBits holds the layer's
  // number here, not a bit mask, hence the layerBit call before comparing with `mask`.
  if (!data || !(mask & layerBit(f->GetFilterData().categoryBits))) return nullptr;
  if (f->IsSensor() && !impl.hitTriggers) return nullptr;
  return impl.resolve(physics_detail::decode(data));
}

struct Gather : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    // True keeps the query going; false would end it at the first fixture.
    return true;
  }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
  impl_->attachPending();
  // Written as a negated comparison so that a NaN radius fails too. An infinite or NaN coordinate
  // makes the sum non-finite, so one check covers both.
  if (!(radius >= 0) || !std::isfinite(centre.x + centre.y)) {
    logError("PHYSICS", "overlapCircle needs a finite centre and a radius of 0 or more");
    return {};
  }
  b2CircleShape circle;
  circle.m_p = toMetres(centre);
  circle.m_radius = radius * kMetresPerUnit;
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
  box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
  Gather gather;
  impl_->b2.QueryAABB(&gather, box);
  // The circle's m_p is already a world position, so its own transform must add nothing.
  b2Transform identity;
  identity.SetIdentity();
  std::vector<Collider*> out;
  for (b2Fixture* f : gather.found) {
    Collider* c = queryable(*impl_, f, mask);
    // The box query compares bounding boxes only, so a fixture near a corner of the box may still
    // miss the circle; this exact test decides.
    if (c && b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) {
  impl_->attachPending();
  if (!std::isfinite(point.x + point.y)) {
    logError("PHYSICS", "overlapPoint needs a finite point");
    return {};
  }
  b2Vec2 p = toMetres(point);
  b2AABB box;
  // The tree query needs a box, so the point gets a tiny one. It only picks candidates; TestPoint
  // settles each.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  Gather gather;
  impl_->b2.QueryAABB(&gather, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : gather.found) {
    Collider* c = queryable(*impl_, f, mask);
    if (c && f->TestPoint(p)) out.push_back(c);
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) {
  impl_->attachPending();
  float length = direction.length();
  if (!(length > 0) || !(distance > 0) || !std::isfinite(distance) ||
      !std::isfinite(origin.x + origin.y)) {
    logError("PHYSICS", "raycast needs a finite origin, a direction and a distance above 0");
    return std::nullopt;
  }
  // Scaling by distance / length spares normalising first: direction (3, 4) has length 5, so a
  // distance of 10 doubles it to (6, 8).
  Vec2 end = origin + direction * (distance / length);

  struct Closest : b2RayCastCallback {
    const Impl* impl = nullptr;
    LayerMask mask = 0;
    std::optional<RaycastHit> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider* c = queryable(*impl, f, mask);
      if (!c) return -1;  // not there: go on as if it was not hit
      // Overwriting is right because returning the fraction clips the ray: each later report is at
      // least as near. The distance field holds the 0 to 1 fraction until the cast is over.
      hit = RaycastHit{c, toUnits(point), {normal.x, normal.y}, fraction};
      return fraction;  // only nearer hits from now on
    }
  } closest;
  closest.impl = impl_.get();
  closest.mask = mask;
  impl_->b2.RayCast(&closest, toMetres(origin), toMetres(end));
  // A hit at fraction 0.25 of a 200 unit ray becomes 50.
  if (closest.hit) closest.hit->distance *= distance;  // fraction to units
  return closest.hit;
}

PhysicsBody PhysicsWorld::createBody(const BodyDef& def) {
  return PhysicsBody(*this, impl_->newBody(def, nullptr));
}

int PhysicsWorld::newGroup() {
  // Numbers run from 1 to kMaxBodyGroup and then start again at 1, so 0 is never handed out.
  impl_->lastGroup = impl_->lastGroup >= kMaxBodyGroup ? 1 : impl_->lastGroup + 1;
  return impl_->lastGroup;
}

JointId PhysicsWorld::createRevoluteJoint(const RevoluteJointDef& def) {
  // An id means something only in the world that issued it, so a handle from another world counts
  // as no body.
  b2Body* a = def.a.physicsWorld() == this ? impl_->bodyOf(def.a.id()) : nullptr;
  b2Body* b = def.b.physicsWorld() == this ? impl_->bodyOf(def.b.id()) : nullptr;
  if (!a || !b || a == b) {
    logError("PHYSICS", "revolute joint needs two different bodies of this world");
    return {};
  }
  b2RevoluteJointDef jd;
  // Initialize reads the bodies' present poses for the local anchors and the reference angle, so
  // the joint's angle starts at 0 here. Objects moved by hand since the last step need
  // syncTransforms first.
  jd.Initialize(a, b, toMetres(def.anchor));
  jd.collideConnected = def.collideConnected;
  jd.enableLimit = def.limitAngle;
  float lower = def.lowerAngle, upper = def.upperAngle;
  if (def.limitAngle && lower > upper) {
    logError("PHYSICS", "revolute joint limits are the wrong way round; swapped");
    std::swap(lower, upper);
  }
  jd.lowerAngle = toRadians(lower);
  jd.upperAngle = toRadians(upper);
  jd.enableMotor = def.motor;
  jd.motorSpeed = toRadians(def.motorSpeed);
  // Torque is in kg·unit²/s², so the length scale applies twice. A negative limit becomes 0.
  jd.maxMotorTorque = std::max(0.f, def.maxMotorTorque) * kMetresPerUnit * kMetresPerUnit;

  uint32_t index;
  if (!impl_->freeJoints.empty()) {
    index = impl_->freeJoints.back();
    impl_->freeJoints.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->joints.size());
    impl_->joints.push_back({});
  }
  // Stored one up, so that slot 0 differs from the 0 of a joint without user data.
  jd.userData.pointer = index + 1;
  // Taken after the push_back, which may move the slots.
  Impl::JointSlot& slot = impl_->joints[index];
  slot.joint = impl_->b2.CreateJoint(&jd);
  return {index, slot.generation};
}

namespace {

b2Joint* jointOf(const PhysicsWorld::Impl& impl, JointId id) {
  // An id is good only while its generation matches its slot's, so one kept after destroyJoint
  // finds nothing, even when the slot holds a new joint.
  if (id.isNull() || id.index >= impl.joints.size()) return nullptr;
  const auto& slot = impl.joints[id.index];
  return slot.generation == id.generation ? slot.joint : nullptr;
}

}  // namespace

void PhysicsWorld::destroyJoint(JointId id) {
  b2Joint* joint = jointOf(*impl_, id);
  if (!joint) return;
  impl_->b2.DestroyJoint(joint);
  Impl::JointSlot& slot = impl_->joints[id.index];
  slot.joint = nullptr;
  // With {2, 5} destroyed, slot 2 goes to generation 6 and its next joint is {2, 6}. The bump must
  // come before the slot can be reused, or old ids would reach the new joint.
  ++slot.generation;
  impl_->freeJoints.push_back(id.index);
}

bool PhysicsWorld::jointExists(JointId id) const {
  return jointOf(*impl_, id) != nullptr;
}

float PhysicsWorld::jointAngle(JointId id) const {
  b2Joint* joint = jointOf(*impl_, id);
  return joint ? toDegrees(static_cast<b2RevoluteJoint*>(joint)->GetJointAngle()) : 0.f;
}

void PhysicsWorld::afterContacts(std::function<void()> fn) {
  if (!fn) return;
  // Outside delivery nothing would be left to wait for, so `fn` runs before this call returns.
  if (!impl_->delivering) {
    fn();
    return;
  }
  impl_->afterDelivery.push_back(std::move(fn));
}

const ContactInfo& PhysicsWorld::contact() const {
  return impl_->current;
}

int PhysicsWorld::bodyCount() const {
  return impl_->b2.GetBodyCount();
}

}  // namespace engine
