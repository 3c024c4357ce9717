// The ordered table of sorting layers that world sprites name: earlier layers draw behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kDefaultSortingLayer = "Default";

/// Layer names back to front; starts as Background, Default, Foreground.
const std::vector<std::string>& sortingLayers();
/// Replaces the table (set once at start-up). An empty or duplicated table is refused (logged).
bool setSortingLayers(std::vector<std::string> names);
/// Position of `name` in the table, or -1 when there is no such layer.
int sortingLayerIndex(std::string_view name);
/// Where unknown names land: "Default" when the table has it, else the first layer.
int defaultSortingLayerIndex();
/// Changes whenever the table does, so cached positions know to look again.
uint32_t sortingLayersVersion();

}  // namespace engine
