// Rigidbody: keeps its settings while out of the world and mirrors them onto its Box2D body.
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/detail/physics_impl.h"
#include "engine/scene/world.h"

namespace engine {

// Each setter writes settings_ first and, while a body exists, passes the value on through a
// PhysicsBody handle, so the same call works in and out of the world. onEnable() builds the body
// from settings_ and the object's pose; leaveWorld() copies the simulated state back before
// releasing the body, so the next enable resumes from it. Velocity getters ask the body while
// there is one and settings_ otherwise. Forces and torque need a body, while an impulse at the
// centre can do without.
Rigidbody::Rigidbody(BodyType type) {
  settings_.type = type;
}

Rigidbody::~Rigidbody() {
  // The body was created with a pointer to this component, so it has to go first; after
  // onDisable() this does nothing.
  leaveWorld();
}

void Rigidbody::onEnable() {
  // A second body would overwrite id_ and leave the first one without an owner to release it.
  if (inWorld()) return;
  const GameObject& obj = gameObject();
  physics_ = &world().physics();
  // The pose goes into a copy: it comes from the object at each enable and is not kept in
  // settings_.
  BodyDef def = settings_;
  def.position = obj.position().xy();
  def.angle = obj.rotation();
  id_ = physics_->impl_->newBody(def, this);
  // Colliders below this object may have stood on a farther body or none.
  physics_->impl_->attachDirty = true;
}

void Rigidbody::onDisable() {
  leaveWorld();
}

void Rigidbody::leaveWorld() {
  if (!physics_ || id_.isNull()) return;
  // Keep what the simulation did to it, so it comes back as it left.
  if (const auto* slot = physics_->impl_->slotOf(id_)) {
    const b2Body& b = *slot->body;
    // The handle is built from physics_ and id_, so it must be read before both are cleared below.
    PhysicsBody handle = body();
    settings_.velocity = handle.velocity();
    settings_.angularVelocity = handle.angularVelocity();
    settings_.awake = b.IsAwake();
    settings_.mass = slot->mass;
    settings_.autoMass = slot->autoMass;
  }
  physics_->impl_->releaseBody(id_);
  id_ = {};
  physics_ = nullptr;
}

PhysicsBody Rigidbody::body() const {
  return inWorld() ? PhysicsBody(*physics_, id_) : PhysicsBody();
}

void Rigidbody::setBodyType(BodyType type) {
  settings_.type = type;
  if (inWorld()) body().setType(type);
}

float Rigidbody::mass() const {
  // Box2D gives static and kinematic bodies no mass, so for those the configured value is
  // returned.
  if (inWorld() && settings_.type == BodyType::Dynamic) return body().mass();
  return settings_.mass;
}

void Rigidbody::setMass(float kg) {
  // Written as a negation so that NaN, which fails every comparison, is refused along with 0 and
  // negatives; isfinite() stops infinity.
  if (!(kg > 0) || !std::isfinite(kg)) {
    logError("PHYSICS", "'" + gameObject().name() + "': mass must be above 0; kept " +
                            std::to_string(settings_.mass) + " kg");
    return;
  }
  settings_.mass = kg;
  settings_.autoMass = false;
  if (inWorld()) body().setMass(kg);
}

void Rigidbody::setAutoMass(bool autoMass) {
  settings_.autoMass = autoMass;
  if (inWorld()) body().setAutoMass(autoMass);
}

Vec2 Rigidbody::velocity() const {
  return inWorld() ? body().velocity() : settings_.velocity;
}

void Rigidbody::setVelocity(Vec2 unitsPerSecond) {
  settings_.velocity = unitsPerSecond;
  if (inWorld()) body().setVelocity(unitsPerSecond);
}

float Rigidbody::angularVelocity() const {
  return inWorld() ? body().angularVelocity() : settings_.angularVelocity;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (inWorld()) body().setAngularVelocity(degreesPerSecond);
}

void Rigidbody::setGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (inWorld()) body().setGravityScale(scale);
}

void Rigidbody::setDamping(float linear, float angular) {
  settings_.linearDamping = linear;
  settings_.angularDamping = angular;
  if (inWorld()) body().setDamping(linear, angular);
}

void Rigidbody::addForce(Vec2 force) {
  if (inWorld())
    body().addForce(force);
  else
    logError("PHYSICS", "addForce on '" + gameObject().name() + "', which is not simulated");
}

void Rigidbody::addForceAtPoint(Vec2 force, Vec2 worldPoint) {
  if (inWorld())
    body().addForceAtPoint(force, worldPoint);
  else
    logError("PHYSICS", "addForceAtPoint on '" + gameObject().name() + "', which is not simulated");
}

void Rigidbody::addImpulse(Vec2 impulse) {
  if (inWorld()) {
    // Velocity changes by impulse over mass: (6, 0) on 2 kg adds (3, 0). Static and kinematic
    // types ignore the call.
    body().addImpulse(impulse);
  } else if (settings_.type == BodyType::Dynamic) {
    // Not in the world yet (inactive object): the impulse becomes its starting velocity.
    settings_.velocity = settings_.velocity + impulse * (1.f / settings_.mass);
  }
}

void Rigidbody::launch(Vec2 impulse) {
  addImpulse(impulse);
  // Box2D adds gravity to the velocity before moving: start half a step of gravity early.
  const float dt = world().clock().fixedDeltaTime();
  // Scaled as the body will feel it, so the correction matches its own fall.
  const Vec2 g = world().physics().gravity() * gravityScale();
  // Must follow addImpulse(), whose result velocity() reads. With g = -10, dt = 0.02 and a speed
  // of 5, it starts at 5.1; the first step makes that 4.9 and moves 0.098, just as 5·0.02 -
  // 10·0.02²/2 does.
  setVelocity(velocity() - g * (0.5f * dt));
}

void Rigidbody::addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint) {
  if (inWorld())
    body().addImpulseAtPoint(impulse, worldPoint);
  else
    logError("PHYSICS",
             "addImpulseAtPoint on '" + gameObject().name() + "', which is not simulated");
}

void Rigidbody::addTorque(float torque) {
  if (inWorld())
    body().addTorque(torque);
  else
    logError("PHYSICS", "addTorque on '" + gameObject().name() + "', which is not simulated");
}

void Rigidbody::setBullet(bool bullet) {
  settings_.bullet = bullet;
  if (inWorld()) body().setBullet(bullet);
}

void Rigidbody::setFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (inWorld()) body().setFixedRotation(fixed);
}

// False without a body, even if settings_.awake would start it awake.
bool Rigidbody::isAwake() const {
  return inWorld() && body().awake();
}

void Rigidbody::wakeUp() {
  settings_.awake = true;
  if (inWorld()) body().setAwake(true);
}

void Rigidbody::sleep() {
  settings_.awake = false;
  if (inWorld()) body().setAwake(false);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
  settings_.allowSleep = allowed;
  if (inWorld()) body().setSleepingAllowed(allowed);
}

void Rigidbody::setSimulated(bool simulated) {
  settings_.simulated = simulated;
  if (inWorld()) body().setSimulated(simulated);
}

Vec2 Rigidbody::position() const {
  return inWorld() ? body().position() : gameObject().position().xy();
}

float Rigidbody::rotation() const {
  return inWorld() ? body().angle() : gameObject().rotation();
}

}  // namespace engine
