// The skeleton component: a rig's pose on an object, animated, drawn as quads, and ragdolled.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/log_once.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/physics/physics_body.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/rig_data.h"

namespace engine {

class Ragdoll;

/// One slot's picture this frame, in world units (y up).
struct SpriteQuad {
  std::string_view sprite;  // resource path; valid while the skeleton keeps its rig
  /// Where the image's top-left, top-right, bottom-right and bottom-left corners go.
  Vec2 corners[4];
  // The same quad as centre, rotation (degrees, counter-clockwise), size and mirror; exact
  // unless a parent bone is scaled unevenly and turned (then only the corners are).
  Vec2 centre{};
  float rotation = 0;
  Vec2 size{};
  bool flipX = false;
  Color tint{};
  float z = 0;  // the object's depth
};

/// Rotation overrides in Local space replace the bone's animated rotation; in Skeleton space
/// they set the bone's angle against the skeleton's unmirrored x axis (mirroring then flips
/// the result with everything else).
enum class BoneSpace { Local, Skeleton };

/// A bone's local placement, relative to its parent.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

/// Frame order: update() moves the animation by the scaled frame time, poses the bones and
/// places them in the world. Queries and collectDraws place them again when the object has
/// moved or an override changed since.
class Skeleton : public Component {
 public:
  explicit Skeleton(std::shared_ptr<const RigData> rig = nullptr);
  ~Skeleton() override;

  /// Resets the pose, overrides, slot colours and the track; null (logged) empties it. A new
  /// rig also forgets which missing names were told.
  void setRig(std::shared_ptr<const RigData> rig);
  const RigData* rig() const { return rig_.get(); }
  AnimationState& animation() { return state_; }
  const AnimationState& animation() const { return state_; }

  /// Flips the whole skeleton about its origin (a character facing left).
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);

  void update() override;
  void onDestroy() override;
  /// update() with an explicit frame time, for tools and tests.
  void tick(float seconds);
  /// Poses bones and slots from the current clip at its current time (setup pose when none).
  void applyPose();

  // Bones. Unknown names are logged (once per skeleton and name: these are asked every frame)
  // and read as the skeleton's origin / 0. The same holds for slots, clips and ragdoll parts.
  int boneIndex(std::string_view name) const;
  Vec2 boneWorldPosition(std::string_view name) const;
  /// Degrees counter-clockwise in the world, of the bone's x axis.
  float boneWorldRotation(std::string_view name) const;
  const Affine& boneWorldMatrix(int bone) const;
  const BonePose& bonePose(int bone) const { return pose_[bone]; }
  /// Applied after the animation every frame until cleared (the bow bone follows the aim).
  bool setBoneRotationOverride(std::string_view bone, float degrees,
                               BoneSpace space = BoneSpace::Local);
  void clearBoneRotationOverride(std::string_view bone);

  // Slots. The colour a slot draws with is its own colour (the rig's until set) times the
  // playing clip's colour key for it; the attachment is the clip's key, else its own.
  int slotIndex(std::string_view name) const;
  /// Slots whose name contains `part`, in rig order ("ice" finds "ice_arm", "ice_head").
  std::vector<int> slotsContaining(std::string_view part) const;
  Color slotColor(std::string_view name) const;
  Color slotColor(int slot) const;
  bool setSlotColor(std::string_view name, Color color);
  void setSlotColor(int slot, Color color);
  bool setSlotAlpha(std::string_view name, float alpha);
  /// Empty name hides the slot. False (logged) for an unknown slot or attachment.
  bool setSlotAttachment(std::string_view slot, std::string_view attachment);
  /// Name of the attachment the slot shows; empty when hidden.
  std::string_view slotAttachment(std::string_view slot) const;

  /// Appends this frame's slot pictures back to front; hidden and fully transparent slots
  /// are left out.
  void collectDraws(std::vector<SpriteQuad>& out) const;

  /// Turns the rig's ragdoll parts into physics bodies joined at their bones and gives
  /// `impulse` (kg·unit/s, world) to the part named `part`; an unknown part is logged and
  /// the first part takes it. The animation stops; the bones follow the bodies from then on.
  /// Called again, it only pushes. False (logged) without ragdoll parts or physics.
  bool ragdoll(Vec2 impulse, std::string_view part);
  bool ragdolled() const { return ragdoll_ != nullptr; }
  /// Removes the bodies and gives the bones back to the animation (a pooled enemy reused).
  void endRagdoll();
  /// The body of a ragdoll part; invalid before ragdoll() or for an unknown part.
  PhysicsBody ragdollBody(std::string_view part) const;
  /// Physics layer of the ragdoll's bodies; the object's layer when never set.
  void setRagdollLayer(int layer) { ragdollLayer_ = layer; }

 private:
  struct SlotState {
    Color color{};           // set by code or the rig
    Color keyColor{};        // from the clip, white when unkeyed
    int attachment = -1;     // set by code or the rig
    int keyAttachment = -2;  // from the clip; -2 unkeyed
    int shown() const { return keyAttachment == -2 ? attachment : keyAttachment; }
  };
  struct Override {
    float degrees = 0;
    BoneSpace space = BoneSpace::Local;
  };

  int boneOrLog(std::string_view name, const char* what) const;
  int slotOrLog(std::string_view name, const char* what) const;
  Affine frame() const;
  void placeBones() const;
  void ensurePlaced() const;

  std::shared_ptr<const RigData> rig_;
  AnimationState state_;
  std::vector<BonePose> pose_;
  std::vector<std::optional<Override>> overrides_;
  std::vector<SlotState> slots_;
  std::vector<std::vector<Affine>> attachmentMatrices_;  // [slot][attachment], bone space
  mutable std::vector<Affine> world_;
  mutable Affine placedFrame_{};
  mutable bool dirty_ = true;
  bool mirrored_ = false;
  std::unique_ptr<Ragdoll> ragdoll_;
  std::optional<int> ragdollLayer_;
  mutable LogOnce told_;
};

}  // namespace engine
