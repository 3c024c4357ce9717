// Quad corners and the back-to-front sort of the world pass.
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

// Places sprite rectangles as four corners and orders the collected quads for drawing. The
// centre-and-rotation form builds a transform and hands it to the matrix form, while sort() orders
// small keys and then rebuilds the quad list from them.
void quadCorners(const Affine& m, Vec2 min, Vec2 max, Vec2 out[4]) {
  out[0] = m.apply({min.x, max.y});
  out[1] = m.apply({max.x, max.y});
  out[2] = m.apply({max.x, min.y});
  out[3] = m.apply({min.x, min.y});
}

void quadCorners(Vec2 centre, float rotation, Vec2 size, bool flipX, bool flipY, Vec2 out[4]) {
  Transform t;
  t.localPosition = {centre.x, centre.y, 0};
  t.localRotation = rotation;
  // Mirroring is a negative scale, so the corners swap sides while the rotation stays as given.
  t.localScale = {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1};
  Vec2 half = size * 0.5f;
  quadCorners(t.localMatrix(), {-half.x, -half.y}, half, out);
}

std::optional<Vec2> DrawList::spriteSize(std::string_view sprite) const {
  if (!sizes_) return std::nullopt;
  return sizes_->spriteSize(sprite);
}

void DrawList::sort() {
  // Small keys side by side sort faster than the quads; the index makes ties keep add order.
  keys_.clear();
  keys_.reserve(items_.size());
  for (uint32_t i = 0; i < items_.size(); ++i)
    keys_.push_back({items_[i].layer, items_[i].order, -items_[i].z, sources_[i], i});
  std::sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) {
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.nearness != y.nearness) return x.nearness < y.nearness;
    if (x.source != y.source) return x.source < y.source;
    return x.index < y.index;
  });
  // Needs items_ still in add order, because each key's index points into it.
  sorted_.clear();
  sorted_.reserve(items_.size());
  for (const Key& k : keys_) sorted_.push_back(items_[k.index]);
  items_.swap(sorted_);
  // Sources follow their quads, so a later add() or sort() still pairs them correctly.
  for (size_t i = 0; i < keys_.size(); ++i) sources_[i] = keys_[i].source;
}

}  // namespace engine
