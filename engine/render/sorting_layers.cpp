// The sorting-layer table.
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

namespace {
// Holds one process-wide list of layer names, where a layer's position is its index, and a version
// that goes up with each accepted replacement. Callers keep an index together with its version and
// look it up again once the versions differ.
struct Table {
  std::vector<std::string> names{"Background", std::string(kDefaultSortingLayer), "Foreground"};
  uint32_t version = 1;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

const std::vector<std::string>& sortingLayers() {
  return table().names;
}

bool setSortingLayers(std::vector<std::string> names) {
  if (names.empty()) {
    logError("RENDER", "an empty sorting-layer table was refused");
    return false;
  }
  // Sorting a copy brings equal names together for adjacent_find and leaves the given order, which
  // is the draw order, untouched.
  auto sorted = names;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    logError("RENDER", "a sorting-layer table naming a layer twice was refused");
    return false;
  }
  table().names = std::move(names);
  ++table().version;
  return true;
}

int sortingLayerIndex(std::string_view name) {
  const auto& names = table().names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int defaultSortingLayerIndex() {
  // Without a "Default" layer the lookup gives -1, raised here to 0, a valid index because empty
  // tables are refused.
  return std::max(0, sortingLayerIndex(kDefaultSortingLayer));
}

uint32_t sortingLayersVersion() {
  return table().version;
}

}  // namespace engine
