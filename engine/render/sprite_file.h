// Pixel sizes of sprite files read from their PNG headers (or layers files), without a renderer.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

/// Width and height from a PNG file's header; nullopt when it is not a readable PNG.
std::optional<Vec2> pngPixelSize(const std::filesystem::path& file);
/// The pixel size of the sprite at a resource path ("Sprites\UI\PanelGray") in the assets:
/// its PNG's, or the size a layered picture declares.
std::optional<Vec2> spriteFileSize(std::string_view sprite);

}  // namespace engine
