// What the game draws through: an SDL backend for real frames and a null one for headless runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct SpriteDraw {
  Rect dst;            // output pixels
  Color tint{};        // multiplies the sprite; alpha fades it
  float rotation = 0;  // degrees, clockwise on screen, about the centre of dst
  bool flipX = false;
  float fillX = 1;  // draw only this fraction of the sprite, from its left edge
};

struct TextStyle {
  float pixelSize = 40;  // glyph height in output pixels
  Color color{};
  TextAlign align = TextAlign::Center;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // output pixels around each glyph; 0 draws none
  float lineSpacing = 1;   // distance between lines as a multiple of the font's line height
  bool wrap = false;       // lines wider than the box break between words
};

/// A drawn frame read back: 3 bytes (red, green, blue) a pixel, rows from the top.
struct FrameImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Size of the output in pixels.
  virtual Vec2 outputSize() const = 0;
  virtual void begin(Color clear) = 0;
  virtual void fillRect(const Rect& r, Color c) = 0;
  /// Draws the sprite at a resource path ("Sprites\UI\PanelGray"); false when it is missing or
  /// broken, which backends that draw show as a placeholder.
  virtual bool drawSprite(std::string_view sprite, const SpriteDraw& d) = 0;
  /// The whole sprite mapped onto four output-pixel corners: the image's top-left, top-right,
  /// bottom-right and bottom-left, so any rotation, mirror or shear maps exactly.
  virtual bool drawQuad(std::string_view sprite, const Vec2 corners[4], Color tint) = 0;
  /// Pixel size of a sprite, or nullopt when it is missing.
  virtual std::optional<Vec2> spriteSize(std::string_view sprite) = 0;
  /// Text vertically centred in `box`; "\n" starts a new line, each aligned on its own.
  virtual void drawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
  void drawText(std::string_view text, const Rect& box, float pixelSize, Color c, TextAlign align) {
    drawText(text, box, TextStyle{pixelSize, c, align});
  }
  /// Draws only inside `r` (output pixels) until set again; nullopt draws everywhere.
  /// Backends that cannot crop draw everything.
  virtual void setClip(std::optional<Rect> r) { (void)r; }
  /// Writes the frame drawn so far as a PNG.
  virtual bool screenshot(const std::filesystem::path& png) = 0;
  /// The frame drawn so far at the output's pixel size; false for backends that draw nothing.
  virtual bool readFrame(FrameImage& out) {
    (void)out;
    return false;
  }
  virtual void present() = 0;
};

/// Draws nothing; the headless game loop uses it when no picture is asked for.
class NullRenderer final : public Renderer {
 public:
  using Renderer::drawText;
  explicit NullRenderer(Vec2 size = {1920, 1080}) : size_(size) {}
  Vec2 outputSize() const override { return size_; }
  void begin(Color) override {}
  void fillRect(const Rect&, Color) override {}
  bool drawSprite(std::string_view, const SpriteDraw&) override { return true; }
  bool drawQuad(std::string_view, const Vec2[4], Color) override { return true; }
  std::optional<Vec2> spriteSize(std::string_view) override { return std::nullopt; }
  void drawText(std::string_view, const Rect&, const TextStyle&) override {}
  bool screenshot(const std::filesystem::path&) override { return false; }
  void present() override {}

 private:
  Vec2 size_;
};

}  // namespace engine
