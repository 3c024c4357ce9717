// Ragdoll bodies and joints built from a pose, and bone placement read back from them.
#include "engine/skeleton/ragdoll.h"

#include <cmath>
#include <numbers>

#include "engine/physics/physics_world.h"

namespace engine {

namespace {

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

Affine bodyFrame(Vec2 position, float degrees) {
  float rad = degrees / kDegrees;
  Affine m;
  m.a = std::cos(rad);
  m.b = std::sin(rad);
  m.c = -m.b;
  m.d = m.a;
  m.tx = position.x;
  m.ty = position.y;
  return m;
}

float axisLength(float x, float y) {
  return std::sqrt(x * x + y * y);
}

}  // namespace

Ragdoll::Ragdoll(PhysicsWorld& physics, const RigData& rig, const std::vector<Affine>& boneWorld,
                 int layer, bool mirrored) {
  partOfBone_.assign(rig.bones.size(), -1);
  for (size_t p = 0; p < rig.ragdoll.size(); ++p) partOfBone_[rig.ragdoll[p].bone] = int(p);

  // One group for all parts: bones not hinged together would otherwise push each other apart.
  int group = physics.newGroup();
  for (const RagdollPart& part : rig.ragdoll) {
    const Affine& w = boneWorld[part.bone];
    BodyDef def;
    def.position = {w.tx, w.ty};
    def.angle = std::atan2(w.b, w.a) * kDegrees;
    def.mass = part.mass;
    def.layer = layer;
    def.group = group;
    PhysicsBody body = physics.createBody(def);
    Affine frame = bodyFrame(def.position, def.angle);
    Affine toBody = frame.inverse();
    // A mirrored or scaled bone keeps its look: the offset carries what a body cannot.
    offsets_.push_back(toBody * w);
    Vec2 centre = toBody.apply(w.apply(part.centre));
    float along = axisLength(w.a, w.b), across = axisLength(w.c, w.d);
    if (part.shape == RagdollPart::Shape::Circle)
      body.addCircle(part.radius * (along + across) / 2, centre);
    else
      body.addBox({part.width * along, part.height * across}, centre);
    bodies_.push_back(body);
  }

  // Under a mirror a turn one way looks like a turn the other: flip the limits with it.
  joints_.assign(rig.ragdoll.size(), JointId{});
  for (size_t p = 0; p < rig.ragdoll.size(); ++p) {
    const RagdollPart& part = rig.ragdoll[p];
    int up = rig.bones[part.bone].parent;
    while (up >= 0 && partOfBone_[up] < 0) up = rig.bones[up].parent;
    if (up < 0) continue;
    const Affine& w = boneWorld[part.bone];
    RevoluteJointDef def;
    def.a = bodies_[partOfBone_[up]];
    def.b = bodies_[p];
    def.anchor = {w.tx, w.ty};
    def.limitAngle = part.limitAngle;
    def.lowerAngle = mirrored ? -part.upperAngle : part.lowerAngle;
    def.upperAngle = mirrored ? -part.lowerAngle : part.upperAngle;
    joints_[p] = physics.createRevoluteJoint(def);
  }
}

Ragdoll::~Ragdoll() {
  // Joints go with their bodies.
  for (PhysicsBody& b : bodies_)
    if (b.valid()) b.destroy();
}

void Ragdoll::push(int part, Vec2 impulse) {
  if (part < 0 || part >= int(bodies_.size())) return;
  bodies_[part].addImpulse(impulse);
}

bool Ragdoll::place(int bone, Affine& out) const {
  int part = bone < int(partOfBone_.size()) ? partOfBone_[bone] : -1;
  if (part < 0) return false;
  const PhysicsBody& body = bodies_[part];
  out = bodyFrame(body.position(), body.angle()) * offsets_[part];
  return true;
}

}  // namespace engine
