// The body of an object: dynamic, kinematic or static, carrying the colliders below it.
#pragma once

#include "engine/object/component.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

/// Exists in the physics world while enabled on an active object; settings made before or
/// in between are kept and applied when it (re)appears. Colliders on its object and on
/// descendants without a nearer Rigidbody become its shapes.
///
/// Dynamic bodies move their object after every step; kinematic and static ones follow their
/// object (a kinematic body given a velocity moves it too). Moving the object by hand
/// (setPosition, localRotation) teleports the body at the next step.
///
/// Units as in PhysicsBody: world units, degrees, seconds, kilograms.
class Rigidbody : public Component {
 public:
  explicit Rigidbody(BodyType type = BodyType::Dynamic);

  BodyType bodyType() const { return settings_.type; }
  void setBodyType(BodyType type);

  /// 1 kg to start with; with autoMass the shapes' density times area.
  float mass() const;
  void setMass(float kg);
  bool autoMass() const { return settings_.autoMass; }
  void setAutoMass(bool autoMass);

  Vec2 velocity() const;
  void setVelocity(Vec2 unitsPerSecond);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return settings_.gravityScale; }
  void setGravityScale(float scale);
  float linearDamping() const { return settings_.linearDamping; }
  float angularDamping() const { return settings_.angularDamping; }
  void setDamping(float linear, float angular);

  // Forces last one step; impulses change the velocity at once. Before the body exists
  // impulses at the centre still change the velocity it will start with.
  void addForce(Vec2 force);
  void addForceAtPoint(Vec2 force, Vec2 worldPoint);
  void addImpulse(Vec2 impulse);
  /// Throws the body with `impulse` so that its stepped flight lands exactly on the smooth
  /// parabola start + v·t + g·t²/2 at every fixed step (a fixed-step integrator otherwise
  /// falls half a step of gravity behind it), so an aim preview can draw that parabola.
  void launch(Vec2 impulse);
  void addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint);
  void addTorque(float torque);

  /// Continuous collision against other moving bodies too (arrows); against static and
  /// kinematic ones every dynamic body has it.
  bool bullet() const { return settings_.bullet; }
  void setBullet(bool bullet);
  bool fixedRotation() const { return settings_.fixedRotation; }
  void setFixedRotation(bool fixed);
  bool isAwake() const;
  void wakeUp();
  void sleep();
  bool sleepingAllowed() const { return settings_.allowSleep; }
  void setSleepingAllowed(bool allowed);
  /// Off: out of the simulation, contacts and queries, its colliders too, state kept.
  bool simulated() const { return settings_.simulated; }
  void setSimulated(bool simulated);

  /// The body's own position and angle (equal to the object's after a step).
  Vec2 position() const;
  float rotation() const;

  /// The Box2D-side body, for joints; invalid while the component is not in the world.
  PhysicsBody body() const;
  bool inWorld() const { return !id_.isNull(); }

  void onEnable() override;
  void onDisable() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  void leaveWorld();
  BodyDef settings_;
  PhysicsWorld* physics_ = nullptr;
  BodyId id_;
};

}  // namespace engine
