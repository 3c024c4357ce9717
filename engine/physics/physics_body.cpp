// PhysicsBody: reads and pushes on a Box2D body in world units, and shapes of direct bodies.
#include "engine/physics/physics_body.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/detail/physics_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::toDegrees;
using physics_detail::toMetres;
using physics_detail::toRadians;
using physics_detail::toUnits;

namespace {

// Torques and angular impulses carry a length squared.
constexpr float kMetres2PerUnit2 = kMetresPerUnit * kMetresPerUnit;

}  // namespace

// A quiet probe: it asks bodyOf directly, so a stale or default handle gives false with no error
// logged here.
bool PhysicsBody::valid() const {
  return world_ && world_->impl_->bodyOf(id_) != nullptr;
}

bool PhysicsBody::isDirect() const {
  const auto* slot = world_ ? world_->impl_->slotOf(id_) : nullptr;
  // A slot without an owner came from PhysicsWorld::createBody, which passes a null owner to
  // newBody. A missing body also gives false, so false alone does not mean a Rigidbody's body.
  return slot && !slot->owner;
}

BodyType PhysicsBody::type() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "type");
  if (!b) return BodyType::Static;
  switch (b->GetType()) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    default:
      return BodyType::Dynamic;
  }
}

void PhysicsBody::setType(BodyType type) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setType")) {
    b->SetType(physics_detail::toB2(type));
    // Box2D works the mass out again from the fixtures when the type changes, so the slot's own
    // mass settings have to be applied afterwards.
    world_->impl_->applyMass(*world_->impl_->slotOf(id_));
  }
}

Vec2 PhysicsBody::position() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "position");
  return b ? toUnits(b->GetPosition()) : Vec2{};
}

// The angle is not wrapped to one turn: a body that has spun round twice from 0 reads 720.
float PhysicsBody::angle() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "angle");
  return b ? toDegrees(b->GetAngle()) : 0.f;
}

void PhysicsBody::setTransform(Vec2 position, float angleDegrees) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setTransform")) {
    b->SetTransform(toMetres(position), toRadians(angleDegrees));
    // Box2D does not wake a body when it is placed. Without this a sleeping body moved into the
    // air would hang there.
    b->SetAwake(true);
  }
}

// Differs from position() when the shapes are not balanced about the body's origin. addForce and
// addImpulse act at this point.
Vec2 PhysicsBody::worldCentre() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "worldCentre");
  return b ? toUnits(b->GetWorldCenter()) : Vec2{};
}

Vec2 PhysicsBody::velocity() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "velocity");
  return b ? toUnits(b->GetLinearVelocity()) : Vec2{};
}

// Box2D ignores this for static bodies and wakes a sleeping body when the new velocity is not
// zero.
void PhysicsBody::setVelocity(Vec2 unitsPerSecond) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setVelocity"))
    b->SetLinearVelocity(toMetres(unitsPerSecond));
}

float PhysicsBody::angularVelocity() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "angularVelocity");
  return b ? toDegrees(b->GetAngularVelocity()) : 0.f;
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setAngularVelocity"))
    b->SetAngularVelocity(toRadians(degreesPerSecond));
}

float PhysicsBody::gravityScale() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "gravityScale");
  return b ? b->GetGravityScale() : 0.f;
}

void PhysicsBody::setGravityScale(float scale) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setGravityScale")) {
    b->SetGravityScale(scale);
    // Changing the scale does not wake a body in Box2D, so a sleeping one would not react to its
    // new gravity until something else woke it.
    b->SetAwake(true);
  }
}

float PhysicsBody::linearDamping() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "linearDamping");
  return b ? b->GetLinearDamping() : 0.f;
}

float PhysicsBody::angularDamping() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "angularDamping");
  return b ? b->GetAngularDamping() : 0.f;
}

// Negative values become 0, since negative damping would speed the body up. NaN becomes 0 too,
// because std::max keeps its first argument when the comparison fails.
void PhysicsBody::setDamping(float linear, float angular) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setDamping")) {
    b->SetLinearDamping(std::max(0.f, linear));
    b->SetAngularDamping(std::max(0.f, angular));
  }
}

float PhysicsBody::mass() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "mass");
  return b ? b->GetMass() : 0.f;
}

