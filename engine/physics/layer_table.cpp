// Layer names: a fixed table of 32 entries searched by name.
#include "engine/physics/layer_table.h"

#include "engine/log.h"

namespace engine {

LayerTable::LayerTable() {
  names_[kDefaultLayer] = "Default";
}

bool LayerTable::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    logError("PHYSICS",
             "layer " + std::to_string(layer) + " out of range 0..31 for '" + name + "'");
    return false;
  }
  if (name.empty()) {
    logError("PHYSICS", "empty name for layer " + std::to_string(layer));
    return false;
  }
  // Unique names let layerNamed stop at its first match. Skipping `layer` itself lets a layer be
  // given its present name again without an error.
  for (int i = 0; i < kLayerCount; ++i) {
    if (i != layer && names_[i] == name) {
      logError("PHYSICS", "layer name '" + name + "' is already layer " + std::to_string(i));
      return false;
    }
  }
  names_[layer] = std::move(name);
  return true;
}

// An empty name must not match: unnamed layers hold empty strings, so the first of them would be
// returned.
int LayerTable::layerNamed(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && names_[i] == name) return i;
  logError("PHYSICS", "no layer named '" + std::string(name) + "'");
  return kNoLayer;
}

const std::string& LayerTable::nameOf(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? names_[layer] : kNone;
}

LayerMask LayerTable::maskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  // An unknown name gives kNoLayer (-1), for which layerBit returns 0, so it adds no bit. Names on
  // layers 0 and 3 give 1 | 8 = 9.
  for (auto name : names) mask |= layerBit(layerNamed(name));
  return mask;
}

}  // namespace engine
