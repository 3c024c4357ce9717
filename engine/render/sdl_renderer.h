// The SDL backend of the renderer: sprites from the image cache, text through SDL_ttf.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/layered_sprite.h"
#include "engine/render/renderer.h"
#include "engine/string_map.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  using Renderer::drawText;
  /// Draws into `renderer` (owned elsewhere: a window's, or a software one on a surface).
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  Vec2 outputSize() const override;
  void begin(Color clear) override;
  void fillRect(const Rect& r, Color c) override;
  bool drawSprite(std::string_view sprite, const SpriteDraw& d) override;
  bool drawQuad(std::string_view sprite, const Vec2 corners[4], Color tint) override;
  std::optional<Vec2> spriteSize(std::string_view sprite) override;
  void drawText(std::string_view text, const Rect& box, const TextStyle& style) override;
  void setClip(std::optional<Rect> r) override;
  bool screenshot(const std::filesystem::path& png) override;
  bool readFrame(FrameImage& out) override;
  void present() override;

 private:
  struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
  };
  /// One line of text in white, and its outline when it has one, tinted when drawn.
  struct TextEntry {
    Texture fill;
    Texture outline;
    uint64_t lastFrame = 0;
  };
  /// Maps the whole texture, or the part [u0, u1] x [v0, v1] of it, onto four corners.
  bool texturedQuad(SDL_Texture* t, const Vec2 corners[4], Color tint, float u0 = 0, float v0 = 0,
                    float u1 = 1, float v1 = 1);
  /// Each layer of a layered picture at its place inside `dst` (output pixels), mirrored and
  /// turned `degrees` clockwise about the centre as a whole; only the part left of `fillX`
  /// (0..1 across the picture) is drawn.
  void drawLayers(const LayeredSprite& layered, const Rect& dst, float degrees, bool flipX,
                  bool flipY, Color tint, float fillX);
  /// The same onto four corners, as world quads are given.
  void drawLayers(const LayeredSprite& layered, const Vec2 corners[4], Color tint);
  /// The font at a glyph height, with glyph outlines `outline` pixels wide (0: plain).
  _TTF_Font* font(int pixelSize, int outline);
  TextEntry* textLine(std::string_view line, int pixelSize, int outline);

  SDL_Renderer* renderer_;
  std::unordered_map<int64_t, _TTF_Font*> fonts_;
  StringMap<TextEntry> texts_;
  uint64_t frame_ = 0;
  bool warnedFont_ = false;
  bool warnedGeometry_ = false;
};

}  // namespace engine
