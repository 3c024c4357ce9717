// The frame source, the headless draw request, read-back, shrinking and PNG writing.
#include "engine/render/frame_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/log.h"
#include "engine/platform/regular_file.h"

namespace engine {

namespace {
// Reads back the frame a renderer has drawn as an RGB image, shrinks it on request, and encodes it
// as PNG in memory before anything touches the disk. Two process-wide variables hold the state:
// the renderer to read, which is borrowed and not owned, and a request flag that wantFrame sets
// and takeFrameWanted clears. A capture runs readFrame, then shrinkImage if wanted, then writePng.
// The first readFrame with a source set also prepares the PNG library, so it must come before
// encoding moves to a worker thread.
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

// Reads and clears in one step, so several requests between two looks count as one.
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

// Averages the block of source pixels behind each output pixel. An image already narrow enough, or
// a limit of zero or less, comes back as an unchanged copy.
FrameImage shrinkImage(const FrameImage& image, int maxWidth) {
  if (image.width <= maxWidth || maxWidth <= 0 || image.height <= 0) return image;
  FrameImage out;
  out.width = maxWidth;
  // The product is taken as long long so that it cannot overflow an int. 1920x1080 at width 480
  // gives 1080 * 480 / 1920 = 270 rows; a very flat image keeps one row.
  out.height =
      std::max(1, static_cast<int>(static_cast<long long>(image.height) * maxWidth / image.width));
  out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * image.height / out.height;
    // Blocks meet without gaps or overlap: 5 rows into 2 gives rows 0-1 and 2-4. Each block has at
    // least one row, so the divisor n is never zero.
    const int y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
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

namespace {
// An SDL stream that appends to a byte vector, so the PNG is made in memory and written whole.
Sint64 sizeOf(SDL_RWops* rw) {
  return static_cast<Sint64>(
      static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
  // The encoder only asks where it is; it never moves back.
  return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? sizeOf(rw) : -1;
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
size_t append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size * count);
  // SDL expects the number of objects written, not bytes; a smaller number would mean a failed
  // write.
  return count;
}
// Frees the stream alone; the vector belongs to encodePng's caller.
int closeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

bool encodePng(const FrameImage& image, std::vector<std::uint8_t>& out, std::string& why) {
  // SDL reads width * 3 bytes for each row straight from rgb, so a buffer of another size must not
  // get past here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    why = "the picture is empty";
    return false;
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.rgb.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  SDL_RWops* rw = s ? SDL_AllocRW() : nullptr;
  if (!rw) {
    why = SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return false;
  }
  out.clear();
  rw->size = sizeOf;
  rw->seek = seekIn;
  rw->read = readNothing;
  rw->write = append;
  rw->close = closeStream;
  rw->hidden.unknown.data1 = &out;
  // The 1 hands the stream to SDL_image, which closes it through closeStream; the surface stays
  // ours to free.
  const bool encoded = IMG_SavePNG_RW(s, rw, 1) == 0;
  SDL_FreeSurface(s);
  if (!encoded) why = std::string("cannot encode the picture: ") + IMG_GetError();
  return encoded;
}

bool writeScreenshot(Renderer& renderer, const std::filesystem::path& file, std::string& why) {
  FrameImage frame;
  if (!renderer.readFrame(frame)) {
    why = "this renderer cannot read its frame back";
    return false;
  }
  return writePng(frame, file, why);
}

bool writePng(const FrameImage& image, const std::filesystem::path& file, std::string& why) {
  std::vector<std::uint8_t> png;
  // A failed encode stops before the write, so the file at that path is left alone.
  return encodePng(image, png, why) && writeFileWhole(file, png, why);
}

}  // namespace engine
