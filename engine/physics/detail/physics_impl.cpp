// Box2D bookkeeping: body and collider slots, shapes, transform sync and contact events.
#include "engine/physics/detail/physics_impl.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

namespace physics_detail {

// encode() shifts the generation up by 32 bits, which needs a 64-bit integer.
static_assert(sizeof(uintptr_t) >= 8, "collider references pack two 32-bit words");

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  // Dynamic leaves the switch to end here, as would a value outside the enum, so there is a result
  // on every path.
  return b2_dynamicBody;
}

uintptr_t encode(ColliderRef ref) {
  // The index is stored plus one so that zero user data can mean "no collider". Index 4 with
  // generation 2 becomes 0x200000005.
  return (static_cast<uintptr_t>(ref.generation) << 32) | (static_cast<uintptr_t>(ref.index) + 1);
}

ColliderRef decode(uintptr_t data) {
  // Undoes encode(), so zero must be ruled out first: it would decode to the largest index.
  return {static_cast<uint32_t>((data & 0xffffffffu) - 1), static_cast<uint32_t>(data >> 32)};
}

namespace {

constexpr float kFallbackRadius = 0.5f;    // units
constexpr float kFallbackHalfSize = 0.5f;  // units
// Box2D welds closer points and asserts on slivers; refuse them before it sees them.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-6f;  // m²

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// are in line. (0,0), (1,0), (0,1) gives 1.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull without welded or collinear points (monotone chain).
std::vector<b2Vec2> hullOf(const std::vector<b2Vec2>& points) {
  // Each point is compared with those already kept, so the first of a welded group stays and the
  // later ones are dropped.
  std::vector<b2Vec2> unique;
  for (b2Vec2 p : points) {
    bool welded = std::any_of(unique.begin(), unique.end(), [&](b2Vec2 q) {
      return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
    });
    if (!welded) unique.push_back(p);
  }
  if (unique.size() < 3) return {};
  // The chain passes below rely on points going left to right, with ties in x settled by y.
  std::sort(unique.begin(), unique.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Room for both passes together; k counts the entries in use.
  std::vector<b2Vec2> hull(2 * unique.size());
  size_t k = 0;
  // Lower side, left to right: a point that would make a right turn or a straight line is popped
  // before the next goes on.
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // Upper side, right to left, starting at the second-last point because the last is already on
  // the hull. The bound `lower` keeps this pass from popping the lower side.
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The upper pass ends on the starting point again, so the last entry is dropped. Points all in
  // one line leave two entries, which buildShape() refuses as having no area.
  hull.resize(k - 1);
  return hull;
}

float areaOf(const std::vector<b2Vec2>& hull) {
  float twice = 0;
  // Shoelace sum, with the modulo closing the loop from the last corner to the first. It is
  // positive for the counter-clockwise hulls made above and 0 for an empty one.
  for (size_t i = 0; i < hull.size(); ++i) twice += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  return 0.5f * twice;
}

std::vector<b2Vec2> boxAround(b2Vec2 lo, b2Vec2 hi) {
  return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

}  // namespace

// Takes the geometry from object space through `toBody` into the body's frame, then into metres.
// Unusable input is logged under `who` and replaced by a fallback of the same kind, circle for
// circle and box for polygon, which reshape() depends on.
BuiltShape buildShape(const ShapeGeometry& g, const Affine& toBody, std::string_view who) {
  BuiltShape out;
  if (g.kind == ShapeGeometry::Kind::Circle) {
    // Unity's rule: a circle under a non-uniform scale takes the larger axis.
    float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    // With axes scaled by 2 and 3, a radius of 0.5 becomes 1.5. The axis lengths carry no sign, so
    // a mirror does not make the radius negative.
    float radius = g.radius * scale;
    Vec2 centre = toBody.apply(g.centre);
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(centre.x + centre.y)) {
      logError("PHYSICS", std::string(who) + ": circle needs a radius above 0; using 0.5");
      radius = kFallbackRadius;
      // A usable centre is kept even when the radius was bad; otherwise the object's own origin in
      // the body's frame stands in.
      if (!std::isfinite(centre.x + centre.y)) centre = {toBody.tx, toBody.ty};
    }
    out.isCircle = true;
    out.circle.m_p = toMetres(centre);
    out.circle.m_radius = radius * kMetresPerUnit;
    return out;
  }

  std::vector<b2Vec2> points;
  bool finite = true;
  for (Vec2 p : g.points) {
    Vec2 q = toBody.apply(p);
    finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
    points.push_back(toMetres(q));
  }
  // NaN would break the ordering that the hull's sort needs, so a non-finite point skips hulling
  // and leads to the box fallback below.
  std::vector<b2Vec2> hull = finite ? hullOf(points) : std::vector<b2Vec2>{};
  // The limit applies to the hull, not the input: twenty points whose hull has six corners pass.
  if (hull.size() > b2_maxPolygonVertices) {
    logError("PHYSICS", std::string(who) + ": polygon has more than 8 corners; using its bounds");
    // A hull this large means `points` is not empty, so reading its first element is valid.
    b2Vec2 lo = points[0], hi = points[0];
    for (b2Vec2 p : points) lo = b2Min(lo, p), hi = b2Max(hi, p);
    hull = boxAround(lo, hi);
  }
  if (hull.size() < 3 || areaOf(hull) < kMinPolygonArea) {
    logError("PHYSICS", std::string(who) + ": shape has no area; using a 1x1 box");
    // The fallback box sits at the object's origin in the body's frame; the collider's offset is
    // not applied.
    b2Vec2 c = toMetres({toBody.tx, toBody.ty});
    float h = kFallbackHalfSize * kMetresPerUnit;
    hull = boxAround({c.x - h, c.y - h}, {c.x + h, c.y + h});
  }
  out.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
  return out;
}

}  // namespace physics_detail

