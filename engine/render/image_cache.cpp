// Image books, holds, decoding hand-off and uploads.
#include "engine/render/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "engine/render/sprite_file.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
// Keeps one entry per picture path, with its state, size, texture and holders, and frees it once
// no owner and no layered picture holds it. A load goes through start, which reads a layered
// description and holds its layers, or submits a PNG to the decoder; update later uploads what has
// finished. finish waits for chosen pictures, and draw decodes an unknown one on the spot. Job ids
// tie results to entries, so a late result for a released or replaced picture is dropped. Without
// a device only states and sizes are kept.
std::optional<LayeredSprite> readLayered(const std::filesystem::path& file, std::string& why) {
  auto text = readFile(file);
  if (!text) {
    why = "cannot be read";
    return std::nullopt;
  }
  return parseLayeredSprite(*text, why);
}

std::optional<std::filesystem::path> layeredFile(std::string_view path) {
  return findResource(assetFolder(), path, {kLayeredSpriteSuffix});
}
}  // namespace

ImageCache::ImageCache() = default;

ImageCache::~ImageCache() {
  // A device still attached at exit is already gone with SDL; its textures went with it.
  decoder_.cancelAll();
}

void ImageCache::attach(SDL_Renderer* device) {
  if (device_ == device) return;
  if (device_) {
    logError("IMAGE", "a second renderer took over the image cache; the first one's are freed");
    detach(device_);
  }
  // Entries booked without a device are Ready but have no texture, so they are dropped too; their
  // owners must load them again.
  reset();
  device_ = device;
  // Once on the main thread: the PNG loader initialises itself lazily, which is not thread-safe.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    logError("IMAGE", std::string("IMG_Init: ") + IMG_GetError());
}

void ImageCache::detach(SDL_Renderer* device) {
  // A renderer that was already replaced can detach late without freeing its successor's textures.
  if (device_ != device || !device_) return;
  // Textures go first, while their device is still set. The placeholder outlives reset(), so it is
  // destroyed separately.
  reset();
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  placeholder_ = nullptr;
  device_ = nullptr;
}

