// Units, body kinds, materials, layer masks and the plain records of the physics API.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;

/// Box2D wants moving shapes of 0.1-10 m moving under 2 m per step. Characters are 5-20 units
/// tall and arrows fly at 110-150 units/s (2.5 units per 1/60 s step), so 1 unit = 0.1 m puts
/// both in its sweet spot. Everything in the API is in world units; only Box2D sees metres.
inline constexpr float kMetresPerUnit = 0.1f;
/// Unity's default gravity: world units/s² for a gravity scale of 1.
inline constexpr Vec2 kDefaultGravity{0, -9.81f};

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
/// One bit per layer: bit n set means layer n.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

enum class BodyType { Static, Kinematic, Dynamic };

/// Surface of a shape. Density is in kg per square unit and only shares a body's mass out
/// between its shapes unless the body takes its mass from them (BodyDef::autoMass).
struct PhysicsMaterial {
  float friction = 0.4f;
  float restitution = 0;
  float density = 1;
};

/// A generation-checked reference to a body; stale once the body is gone.
struct BodyId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  constexpr bool isNull() const { return index == std::numeric_limits<uint32_t>::max(); }
  constexpr bool operator==(const BodyId&) const = default;
};

/// A generation-checked reference to a joint; stale once either body or the joint is gone.
struct JointId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  constexpr bool isNull() const { return index == std::numeric_limits<uint32_t>::max(); }
  constexpr bool operator==(const JointId&) const = default;
};

inline constexpr int kNoBodyGroup = 0;
/// Groups ride in Box2D's 16-bit filter.
inline constexpr int kMaxBodyGroup = 32767;

/// How a body starts. Units: world units, degrees (counter-clockwise), seconds, kilograms.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position{};
  float angle = 0;
  Vec2 velocity{};
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  float mass = 1;         // kg, spread over the shapes by their density
  bool autoMass = false;  // take the mass from the shapes' density times area instead
  bool bullet = false;    // continuous collision against other moving bodies too
  bool fixedRotation = false;
  bool allowSleep = true;
  bool awake = true;
  bool simulated = true;
  int layer = kDefaultLayer;  // of the shapes added to a body made directly
  // Shapes of bodies in the same group (1..kMaxBodyGroup) never touch or trigger each other,
  // whatever their layers: the parts of one ragdoll. 0: no group.
  int group = kNoBodyGroup;
};

/// A shape added to a body made directly.
struct ShapeDef {
  PhysicsMaterial material;
  bool isTrigger = false;
};

/// A collider's shape in its object's own space (offset included), before the object's
/// placement relative to its body is applied.
struct ShapeGeometry {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 centre{};             // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon, convex, at most 8 after hulling
};

/// The first collider a ray met.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};       // of the surface hit, pointing back towards the ray's origin side
  float distance = 0;  // from the origin, world units
};

/// Where a solid contact began, as seen by the component being told (see
/// PhysicsWorld::contact()).
struct ContactInfo {
  bool hasPoint = false;  // false for triggers, which have no contact points
  Vec2 point{};
  Vec2 normal{};            // from the receiver's collider towards the other one
  Vec2 relativeVelocity{};  // the other's velocity at the point minus the receiver's
};

}  // namespace engine
