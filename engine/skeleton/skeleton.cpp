// Skeleton: posing from clips, bone placement through the hierarchy, slot state and draws.
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/skeleton/ragdoll.h"

namespace engine {

namespace {

// Turns a rig and its playing clip into world-space bone matrices and sprite quads. Each tick
// advances the clip, applyPose rebuilds the local poses and slot keys from the rig's setup values,
// and placeBones multiplies them down the hierarchy into world_, which queries and collectDraws
// read. Const readers go through ensurePlaced, which redoes the placement when it is stale. While
// a ragdoll exists the clip stands still and the bodies supply bone matrices instead. setRig must
// size the per-bone and per-slot arrays together, since rig indexes go into them mostly unchecked.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

// Scales, then turns, then moves: (a, b) is where the x axis lands and (c, d) the y axis. With 90
// degrees and sx = 2, the point (1, 0) lands at (x, y + 2).
Affine trs(float x, float y, float degrees, float sx, float sy) {
  float rad = degrees / kDegrees;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine m;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * sy;
  m.d = cs * sy;
  m.tx = x;
  m.ty = y;
  return m;
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Exact comparison on purpose of staleness: even the smallest change of the object's matrix counts
// as a move.
bool sameFrame(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

const Affine kIdentity{};

}  // namespace

// A null rig skips setRig, so an empty skeleton can be built without the error setRig logs.
Skeleton::Skeleton(std::shared_ptr<const RigData> rig) {
  useHooks(kHookUpdate);
  if (rig) setRig(std::move(rig));
}

// Defined here because the header only forward-declares Ragdoll, and unique_ptr needs the complete
// type to delete it.
Skeleton::~Skeleton() = default;

void Skeleton::setRig(std::shared_ptr<const RigData> rig) {
  if (!rig) logError("SKELETON", "setRig: no rig, the skeleton is empty");
  // The ragdoll was built from the old rig's parts and bones, so it goes before the rig is
  // replaced.
  ragdoll_.reset();
  told_.clear();
  rig_ = std::move(rig);
  state_.setRig(rig_);
  size_t bones = rig_ ? rig_->bones.size() : 0, slots = rig_ ? rig_->slots.size() : 0;
  pose_.assign(bones, {});
  overrides_.assign(bones, std::nullopt);
  world_.assign(bones, {});
  slots_.assign(slots, {});
  attachmentMatrices_.assign(slots, {});
  for (size_t i = 0; i < slots; ++i) {
    const SlotData& s = rig_->slots[i];
    slots_[i].color = s.color;
    slots_[i].attachment = s.attachment;
    for (const AttachmentData& a : s.attachments)
      attachmentMatrices_[i].push_back(trs(a.x, a.y, a.rotation, a.width, a.height));
  }
  applyPose();
}

void Skeleton::setMirrored(bool mirrored) {
  mirrored_ = mirrored;
  dirty_ = true;
}

void Skeleton::update() {
  tick(world().clock().deltaTime());
}

void Skeleton::onDestroy() {
  ragdoll_.reset();
}

// The clip's time does not advance under a ragdoll, so it resumes from where it stopped once the
// ragdoll ends.
void Skeleton::tick(float seconds) {
  if (!rig_) return;
  if (!ragdoll_) {
    state_.update(seconds);
    applyPose();
  }
  placeBones();
}

void Skeleton::applyPose() {
  if (!rig_) return;
  // Starting again from the setup pose keeps the clip's offsets from piling up from frame to
  // frame.
  for (size_t i = 0; i < pose_.size(); ++i) {
    const BoneData& b = rig_->bones[i];
    pose_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
  for (SlotState& s : slots_) {
    s.keyColor = {};
    // -2 means the clip has no key, so the slot's own attachment shows; -1 is a real value that
    // hides the slot.
    s.keyAttachment = -2;
  }
  if (const ClipData* clip = state_.currentClip()) {
    float t = state_.currentClipTime();
    for (const BoneTimeline& line : clip->bones) {
      BonePose& p = pose_[line.bone];
      // Rotation and translation keys are offsets, scale keys are factors: a setup rotation of 30
      // with a key of 15 gives 45, a setup scale of 2 with a key of 0.5 gives 1.
      if (!line.rotate.empty()) p.rotation += sampleKeys(line.rotate, t);
      if (!line.translate.empty()) {
        Vec2 d = sampleKeys(line.translate, t);
        p.x += d.x;
        p.y += d.y;
      }
      if (!line.scale.empty()) {
        Vec2 s = sampleKeys(line.scale, t);
        p.scaleX *= s.x;
        p.scaleY *= s.y;
      }
    }
    for (const SlotTimeline& line : clip->slots) {
      SlotState& s = slots_[line.slot];
      if (!line.color.empty()) s.keyColor = sampleKeys(line.color, t);
      if (!line.attachment.empty()) s.keyAttachment = sampleKeys(line.attachment, t);
    }
  }
  dirty_ = true;
}

Affine Skeleton::frame() const {
  Affine m = attached() ? gameObject().worldMatrix() : Affine{};
  // Negating the x axis column mirrors in the object's own space, before its transform: for an
  // unrotated object at x = 10, a point 3 to the right lands at 7 instead of 13.
  if (mirrored_) {
    m.a = -m.a;
    m.b = -m.b;
  }
  return m;
}

void Skeleton::placeBones() const {
  Affine f = frame();
  Affine toSkeleton = f.inverse();
  placedFrame_ = f;
  dirty_ = false;
  // Bones are listed parents first, so one pass places them all.
  for (size_t i = 0; i < pose_.size(); ++i) {
    int parent = rig_->bones[i].parent;
    // A bone the ragdoll places skips its pose and override; any other still hangs from its
    // parent's matrix, so it follows a parent that a body moves.
    if (ragdoll_ && ragdoll_->place(int(i), world_[i])) continue;
    const BonePose& p = pose_[i];
    float rotation = p.rotation;
    if (const auto& o = overrides_[i]) {
      rotation = o->degrees;
      // Takes the parent's angle, measured without object transform or mirroring, off the wanted
      // one: a parent at 30 and an override of 90 give a local 60. A root bone has no parent angle
      // to remove.
      if (o->space == BoneSpace::Skeleton && parent >= 0) {
        Affine up = toSkeleton * world_[parent];
        rotation -= std::atan2(up.b, up.a) * kDegrees;
      }
    }
    Affine local = trs(p.x, p.y, rotation, p.scaleX, p.scaleY);
    world_[i] = (parent >= 0 ? world_[parent] : f) * local;
  }
}

void Skeleton::ensurePlaced() const {
  if (!rig_) return;
  // Bodies move without setting dirty_, so a ragdoll is placed again on every query.
  if (dirty_ || ragdoll_ || !sameFrame(frame(), placedFrame_)) placeBones();
}

int Skeleton::boneIndex(std::string_view name) const {
  return rig_ ? rig_->boneIndex(name) : -1;
}

// The miss is remembered by name, not by caller, so a name missed by two methods is reported once,
// with the first one's `what`.
int Skeleton::boneOrLog(std::string_view name, const char* what) const {
  int i = boneIndex(name);
  if (i < 0 && told_.first("bone", name))
    logError("SKELETON", (rig_ ? rig_->name : std::string("<no rig>")) + ": " + what +
                             ": no bone '" + std::string(name) + "'");
  return i;
}

int Skeleton::slotOrLog(std::string_view name, const char* what) const {
  int i = slotIndex(name);
  if (i < 0 && told_.first("slot", name))
    logError("SKELETON", (rig_ ? rig_->name : std::string("<no rig>")) + ": " + what +
                             ": no slot '" + std::string(name) + "'");
  return i;
}

// The reference points into world_: a later placement overwrites it and setRig may invalidate it,
// so copy the matrix to keep it.
const Affine& Skeleton::boneWorldMatrix(int bone) const {
  ensurePlaced();
  if (bone < 0 || bone >= int(world_.size())) return kIdentity;
  return world_[bone];
}

Vec2 Skeleton::boneWorldPosition(std::string_view name) const {
  int i = boneOrLog(name, "boneWorldPosition");
  if (i < 0) {
    Affine f = frame();
    return {f.tx, f.ty};
  }
  const Affine& m = boneWorldMatrix(i);
  return {m.tx, m.ty};
}

float Skeleton::boneWorldRotation(std::string_view name) const {
  int i = boneOrLog(name, "boneWorldRotation");
  if (i < 0) return 0;
  const Affine& m = boneWorldMatrix(i);
  // The result lies within -180 to 180 and includes mirroring: on an unrotated object, a bone at
  // 30 reads 150 once mirrored.
  return std::atan2(m.b, m.a) * kDegrees;
}

bool Skeleton::setBoneRotationOverride(std::string_view bone, float degrees, BoneSpace space) {
  int i = boneOrLog(bone, "setBoneRotationOverride");
  if (i < 0) return false;
  // Only the rotation is replaced; the clip's translation and scale still apply. applyPose leaves
  // overrides alone, setRig drops them.
  overrides_[i] = Override{degrees, space};
  dirty_ = true;
  return true;
}

void Skeleton::clearBoneRotationOverride(std::string_view bone) {
  int i = boneOrLog(bone, "clearBoneRotationOverride");
  if (i < 0) return;
  overrides_[i].reset();
  dirty_ = true;
}

int Skeleton::slotIndex(std::string_view name) const {
  return rig_ ? rig_->slotIndex(name) : -1;
}

// An empty `part` matches every slot.
std::vector<int> Skeleton::slotsContaining(std::string_view part) const {
  std::vector<int> found;
  if (!rig_) return found;
  for (size_t i = 0; i < rig_->slots.size(); ++i)
    if (rig_->slots[i].name.find(part) != std::string::npos) found.push_back(int(i));
  return found;
}

Color Skeleton::slotColor(int slot) const {
  if (slot < 0 || slot >= int(slots_.size())) return {};
  // The two colours are kept apart so a clip's tint never overwrites the set one: an alpha of 0.5
  // under a keyed 0.5 shows as 0.25.
  return times(slots_[slot].color, slots_[slot].keyColor);
}

Color Skeleton::slotColor(std::string_view name) const {
  return slotColor(slotOrLog(name, "slotColor"));
}

void Skeleton::setSlotColor(int slot, Color color) {
  // No dirty_ here: colours are read straight from slots_ when drawing and do not affect bone
  // placement.
  if (slot >= 0 && slot < int(slots_.size())) slots_[slot].color = color;
}

bool Skeleton::setSlotColor(std::string_view name, Color color) {
  int i = slotOrLog(name, "setSlotColor");
  if (i < 0) return false;
  setSlotColor(i, color);
  return true;
}

bool Skeleton::setSlotAlpha(std::string_view name, float alpha) {
  int i = slotOrLog(name, "setSlotAlpha");
  if (i < 0) return false;
  slots_[i].color.a = alpha;
  return true;
}

bool Skeleton::setSlotAttachment(std::string_view slot, std::string_view attachment) {
  int i = slotOrLog(slot, "setSlotAttachment");
  if (i < 0) return false;
  int a = attachment.empty() ? -1 : rig_->slots[i].attachmentIndex(attachment);
  if (a < 0 && !attachment.empty()) {
    if (told_.first("attachment", std::string(slot) + "/" + std::string(attachment)))
      logError("SKELETON", rig_->name + ": setSlotAttachment: slot '" + std::string(slot) +
                               "' has no attachment '" + std::string(attachment) + "'");
    return false;
  }
  // While the playing clip keys this slot's attachment, the key wins and this choice stays hidden
  // behind it.
  slots_[i].attachment = a;
  return true;
}

std::string_view Skeleton::slotAttachment(std::string_view slot) const {
  int i = slotOrLog(slot, "slotAttachment");
  if (i < 0) return {};
  int a = slots_[i].shown();
  return a < 0 ? std::string_view() : std::string_view(rig_->slots[i].attachments[a].name);
}

void Skeleton::collectDraws(std::vector<SpriteQuad>& out) const {
  if (!rig_) return;
  ensurePlaced();
  float z = attached() ? gameObject().position().z : 0;
  static constexpr Vec2 kCorners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  for (int slot : rig_->drawOrder) {
    const SlotState& s = slots_[slot];
    int a = s.shown();
    if (a < 0) continue;
    Color tint = times(s.color, s.keyColor);
    if (tint.a <= 0) continue;
    // The attachment matrix carries width and height as its scale, so the unit square of kCorners
    // becomes the full image in world space.
    Affine m = world_[rig_->slots[slot].bone] * attachmentMatrices_[slot][a];
    SpriteQuad& q = out.emplace_back();
    q.sprite = rig_->slots[slot].attachments[a].sprite;
    for (int c = 0; c < 4; ++c) q.corners[c] = m.apply(kCorners[c]);
    q.centre = {m.tx, m.ty};
    // A mirrored quad is the unmirrored one turned so its x axis points back along -x.
    q.flipX = m.a * m.d - m.b * m.c < 0;
    // For a plain mirrored quad a = -1, b = 0 and d = 1: the determinant is -1, the x axis is
    // turned back to +x, and the result is rotation 0 with flipX set.
    float sx = q.flipX ? -1.f : 1.f;
    q.rotation = std::atan2(m.b * sx, m.a * sx) * kDegrees;
    q.size = {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
    q.tint = tint;
    q.z = z;
  }
}

bool Skeleton::ragdoll(Vec2 impulse, std::string_view part) {
  std::string rigName = rig_ ? rig_->name : std::string("<no rig>");
  if (!rig_ || rig_->ragdoll.empty()) {
    if (told_.first("ragdoll", ""))
      logError("SKELETON", rigName + ": ragdoll: the rig has no ragdoll parts");
    return false;
  }
  if (!attached()) {
    if (told_.first("ragdoll object", ""))
      logError("SKELETON", rigName + ": ragdoll: the skeleton is on no object, so in no physics");
    return false;
  }
  int p = rig_->ragdollPartIndex(part);
  if (p < 0) {
    if (told_.first("ragdoll part", part))
      logError("SKELETON", rigName + ": ragdoll: no part '" + std::string(part) + "', pushing '" +
                               rig_->ragdoll[0].name + "'");
    p = 0;
  }
  if (!ragdoll_) {
    // The bodies are built from world_, so it must hold the current pose first.
    ensurePlaced();
    Affine f = frame();
    // A negative determinant catches flips from the object's own scale as well as from mirrored_;
    // the two together cancel out.
    bool flipped = f.a * f.d - f.b * f.c < 0;
    ragdoll_ = std::make_unique<Ragdoll>(world().physics(), *rig_, world_,
                                         ragdollLayer_.value_or(gameObject().layer()), flipped);
  }
  // A second hit on a body already down pushes it again.
  ragdoll_->push(p, impulse);
  return true;
}

void Skeleton::endRagdoll() {
  ragdoll_.reset();
  // Also marks the placement stale; otherwise the bones would stay where the bodies left them
  // until the next tick or move.
  applyPose();
}

PhysicsBody Skeleton::ragdollBody(std::string_view part) const {
  int p = rig_ ? rig_->ragdollPartIndex(part) : -1;
  // Asks silently: unlike ragdoll(), an unknown part is not logged here.
  if (!ragdoll_ || p < 0) return {};
  return ragdoll_->body(p);
}

}  // namespace engine