// Forgets holds as well as pictures, and also what was logged, so a picture still missing is
// reported afresh.
void ImageCache::reset() {
  decoder_.cancelAll();
  jobs_.clear();
  encodedJobs_.clear();
  for (auto& [path, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  sizes_.clear();
  reported_.clear();
  misses_.clear();
  current_ = 0;
}

// Finds or creates the entry but records no holder; callers add an owner or a layer use
// themselves.
ImageCache::Entry& ImageCache::hold(std::string_view path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) it = entries_.emplace(std::string(path), Entry{}).first;
  return it->second;
}

// The same owner is recorded once however often it loads, so one release undoes it. Only an Absent
// entry starts work: a Failed one is not retried while its entry lives.
void ImageCache::load(std::string_view path, ImageOwner owner) {
  if (path.empty()) return;
  Entry& e = hold(path);
  if (std::find(e.owners.begin(), e.owners.end(), owner) == e.owners.end())
    e.owners.push_back(owner);
  if (e.state == ImageState::Absent) start(std::string(path), e, false, false);
}

// Takes an Absent entry to Ready, Loading or Failed. With asLayer the search for a layered file is
// skipped, so layers cannot nest or lead back to their own picture.
void ImageCache::start(const std::string& path, Entry& e, bool asLayer, bool now) {
  // A layered picture holds its layers for as long as it is held; layers are plain sprites.
  if (!asLayer)
    if (auto file = layeredFile(path)) {
      std::string why;
      auto layered = readLayered(*file, why);
      if (!layered) return fail(path, e, file->string() + ": " + why);
      e.size = layered->size;
      e.layers = std::make_unique<LayeredSprite>(std::move(*layered));
      // Ready covers the description alone; the layers may still be decoding, which is why
      // settled() checks each of them.
      e.state = ImageState::Ready;
      for (const SpriteLayer& l : e.layers->layers) {
        Entry& le = hold(l.sprite);
        // Counted once per listing, so a sprite listed twice gets two uses; freeIfUnheld() takes
        // them off the same way.
        ++le.layerUses;
        if (le.state == ImageState::Absent) start(l.sprite, le, true, now);
      }
      return;
    }
  auto file = findResource(assetFolder(), path, {".png"});
  if (!file) return fail(path, e, "not found under " + assetFolder().string());
  // Read from the header so that size() can answer while the pixels are still being decoded.
  if (auto px = pngPixelSize(*file)) e.size = *px;
  if (!device_) {
    // Only the books: the header says whether it is a PNG at all.
    if (e.size.x <= 0) return fail(path, e, file->string() + " is not a PNG");
    e.state = ImageState::Ready;
    return;
  }
  e.state = ImageState::Loading;
  if (now) {
    // Job 0 stands for no queued job, so settle() never waits on it.
    ImageDecoder::Result r = ImageDecoder::decode(0, *file);
    upload(e, r, path);
    return;
  }
  e.job = decoder_.submit(*file, textureScale_);
  // Stores the path, not the entry, since the entry may be gone or replaced when the result
  // arrives.
  jobs_[e.job] = path;
}

bool ImageCache::adopt(std::string_view path, const FrameImage& image, ImageOwner owner) {
  if (path.empty() || image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
    return false;
  // Drops the file size or miss remembered for this name, so size() looks afresh once the adopted
  // picture is released.
  sizes_.erase(std::string(path));
  // A view of the caller's pixels: the texture copies them, the surface frees only itself.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.rgb.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  // The surface overload takes s over, frees it on every path and reports a null one.
  return adopt(path, s, owner);
}

// Shares reported_ with size(), so a missing picture that is first sized and then loaded is logged
// once.
void ImageCache::fail(const std::string& path, Entry& e, const std::string& why) {
  e.state = ImageState::Failed;
  auto [it, fresh] = reported_.emplace(path, true);
  if (fresh) logError("IMAGE", "'" + path + "' " + why + "; drawn as a placeholder");
}

// Takes over the result's surface and leaves the entry Ready or Failed. The job number is cleared
// first because its result has now been used.
void ImageCache::upload(Entry& e, ImageDecoder::Result& r, const std::string& path) {
  e.job = 0;
  if (!r.surface) return fail(path, e, "cannot be decoded (" + r.error + ")");
  e.texture = device_ ? SDL_CreateTextureFromSurface(device_, r.surface) : nullptr;
  // The painted size, read from the file's header, even when the texture was shrunk.
  if (e.size.x <= 0) e.size = {static_cast<float>(r.surface->w), static_cast<float>(r.surface->h)};
  SDL_FreeSurface(r.surface);
  r.surface = nullptr;
  if (!e.texture) return fail(path, e, std::string("cannot be uploaded (") + SDL_GetError() + ")");
  e.state = ImageState::Ready;
}

// Puts the surface in place of whatever the name held, while its present owners keep their holds.
bool ImageCache::adopt(std::string_view name, SDL_Surface* surface, ImageOwner owner) {
  const std::string key(name);
  if (!surface || key.empty()) {
    if (surface) SDL_FreeSurface(surface);
    logError("IMAGE", "'" + key + "' has no picture to hold");
    return false;
  }
  Entry& e = hold(key);
  // With its job forgotten, a decode still under way is freed by update() instead of replacing
  // this picture.
  if (e.job) jobs_.erase(e.job);
  if (e.texture) SDL_DestroyTexture(e.texture);
  Entry fresh;
  fresh.owners = std::move(e.owners);
  // Layered pictures that list this name still rely on it; without the count it could be freed
  // while they use it.
  fresh.layerUses = e.layerUses;
  e = std::move(fresh);
  if (std::find(e.owners.begin(), e.owners.end(), owner) == e.owners.end())
    e.owners.push_back(owner);
  e.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  if (!device_) {
    // Only the books, as for files: its size is all that is needed.
    SDL_FreeSurface(surface);
    e.state = ImageState::Ready;
    return true;
  }
  ImageDecoder::Result r{0, surface, {}};
  upload(e, r, key);
  return e.state == ImageState::Ready;
}

void ImageCache::release(std::string_view path, ImageOwner owner) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  std::erase(it->second.owners, owner);
  freeIfUnheld(it->first);
}

// Frees an entry with neither owners nor layer uses, then gives back one use per layer, which may
// free those in turn. A sprite shared by two layered pictures drops from 2 uses to 1 with the
// first and goes with the second.
void ImageCache::freeIfUnheld(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.owners.empty() || it->second.layerUses > 0) return;
  // Moved out so that the layer names outlive the map entry during the recursion. key may be the
  // map's own string, as release() passes it, so nothing after the erase may read it.
  Entry e = std::move(it->second);
  entries_.erase(it);
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.job) jobs_.erase(e.job);  // its surface is freed when it arrives
  if (e.layers)
    for (const SpriteLayer& l : e.layers->layers) {
      auto lt = entries_.find(l.sprite);
      if (lt == entries_.end()) continue;
      --lt->second.layerUses;
      freeIfUnheld(l.sprite);
    }
}

