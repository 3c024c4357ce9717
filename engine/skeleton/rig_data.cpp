// Name lookups of a rig and sampling of its keyframes.
#include "engine/skeleton/rig_data.h"

#include <algorithm>

namespace engine {

namespace {

// Samples keyframe lists by time and resolves names within a rig. Sampling finds the key at or
// before the time and blends toward the next one with the earlier key's curve, while attachment
// keys hold their value unblended. Key lists must be sorted by time and not empty. Bone, slot and
// clip lookups go through maps that index() fills with positions, so it has to run before them and
// again after those lists change.
template <class Key>
int findSegment(const std::vector<Key>& keys, float time, float& t) {
  // Index of the key at or before `time`; t is the curve-less progress to the next key.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float v, const Key& k) { return v < k.time; });
  if (next == keys.begin()) {
    t = 0;
    return 0;
  }
  int i = static_cast<int>(next - keys.begin()) - 1;
  // Past the last key its value holds; t = 0 also tells callers not to touch the key after it.
  if (next == keys.end()) {
    t = 0;
    return i;
  }
  float span = next->time - keys[i].time;
  // Keys at 1 and 3 sampled at 1.5 give 0.5 / 2 = 0.25. Of several keys at one time the last is
  // taken, so two of them make a jump.
  t = span > 0 ? (time - keys[i].time) / span : 1;
  return i;
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

int lookup(const StringMap<int>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? -1 : it->second;
}

}  // namespace

float Curve::apply(float t) const {
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      // Progress stays 0, holding the earlier value until the next key's time is reached.
      return 0;
    case Kind::Eased:
      return evaluateEase(ease, t);
  }
  return t;
}

float sampleKeys(const std::vector<FloatKey>& keys, float time) {
  float t;
  int i = findSegment(keys, time, t);
  if (t == 0) return keys[i].value;
  return lerp(keys[i].value, keys[i + 1].value, keys[i].curve.apply(t));
}

Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time) {
  float t;
  int i = findSegment(keys, time, t);
  if (t == 0) return keys[i].value;
  float c = keys[i].curve.apply(t);
  const Vec2 &a = keys[i].value, &b = keys[i + 1].value;
  return {lerp(a.x, b.x, c), lerp(a.y, b.y, c)};
}

Color sampleKeys(const std::vector<ColorKey>& keys, float time) {
  float t;
  int i = findSegment(keys, time, t);
  if (t == 0) return keys[i].value;
  float c = keys[i].curve.apply(t);
  const Color &a = keys[i].value, &b = keys[i + 1].value;
  return {lerp(a.r, b.r, c), lerp(a.g, b.g, c), lerp(a.b, b.b, c), lerp(a.a, b.a, c)};
}

int sampleKeys(const std::vector<AttachmentKey>& keys, float time) {
  float t;
  return keys[findSegment(keys, time, t)].attachment;
}

int SlotData::attachmentIndex(std::string_view n) const {
  for (size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == n) return static_cast<int>(i);
  return -1;
}

int RigData::boneIndex(std::string_view n) const {
  return lookup(boneByName_, n);
}

int RigData::slotIndex(std::string_view n) const {
  return lookup(slotByName_, n);
}

int RigData::ragdollPartIndex(std::string_view n) const {
  for (size_t i = 0; i < ragdoll.size(); ++i)
    if (ragdoll[i].name == n) return static_cast<int>(i);
  return -1;
}

const ClipData* RigData::clip(std::string_view n) const {
  int i = lookup(clipByName_, n);
  // Points into `clips`, so it holds only while that list is left unchanged.
  return i < 0 ? nullptr : &clips[i];
}

void RigData::index() {
  boneByName_.clear();
  slotByName_.clear();
  clipByName_.clear();
  for (size_t i = 0; i < bones.size(); ++i) boneByName_.emplace(bones[i].name, int(i));
  for (size_t i = 0; i < slots.size(); ++i) slotByName_.emplace(slots[i].name, int(i));
  for (size_t i = 0; i < clips.size(); ++i) clipByName_.emplace(clips[i].name, int(i));
}

}  // namespace engine