using physics_detail::ColliderRef;
using physics_detail::toDegrees;
using physics_detail::toMetres;
using physics_detail::toRadians;
using physics_detail::toUnits;

namespace {

// Below these an object counts as not moved by hand (float noise of the round trip).
constexpr float kTeleportDistance = 1e-3f;  // units
constexpr float kTeleportAngle = 1e-3f;     // degrees
// For the four unitless matrix entries; sameAffine() compares the translation with
// kTeleportDistance instead.
constexpr float kReshapeTolerance = 1e-4f;
// A body with no shapes turns like a disc of this radius, so torques still do something.
constexpr float kBareRadius = 0.5f * kMetresPerUnit;

bool moved(const b2Body& body, Vec2 position, float angle) {
  Vec2 at = toUnits(body.GetPosition());
  Vec2 d = position - at;
  if (d.x * d.x + d.y * d.y > kTeleportDistance * kTeleportDistance) return true;
  // The remainder folds the difference into -180..180, so full turns do not count: 270 against -90
  // differs by 360, which folds to 0.
  return std::abs(std::remainder(angle - toDegrees(body.GetAngle()), 360.f)) > kTeleportAngle;
}

bool sameAffine(const Affine& p, const Affine& q) {
  return std::abs(p.a - q.a) < kReshapeTolerance && std::abs(p.b - q.b) < kReshapeTolerance &&
         std::abs(p.c - q.c) < kReshapeTolerance && std::abs(p.d - q.d) < kReshapeTolerance &&
         std::abs(p.tx - q.tx) < kTeleportDistance && std::abs(p.ty - q.ty) < kTeleportDistance;
}

// Puts `obj` at world position `p`, world rotation `angle`, keeping its depth, scale, mirror.
void writePose(GameObject& obj, Vec2 p, float angle) {
  Transform& t = obj.transform();
  GameObject* parent = obj.parent();
  if (!parent) {
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    t.localRotation = angle;
    return;
  }
  // Local placement is relative to the parent, so the world point goes back through the parent's
  // matrix. If the parent has a zero scale, inverse() yields identity and the world point is
  // stored as it is.
  Vec2 local = parent->worldMatrix().inverse().apply(p);
  t.localPosition.x = local.x;
  t.localPosition.y = local.y;
  // Under a mirrored parent a local turn shows the other way round.
  float turn = angle - parent->rotation();
  // With a mirrored parent at rotation 0, a world angle of 30 is stored as -30.
  t.localRotation = parent->mirrored() ? -turn : turn;
}

// Climbs from the object to the top of the tree. A Rigidbody that is not in the world is passed
// over, so the search can end on one further up.
Rigidbody* nearestBody(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->inWorld()) return rb;
  return nullptr;
}

PhysicsWorld::Impl::PairKey pairKey(uintptr_t a, uintptr_t b) {
  // Smaller value first, so a pair gives the same key whichever side is named first.
  return a < b ? PhysicsWorld::Impl::PairKey{a, b} : PhysicsWorld::Impl::PairKey{b, a};
}

// Describes a body's motion over the step for the time-of-impact query: centre of mass and angle
// at the start (c0, a0) and at the end (c, a).
b2Sweep sweepOf(const b2Body& body, const b2Transform& from, float fromAngle) {
  b2Sweep s;
  s.localCenter = body.GetLocalCenter();
  // The sweep follows the centre of mass, not the body's origin, so the saved start transform is
  // applied to the local centre.
  s.c0 = b2Mul(from, s.localCenter);
  s.c = body.GetWorldCenter();
  s.a0 = fromAngle;
  // Box2D may renormalise an angle inside a step; the turn itself is under half a circle.
  s.a = fromAngle + std::remainder(body.GetAngle() - fromAngle, 2 * physics_detail::kPi);
  s.alpha0 = 0;
  return s;
}

