// UI tree walk: rectangles from anchors, canvas-group state and the pressed-button shrink.
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_clip.h"

namespace engine {

namespace {
/// What a node hands its children: its rectangle, the draw-only scale, the group state.
struct Frame {
  Rect rect{};
  Vec2 k{1, 1};  // drawn point = layout point * k + o, per axis
  Vec2 o{};
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  std::optional<Rect> clip;  // from the nearest UiClip above, in layout units
};

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void applyGroup(const GameObject& obj, Frame& f) {
  if (auto* g = obj.getComponent<CanvasGroup>(); g && g->enabled()) {
    f.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    f.interactable = f.interactable && g->interactable;
    f.blocks = f.blocks && g->blocksRaycasts;
  }
}

Rect drawn(const Frame& f) {
  return {f.rect.x * f.k.x + f.o.x, f.rect.y * f.k.y + f.o.y, f.rect.w * f.k.x, f.rect.h * f.k.y};
}

// Shrinks (or grows) what is drawn of `f` about the pivot of its drawn rectangle.
void scaleDrawn(Frame& f, const RectTransform* rt, Vec2 s) {
  Rect d = drawn(f);
  Vec2 pv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 c{d.x + d.w * pv.x, d.y + d.h * pv.y};
  f.k = {f.k.x * s.x, f.k.y * s.y};
  f.o = {(f.o.x - c.x) * s.x + c.x, (f.o.y - c.y) * s.y + c.y};
}

void visitNode(GameObject& obj, const Frame& parent,
               const std::function<void(const UiNode&)>& visit) {
  if (!obj.activeSelf() || obj.destroyQueued()) return;
  Frame f = parent;
  auto* rt = obj.getComponent<RectTransform>();
  if (rt && rt->enabled()) f.rect = rt->resolve(parent.rect);
  applyGroup(obj, f);
  // The object's own scale (popups grow and shrink by it) and the pressed look of a button
  // change what is drawn about the pivot; presses still test the layout.
  const Vec3 own = obj.transform().localScale;
  if (own.x != 1 || own.y != 1) scaleDrawn(f, rt, {own.x, own.y});
  if (auto* b = obj.getComponent<Button>(); b && b->enabled()) {
    if (float s = b->visualScale(); s != 1) scaleDrawn(f, rt, {s, s});
  }
  UiNode n;
  n.object = &obj;
  n.rect = f.rect;
  n.drawRect = drawn(f);
  n.drawScale = std::min(f.k.x, f.k.y);
  n.alpha = f.alpha;
  n.interactable = f.interactable;
  n.blocksRaycasts = f.blocks;
  n.clip = parent.clip;
  // Scrolled out of a clipping parent: neither drawn nor pressed. Its children are still
  // asked, as they may stick out of it.
  if (!parent.clip || overlaps(f.rect, *parent.clip)) visit(n);
  if (auto* c = obj.getComponent<UiClip>(); c && c->enabled())
    f.clip = f.clip ? intersection(*f.clip, f.rect) : f.rect;
  for (GameObject* c : obj.children()) visitNode(*c, f, visit);
}

struct CanvasEntry {
  Canvas* canvas;
  GameObject* object;
  Frame frame;
};

void collect(GameObject& obj, Frame f, std::vector<CanvasEntry>& out) {
  if (!obj.activeSelf() || obj.destroyQueued()) return;
  applyGroup(obj, f);
  if (auto* c = obj.getComponent<Canvas>(); c && c->enabled()) {
    out.push_back({c, &obj, f});
    return;  // a canvas draws its own subtree
  }
  for (GameObject* ch : obj.children()) collect(*ch, f, out);
}
}  // namespace

void walkUi(World& world, Vec2 canvasSize, const std::function<void(const UiNode&)>& visit) {
  std::vector<CanvasEntry> canvases;
  for (GameObject* root : world.roots()) collect(*root, Frame{}, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
    return a.canvas->sortOrder < b.canvas->sortOrder;
  });
  for (CanvasEntry& e : canvases) {
    e.frame.rect = {0, 0, canvasSize.x, canvasSize.y};
    for (GameObject* c : e.object->children()) visitNode(*c, e.frame, visit);
  }
}

std::optional<Rect> uiRect(const GameObject& obj, Vec2 canvasSize) {
  std::vector<const GameObject*> chain;
  const GameObject* o = &obj;
  for (; o; o = o->parent()) {
    if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) break;
    chain.push_back(o);
  }
  if (!o) return std::nullopt;
  Rect r{0, 0, canvasSize.x, canvasSize.y};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* rt = (*it)->getComponent<RectTransform>(); rt && rt->enabled()) r = rt->resolve(r);
  return r;
}

}  // namespace engine
