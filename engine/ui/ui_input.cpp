// UI-first routing of presses: raycast, claim, and the press's life on its control.
#include "engine/ui/ui_input.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_layout.h"

namespace engine {

UiControl* controlFor(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent())
    if (auto* c = o->getComponent<UiControl>(); c && c->enabled()) return c;
  return nullptr;
}

namespace {

/// The control holding the current press, while it may still have it.
UiControl* heldControl(World& world) {
  GameObject* obj = world.get(world.input().uiTarget);
  auto* c = obj ? obj->getComponent<UiControl>() : nullptr;
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

/// The nearest control above `held` that takes over a press moved from `from` to `to`; none
/// when the held control takes such drags itself.
UiControl* dragTaker(UiControl& held, Vec2 from, Vec2 to) {
  if (held.takesDragFrom(from, to)) return nullptr;
  for (GameObject* o = held.gameObject().parent(); o; o = o->parent())
    for (const auto& comp : o->components()) {
      auto* c = dynamic_cast<UiControl*>(comp.get());
      if (c && c->isActiveAndEnabled() && c->interactableInHierarchy() &&
          c->takesDragFrom(from, to))
        return c;
    }
  return nullptr;
}
}  // namespace

Rect touchRect(const Rect& r) {
  const float w = std::max(r.w, kMinTouchTarget), h = std::max(r.h, kMinTouchTarget);
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

UiHit raycastUi(World& world, Vec2 canvasSize, Vec2 point) {
  UiHit hit;
  size_t order = 0, hitOrder = 0;
  // Buttons whose grown area holds the point: a small button still takes a fingertip.
  struct Near {
    GameObject* object;
    size_t order;
    float distance;
  };
  std::vector<Near> nearby;
  walkUi(world, canvasSize, [&](const UiNode& n) {
    ++order;
    if (!n.blocksRaycasts) return;
    if (n.clip && !n.clip->contains(point)) return;
    auto* img = n.object->getComponent<Image>();
    auto* button = n.object->getComponent<Button>();
    bool target = (img && img->enabled() && img->raycastTarget) ||
                  (n.object->getComponent<UiControl>() != nullptr);
    if (!target) return;
    if (n.rect.contains(point)) {
      hit.object = n.object;  // later ones are drawn on top
      hitOrder = order;
    } else if (button && button->enabled() && touchRect(n.rect).contains(point)) {
      nearby.push_back({n.object, order, (n.rect.centre() - point).length()});
    }
  });
  // A button's own area beats any grown one; otherwise the nearest button above the hit.
  const bool onButton = hit.object && dynamic_cast<Button*>(controlFor(hit.object));
  if (!onButton) {
    const Near* best = nullptr;
    for (const Near& c : nearby)
      if (c.order > hitOrder && (!best || c.distance < best->distance)) best = &c;
    if (best) hit.object = best->object;
  }
  if (hit.object) {
    hit.control = controlFor(hit.object);
    hit.interactable = hit.control && hit.control->interactableInHierarchy();
  }
  return hit;
}

void dispatchUiInput(World& world) {
  Input& in = world.input();
  CanvasScale cs = CanvasScale::fit(in.screenSize());
  auto pointerAt = [&](UiControl& c, Vec2 p) {
    UiPointer up;
    up.position = p;
    up.canvasSize = cs.size;
    if (auto r = uiRect(c.gameObject(), cs.size))
      up.rect = dynamic_cast<Button*>(&c) ? touchRect(*r) : *r;
    return up;
  };
  // Copied: a click may change what the input holds.
  auto events = in.events();
  for (const PointerEvent& e : events) {
    Vec2 p = cs.toCanvas(e.position);
    if (e.kind == PointerEvent::Kind::Down) {
      in.uiTarget = {};
      UiHit hit = raycastUi(world, cs.size, p);
      if (!hit.object) continue;
      in.claimGesture(e.gesture);
      if (!hit.interactable) continue;
      in.uiTarget = hit.control->gameObject().handle();
      in.uiPressStart = p;
      hit.control->pointerDown(pointerAt(*hit.control, p));
      continue;
    }
    if (in.uiTarget.isNull()) continue;
    UiControl* c = heldControl(world);
    if (!c || !c->interactableInHierarchy()) {
      // Hidden, removed or locked mid-press: the press ends here without a release.
      if (c) c->pointerCancel();
      in.uiTarget = {};
      continue;
    }
    if (e.kind == PointerEvent::Kind::Move) {
      // A list a button sits in takes a press that turned into a drag along it.
      if (UiControl* taker = dragTaker(*c, in.uiPressStart, p)) {
        c->pointerCancel();
        in.uiTarget = taker->gameObject().handle();
        taker->pointerDown(pointerAt(*taker, in.uiPressStart));
        c = taker;
      }
      c->pointerDrag(pointerAt(*c, p));
    } else {
      in.uiTarget = {};
      c->pointerUp(pointerAt(*c, p));
    }
  }
  dispatchUiFocus(world);
}

}  // namespace engine