// Where a body was at the start of a step of `seconds`, from where it is and how it moves:
// exact unless it collided during the step.
b2Sweep sweepBack(const b2Body& body, float seconds) {
  b2Sweep s;
  s.localCenter = body.GetLocalCenter();
  s.c = body.GetWorldCenter();
  s.a = body.GetAngle();
  // For a centre at x = 5 m moving at 60 m/s, a step of 1/60 s puts the start at x = 4 m.
  s.c0 = s.c - seconds * body.GetLinearVelocity();
  s.a0 = s.a - seconds * body.GetAngularVelocity();
  s.alpha0 = 0;
  return s;
}

// Compares the ancestors recorded by attach() with the current ones, by address only. The walk
// must also end at null, or a new parent above the old top would go unnoticed.
bool chainIntact(const std::vector<GameObject*>& chain, const GameObject& obj) {
  const GameObject* o = &obj;
  for (GameObject* expected : chain) {
    if (o != expected) return false;
    o = o->parent();
  }
  return o == nullptr;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, World& w)
    : self(owner), world(w), b2(toMetres(kDefaultGravity)) {
  // Every layer collides with every other until the matrix is changed.
  matrix.fill(kAllLayers);
  b2.SetContactListener(this);
  b2.SetContactFilter(this);
  b2.SetDestructionListener(this);
}

PhysicsWorld::Impl::~Impl() {
  // The World removes its objects first; anything left must not point at a dead world.
  for (auto& s : bodies)
    if (s.owner) {
      // With its world pointer and id cleared, a body that outlives this world holds no reference
      // into it.
      s.owner->physics_ = nullptr;
      s.owner->id_ = {};
    }
  for (auto& s : colliders)
    if (s.collider) {
      // ~Collider() tests physics_, so null keeps it from calling removeCollider() on a world that
      // no longer exists.
      s.collider->physics_ = nullptr;
      s.collider->slot_ = Collider::kNoSlot;
    }
  // The joint slots go away with this object, so SayGoodbye() must not be called during the rest
  // of the teardown.
  b2.SetDestructionListener(nullptr);
}

// ---- Box2D callbacks ----

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  uintptr_t ua = fa->GetUserData().pointer, ub = fb->GetUserData().pointer;
  if (!ua || !ub) return;  // a shape of a body made directly: nobody to tell
  // The sweep told this pair last step; Box2D only now sees them overlap.
  if (!swept.empty() && std::find(swept.begin(), swept.end(), pairKey(ua, ub)) != swept.end())
    return;
  // Only recorded here: Box2D's world is locked during this callback, so a handler could not
  // create or destroy bodies. dispatch() tells the components later.
  ContactEvent e;
  e.a = physics_detail::decode(ua);
  e.b = physics_detail::decode(ub);
  e.trigger = fa->IsSensor() || fb->IsSensor();
  // Sensor contacts have no manifold points, so trigger events keep an empty info.
  int points = contact->GetManifold()->pointCount;
  if (!e.trigger && points > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Two points mean an edge lying on an edge; their midpoint stands for the contact.
    b2Vec2 p = points == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    // Velocity of B as seen from A at the contact point, spin included. Box2D's normal also points
    // from A to B; dispatch() turns both round for B's side.
    b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                 fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
    e.info = {true, toUnits(p), {wm.normal.x, wm.normal.y}, toUnits(rel)};
  }
  events.push_back(e);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  // Any shared non-zero group blocks the pair, whatever its sign; Box2D's default filter would
  // make a shared positive group always collide.
  if (fa.groupIndex != 0 && fa.groupIndex == fb.groupIndex) return false;  // one ragdoll
  // categoryBits holds the layer number (0..31), not a bit: Box2D's filter has 16 bits only.
  return (matrix[fa.categoryBits] & layerBit(fb.categoryBits)) != 0;
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  // A body went and took its joints with it.
  uintptr_t data = joint->GetUserData().pointer;
  if (!data) return;
  // Joint user data is the slot index plus one, so that zero can mean a joint with no slot.
  JointSlot& slot = joints[data - 1];
  slot.joint = nullptr;
  // Raised before the slot is offered for reuse, so the next joint in it has a different
  // generation.
  ++slot.generation;
  freeJoints.push_back(static_cast<uint32_t>(data - 1));
}

// ---- bodies ----

