// Sprite images by resource path, in Load/Release pairs: held by owners (each screen build is
// one), decoded on a worker thread, uploaded a few per frame, freed when the last owner lets go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/image_decoder.h"
#include "engine/render/layered_sprite.h"
#include "engine/render/picture_header.h"
#include "engine/render/renderer.h"
#include "engine/string_map.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

/// Who holds an image. Screens take a new one per build; 0 is "no screen yet".
using ImageOwner = uint32_t;
/// Held for the whole run: a screen change never lets go of these.
inline constexpr ImageOwner kKeepImages = 1;

enum class ImageState : uint8_t {
  Absent,   // nobody asked for it
  Loading,  // queued or being decoded
  Ready,    // drawable (without a device: its file was found)
  Failed,   // missing or broken: drawn as a placeholder
};

/// What drawing needs of an image; transient, do not store.
struct LoadedImage {
  ImageState state = ImageState::Absent;
  SDL_Texture* texture = nullptr;         // null for layered pictures and without a device
  Vec2 size{};                            // pixels; zero when unknown
  const LayeredSprite* layers = nullptr;  // set when the picture is made of layers
};

class ImageCache {
 public:
  ImageCache();
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  /// Textures are made on `device` from now on (the SDL renderer attaches itself). Without a
  /// device the cache keeps only its books: an image is ready once its file is found.
  void attach(SDL_Renderer* device);
  /// Frees every texture made on `device` and forgets every image (the renderer is going).
  void detach(SDL_Renderer* device);
  bool hasDevice() const { return device_ != nullptr; }

  /// A fresh owner for a screen build.
  ImageOwner newOwner() { return nextOwner_++; }
  /// The owner that images drawn without being loaded first are charged to: the screen on show.
  ImageOwner currentOwner() const { return current_; }
  void setCurrentOwner(ImageOwner owner) { current_ = owner; }

  /// Holds `path` for `owner` and starts loading it unless it is loaded or on its way. A
  /// missing or broken image is logged once per run and draws as a placeholder.
  void load(std::string_view path, ImageOwner owner);
  /// Lets go of `owner`'s hold; the image is freed once nothing holds it. Releasing what is
  /// not held does nothing.
  void release(std::string_view path, ImageOwner owner);
  /// Holds a picture made in memory (a downloaded one) under `name` for `owner`, taking
  /// `surface` (freed here). It replaces an image already held under that name. False, logged,
  /// when there is no surface or it cannot be uploaded.
  bool adopt(std::string_view name, SDL_Surface* surface, ImageOwner owner);
  void releaseOwner(ImageOwner owner);
  /// The switch to a new screen: every hold but `keep`'s and kKeepImages' goes.
  void releaseAllBut(ImageOwner keep);

  /// Puts a picture made at run time (a screen capture) under `path` for `owner`, replacing
  /// what was there; drawn like any loaded image. False, logged, when it cannot be uploaded.
  bool adopt(std::string_view path, const FrameImage& image, ImageOwner owner);

  ImageState state(std::string_view path) const;
  /// Loaded, layers and all, or failed: nothing left to wait for.
  bool settled(std::string_view path) const;
  bool held(std::string_view path, ImageOwner owner) const;
  std::vector<ImageOwner> owners(std::string_view path) const;
  /// Waits for these images to settle and uploads them (the first screen, tests).
  void finish(const std::vector<std::string>& paths);

  /// Once a frame: uploads decoded images for about `budgetMs` (at least one).
  void update(double budgetMs = 4);

  /// The image to draw `path` with. One nobody loaded is loaded now for the current owner,
  /// and logged once so that a screen's preload list can catch up.
  LoadedImage draw(std::string_view path);
  /// The placeholder for missing images: a small checkerboard; null without a device.
  SDL_Texture* placeholder();
  /// Pixel size, read from the file's header without loading it; nullopt when missing.
  std::optional<Vec2> size(std::string_view path);

  /// Images held, and the bytes of their textures.
  size_t imageCount() const { return entries_.size(); }
  size_t textureBytes() const;
  /// Images decoded from now on are shrunk by `scale` (clamped to 0.25 .. 1): the window's
  /// height over the 1080 rows they were painted for. Sizes reported stay the painted ones.
  void setTextureScale(float scale);

  /// Forgets every image, hold and report (tests).
  void reset();

  // Pictures that come from memory rather than the assets (downloads, video frames), held
  // under a name of the caller's choosing like any other image.
  /// What an encoded picture's decode ends with: an empty reason once it is held and drawable.
  using EncodedDone = std::function<void(const std::string& why)>;
  /// Holds an encoded picture (PNG, JPEG) under `name` for `owner`, replacing what was there
  /// once it is decoded, on the worker, and uploaded by update(); `done` then runs on the main
  /// thread. A picture whose header is not a PNG's or JPEG's, or declares more than `limits`,
  /// is refused here and now, `done` and all, and nothing is decoded or allocated for it.
  void adoptEncoded(std::string_view name, std::vector<std::uint8_t> bytes, ImageOwner owner,
                    const PictureLimits& limits, EncodedDone done);
  /// Puts one 4:2:0 frame (full-size Y plane, half-size U and V planes, tightly packed) into
  /// the streaming picture `name`, made or remade at w x h as needed.
  bool putYuvFrame(std::string_view name, int w, int h, const std::uint8_t* y,
                   const std::uint8_t* u, const std::uint8_t* v, ImageOwner owner);

 private:
  struct Entry {
    ImageState state = ImageState::Absent;
    SDL_Texture* texture = nullptr;
    Vec2 size{};
    std::vector<ImageOwner> owners;
    int layerUses = 0;  // layered pictures holding this one as a layer
    std::unique_ptr<LayeredSprite> layers;
    uint64_t job = 0;  // decode in flight
  };
  Entry& hold(std::string_view path);
  void start(const std::string& path, Entry& e, bool asLayer, bool now);
  void upload(Entry& e, ImageDecoder::Result& r, const std::string& path);
  void fail(const std::string& path, Entry& e, const std::string& why);
  void freeIfUnheld(const std::string& path);
  void settle(const std::string& path);

  SDL_Renderer* device_ = nullptr;
  float textureScale_ = 1;
  SDL_Texture* placeholder_ = nullptr;
  StringMap<Entry> entries_;
  std::unordered_map<uint64_t, std::string> jobs_;  // decode job -> path
  struct EncodedJob {
    std::string name;
    ImageOwner owner = 0;
    PictureLimits limits;
    EncodedDone done;
  };
  std::unordered_map<uint64_t, EncodedJob> encodedJobs_;  // pictures from memory, on the worker
  void encodedDecoded(EncodedJob job, ImageDecoder::Result& r);
  StringMap<std::optional<Vec2>> sizes_;
  StringMap<bool> reported_;  // paths already logged as missing or broken
  StringMap<bool> misses_;    // paths already logged as drawn before they were loaded
  ImageOwner current_ = 0;
  ImageOwner nextOwner_ = kKeepImages + 1;
  ImageDecoder decoder_;
};

/// The one image cache of the process.
ImageCache& images();

}  // namespace engine