// Works on the slot rather than the Box2D body, because the chosen mass must outlast Box2D's own
// recalculations: setType, setFixedRotation and addShape each call applyMass to put it back.
void PhysicsBody::setMass(float kg) {
  auto* slot = world_ ? world_->impl_->slotOf(id_) : nullptr;
  if (!slot) {
    logError("PHYSICS", "setMass on a body that is gone");
    return;
  }
  // Written as !(kg > 0) so that NaN is refused along with zero and negative values; isfinite then
  // refuses infinity. A refused call leaves both the mass and autoMass as they were.
  if (!(kg > 0) || !std::isfinite(kg)) {
    logError("PHYSICS", "mass must be above 0; kept " + std::to_string(slot->mass) + " kg");
    return;
  }
  slot->mass = kg;
  // A mass set by hand ends automatic mass, or the shapes' densities would go on deciding it.
  slot->autoMass = false;
  world_->impl_->applyMass(*slot);
}

// Leaves slot->mass alone, so switching automatic mass off again goes back to the last mass set:
// after setMass(5), true and then false, the slot still holds 5 kg.
void PhysicsBody::setAutoMass(bool autoMass) {
  auto* slot = world_ ? world_->impl_->slotOf(id_) : nullptr;
  if (!slot) {
    logError("PHYSICS", "setAutoMass on a body that is gone");
    return;
  }
  slot->autoMass = autoMass;
  world_->impl_->applyMass(*slot);
}

// A force acts over the next step and Box2D then clears it, so a steady push needs a call before
// every step. Acting at the centre of mass, it causes no turn. The `true` wakes a sleeping body.
void PhysicsBody::addForce(Vec2 force) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addForce"))
    b->ApplyForceToCenter(toMetres(force), true);
}

void PhysicsBody::addForceAtPoint(Vec2 force, Vec2 worldPoint) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addForceAtPoint"))
    b->ApplyForce(toMetres(force), toMetres(worldPoint), true);
}

// Changes the velocity at once, by impulse divided by mass, and only on dynamic bodies. An impulse
// of 6 on a 2 kg body reaches Box2D as 0.6, adds 0.3 m/s and so reads back as 3 units/s more.
void PhysicsBody::addImpulse(Vec2 impulse) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addImpulse"))
    b->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

// The point is in world space, not the body's frame. Away from the centre of mass the impulse also
// changes the spin.
void PhysicsBody::addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addImpulseAtPoint"))
    b->ApplyLinearImpulse(toMetres(impulse), toMetres(worldPoint), true);
}

// Length enters a torque twice, so it is scaled by 0.1 * 0.1 = 0.01 where a force is scaled by
// 0.1: a torque of 100 reaches Box2D as 1 N·m.
void PhysicsBody::addTorque(float torque) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addTorque"))
    b->ApplyTorque(torque * kMetres2PerUnit2, true);
}

void PhysicsBody::addAngularImpulse(float impulse) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "addAngularImpulse"))
    b->ApplyAngularImpulse(impulse * kMetres2PerUnit2, true);
}

bool PhysicsBody::bullet() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "bullet");
  return b && b->IsBullet();
}

void PhysicsBody::setBullet(bool bullet) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setBullet")) b->SetBullet(bullet);
}

bool PhysicsBody::fixedRotation() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "fixedRotation");
  return b && b->IsFixedRotation();
}

void PhysicsBody::setFixedRotation(bool fixed) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setFixedRotation")) {
    b->SetFixedRotation(fixed);
    // Box2D recomputes the mass when rotation is freed again; keep ours.
    world_->impl_->applyMass(*world_->impl_->slotOf(id_));
  }
}

bool PhysicsBody::awake() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "awake");
  return b && b->IsAwake();
}

// Putting a body to sleep also zeroes its velocities and drops the forces gathered for the next
// step.
void PhysicsBody::setAwake(bool awake) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setAwake")) b->SetAwake(awake);
}

bool PhysicsBody::sleepingAllowed() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "sleepingAllowed");
  return b && b->IsSleepingAllowed();
}

// Forbidding sleep also wakes the body if it is asleep.
void PhysicsBody::setSleepingAllowed(bool allowed) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setSleepingAllowed"))
    b->SetSleepingAllowed(allowed);
}

bool PhysicsBody::simulated() const {
  b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "simulated");
  return b && b->IsEnabled();
}