b2Body* PhysicsWorld::Impl::bodyFor(const PhysicsBody& body, std::string_view what) {
  // Looks the body up in the world it belongs to. A missing world or a stale id is logged with
  // `what` and gives null, which the caller has to check.
  PhysicsWorld* w = body.physicsWorld();
  b2Body* b = w ? w->impl_->bodyOf(body.id()) : nullptr;
  if (!b) logError("PHYSICS", std::string(what) + " on a body that is gone");
  return b;
}

BodyId PhysicsWorld::Impl::newBody(const BodyDef& def, Rigidbody* owner) {
  b2BodyDef bd;
  bd.type = physics_detail::toB2(def.type);
  bd.position = toMetres(def.position);
  bd.angle = toRadians(def.angle);
  bd.linearVelocity = toMetres(def.velocity);
  bd.angularVelocity = toRadians(def.angularVelocity);
  bd.gravityScale = def.gravityScale;
  // Negative damping would speed the body up, so it is raised to 0.
  bd.linearDamping = std::max(0.f, def.linearDamping);
  bd.angularDamping = std::max(0.f, def.angularDamping);
  bd.bullet = def.bullet;
  bd.fixedRotation = def.fixedRotation;
  bd.allowSleep = def.allowSleep;
  bd.awake = def.awake;
  bd.enabled = def.simulated;

  uint32_t index;
  if (!freeBodies.empty()) {
    // A reused slot keeps the generation releaseBody() raised, so ids of its former body do not
    // match the new one.
    index = freeBodies.back();
    freeBodies.pop_back();
  } else {
    index = static_cast<uint32_t>(bodies.size());
    bodies.push_back({});
  }
  BodySlot& slot = bodies[index];
  slot.body = b2.CreateBody(&bd);
  slot.owner = owner;
  slot.layer = def.layer;
  // layerBit() gives 0 for a layer outside 0..31.
  if (layerBit(def.layer) == 0) {
    logError("PHYSICS", "body layer " + std::to_string(def.layer) + " out of range; using 0");
    slot.layer = kDefaultLayer;
  }
  slot.group = 0;
  if (def.group < kNoBodyGroup || def.group > kMaxBodyGroup)
    logError("PHYSICS", "body group " + std::to_string(def.group) + " out of range; using none");
  else
    slot.group = static_cast<int16>(def.group);
  slot.autoMass = def.autoMass;
  slot.mass = def.mass;
  // The stored mass matters only when autoMass is off. The negated test also catches NaN.
  if (!def.autoMass && !(def.mass > 0)) {
    logError("PHYSICS", "body mass must be above 0; using 1 kg");
    slot.mass = 1;
  }
  // There are no shapes yet, so a fixed mass takes the bare-disc branch now; attach() calls this
  // again for each shape added.
  applyMass(slot);
  return {index, slot.generation};
}

PhysicsWorld::Impl::BodySlot* PhysicsWorld::Impl::slotOf(BodyId id) {
  if (id.isNull() || id.index >= bodies.size()) return nullptr;
  BodySlot& s = bodies[id.index];
  // A free slot has no body, and a reused one has a newer generation; either way an old id gives
  // null.
  return s.body && s.generation == id.generation ? &s : nullptr;
}

const PhysicsWorld::Impl::BodySlot* PhysicsWorld::Impl::slotOf(BodyId id) const {
  return const_cast<Impl*>(this)->slotOf(id);
}

b2Body* PhysicsWorld::Impl::bodyOf(BodyId id) const {
  const BodySlot* s = slotOf(id);
  return s ? s->body : nullptr;
}

void PhysicsWorld::Impl::releaseBody(BodyId id) {
  BodySlot* s = slotOf(id);
  if (!s) return;
  // Its colliders lose their shapes with it and look for another body at the next sync.
  for (auto& c : colliders) {
    // The colliders must let go before DestroyBody(), which frees the fixtures they point at.
    // Their slots stay taken, and attachPendings makes the next attachPending() find them a new
    // body.
    if (c.collider && c.body == id) {
      c.fixture = nullptr;
      c.body = {};
      c.needsAttach = true;
      attachPendings = true;
    }
  }
  // Also ends the body's joints, each reported through SayGoodbye(), which frees their slots.
  b2.DestroyBody(s->body);
  s->body = nullptr;
  s->owner = nullptr;
  // From here on, slotOf() refuses any id handed out for this body.
  ++s->generation;
  freeBodies.push_back(id.index);
}

