// Pictures described as sprites laid over one another, such as a sky that is a small gradient
// stretched across the screen under a sun: drawn as the one big painting would be, at a
// fraction of its texture memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct SpriteLayer {
  std::string sprite;  // resource path of a plain PNG sprite
  Rect rect;           // where it goes, in the picture's pixels (top-left origin)
};

struct LayeredSprite {
  Vec2 size{};                      // the picture's own pixel size, what spriteSize() reports
  std::vector<SpriteLayer> layers;  // bottom first
};

/// The file suffix that marks a resource path as layered: "Sky" -> "Sky.layers.json".
inline constexpr std::string_view kLayeredSpriteSuffix = ".layers.json";

/// Reads `{"width", "height", "layers": [{"sprite", "x", "y", "width", "height"}]}`; nullopt
/// with the reason in `why` for anything else (a layer must have a sprite and a positive size).
std::optional<LayeredSprite> parseLayeredSprite(std::string_view json, std::string& why);

}  // namespace engine
