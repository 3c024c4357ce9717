// Colliders: circle, box and convex polygon shapes of an object, on the nearest body up the tree.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody;

/// A shape in the physics world while enabled on an active object. Its body is the nearest
/// enabled Rigidbody on its object or up its parents; without one it stands still where its
/// object is. Sizes are in the object's own space: the object's scale, mirror and placement
/// below the body apply. It is on its object's layer.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// Centre of the shape in the object's own space, world units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& material);
  void setFriction(float friction);
  void setRestitution(float restitution);
  void setDensity(float density);

  const std::string& tag() const;
  int layer() const;
  /// The object `levels` up from this collider's: 0 its own, 1 its parent, 2 the
  /// grandparent... null past the top of the tree.
  GameObject* ownerAt(int levels) const;
  /// The Rigidbody this collider is a shape of; null for a body-less (static) collider or
  /// one not in the world.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(Vec2 offset) : offset_(offset) {}
  /// The shape in the object's own space, offset included.
  virtual ShapeGeometry geometry() const = 0;
  /// Subclasses call this after changing their size.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
  PhysicsWorld* physics_ = nullptr;
  uint32_t slot_ = kNoSlot;
  Vec2 offset_;
  PhysicsMaterial material_;
  bool trigger_ = false;
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  ShapeGeometry geometry() const override;

 private:
  float radius_;
};

class BoxCollider : public Collider {
 public:
  /// `size` is the full width and height, centred on the offset.
  explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

 protected:
  ShapeGeometry geometry() const override;

 private:
  Vec2 size_;
};

/// Convex, 3 to 8 points after hulling; points are relative to the offset.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> points, Vec2 offset = {});
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  ShapeGeometry geometry() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
