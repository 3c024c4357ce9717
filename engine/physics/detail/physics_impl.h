// Private to engine/physics: the Box2D world behind PhysicsWorld and the unit conversions.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

class GameObject;

namespace physics_detail {

inline constexpr float kUnitsPerMetre = 1.f / kMetresPerUnit;
inline constexpr float kPi = 3.14159265358979f;

inline b2Vec2 toMetres(Vec2 v) {
  return {v.x * kMetresPerUnit, v.y * kMetresPerUnit};
}
inline Vec2 toUnits(b2Vec2 v) {
  return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}
// Box2D wants density in kg/m²; ours is per square unit.
inline constexpr float kDensityToMetres = kUnitsPerMetre * kUnitsPerMetre;
inline float toRadians(float degrees) {
  return degrees * (kPi / 180.f);
}
inline float toDegrees(float radians) {
  return radians * (180.f / kPi);
}
b2BodyType toB2(BodyType type);

/// A collider as Box2D fixture user data: slot index + 1 (0 is "no collider") and generation.
struct ColliderRef {
  uint32_t index = 0;
  uint32_t generation = 0;
};
uintptr_t encode(ColliderRef ref);
ColliderRef decode(uintptr_t data);

/// A built Box2D shape; which member is live depends on `circle`.
struct BuiltShape {
  bool isCircle = false;
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape() const {
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};
/// `geometry` seen through `toBody` (object space to body space, world units), in metres.
/// Bad geometry is reported under `who` and replaced by a unit box or a 0.5 radius circle.
BuiltShape buildShape(const ShapeGeometry& geometry, const Affine& toBody, std::string_view who);

}  // namespace physics_detail

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  struct BodySlot {
    b2Body* body = nullptr;
    uint32_t generation = 1;
    Rigidbody* owner = nullptr;  // null for bodies made directly
    int layer = kDefaultLayer;   // of direct shapes
    int16 group = 0;             // BodyDef::group, as every shape's filter groupIndex
    float mass = 1;
    bool autoMass = false;
  };
  struct ColliderSlot {
    Collider* collider = nullptr;
    uint32_t generation = 1;
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;        // the static body of a collider with no Rigidbody
    BodyId body;                      // the Rigidbody's body it is a shape of
    Affine toBody;                    // object space to body space when last shaped
    int layer = kDefaultLayer;        // the layer in use
    int objectLayer = kDefaultLayer;  // the object's layer it was taken from (maybe bad)
    bool needsAttach = true;
    std::vector<GameObject*> chain;  // the object and its parents when attached
  };
  struct JointSlot {
    b2Joint* joint = nullptr;
    uint32_t generation = 1;
  };
  /// A bullet body with triggers and its pose before the Box2D step.
  struct SweepStart {
    b2Body* body = nullptr;
    b2Transform from;
    float angle = 0;  // radians, unwrapped as Box2D keeps it
  };
  using PairKey = std::pair<uintptr_t, uintptr_t>;  // two fixtures' user data, smaller first
  struct ContactEvent {
    physics_detail::ColliderRef a, b;
    bool trigger = false;
    ContactInfo info;  // as seen from a
  };

  Impl(PhysicsWorld& owner, World& world);
  ~Impl() override;

  PhysicsWorld& self;
  World& world;
  b2World b2;
  std::array<LayerMask, kLayerCount> matrix;
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<JointSlot> joints;
  std::vector<uint32_t> freeJoints;
  std::vector<ContactEvent> events;
  std::vector<std::function<void()>> afterDelivery;  // afterContacts() calls waiting
  bool delivering = false;
  ContactInfo current;
  std::vector<SweepStart> sweeps;
  std::vector<PairKey> swept;  // pairs the last step's sweep told: touching for Box2D's next
  int lastGroup = 0;
  bool attachDirty = false;     // a Rigidbody appeared: colliders below it may move onto it
  bool attachPendings = false;  // some collider waits for a body
  bool hitTriggers = true;

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  // Bodies.
  /// The live body behind `body`, or null after reporting `what` on a body that is gone.
  static b2Body* bodyFor(const PhysicsBody& body, std::string_view what);
  /// The slot of a body made directly, or null after reporting `what`.
  static BodySlot* directSlot(const PhysicsBody& body, std::string_view what);
  void addShape(BodySlot& slot, const ShapeGeometry& geometry, const ShapeDef& def);
  BodyId newBody(const BodyDef& def, Rigidbody* owner);
  BodySlot* slotOf(BodyId id);
  const BodySlot* slotOf(BodyId id) const;
  b2Body* bodyOf(BodyId id) const;
  void releaseBody(BodyId id);
  void applyMass(BodySlot& slot);

  // Colliders.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  Collider* resolve(physics_detail::ColliderRef ref) const;
  ColliderSlot* slotOf(const Collider& c);
  void attach(uint32_t index);
  void detach(ColliderSlot& slot);
  void reshape(ColliderSlot& slot);
  void refilter(ColliderSlot& slot, int objectLayer);
  Affine toBodyOf(const ColliderSlot& slot, const b2Body& body) const;
  int layerOf(const Collider& c) const;

  // Step phases.
  void attachPending();
  void syncIn();
  void syncOut();
  /// Before the Box2D step: where the bullets with triggers start.
  void beginSweeps();
  /// After it: first contacts those triggers crossed but Box2D did not see.
  void sweepBullets(float seconds);
  void dispatch();
};

}  // namespace engine
