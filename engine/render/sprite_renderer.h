// A sprite placed in the world by its object's transform, sorted by layer, order and depth.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/render/world_drawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  /// Resource path such as "Sprites\Enemy\Goblin"; empty draws nothing.
  std::string sprite;
  Color color{};
  /// Mirror the picture about the pivot, leaving the transform alone.
  bool flipX = false;
  bool flipY = false;
  /// Size in world units; zero uses the sprite's pixel size over pixelsPerUnit.
  Vec2 size{};
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  /// The point of the sprite at the object's position: (0, 0) bottom-left, (1, 1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  int orderInLayer = 0;

  /// Picks the layer by name; an unknown name is logged and draws on the default layer.
  void setSortingLayer(std::string_view name);
  const std::string& sortingLayer() const { return layerName_; }
  int sortingLayerIndex() const;

  /// Size in world units, or nullopt when it depends on a sprite size nobody knows.
  std::optional<Vec2> worldSize(const DrawList& sizes) const;
  void collectDraws(DrawList& out) override;

 private:
  std::string layerName_{"Default"};
  mutable int layerIndex_ = 0;
  mutable uint32_t layerVersion_ = 0;  // table version layerIndex_ was looked up in
  bool warnedPixelsPerUnit_ = false;
};

}  // namespace engine
