// UI drawing walk.
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <optional>

#include "engine/object/object_tree.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

/// The part of `box` a sprite of `size` fills at its own aspect, placed by `pivot`.
Rect fitAspect(const Rect& box, Vec2 size, Vec2 pivot) {
  if (size.x <= 0 || size.y <= 0 || box.w <= 0 || box.h <= 0) return box;
  float s = std::min(box.w / size.x, box.h / size.y);
  float w = size.x * s, h = size.y * s;
  return {box.x + (box.w - w) * pivot.x, box.y + (box.h - h) * pivot.y, w, h};
}

void drawImage(const UiNode& n, const Image& img, float scale, Renderer& r) {
  Color c = img.color;
  if (auto* b = n.object->getComponent<Button>(); b && b->enabled()) c = times(c, b->tint());
  c = faded(c, n.alpha);
  if (c.a <= 0) return;
  Rect px{n.drawRect.x * scale, n.drawRect.y * scale, n.drawRect.w * scale, n.drawRect.h * scale};
  // Sized to nothing (an empty slot): nothing to draw, not even a pixel.
  if (px.w <= 0 || px.h <= 0) return;
  if (img.sprite.empty()) {
    px.w *= std::clamp(img.fillAmount, 0.f, 1.f);
    r.fillRect(px, c);
    return;
  }
  if (img.preserveAspect)
    if (auto size = r.spriteSize(img.sprite)) {
      auto* rt = n.object->getComponent<RectTransform>();
      px = fitAspect(px, *size, rt ? rt->pivot : Vec2{0.5f, 0.5f});
    }
  SpriteDraw d;
  d.dst = px;
  d.tint = c;
  d.fillX = img.fillAmount;
  r.drawSprite(img.sprite, d);
}

void drawLabel(const UiNode& n, const Text& t, float scale, Renderer& r) {
  TextStyle s;
  // The rectangle is shrunk with the object already; the label is measured at its own scale.
  const float unscale = n.drawScale > 0 ? 1 / n.drawScale : 1;
  s.pixelSize =
      drawnFontSize(t, {n.drawRect.w * unscale, n.drawRect.h * unscale}) * scale * n.drawScale;
  s.color = faded(t.color, n.alpha);
  s.align = t.alignment;
  s.outlineColor = faded(t.outlineColor, n.alpha);
  s.outlineWidth = t.outlineWidth * scale * n.drawScale;
  s.lineSpacing = t.lineSpacing;
  s.wrap = t.wrap;
  if (s.color.a <= 0 && (s.outlineWidth <= 0 || s.outlineColor.a <= 0)) return;
  Rect px{n.drawRect.x * scale, n.drawRect.y * scale, n.drawRect.w * scale, n.drawRect.h * scale};
  r.drawText(t.text, px, s);
}
}  // namespace

void drawUi(World& world, Renderer& renderer) {
  CanvasScale cs = CanvasScale::fit(renderer.outputSize());
  // Scrolling lists crop what straddles their edge; the clip changes only between subtrees.
  std::optional<Rect> clip;
  auto toPixels = [&](const Rect& r) {
    return Rect{r.x * cs.scale, r.y * cs.scale, r.w * cs.scale, r.h * cs.scale};
  };
  // The focus frame goes over everything, where its button shows this frame.
  const Button* focus = shownFocus(world);
  std::optional<Rect> focusRect;
  walkUi(world, cs.size, [&](const UiNode& n) {
    if (focus && n.object == &focus->gameObject()) focusRect = n.drawRect;
    if (n.clip != clip) {
      clip = n.clip;
      renderer.setClip(clip ? std::optional<Rect>(toPixels(*clip)) : std::nullopt);
    }
    if (auto* img = n.object->getComponent<Image>(); img && img->enabled())
      drawImage(n, *img, cs.scale, renderer);
    if (auto* t = n.object->getComponent<Text>(); t && t->enabled())
      drawLabel(n, *t, cs.scale, renderer);
  });
  if (clip) renderer.setClip(std::nullopt);
  if (focusRect) drawFocusFrame(renderer, toPixels(*focusRect), cs.scale);
}

}  // namespace engine
