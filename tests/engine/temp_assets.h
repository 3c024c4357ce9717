// A throwaway asset folder the engine reads sprites from (BOWRIDER_ASSETS), for tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace enginetest {

class TempAssets {
 public:
  TempAssets() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("bowrider-assets-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    if (const char* old = std::getenv("BOWRIDER_ASSETS")) previous_ = old;
    setenv("BOWRIDER_ASSETS", dir_.c_str(), 1);
  }
  ~TempAssets() {
    if (previous_)
      setenv("BOWRIDER_ASSETS", previous_->c_str(), 1);
    else
      unsetenv("BOWRIDER_ASSETS");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  /// Writes a w x h opaque PNG at the game path `sprite` ("Sprites/Test/Bar"): its left half
  /// in `left`, its right half in `right` (0xRRGGBB), so mirroring shows.
  bool addSprite(const std::string& sprite, int w, int h, Uint32 left, Uint32 right) {
    auto file = dir_ / (sprite + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Rect halves[2] = {{0, 0, w / 2, h}, {w / 2, 0, w - w / 2, h}};
    SDL_FillRect(s, &halves[0], 0xff000000u | left);
    SDL_FillRect(s, &halves[1], 0xff000000u | right);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }
  bool addSprite(const std::string& sprite, int w, int h, Uint32 colour) {
    return addSprite(sprite, w, h, colour, colour);
  }
  /// Writes `bytes` at `relPath` under the folder ("Sprites/Test/Bad.png").
  bool addFile(const std::string& relPath, const std::string& bytes) {
    auto file = dir_ / relPath;
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::optional<std::string> previous_;
};

}  // namespace enginetest
