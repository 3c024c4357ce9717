// Skeleton quads into the world pass.
#include "engine/render/skeleton_renderer.h"

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"

namespace engine {

// Turns the Skeleton on the same object into world quads, all carrying one layer and order. The
// layer index is cached with the table version it was looked up in. Setting a name zeroes that
// version, while the table counts from 1, so the next collectDraws looks the name up again.
void SkeletonRenderer::setSortingLayer(std::string_view name) {
  layerName_ = std::string(name);
  layerVersion_ = 0;
}

void SkeletonRenderer::collectDraws(DrawList& out) {
  const Skeleton* skeleton = gameObject().getComponent<Skeleton>();
  if (!skeleton || !skeleton->enabled()) return;
  if (layerVersion_ != sortingLayersVersion()) {
    // Recorded even when the name turns out unknown, so the error is logged once per table change
    // or newly set name rather than every frame.
    layerVersion_ = sortingLayersVersion();
    layer_ = sortingLayerIndex(layerName_);
    if (layer_ < 0) {
      layer_ = defaultSortingLayerIndex();
      logError("RENDER", "unknown sorting layer '" + layerName_ + "' on '" + gameObject().name() +
                             "'; drawing on '" + sortingLayers()[layer_] + "'");
    }
  }
  quads_.clear();
  skeleton->collectDraws(quads_);
  for (const SpriteQuad& s : quads_) {
    WorldQuad q;
    q.sprite = s.sprite;
    for (int i = 0; i < 4; ++i) q.corners[i] = s.corners[i];
    q.tint = s.tint;
    q.layer = layer_;
    q.order = orderInLayer;
    q.z = s.z;
    out.add(q);
  }
}

}  // namespace engine
