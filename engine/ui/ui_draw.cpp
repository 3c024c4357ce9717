// UI drawing walk.
#include "engine/ui/ui_draw.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
void drawNode(GameObject& obj, const Rect& parentRect, const CanvasScale& cs, Renderer& r) {
  if (!obj.activeSelf()) return;
  Rect rect = parentRect;
  if (auto* rt = obj.getComponent<RectTransform>(); rt && rt->enabled())
    rect = rt->resolve(parentRect);
  Rect px{rect.x * cs.scale, rect.y * cs.scale, rect.w * cs.scale, rect.h * cs.scale};
  if (auto* img = obj.getComponent<Image>(); img && img->enabled()) {
    if (img->sprite.empty()) {
      Rect filled = px;
      filled.w *= std::clamp(img->fillAmount, 0.f, 1.f);
      r.fillRect(filled, img->color);
    } else {
      SpriteDraw d;
      d.dst = px;
      d.tint = img->color;
      d.fillX = img->fillAmount;
      r.drawSprite(img->sprite, d);
    }
  }
  if (auto* t = obj.getComponent<Text>(); t && t->enabled())
    r.drawText(t->text, px, t->fontSize * cs.scale, t->color, t->alignment);
  for (GameObject* c : obj.children()) drawNode(*c, rect, cs, r);
}

void collect(GameObject& obj, std::vector<std::pair<Canvas*, GameObject*>>& out) {
  if (!obj.activeSelf()) return;
  if (auto* c = obj.getComponent<Canvas>(); c && c->enabled()) {
    out.push_back({c, &obj});
    return;  // a canvas draws its own subtree
  }
  for (GameObject* ch : obj.children()) collect(*ch, out);
}
}  // namespace

void drawUi(World& world, Renderer& renderer) {
  std::vector<std::pair<Canvas*, GameObject*>> canvases;
  for (GameObject* root : world.roots())
    if (!root->destroyQueued()) collect(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
  CanvasScale cs = CanvasScale::fit(renderer.outputSize());
  for (auto& [canvas, obj] : canvases) {
    Rect full{0, 0, cs.size.x, cs.size.y};
    for (GameObject* c : obj->children()) drawNode(*c, full, cs, renderer);
  }
}

}  // namespace engine
