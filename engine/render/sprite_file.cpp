// PNG header and layers file reading.
#include "engine/render/sprite_file.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/render/layered_sprite.h"
#include "engine/render/picture_header.h"
#include "engine/resources/resources.h"

namespace engine {

// Finds a sprite's pixel size from its file without decoding a picture. A layers file takes
// precedence over a PNG of the same name, and if it cannot be read or parsed the answer is
// nullopt, with no fallback to the PNG.
std::optional<Vec2> pngPixelSize(const std::filesystem::path& file) {
  // Signature (8), IHDR length and type (8), width and height (8).
  std::array<std::uint8_t, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // Fails as well when the file has fewer than 24 bytes.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  const std::optional<PictureHeader> h = readPictureHeader(head);
  // The header reader also accepts JPEG, whatever the file's extension says.
  if (!h || h->format != PictureHeader::Format::Png) return std::nullopt;
  return Vec2{static_cast<float>(h->width), static_cast<float>(h->height)};
}

std::optional<Vec2> spriteFileSize(std::string_view sprite) {
  if (auto layers = findResource(assetFolder(), sprite, {kLayeredSpriteSuffix})) {
    std::string why;
    auto text = readFile(*layers);
    auto layered = text ? parseLayeredSprite(*text, why) : std::nullopt;
    return layered ? std::optional(layered->size) : std::nullopt;
  }
  auto file = findResource(assetFolder(), sprite, {".png"});
  if (!file) return std::nullopt;
  return pngPixelSize(*file);
}

}  // namespace engine
