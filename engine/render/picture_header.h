// What an encoded picture declares about itself, read from its first bytes without decoding it,
// so that a picture from outside is sized up before a pixel is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct PictureHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0;   // pixels, as declared
  int height = 0;  // pixels, as declared

  /// SDL_image's name for the loader of this format ("PNG", "JPG").
  const char* loader() const { return format == Format::Png ? "PNG" : "JPG"; }
};

/// The largest picture we take from outside: far above any slot a creative or icon can fill.
struct PictureLimits {
  int maxSide = 4096;
  int64_t maxPixels = 16'000'000;
};

/// Format and declared size of a PNG or JPEG; nullopt, with the reason in `why`, for anything
/// else (other formats, a cut or damaged header, a zero side).
std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes,
                                               std::string* why = nullptr);

/// Empty when `header` fits within `limits`; else why not, for a log line ("30000x30000 pixels,
/// more than 4096 on a side").
std::string pictureTooLarge(const PictureHeader& header, const PictureLimits& limits = {});

/// Reads the header and checks the size in one go: the header of a picture that may be decoded,
/// or nullopt with the reason to refuse it in `why` ("not a picture: ...", "30000x30000 ...").
std::optional<PictureHeader> acceptPicture(std::span<const std::uint8_t> bytes,
                                           const PictureLimits& limits, std::string& why);

}  // namespace engine
