// Canvas points of UI objects.
#include "ui/ui_point.h"

#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace ui {

namespace {
// Layout runs on the reference canvas; the output size only changes the drawing scale, and
// the extra room of a wider window is where the camera's output size says it is.
engine::Vec2 canvasSize(const engine::World& world) {
  if (engine::Camera* cam = engine::Camera::active(world))
    return engine::CanvasScale::fit(cam->outputSize()).size;
  return engine::kReferenceResolution;
}
}  // namespace

engine::Vec2 canvasCentre(const engine::GameObject& obj) {
  auto r = engine::uiRect(obj, canvasSize(obj.world()));
  if (!r) return {};
  return {r->x + r->w * 0.5f, r->y + r->h * 0.5f};
}

void placeOnCanvas(engine::GameObject& obj, engine::Vec2 p) {
  auto* rt = obj.getComponent<engine::RectTransform>();
  if (!rt) return;
  engine::Rect parent{0, 0, canvasSize(obj.world()).x, canvasSize(obj.world()).y};
  if (engine::GameObject* up = obj.parent())
    if (auto r = engine::uiRect(*up, canvasSize(obj.world()))) parent = *r;
  // Anchors collapse to one point so the offset is plain pixels.
  const engine::Vec2 a{(rt->anchorMin.x + rt->anchorMax.x) * 0.5f,
                       (rt->anchorMin.y + rt->anchorMax.y) * 0.5f};
  const engine::Vec2 size{parent.w * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                          parent.h * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
  rt->anchorMin = rt->anchorMax = a;
  rt->sizeDelta = size;
  rt->anchoredPosition = {p.x - (parent.x + a.x * parent.w), p.y - (parent.y + a.y * parent.h)};
}

engine::Vec2 worldToCanvas(const engine::GameObject& anyInWorld, engine::Vec2 world) {
  engine::Camera* cam = engine::Camera::active(anyInWorld.world());
  if (!cam) return {};
  const engine::Vec2 output = cam->outputSize();
  const engine::CanvasScale cs = engine::CanvasScale::fit(output);
  return cs.toCanvas(cam->view(output).worldToScreen(world));
}

}  // namespace ui