// Switching off removes the body's shapes from Box2D's broad phase and destroys its contacts;
// switching on puts the shapes back.
void PhysicsBody::setSimulated(bool simulated) {
  if (b2Body* b = PhysicsWorld::Impl::bodyFor(*this, "setSimulated")) b->SetEnabled(simulated);
}

// Shapes only go on bodies made directly; a Rigidbody's come from its colliders.
PhysicsWorld::Impl::BodySlot* PhysicsWorld::Impl::directSlot(const PhysicsBody& body,
                                                             std::string_view what) {
  // Static, so it starts from the handle alone and must check the world pointer itself. A null
  // result has already been logged under the name in `what`; callers just return.
  PhysicsWorld* world = body.physicsWorld();
  BodySlot* slot = world ? world->impl_->slotOf(body.id()) : nullptr;
  if (!slot) {
    logError("PHYSICS", std::string(what) + " on a body that is gone");
    return nullptr;
  }
  if (slot->owner) {
    logError("PHYSICS", std::string(what) + " on a Rigidbody's body: add a collider instead");
    return nullptr;
  }
  return slot;
}

void PhysicsWorld::Impl::addShape(BodySlot& slot, const ShapeGeometry& geometry,
                                  const ShapeDef& def) {
  // The geometry is already in the body's own frame, so no further placement is passed. `built`
  // only has to last until CreateFixture, which clones the shape.
  physics_detail::BuiltShape built = physics_detail::buildShape(geometry, Affine{}, "body shape");
  // The user data stays 0 because no collider stands behind the shape. Queries rely on that to
  // skip it.
  b2FixtureDef fd;
  fd.shape = built.shape();
  fd.friction = std::max(0.f, def.material.friction);
  fd.restitution = std::max(0.f, def.material.restitution);
  fd.density = std::max(0.f, def.material.density) * physics_detail::kDensityToMetres;
  fd.isSensor = def.isTrigger;
  fd.filter.categoryBits = static_cast<uint16>(slot.layer);  // layer number, see ShouldCollide
  fd.filter.groupIndex = slot.group;
  slot.body->CreateFixture(&fd);
  // CreateFixture may recompute the body's mass from the densities, so the slot's mass rule is
  // applied again after each shape.
  applyMass(slot);
}

void PhysicsBody::addCircle(float radius, Vec2 centre, const ShapeDef& def) {
  auto* slot = PhysicsWorld::Impl::directSlot(*this, "addCircle");
  if (!slot) return;
  ShapeGeometry g;
  g.kind = ShapeGeometry::Kind::Circle;
  g.centre = centre;
  g.radius = radius;
  world_->impl_->addShape(*slot, g, def);
}

// Turns the box about its own centre, not the body's origin, and passes it on as four polygon
// points; ShapeGeometry's kind is Polygon by default.
void PhysicsBody::addBox(Vec2 size, Vec2 centre, float angleDegrees, const ShapeDef& def) {
  auto* slot = PhysicsWorld::Impl::directSlot(*this, "addBox");
  if (!slot) return;
  float c = std::cos(toRadians(angleDegrees)), s = std::sin(toRadians(angleDegrees));
  ShapeGeometry g;
  for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
    Vec2 p{corner.x * size.x, corner.y * size.y};
    // Scale, then rotate, then shift. For size {4, 2} at 90 degrees the first corner is p = {-2,
    // -1}; with c = 0 and s = 1 it lands at centre + {1, -2}.
    g.points.push_back({centre.x + c * p.x - s * p.y, centre.y + s * p.x + c * p.y});
  }
  world_->impl_->addShape(*slot, g, def);
}

void PhysicsBody::addPolygon(std::span<const Vec2> points, const ShapeDef& def) {
  auto* slot = PhysicsWorld::Impl::directSlot(*this, "addPolygon");
  if (!slot) return;
  ShapeGeometry g;
  g.points.assign(points.begin(), points.end());
  world_->impl_->addShape(*slot, g, def);
}

void PhysicsBody::destroy() {
  // directSlot serves as the guard and reports why a call is refused. The handle keeps its id
  // afterwards, so it and its copies refer to a body that is gone.
  if (PhysicsWorld::Impl::directSlot(*this, "destroy")) world_->impl_->releaseBody(id_);
}

}  // namespace engine
