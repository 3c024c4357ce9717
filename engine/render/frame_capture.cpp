// The frame source, the headless draw request, read-back, shrinking and PNG writing.
#include "engine/render/frame_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {
// Holds the renderer that frames come from, and turns its output into PNG files. A headless run
// asks with wantFrame(), the host collects the request with takeFrameWanted() and draws, and
// readFrame() then copies the pixels out. shrinkImage() and writePng() work on that copy alone and
// touch neither of the two shared variables.
Renderer* source = nullptr;
bool wanted = false;
}  // namespace

void setFrameSource(Renderer* renderer) {
  source = renderer;
}

Renderer* frameSource() {
  return source;
}

void wantFrame() {
  wanted = true;
}

// Reads and clears in one step, so several requests before one look yield a single frame.
bool takeFrameWanted() {
  return std::exchange(wanted, false);
}

std::optional<FrameImage> readFrame() {
  if (!source) {
    logError("RENDER", "no renderer to read the frame from");
    return std::nullopt;
  }
  // The PNG writer sets itself up lazily, which is not thread-safe: once here, on the main thread.
  static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReady;
  FrameImage image;
  if (!source->readFrame(image)) {
    logError("RENDER", "this renderer cannot read its frame back");
    return std::nullopt;
  }
  return image;
}

FrameImage shrinkImage(const FrameImage& image, int maxWidth) {
  // A width limit of zero or less means no shrinking; images are never enlarged.
  if (image.width <= maxWidth || maxWidth <= 0 || image.height <= 0) return image;
  FrameImage out;
  out.width = maxWidth;
  // Widened before multiplying so large pictures do not overflow: 1920x1080 at width 480 gives 270
  // rows. A very flat picture still keeps one row.
  out.height =
      std::max(1, static_cast<int>(static_cast<long long>(image.height) * maxWidth / image.width));
  out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * image.height / out.height;
    const int y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      // Boxes meet without gaps or overlap: 5 pixels shrunk to 2 use columns 0-1 and 2-4.
      const int x0 = x * image.width / out.width;
      const int x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
      unsigned sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c)
            sum[c] += image.rgb[(static_cast<size_t>(sy) * image.width + sx) * 3 + c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 3; ++c)
        out.rgb[(static_cast<size_t>(y) * out.width + x) * 3 + c] =
            static_cast<unsigned char>(sum[c] / n);
    }
  }
  return out;
}

bool writePng(const FrameImage& image, const std::filesystem::path& file, std::string& why) {
  // The surface below reads width * 3 bytes per row without padding, so the buffer must match
  // exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    why = "the picture is empty";
    return false;
  }
  // The surface borrows the pixels, so `image` must outlive it; saving only reads them.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.rgb.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    why = SDL_GetError();
    return false;
  }
  // "shot.png" is written as "shot.png.part" in the same folder, which keeps the rename within one
  // file system.
  std::filesystem::path part = file;
  part += ".part";
  const bool saved = IMG_SavePNG(s, part.string().c_str()) == 0;
  SDL_FreeSurface(s);
  std::error_code ec;
  if (!saved) {
    why = std::string("cannot write ") + part.string() + ": " + IMG_GetError();
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    // The message is built before remove() overwrites `ec`.
    why = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace engine
