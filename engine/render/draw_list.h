// The world pass's list of textured quads, sorted back to front before they are drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object/transform.h"

namespace engine {

class Renderer;

/// One sprite placed in the world. `sprite` must stay valid until the pass has drawn.
struct WorldQuad {
  std::string_view sprite;
  /// World units: where the image's top-left, top-right, bottom-right, bottom-left go.
  Vec2 corners[4];
  Color tint{};
  int layer = 0;  // position in the sorting-layer table
  int order = 0;  // order in layer
  float z = 0;    // larger is farther from the camera: drawn first among equals
};

/// The corners of the local rectangle [min, max] (world y up) carried through `m`, in
/// WorldQuad order; mirrored axes swap sides so the image mirrors with them.
void quadCorners(const Affine& m, Vec2 min, Vec2 max, Vec2 out[4]);
/// The same for a quad given by its centre, rotation (degrees, counter-clockwise), size and
/// mirroring, as skeleton attachments describe theirs.
void quadCorners(Vec2 centre, float rotation, Vec2 size, bool flipX, bool flipY, Vec2 out[4]);

class DrawList {
 public:
  /// `sizes` answers spriteSize() for drawables that use a sprite's native size.
  explicit DrawList(Renderer* sizes = nullptr) : sizes_(sizes) {}

  void add(const WorldQuad& q) {
    items_.push_back(q);
    sources_.push_back(source_);
  }
  /// The order of the drawable adding the next quads (Component::serial): among equal keys,
  /// quads of an older drawable go first.
  void setSource(uint64_t order) { source_ = order; }
  /// Pixel size of a sprite through the renderer; nullopt without one or for a missing sprite.
  std::optional<Vec2> spriteSize(std::string_view sprite) const;

  /// Back to front: sorting layer, then order in layer, then farther z first; equal keys go
  /// by source, then keep the order they were added in.
  void sort();
  const std::vector<WorldQuad>& quads() const { return items_; }
  size_t size() const { return items_.size(); }
  void clear() {
    items_.clear();
    sources_.clear();
    source_ = 0;
  }
  void setRenderer(Renderer* sizes) { sizes_ = sizes; }

 private:
  Renderer* sizes_;
  std::vector<WorldQuad> items_;
  std::vector<uint64_t> sources_;  // beside items_
  uint64_t source_ = 0;
  struct Key {
    int layer, order;
    float nearness;  // -z: sorts farther first
    uint64_t source;
    uint32_t index;
  };
  std::vector<Key> keys_;
  std::vector<WorldQuad> sorted_;
};

}  // namespace engine
