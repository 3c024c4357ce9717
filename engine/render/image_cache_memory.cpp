// Images made from bytes in memory: downloaded pictures and the frames of a playing video.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/render/image_cache.h"

namespace engine {

namespace {
// Video frames larger than this are refused before a texture is made for them.
constexpr int kMaxSide = 4096;

// Each owner appears at most once, so a video that calls putYuvFrame for every frame does not grow
// the list.
void addOwner(std::vector<ImageOwner>& owners, ImageOwner owner) {
  if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
}
}  // namespace

void ImageCache::adoptEncoded(std::string_view name, std::vector<std::uint8_t> bytes,
                              ImageOwner owner, const PictureLimits& limits, EncodedDone done) {
  if (name.empty()) return done("no name");
  std::string why;
  const std::optional<PictureHeader> header = acceptPicture(bytes, limits, why);
  if (!header) return done(why);
  // The loaders set themselves up on first use, which is not safe from two threads: here, once.
  static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  if (!ready) logError("IMAGE", std::string("IMG_Init: ") + IMG_GetError());
  const uint64_t job = decoder_.submitEncoded(std::move(bytes), header->loader());
  encodedJobs_[job] = {std::string(name), owner, limits, std::move(done)};
}

void ImageCache::encodedDecoded(EncodedJob job, ImageDecoder::Result& r) {
  SDL_Surface* s = std::exchange(r.surface, nullptr);
  if (!s) return job.done("not a picture (" + r.error + ")");
  // The header said one size; what was decoded must agree before it is held.
  const PictureHeader got{PictureHeader::Format::Png, s->w, s->h};
  if (std::string big = pictureTooLarge(got, job.limits); !big.empty() || s->w <= 0 || s->h <= 0) {
    SDL_FreeSurface(s);
    return job.done(big.empty() ? "a picture of no size" : big);
  }
  if (!adopt(job.name, s, job.owner)) return job.done("cannot be uploaded");
  job.done({});
}

bool ImageCache::putYuvFrame(std::string_view name, int w, int h, const std::uint8_t* y,
                             const std::uint8_t* u, const std::uint8_t* v, ImageOwner owner) {
  // Checked before hold(), so a refused frame touches neither the entry nor its owners.
  if (name.empty() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !y || !u || !v)
    return false;
  Entry& e = hold(name);
  addOwner(e.owners, owner);
  const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  if (device_) {
    // A streaming texture cannot be resized; a frame of another size drops it and the next step
    // makes a new one.
    if (e.texture && (e.size.x != size.x || e.size.y != size.y)) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
    if (!e.texture)
      e.texture =
          SDL_CreateTexture(device_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!e.texture) {
      e.state = ImageState::Failed;
      return false;
    }
    // Chroma planes round odd widths up: a 5 pixel wide frame has 3 chroma bytes a row. Rows are
    // packed, so the widths serve as pitches.
    const int cw = (w + 1) / 2;
    if (SDL_UpdateYUVTexture(e.texture, nullptr, y, w, u, cw, v, cw) != 0) return false;
  }
  e.size = size;
  e.state = ImageState::Ready;
  return true;
}

}  // namespace engine
