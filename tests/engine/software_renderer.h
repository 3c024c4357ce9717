// The engine's SDL renderer drawing into a plain surface through SDL's software renderer, with
// the pixels read back: for tests that need real textures without a display.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace enginetest {

class SoftwareRenderer {
 public:
  SoftwareRenderer(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer_ = std::make_unique<engine::SdlRenderer>(sdl_);
  }
  ~SoftwareRenderer() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  /// Null when SDL could not make one (the test should stop there).
  engine::SdlRenderer* get() { return renderer_.get(); }
  engine::SdlRenderer& operator*() { return *renderer_; }
  engine::SdlRenderer* operator->() { return renderer_.get(); }

  /// The frame so far, one 0xRRGGBB per pixel, row by row.
  std::vector<Uint32> readBack() {
    std::vector<Uint32> px(static_cast<size_t>(w_) * h_);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w_ * 4);
    for (auto& p : px) p &= 0xffffff;
    return px;
  }
  Uint32 at(const std::vector<Uint32>& px, int x, int y) const {
    return px[static_cast<size_t>(y) * w_ + x];
  }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace enginetest
