// PNG and JPEG headers: the PNG's IHDR chunk, the JPEG's first start-of-frame segment.
#include "engine/render/picture_header.h"

#include <cstring>

namespace engine {

namespace {

uint32_t be32(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
}
uint32_t be16(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 8 | static_cast<uint32_t>(b[at + 1]);
}

std::optional<PictureHeader> refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// Signature (8), IHDR length and type (8), then width and height, big-endian.
std::optional<PictureHeader> readPng(std::span<const std::uint8_t> b, std::string* why) {
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return refuse(why, "a PNG without its IHDR header");
  const uint32_t w = be32(b, 16), h = be32(b, 20);
  // PNG caps a side at 2^31 - 1; anything past it is damage, not a size.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
    return refuse(why, "a PNG that declares no usable size");
  return PictureHeader{PictureHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Segments from the start-of-image marker up to the first start-of-frame, which holds the size.
// Every segment carries its length, so the walk is bounded by the bytes themselves.
std::optional<PictureHeader> readJpeg(std::span<const std::uint8_t> b, std::string* why) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xff) return refuse(why, "a JPEG whose segments are damaged");
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    // Markers that stand alone, without a length.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) break;  // end of image, or the scan: no frame before it
    const uint32_t length = be16(b, at + 2);
    if (length < 2) return refuse(why, "a JPEG whose segments are damaged");
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Length (2), precision (1), height (2), width (2).
      if (length < 7 || at + 9 > b.size()) break;
      const uint32_t h = be16(b, at + 5), w = be16(b, at + 7);
      if (w == 0 || h == 0) return refuse(why, "a JPEG that declares no usable size");
      return PictureHeader{PictureHeader::Format::Jpeg, static_cast<int>(w), static_cast<int>(h)};
    }
    at += 2 + length;
  }
  return refuse(why, "a JPEG without its frame header");
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes,
                                               std::string* why) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return readPng(bytes, why);
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    return readJpeg(bytes, why);
  return refuse(why, "neither a PNG nor a JPEG");
}

std::string pictureTooLarge(const PictureHeader& header, const PictureLimits& limits) {
  const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
  if (header.width > limits.maxSide || header.height > limits.maxSide)
    return size + " pixels, more than " + std::to_string(limits.maxSide) + " on a side";
  if (static_cast<int64_t>(header.width) * header.height > limits.maxPixels)
    return size + " pixels, more than " + std::to_string(limits.maxPixels) + " in all";
  return {};
}

std::optional<PictureHeader> acceptPicture(std::span<const std::uint8_t> bytes,
                                           const PictureLimits& limits, std::string& why) {
  std::optional<PictureHeader> header = readPictureHeader(bytes, &why);
  if (!header) {
    why = "not a picture: " + why;
    return std::nullopt;
  }
  why = pictureTooLarge(*header, limits);
  if (!why.empty()) return std::nullopt;
  return header;
}

}  // namespace engine