void PhysicsWorld::Impl::applyMass(BodySlot& slot) {
  b2Body* b = slot.body;
  // Box2D takes mass data for dynamic bodies only.
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Works mass, centre and inertia out from the shapes' densities. A fixed mass needs this too, as
  // the distribution it scales.
  b->ResetMassData();
  if (slot.autoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  bool dense = false;
  // Without a shape of positive density there is no distribution to scale, and the disc below is
  // used.
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) dense |= f->GetDensity() > 0;
  if (dense && md.mass > 0) {
    // Same shape of the mass, scaled to the total asked for (I is about the origin).
    md.I *= slot.mass / md.mass;
    // If the shapes add up to 2 kg and 6 kg is asked for, the inertia is tripled and the centre
    // stays where it is.
    md.mass = slot.mass;
  } else {
    md.mass = slot.mass;
    md.center.SetZero();
    // Half of mass times radius squared, the inertia of a solid disc about its centre.
    md.I = 0.5f * slot.mass * kBareRadius * kBareRadius;
  }
  b->SetMassData(&md);
}

// ---- colliders ----

int PhysicsWorld::Impl::layerOf(const Collider& c) const {
  int layer = c.gameObject().layer();
  if (layerBit(layer) != 0) return layer;
  logError("PHYSICS", "'" + c.gameObject().name() + "' is on layer " + std::to_string(layer) +
                          ", out of range 0..31; its collider uses layer 0");
  return kDefaultLayer;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
  uint32_t index;
  if (!freeColliders.empty()) {
    index = freeColliders.back();
    freeColliders.pop_back();
  } else {
    index = static_cast<uint32_t>(colliders.size());
    colliders.push_back({});
  }
  // The slot and the collider must point at each other before attach(), which reads the collider
  // back from the slot.
  ColliderSlot& slot = colliders[index];
  slot.collider = &c;
  c.physics_ = &self;
  c.slot_ = index;
  attach(index);
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  ColliderSlot* slot = slotOf(c);
  if (!slot) return;
  // Comes first because the body's mass has to be worked out again without this shape.
  detach(*slot);
  slot->collider = nullptr;
  slot->chain.clear();
  // Events already queued with the old reference now resolve to null, even after the slot is
  // reused.
  ++slot->generation;
  // Reads c.slot_, so it must come before the reset below.
  freeColliders.push_back(c.slot_);
  c.physics_ = nullptr;
  c.slot_ = Collider::kNoSlot;
}

PhysicsWorld::Impl::ColliderSlot* PhysicsWorld::Impl::slotOf(const Collider& c) {
  // The slot has to point back at this collider. kNoSlot is the largest index and fails the range
  // check.
  if (c.slot_ >= colliders.size() || colliders[c.slot_].collider != &c) return nullptr;
  return &colliders[c.slot_];
}

Collider* PhysicsWorld::Impl::resolve(ColliderRef ref) const {
  if (ref.index >= colliders.size()) return nullptr;
  const ColliderSlot& s = colliders[ref.index];
  // A collider that was removed after its event was recorded has an older generation here and
  // gives null.
  return s.generation == ref.generation ? s.collider : nullptr;
}

Affine PhysicsWorld::Impl::toBodyOf(const ColliderSlot& slot, const b2Body& body) const {
  // inverse(body frame) * object's world matrix: rotate back by the body's angle.
  const b2Transform& xf = body.GetTransform();
  Vec2 origin = toUnits(xf.p);
  float c = xf.q.c, s = xf.q.s;
  // Includes the scale and mirror of the object and its parents. Box2D bodies have neither, so
  // both stay in the result and end up in the shape.
  Affine w = slot.collider->gameObject().worldMatrix();
  Affine r;
  r.a = c * w.a + s * w.b;
  r.b = -s * w.a + c * w.b;
  r.c = c * w.c + s * w.d;
  r.d = -s * w.c + c * w.d;
  // For a body at (1, 0) turned 90 degrees and an object at (1, 2), dx, dy is (0, 2) and the
  // object lies at (2, 0) in the body's frame.
  float dx = w.tx - origin.x, dy = w.ty - origin.y;
  r.tx = c * dx + s * dy;
  r.ty = -s * dx + c * dy;
  return r;
}

