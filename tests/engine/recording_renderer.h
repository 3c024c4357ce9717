// A renderer fake that writes down every draw call, for the render and UI tests and benches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/string_map.h"

namespace enginetest {

struct DrawCall {
  enum class Kind { Fill, Sprite, Quad, Text, Clip };
  Kind kind = Kind::Fill;
  std::string name;  // sprite path or text
  engine::Rect rect{};
  engine::Vec2 corners[4]{};
  engine::Color color{};
  engine::TextStyle style{};
};

class RecordingRenderer final : public engine::Renderer {
 public:
  using Renderer::drawText;
  explicit RecordingRenderer(engine::Vec2 size = {1920, 1080}) : size_(size) {}

  /// Sprites it knows the pixel size of; any other sprite is missing.
  engine::StringMap<engine::Vec2> spriteSizes;
  std::vector<DrawCall> calls;

  engine::Vec2 outputSize() const override { return size_; }
  void begin(engine::Color) override { calls.clear(); }
  void fillRect(const engine::Rect& r, engine::Color c) override {
    calls.push_back({DrawCall::Kind::Fill, {}, r, {}, c, {}});
  }
  bool drawSprite(std::string_view sprite, const engine::SpriteDraw& d) override {
    calls.push_back({DrawCall::Kind::Sprite, std::string(sprite), d.dst, {}, d.tint, {}});
    return true;
  }
  bool drawQuad(std::string_view sprite, const engine::Vec2 corners[4],
                engine::Color tint) override {
    DrawCall c{DrawCall::Kind::Quad, std::string(sprite), {}, {}, tint, {}};
    for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
    calls.push_back(c);
    return true;
  }
  std::optional<engine::Vec2> spriteSize(std::string_view sprite) override {
    auto it = spriteSizes.find(sprite);
    if (it == spriteSizes.end()) return std::nullopt;
    return it->second;
  }
  void drawText(std::string_view text, const engine::Rect& box,
                const engine::TextStyle& style) override {
    calls.push_back({DrawCall::Kind::Text, std::string(text), box, {}, style.color, style});
  }
  /// Recorded as a Clip call; "none" names the call that lifts the clip.
  void setClip(std::optional<engine::Rect> r) override {
    DrawCall c;
    c.kind = DrawCall::Kind::Clip;
    c.name = r ? "rect" : "none";
    c.rect = r.value_or(engine::Rect{});
    calls.push_back(c);
  }
  bool screenshot(const std::filesystem::path&) override { return false; }
  void present() override {}

  /// The names of the calls of one kind, in draw order.
  std::vector<std::string> names(DrawCall::Kind kind) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == kind) out.push_back(c.name);
    return out;
  }
  /// The first call of `kind` named `name`, or null.
  const DrawCall* find(DrawCall::Kind kind, std::string_view name) const {
    for (const auto& c : calls)
      if (c.kind == kind && c.name == name) return &c;
    return nullptr;
  }

 private:
  engine::Vec2 size_;
};

}  // namespace enginetest
