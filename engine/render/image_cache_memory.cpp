// Images made from bytes in memory: downloaded pictures and the frames of a playing video.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/render/image_cache.h"

namespace engine {

namespace {
// Larger pictures are refused before any pixel is allocated for them.
constexpr int kMaxSide = 4096;

// Each owner appears at most once, so a video that calls putYuvFrame for every frame does not grow
// the list.
void addOwner(std::vector<ImageOwner>& owners, ImageOwner owner) {
  if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
}
}  // namespace

bool ImageCache::adoptEncoded(std::string_view name, const std::vector<std::uint8_t>& bytes,
                              ImageOwner owner, std::string* why) {
  auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (name.empty()) return refuse("no name");
  if (bytes.empty()) return refuse("no bytes");
  // The stream reads `bytes` in place, so they must stay alive until the decode below is over.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return refuse(SDL_GetError());
  // The 1 makes SDL_image close the stream, whether or not the decode succeeds.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return refuse(std::string("not a picture (") + IMG_GetError() + ")");
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxSide || decoded->h > kMaxSide) {
    SDL_FreeSurface(decoded);
    return refuse("picture of an unusable size");
  }
  // adopt() takes the surface over even when it fails, so it must not be freed here.
  if (!adopt(name, decoded, owner)) return refuse("cannot be uploaded");
  return true;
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