void PhysicsWorld::Impl::attach(uint32_t index) {
  ColliderSlot& slot = colliders[index];
  Collider& c = *slot.collider;
  // Lets attach() serve for both the first placement and a move. The new fixture starts with no
  // contacts, so a pair still touching is reported again.
  detach(slot);
  slot.needsAttach = false;
  GameObject& obj = c.gameObject();
  slot.chain.clear();
  // From the object itself to the top of the tree; chainIntact() compares against this to notice
  // re-parenting.
  for (GameObject* o = &obj; o; o = o->parent()) slot.chain.push_back(o);

  b2Body* body;
  BodySlot* owner = nullptr;
  if (Rigidbody* rb = nearestBody(obj)) {
    // nearestBody() returns only bodies that are in the world, so this lookup is used without a
    // null check.
    owner = slotOf(rb->id_);
    body = owner->body;
    slot.body = rb->id_;
  } else {
    b2BodyDef bd;
    bd.type = b2_staticBody;
    // The static body takes the object's position and rotation, leaving just scale and mirror for
    // toBody.
    bd.position = toMetres(obj.position().xy());
    bd.angle = toRadians(obj.rotation());
    slot.ownBody = b2.CreateBody(&bd);
    body = slot.ownBody;
  }
  // The object's raw layer is kept beside the corrected one. syncIn() compares the raw value, so
  // an out-of-range layer is logged when it changes and not on every step.
  slot.objectLayer = obj.layer();
  slot.layer = layerOf(c);
  // Must be set before the shape is built from it; syncIn() later compares against this same
  // matrix.
  slot.toBody = toBodyOf(slot, *body);
  physics_detail::BuiltShape shape =
      physics_detail::buildShape(c.geometry(), slot.toBody, obj.name());

  b2FixtureDef fd;
  fd.shape = shape.shape();
  fd.friction = std::max(0.f, c.material_.friction);
  fd.restitution = std::max(0.f, c.material_.restitution);
  fd.density = std::max(0.f, c.material_.density) * physics_detail::kDensityToMetres;
  fd.isSensor = c.trigger_;
  fd.filter.categoryBits = static_cast<uint16>(slot.layer);
  // The group belongs to the body, so every shape on it carries the same one; a body-less collider
  // has none.
  fd.filter.groupIndex = owner ? owner->group : int16(0);
  fd.userData.pointer = physics_detail::encode({index, slot.generation});
  // Box2D copies the shape into the fixture, so the local one may go out of scope.
  slot.fixture = body->CreateFixture(&fd);
  if (owner) applyMass(*owner);
}

void PhysicsWorld::Impl::detach(ColliderSlot& slot) {
  // Destroying the collider's own static body takes the fixture along; a fixture on a Rigidbody's
  // body is removed by itself and that body's mass updated.
  if (slot.ownBody) {
    b2.DestroyBody(slot.ownBody);
  } else if (slot.fixture) {
    slot.fixture->GetBody()->DestroyFixture(slot.fixture);
    if (BodySlot* owner = slotOf(slot.body)) applyMass(*owner);
  }
  slot.ownBody = nullptr;
  slot.fixture = nullptr;
  // Cleared last, since the mass update above still needs it. Collider, chain and generation stay,
  // so the slot can be attached again.
  slot.body = {};
}

void PhysicsWorld::Impl::reshape(ColliderSlot& slot) {
  // With no fixture yet there is nothing to change; attach() will read the current geometry.
  if (!slot.fixture) return;
  physics_detail::BuiltShape built = physics_detail::buildShape(
      slot.collider->geometry(), slot.toBody, slot.collider->gameObject().name());
  // In place, so contacts (and their "already reported" state) survive.
  b2Shape* shape = slot.fixture->GetShape();
  // The casts hold because a collider does not change kind and buildShape()'s fallbacks stay
  // within it.
  if (built.isCircle) {
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p = built.circle.m_p;
    circle->m_radius = built.circle.m_radius;
  } else {
    *static_cast<b2PolygonShape*>(shape) = built.polygon;
  }
  b2Body* body = slot.fixture->GetBody();
  if (BodySlot* owner = slotOf(slot.body)) applyMass(*owner);
  // Re-placing the body where it is refreshes the broad-phase boxes of its shapes.
  body->SetTransform(body->GetPosition(), body->GetAngle());
  // A sleeping body would otherwise not react to its new shape.
  body->SetAwake(true);
}

void PhysicsWorld::Impl::refilter(ColliderSlot& slot, int objectLayer) {
  slot.objectLayer = objectLayer;
  slot.layer = layerOf(*slot.collider);
  if (!slot.fixture) return;
  // Starts from the fixture's current filter so the group is kept. Box2D then has existing
  // contacts filtered again through ShouldCollide().
  b2Filter filter = slot.fixture->GetFilterData();
  filter.categoryBits = static_cast<uint16>(slot.layer);
  slot.fixture->SetFilterData(filter);
}

// ---- the step ----

void PhysicsWorld::Impl::attachPending() {
  // attachDirty means any collider's nearest body may have changed, so all are checked;
  // attachPendings means only colliders already marked need work.
  if (!attachDirty && !attachPendings) return;
  for (uint32_t i = 0; i < colliders.size(); ++i) {
    ColliderSlot& s = colliders[i];
    if (!s.collider) continue;
    if (attachDirty && !s.needsAttach) {
      Rigidbody* rb = nearestBody(s.collider->gameObject());
      // A body-less collider compares as a null id, so both gaining a first body and losing the
      // last one show up as a difference.
      if ((rb ? rb->id_ : BodyId{}) != s.body) s.needsAttach = true;
    }
    if (s.needsAttach) attach(i);
  }
  attachDirty = false;
  attachPendings = false;
}