void ImageCache::releaseOwner(ImageOwner owner) {
  // Paths are gathered first because freeIfUnheld() erases entries, layers included, which must
  // not happen while looping over the map.
  std::vector<std::string> paths;
  for (auto& [path, e] : entries_)
    if (std::erase(e.owners, owner) > 0) paths.push_back(path);
  // A path may already have gone as a layer of an earlier one; freeIfUnheld() then simply returns.
  for (const std::string& p : paths) freeIfUnheld(p);
}

void ImageCache::releaseAllBut(ImageOwner keep) {
  std::vector<std::string> paths;
  for (auto& [path, e] : entries_) {
    std::erase_if(e.owners, [keep](ImageOwner o) { return o != keep && o != kKeepImages; });
    // Sprites held only as layers have no owners and land here too; their layer uses keep them
    // until their picture goes.
    if (e.owners.empty()) paths.push_back(path);
  }
  for (const std::string& p : paths) freeIfUnheld(p);
}

ImageState ImageCache::state(std::string_view path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? ImageState::Absent : it->second.state;
}

// True when no more decoding is awaited: a failure counts as settled, a layered picture needs
// every layer settled, and an unknown path is false.
bool ImageCache::settled(std::string_view path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return false;
  const Entry& e = it->second;
  if (e.state == ImageState::Failed) return true;
  if (e.state != ImageState::Ready) return false;
  if (e.layers)
    for (const SpriteLayer& l : e.layers->layers)
      if (!settled(l.sprite)) return false;
  return true;
}

bool ImageCache::held(std::string_view path, ImageOwner owner) const {
  auto it = entries_.find(path);
  return it != entries_.end() && std::find(it->second.owners.begin(), it->second.owners.end(),
                                           owner) != it->second.owners.end();
}

std::vector<ImageOwner> ImageCache::owners(std::string_view path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? std::vector<ImageOwner>{} : it->second.owners;
}

void ImageCache::settle(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  if (e.layers) {
    std::vector<std::string> layers;
    for (const SpriteLayer& l : e.layers->layers) layers.push_back(l.sprite);
    for (const std::string& l : layers) settle(l);
    return;
  }
  // Only a queued decode can be waited for. Its result is taken here, so update() will not see it
  // and the job must leave jobs_ now.
  if (e.state != ImageState::Loading || !e.job) return;
  uint64_t job = e.job;
  ImageDecoder::Result r = decoder_.wait(job);
  jobs_.erase(job);
  upload(e, r, path);
}

// Blocks on each picture in turn, whatever update()'s budget; paths without an entry are skipped,
// not loaded.
void ImageCache::finish(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) settle(p);
}

