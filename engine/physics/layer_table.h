// Names of the 32 physics layers, filled by the game, so code can say "Bot" instead of 12.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine {

class LayerTable {
 public:
  LayerTable();

  /// Names `layer` (0..31). Refused (false) for a layer out of range, an empty name or a name
  /// another layer already has.
  bool setName(int layer, std::string name);
  /// The layer called `name`; kNoLayer (and an error) when no layer has that name.
  int layerNamed(std::string_view name) const;
  /// "" for an unnamed layer or one out of range.
  const std::string& nameOf(int layer) const;
  /// Mask of the named layers; unknown names are reported and left out.
  LayerMask maskOf(std::initializer_list<std::string_view> names) const;

  static constexpr int kNoLayer = -1;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
