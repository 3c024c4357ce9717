// Finds the game's resources by their paths ("MapData\Mapdata", "Sprites\UI\PanelGray").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Authored data (data/) and generated assets (build/assets/), found next to the binary, in
/// an installed ../share/bowrider, or in the folders the game was built from; BOWRIDER_DATA
/// and BOWRIDER_ASSETS in the environment override them.
std::filesystem::path dataFolder();
std::filesystem::path assetFolder();

/// A game path with backslashes or slashes as a relative filesystem path. Null for a path
/// that is absolute or climbs out of its folder.
std::optional<std::filesystem::path> resourceRelative(std::string_view gamePath);

/// The file for a resource: the first of `folder`/path + each extension in `extensions`.
std::optional<std::filesystem::path> findResource(
    const std::filesystem::path& folder, std::string_view gamePath,
    std::initializer_list<std::string_view> extensions);

/// The whole text of a text resource under data/ (".json", ".txt" or no extension); nullopt
/// (logged) when it is missing or unreadable.
std::optional<std::string> loadTextResource(std::string_view gamePath);

/// The whole content of a file; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace engine
