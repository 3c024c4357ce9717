// PNG header and layers file reading.
#include "engine/render/sprite_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/render/layered_sprite.h"
#include "engine/resources/resources.h"

namespace engine {

// Works out a sprite's pixel size from its files without decoding any pixels. A layers file is
// looked for first and settles the answer even when it fails to parse; the PNG is tried only when
// there is none. Failures come back as nullopt and are not logged here.
std::optional<Vec2> pngPixelSize(const std::filesystem::path& file) {
  // Signature (8), IHDR length and type (8), then big-endian width and height.
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 24 bytes fails here, so the checks below never see a half-filled header.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4))
    return std::nullopt;
  // Bytes 00 00 01 40 give 1 << 8 | 64 = 320. Widening to uint32_t first keeps a high top byte
  // from shifting into the sign bit of an int.
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
           static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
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
