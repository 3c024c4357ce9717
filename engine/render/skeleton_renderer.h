// Puts the Skeleton on the same object into the sorted world pass, under one layer and order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/world_drawable.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

/// The skeleton's slots keep their own back-to-front order inside the layer and order given
/// here, so sprites can go in front of or behind a whole character.
class SkeletonRenderer : public WorldDrawable {
 public:
  int orderInLayer = 0;
  /// An unknown name is logged and draws on the default layer.
  void setSortingLayer(std::string_view name);
  const std::string& sortingLayer() const { return layerName_; }

  void collectDraws(DrawList& out) override;

 private:
  std::string layerName_{"Default"};
  int layer_ = -1;
  uint32_t layerVersion_ = 0;
  std::vector<SpriteQuad> quads_;  // reused every frame
};

}  // namespace engine
