// A loaded character rig: bones, slots, clips and ragdoll parts, shared read-only by skeletons.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/string_map.h"
#include "engine/tween/ease.h"

namespace engine {

/// How a key blends into the next one.
struct Curve {
  enum class Kind : uint8_t { Linear, Stepped, Eased };
  Kind kind = Kind::Linear;
  Ease ease = Ease::Linear;  // for Eased
  /// 0..1 progress between two keys after the curve (stepped holds 0 until the next key).
  float apply(float t) const;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone listed earlier; -1 for a root
  float length = 0;
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
};

/// A sprite a slot can show, placed in its bone's space.
struct AttachmentData {
  std::string name;
  std::string sprite;  // resource path, "Sprites\Characters\Archer_1\Head"
  float x = 0, y = 0;  // centre
  float rotation = 0;
  float width = 1, height = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::vector<AttachmentData> attachments;
  int attachment = -1;  // shown in the setup pose; -1 none
  Color color{};
  int order = 0;
  int attachmentIndex(std::string_view name) const;
};

struct FloatKey {
  float time = 0;
  float value = 0;
  Curve curve;
};
struct Vec2Key {
  float time = 0;
  Vec2 value{};
  Curve curve;
};
struct ColorKey {
  float time = 0;
  Color value{};
  Curve curve;
};
/// Attachment swaps always step.
struct AttachmentKey {
  float time = 0;
  int attachment = -1;  // -1 hides the slot
};

/// Sampling outside the keys holds the first or last key.
float sampleKeys(const std::vector<FloatKey>& keys, float time);
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time);
Color sampleKeys(const std::vector<ColorKey>& keys, float time);
int sampleKeys(const std::vector<AttachmentKey>& keys, float time);

/// Rotation is added to the setup rotation, translation to the setup position, scale
/// multiplies the setup scale.
struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

/// Colour keys multiply the slot's colour; attachment keys replace its attachment.
struct SlotTimeline {
  int slot = 0;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

struct ClipData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<ClipEvent> events;  // sorted by time
};

/// A bone that becomes a physics body when the character dies.
struct RagdollPart {
  enum class Shape : uint8_t { Box, Circle };
  std::string name;  // what impulses aim at: "head", "body"
  int bone = 0;
  Shape shape = Shape::Box;
  Vec2 centre{};                // in the bone's space
  float width = 1, height = 1;  // box, along and across the bone
  float radius = 0.5f;          // circle
  float mass = 1;               // kg
  bool limitAngle = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees relative to the parent part
};

struct RigData {
  std::string name;
  std::string source;  // the file it was read from (or the name its text was given), for logs
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;
  std::vector<int> drawOrder;  // slot indices, back to front
  std::vector<ClipData> clips;
  std::vector<RagdollPart> ragdoll;

  /// -1 when there is none of that name.
  int boneIndex(std::string_view name) const;
  int slotIndex(std::string_view name) const;
  int ragdollPartIndex(std::string_view name) const;
  const ClipData* clip(std::string_view name) const;

  /// Rebuilds the name lookups; the loader calls it once the lists are final.
  void index();

 private:
  StringMap<int> boneByName_, slotByName_, clipByName_;
};

}  // namespace engine