void PhysicsWorld::Impl::syncIn() {
  // Objects moved by hand since the last step: their bodies jump there, velocity kept.
  for (auto& s : bodies) {
    // Bodies made without a Rigidbody have no object to follow.
    if (!s.body || !s.owner) continue;
    const GameObject& obj = s.owner->gameObject();
    Vec2 p = obj.position().xy();
    float angle = obj.rotation();
    // Small differences are ignored; otherwise the rounding left by syncOut() would wake bodies
    // and reset their transforms on every step.
    if (moved(*s.body, p, angle)) {
      s.body->SetTransform(toMetres(p), toRadians(angle));
      s.body->SetAwake(true);
    }
  }
  // After the bodies have moved, because toBody is measured against their new place, and before
  // the loop below, which needs current bodies.
  attachPending();
  for (uint32_t i = 0; i < colliders.size(); ++i) {
    ColliderSlot& s = colliders[i];
    if (!s.collider) continue;
    GameObject& obj = s.collider->gameObject();
    if (!chainIntact(s.chain, obj)) {
      attach(i);  // re-parented: maybe onto another body
      continue;
    }
    if (obj.layer() != s.objectLayer) refilter(s, obj.layer());
    if (s.ownBody) {
      Vec2 p = obj.position().xy();
      float angle = obj.rotation();
      // A body-less collider has no Rigidbody to move it, so its static body is made to follow the
      // object here.
      if (moved(*s.ownBody, p, angle)) s.ownBody->SetTransform(toMetres(p), toRadians(angle));
    }
    b2Body* body = s.ownBody ? s.ownBody : bodyOf(s.body);
    if (!body) continue;
    // A child collider moved under its body, or a scale changed: same shape, new place.
    Affine m = toBodyOf(s, *body);
    // Compared with the matrix the shape was last built from, which changes only with a rebuild,
    // so slow drift adds up until it passes the tolerance.
    if (!sameAffine(m, s.toBody)) {
      s.toBody = m;
      reshape(s);
    }
  }
}

void PhysicsWorld::Impl::syncOut() {
  for (auto& s : bodies) {
    // Sleeping and disabled bodies did not move in the step, so their objects need no write.
    if (!s.body || !s.owner || !s.body->IsAwake() || !s.body->IsEnabled()) continue;
    b2BodyType type = s.body->GetType();
    if (type == b2_staticBody) continue;
    // A kinematic body at rest leaves its object alone: scripts move it by hand.
    if (type == b2_kinematicBody && s.body->GetLinearVelocity().LengthSquared() == 0 &&
        s.body->GetAngularVelocity() == 0)
      continue;
    writePose(s.owner->gameObject(), toUnits(s.body->GetPosition()), toDegrees(s.body->GetAngle()));
  }
}

void PhysicsWorld::Impl::beginSweeps() {
  // Saves the start pose of awake dynamic bullets that carry a sensor. Box2D's continuous
  // collision leaves sensors out, so a fast one could pass through a target within a step;
  // sweepBullets() uses these poses to find such crossings.
  sweeps.clear();
  for (const BodySlot& s : bodies) {
    b2Body* b = s.body;
    if (!b || !b->IsBullet() || b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake())
      continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor() && f->GetUserData().pointer) {
        // One entry per body is enough, since sweepBullets() goes through all its fixtures.
        sweeps.push_back({b, b->GetTransform(), b->GetAngle()});
        break;
      }
    }
  }
}

