// World sprites: their quad from the transform, pivot, size and mirroring.
#include "engine/render/sprite_renderer.h"

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"

namespace engine {

void SpriteRenderer::setSortingLayer(std::string_view name) {
  layerName_ = std::string(name);
  layerVersion_ = 0;
  sortingLayerIndex();
}

int SpriteRenderer::sortingLayerIndex() const {
  if (layerVersion_ != sortingLayersVersion()) {
    layerVersion_ = sortingLayersVersion();
    layerIndex_ = engine::sortingLayerIndex(layerName_);
    if (layerIndex_ < 0) {
      layerIndex_ = defaultSortingLayerIndex();
      logError("RENDER", "unknown sorting layer '" + layerName_ + "'; drawing on '" +
                             sortingLayers()[layerIndex_] + "'");
    }
  }
  return layerIndex_;
}

std::optional<Vec2> SpriteRenderer::worldSize(const DrawList& sizes) const {
  if (size.x > 0 && size.y > 0) return size;
  auto px = sizes.spriteSize(sprite);
  if (!px) return std::nullopt;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return *px * (1.f / ppu);
}

void SpriteRenderer::collectDraws(DrawList& out) {
  if (sprite.empty()) return;
  if (!(pixelsPerUnit > 0) && !warnedPixelsPerUnit_) {
    warnedPixelsPerUnit_ = true;
    logError("RENDER", "sprite '" + sprite + "' has pixels-per-unit " +
                           std::to_string(pixelsPerUnit) + "; using " +
                           std::to_string(kDefaultPixelsPerUnit));
  }
  auto wh = worldSize(out);
  if (!wh) return;  // the renderer has logged the missing sprite
  Vec2 min{-pivot.x * wh->x, -pivot.y * wh->y};
  Vec2 max{(1 - pivot.x) * wh->x, (1 - pivot.y) * wh->y};
  // Mirroring about the pivot is a negative scale under the object's own frame.
  Affine m = gameObject().worldMatrix();
  if (flipX) {
    m.a = -m.a;
    m.b = -m.b;
  }
  if (flipY) {
    m.c = -m.c;
    m.d = -m.d;
  }
  WorldQuad q;
  q.sprite = sprite;
  quadCorners(m, min, max, q.corners);
  q.tint = color;
  q.layer = sortingLayerIndex();
  q.order = orderInLayer;
  q.z = gameObject().position().z;  // the cached frame's depth, summed up the tree
  out.add(q);
}

}  // namespace engine
