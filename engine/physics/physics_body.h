// A handle to one physics body: read it and push it; bodies made directly also take shapes.
#pragma once

#include <span>

#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

/// Copyable and cheap. The physics world owns the body: a body made with
/// PhysicsWorld::createBody lives until destroy() or the end of its world; a Rigidbody's body
/// lives while the component is enabled on an active object. A handle to a body that is gone
/// is simply invalid: reads give defaults, writes are ignored, both report an error.
///
/// Units: world units, degrees (counter-clockwise), seconds, kilograms; forces in
/// kg·unit/s², impulses in kg·unit/s, torques in kg·unit²/s², angular impulses in kg·unit²/s.
class PhysicsBody {
 public:
  PhysicsBody() = default;
  PhysicsBody(PhysicsWorld& world, BodyId id) : world_(&world), id_(id) {}

  bool valid() const;
  BodyId id() const { return id_; }
  PhysicsWorld* physicsWorld() const { return world_; }
  /// Made by PhysicsWorld::createBody rather than a Rigidbody.
  bool isDirect() const;

  BodyType type() const;
  void setType(BodyType type);

  /// The body's origin and angle in the world.
  Vec2 position() const;
  float angle() const;
  /// Moves the body at once (a teleport: no sweep, velocity kept). Move a Rigidbody by its
  /// object instead: at the next step the object's place wins.
  void setTransform(Vec2 position, float angleDegrees);
  /// The centre of mass in the world.
  Vec2 worldCentre() const;

  Vec2 velocity() const;
  void setVelocity(Vec2 unitsPerSecond);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const;
  void setGravityScale(float scale);
  float linearDamping() const;
  float angularDamping() const;
  void setDamping(float linear, float angular);

  /// Mass in kg (0 for static and kinematic bodies).
  float mass() const;
  /// Fixes the mass; the shapes' densities only place the centre of mass and inertia.
  void setMass(float kg);
  /// Mass from the shapes: density times area.
  void setAutoMass(bool autoMass);

  void addForce(Vec2 force);
  void addForceAtPoint(Vec2 force, Vec2 worldPoint);
  void addImpulse(Vec2 impulse);
  void addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint);
  void addTorque(float torque);
  void addAngularImpulse(float impulse);

  bool bullet() const;
  void setBullet(bool bullet);
  bool fixedRotation() const;
  void setFixedRotation(bool fixed);
  bool awake() const;
  void setAwake(bool awake);
  bool sleepingAllowed() const;
  void setSleepingAllowed(bool allowed);
  /// Off: the body takes no part in the simulation, contacts or queries, but keeps its state.
  bool simulated() const;
  void setSimulated(bool simulated);

  // Shapes, for bodies made directly only (a Rigidbody takes its shapes from colliders).
  // Placement is in the body's own frame, world units. Contacts of these shapes move bodies
  // but send no events: no collider stands behind them.
  void addCircle(float radius, Vec2 centre = {}, const ShapeDef& def = {});
  void addBox(Vec2 size, Vec2 centre = {}, float angleDegrees = 0, const ShapeDef& def = {});
  /// Convex, 3 to 8 points after hulling.
  void addPolygon(std::span<const Vec2> points, const ShapeDef& def = {});

  /// Removes a body made directly, with its shapes and joints. Refused for a Rigidbody's body.
  void destroy();

  bool operator==(const PhysicsBody&) const = default;

 private:
  PhysicsWorld* world_ = nullptr;
  BodyId id_;
};

}  // namespace engine
