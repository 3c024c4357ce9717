// A dead character's physics: a body per ragdoll part, hinged at the bones, which follow them.
#pragma once

#include <vector>

#include "engine/object/transform.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_types.h"
#include "engine/skeleton/rig_data.h"

namespace engine {

class PhysicsWorld;

class Ragdoll {
 public:
  /// Bodies where the bones are now (`boneWorld`, one matrix per bone); each part hinges on
  /// the nearest part up its bone's parents, at its bone's origin. `mirrored` flips the
  /// joint limits, as a mirrored pose turns the other way.
  Ragdoll(PhysicsWorld& physics, const RigData& rig, const std::vector<Affine>& boneWorld,
          int layer, bool mirrored);
  ~Ragdoll();
  Ragdoll(const Ragdoll&) = delete;
  Ragdoll& operator=(const Ragdoll&) = delete;

  void push(int part, Vec2 impulse);
  /// The world matrix of `bone` from its body; false for a bone without one.
  bool place(int bone, Affine& out) const;
  PhysicsBody body(int part) const { return bodies_[part]; }
  JointId joint(int part) const { return joints_[part]; }

 private:
  std::vector<PhysicsBody> bodies_;  // per part
  std::vector<Affine> offsets_;      // per part: the bone's world matrix in its body's frame
  std::vector<JointId> joints_;      // per part: to its parent part; null for the top ones
  std::vector<int> partOfBone_;      // -1 for bones without a body
};

}  // namespace engine