// The budget is checked between results, so the last one may overrun it: with 2 ms and uploads of
// 1.5 ms, two go up and 3 ms are spent.
void ImageCache::update(double budgetMs) {
  const auto began = std::chrono::steady_clock::now();
  auto spent = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
        .count();
  };
  // first stays true until a result has been used, so even a zero budget makes progress, and
  // dropped results do not cost that turn.
  for (bool first = true; first || spent() < budgetMs;) {
    std::optional<ImageDecoder::Result> taken = decoder_.takeFinished();
    if (!taken) break;
    ImageDecoder::Result& r = *taken;
    if (auto encoded = encodedJobs_.find(r.job); encoded != encodedJobs_.end()) {
      EncodedJob job = std::move(encoded->second);
      encodedJobs_.erase(encoded);
      encodedDecoded(std::move(job), r);
      first = false;
      continue;
    }
    auto job = jobs_.find(r.job);
    if (job == jobs_.end()) {
      // Released while it was being decoded.
      if (r.surface) SDL_FreeSurface(r.surface);
      continue;
    }
    std::string path = std::move(job->second);
    jobs_.erase(job);
    auto it = entries_.find(path);
    // An entry accepts only the job it is waiting for, so an older decode cannot overwrite newer
    // contents.
    if (it == entries_.end() || it->second.job != r.job) {
      if (r.surface) SDL_FreeSurface(r.surface);
      continue;
    }
    upload(it->second, r, path);
    first = false;
  }
}

// An unknown picture is decoded before returning, which holds up the frame; one still Loading is
// returned as it is, without a texture. The texture and layers in the result stay the cache's and
// last only as long as the entry.
LoadedImage ImageCache::draw(std::string_view path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    std::string key(path);
    if (misses_.emplace(key, true).second)
      logInfo("IMAGE", "'" + key + "' was drawn before anything loaded it; loading it now");
    Entry& e = hold(key);
    // Without an owner no later release would free this entry, so it is booked to current_.
    e.owners.push_back(current_);
    start(key, e, false, true);
    it = entries_.find(path);
  }
  const Entry& e = it->second;
  return {e.state, e.texture, e.size, e.layers.get()};
}

SDL_Texture* ImageCache::placeholder() {
  // Made on first need and kept until detach(); if creation fails, the next call tries again.
  if (placeholder_ || !device_) return placeholder_;
  // Magenta and near-black squares: unmistakably not part of the game's art.
  constexpr int kSide = 4;
  Uint32 px[kSide * kSide];
  // Colours alternate along rows and columns: pixel (0,0) gets 0xffff00ff, (1,0) gets 0xff202020.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) px[y * kSide + x] = (x + y) % 2 ? 0xff202020u : 0xffff00ffu;
  placeholder_ =
      SDL_CreateTexture(device_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  if (placeholder_) {
    SDL_UpdateTexture(placeholder_, nullptr, px, kSide * 4);
    SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
  }
  return placeholder_;
}

// Asks the entry, then earlier lookups, then the file. Misses are remembered as nullopt, so a
// missing picture is not searched for on each call, but a file added later goes unseen while the
// miss is kept.
std::optional<Vec2> ImageCache::size(std::string_view path) {
  if (auto it = entries_.find(path); it != entries_.end() && it->second.size.x > 0)
    return it->second.size;
  if (auto it = sizes_.find(path); it != sizes_.end()) return it->second;
  std::optional<Vec2> px = spriteFileSize(path);
  // Sized before it is drawn (native sizes, kept aspects): the one report of a missing image.
  if (!px && reported_.emplace(std::string(path), true).second)
    logError("IMAGE",
             "'" + std::string(path) + "' has no readable file under " + assetFolder().string());
  sizes_.emplace(std::string(path), px);
  return px;
}

size_t ImageCache::textureBytes() const {
  size_t bytes = 0;
  for (const auto& [path, e] : entries_)
    if (e.texture) {
      int w = 0, h = 0;
      // Asks the texture, since e.size may be the larger painted size. At four bytes a pixel,
      // 1024x512 counts as 2,097,152 bytes; the placeholder is not included.
      SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
      bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
  return bytes;
}

// Affects PNGs queued from now on; existing textures keep their size. A scale of 0.1 becomes 0.25,
// and 2 becomes 1.
void ImageCache::setTextureScale(float scale) {
  textureScale_ = std::clamp(scale, 0.25f, 1.f);
}

ImageCache& images() {
  static ImageCache cache;
  return cache;
}

}  // namespace engine
