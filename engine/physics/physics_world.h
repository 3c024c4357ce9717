// The 2D physics of one World on Box2D: bodies, layers, queries, joints and contact events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_types.h"

namespace engine {

class World;
class Collider;
class Rigidbody;

/// A hinge between two bodies, e.g. two bones of a ragdoll.
struct RevoluteJointDef {
  PhysicsBody a, b;
  Vec2 anchor{};  // world point both bodies turn about, world units
  bool limitAngle = false;
  float lowerAngle = 0;  // degrees, b's turn relative to a since the joint was made
  float upperAngle = 0;
  bool collideConnected = false;
  // A motor at speed 0 with a small torque acts as joint friction (stiff ragdolls).
  bool motor = false;
  float motorSpeed = 0;      // degrees per second
  float maxMotorTorque = 0;  // kg·unit²/s²
};

/// Reached through World::physics(); stepped by World::step in every fixed step, after the
/// fixedUpdate hooks. One step:
///  1. colliders join their body (the nearest enabled Rigidbody on their object or up its
///     parents; none: a static body at their object), objects moved by hand teleport their
///     bodies, a changed layer or placement of a collider reshapes or refilters it;
///  2. Box2D steps;
///  3. dynamic and moving kinematic bodies write their objects' world position and rotation;
///  4. contact events go out (see below).
///
/// Events are gathered during the Box2D step and delivered after it, never inside: the first
/// contact of a pair of colliders calls onTriggerEnter(other) (either is a trigger) or
/// onCollisionEnter(other) on every component of each collider's object, and of the object
/// of its Rigidbody when that is another one. A pair reports once until it separates. An
/// event is dropped when either object was destroyed by an earlier event's handler; a
/// handler may remove, disable or destroy anything, Box2D is not stepping then.
///
/// Contacts need one dynamic body: kinematic or static colliders meet only dynamic ones.
///
/// Box2D's continuous collision ignores triggers, so a bullet body's trigger colliders are
/// swept after the Box2D step from where the step began to where it ended: a collider they
/// crossed is told like a first contact, in the same delivery. A swept contact counts as
/// touching for that step, so it reports once, not again when Box2D sees the pair at the next.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One step of `seconds` (the world's fixed step).
  void step(float seconds);
  /// Attaches colliders and teleports bodies of objects moved since the step, now. Queries
  /// attach new colliders by themselves but read bodies where the last step left them.
  void syncTransforms();

  /// World units/s² for a gravity scale of 1; kDefaultGravity to start with.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // Layers: a collider is on its object's layer, a body made directly on BodyDef::layer.
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }
  /// Layer number by name (the game names them); LayerTable::kNoLayer when unknown.
  int layerNamed(std::string_view name) const { return layers_.layerNamed(name); }
  /// Whether shapes on layers `a` and `b` touch or trigger; all pairs do to start with.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  /// The layers that `layer` meets.
  LayerMask collisionMask(int layer) const;

  // Queries see colliders only (not the shapes of bodies made directly), on the layers in
  // `mask`, triggers included unless setQueriesHitTriggers(false).
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius, LayerMask mask = kAllLayers);
  std::vector<Collider*> overlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  /// First collider along the ray from `origin` in `direction` within `distance`. A ray
  /// starting inside a shape does not hit that shape.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                    LayerMask mask = kAllLayers);
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool hit);

  /// A body with no object behind it (ragdoll bones): see PhysicsBody for units and life.
  PhysicsBody createBody(const BodyDef& def);
  /// A BodyDef::group no earlier call gave out (after kMaxBodyGroup of them it starts over).
  int newGroup();
  PhysicsBody body(BodyId id) { return PhysicsBody(*this, id); }

  /// Joints live until destroyJoint or until either body goes; a null id when either body
  /// is invalid or both are the same.
  JointId createRevoluteJoint(const RevoluteJointDef& def);
  void destroyJoint(JointId id);
  bool jointExists(JointId id) const;
  /// b's turn relative to a since the joint was made, degrees (0 for a stale id).
  float jointAngle(JointId id) const;

  /// The contact being told, valid inside onCollisionEnter/onTriggerEnter.
  const ContactInfo& contact() const;
  /// Runs `fn` once this step's contact events have all been told; at once when none are
  /// being told. A handler posts its tree changes (an arrow sticking into what it hit) so
  /// that every handler of the step sees the tree as the step left it.
  void afterContacts(std::function<void()> fn);

  /// Box2D bodies alive, static bodies of body-less colliders included (tools and tests).
  int bodyCount() const;

  struct Impl;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class PhysicsBody;
  LayerTable layers_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