void PhysicsWorld::Impl::sweepBullets(float seconds) {
  // Holds the pairs of one step only; BeginContact() reads them in the following step to avoid
  // telling a pair twice.
  swept.clear();
  struct Hit {
    float time;
    uintptr_t other;
  };
  std::vector<Hit> hits;
  for (const SweepStart& start : sweeps) {
    b2Body& body = *start.body;
    b2Sweep mine = sweepOf(body, start.from, start.angle);
    const b2Transform& to = body.GetTransform();
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
      uintptr_t self = f->GetUserData().pointer;
      // Solid shapes are left to Box2D's own continuous collision.
      if (!f->IsSensor() || !self) continue;
      hits.clear();
      // Box2D keeps a contact for every pair whose fattened boxes overlap, pairs its filter
      // and joints allow, and those boxes hold the whole step's motion: the bullet's contacts
      // are everything it can have crossed.
      for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        bool isA = contact->GetFixtureA() == f;
        // The contact list belongs to the whole body, so contacts of its other fixtures are
        // skipped.
        if (!isA && contact->GetFixtureB() != f) continue;
        b2Fixture* g = isA ? contact->GetFixtureB() : contact->GetFixtureA();
        uintptr_t theirs = g->GetUserData().pointer;
        // Touching: Box2D tells it (now or already did).
        if (!theirs || contact->IsTouching()) continue;
        int32 mineChild = isA ? contact->GetChildIndexA() : contact->GetChildIndexB();
        int32 theirChild = isA ? contact->GetChildIndexB() : contact->GetChildIndexA();
        b2AABB before, after, box;
        f->GetShape()->ComputeAABB(&before, start.from, mineChild);
        f->GetShape()->ComputeAABB(&after, to, mineChild);
        // One box around the start and end poses: a cheap test before the costly time-of-impact
        // query.
        box.Combine(before, after);
        // The other's own box (not the fattened one) already spans its step.
        if (!b2TestOverlap(box, g->GetAABB(theirChild))) continue;
        b2TOIInput in;
        in.proxyA.Set(f->GetShape(), mineChild);
        in.proxyB.Set(g->GetShape(), theirChild);
        in.sweepA = mine;
        // Only bullets have a saved start pose, so the other body's motion is worked back from its
        // velocity.
        in.sweepB = sweepBack(*edge->other, seconds);
        // Time is a fraction of the step: 0 is its start and 1 its end.
        in.tMax = 1;
        b2TOIOutput out;
        b2TimeOfImpact(&out, &in);
        // Touching gives the fraction at which the shapes meet. Overlapping counts as time 0 and
        // sorts first; other outcomes are no hit.
        if (out.state == b2TOIOutput::e_touching)
          hits.push_back({out.t, theirs});
        else if (out.state == b2TOIOutput::e_overlapped)
          hits.push_back({0, theirs});
      }
      // Nearest first, as an arrow meets a head before the body behind it.
      std::sort(hits.begin(), hits.end(),
                [](const Hit& p, const Hit& q) { return p.time < q.time; });
      for (const Hit& h : hits) {
        PairKey key = pairKey(self, h.other);
        // The same pair can turn up twice, for instance when both bodies are bullets with sensors;
        // the ordered key lets only the first through.
        if (std::find(swept.begin(), swept.end(), key) != swept.end()) continue;
        swept.push_back(key);
        ContactEvent e;
        e.a = physics_detail::decode(self);
        e.b = physics_detail::decode(h.other);
        e.trigger = true;  // no contact point: the info stays empty
        events.push_back(e);
      }
    }
  }
}

void PhysicsWorld::Impl::dispatch() {
  if (events.empty()) return;
  std::vector<ContactEvent> batch;
  batch.swap(events);

  struct Side {
    Collider* collider;
    ObjectHandle object;
    ObjectHandle bodyObject;  // null handle when the same as object or none
  };
  auto sideOf = [](Collider& c) {
    Side s{&c, c.gameObject().handle(), {}};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
      s.bodyObject = rb->gameObject().handle();
    return s;
  };
  // Tells every component of `receiver` about `other`, as long as both still exist.
  auto tell = [&](ObjectHandle receiver, const Side& other, bool trigger) {
    for (size_t i = 0;; ++i) {
      GameObject* obj = world.get(receiver);
      // Components only go with their object, so a live object keeps `other` valid.
      if (!obj || i >= obj->components().size() || !world.get(other.object, true)) return;
      Component& c = *obj->components()[i];
      if (trigger)
        c.onTriggerEnter(*other.collider);
      else
        c.onCollisionEnter(*other.collider);
    }
  };

  delivering = true;
  for (const ContactEvent& e : batch) {
    Collider* ca = resolve(e.a);
    Collider* cb = resolve(e.b);
    if (!ca || !cb) continue;
    // Dropped when a handler of an earlier event destroyed either object.
    if (!world.get(ca->gameObject().handle()) || !world.get(cb->gameObject().handle())) continue;
    Side a = sideOf(*ca), b = sideOf(*cb);
    current = e.info;
    tell(a.object, b, e.trigger);
    if (!a.bodyObject.isNull()) tell(a.bodyObject, b, e.trigger);
    current = e.info;
    current.normal = e.info.normal * -1.f;
    current.relativeVelocity = e.info.relativeVelocity * -1.f;
    tell(b.object, a, e.trigger);
    if (!b.bodyObject.isNull()) tell(b.bodyObject, a, e.trigger);
  }
  current = {};
  delivering = false;
  // In the order they were asked for; one asking for another runs it at once.
  std::vector<std::function<void()>> after;
  after.swap(afterDelivery);
  for (const auto& fn : after) fn();
}

}  // namespace engine
