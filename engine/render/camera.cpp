// Orthographic fit of the camera's view to the window, and picking the camera that draws.
#include "engine/render/camera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/component_list.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Maps between world units and window pixels, and picks the camera whose view is drawn. Every
// mapping goes through pixelsPerUnit(), which takes the smaller of the height fit and the width
// fit so that the designed view stays whole. With half-height 5 and aspect 16:9, 1920x1080 gives
// 108 pixels per unit, while 1080x1080 gives 60.75. Camera::view() copies a component's settings
// into a plain CameraView, and activeCameraView() does so for the camera that Camera::active()
// chooses.
float CameraView::pixelsPerUnit() const {
  if (halfHeight <= 0 || output.x <= 0 || output.y <= 0) return 1;
  float ppu = output.y / (2 * halfHeight);
  if (referenceAspect > 0) ppu = std::min(ppu, output.x / (2 * halfHeight * referenceAspect));
  return ppu;
}

Vec2 CameraView::worldToScreen(Vec2 world) const {
  float ppu = pixelsPerUnit();
  return {output.x * 0.5f + (world.x - centre.x) * ppu,
          output.y * 0.5f - (world.y - centre.y) * ppu};
}

// Must agree with worldToScreen(): this is the same formula multiplied out, with the constant
// parts gathered in tx and ty.
Affine CameraView::worldToScreenMatrix() const {
  float ppu = pixelsPerUnit();
  Affine m;
  m.a = ppu;
  m.d = -ppu;
  m.tx = output.x * 0.5f - centre.x * ppu;
  m.ty = output.y * 0.5f + centre.y * ppu;
  return m;
}

// The divisions rely on pixelsPerUnit() returning 1, not 0, for a non-positive size.
Vec2 CameraView::screenToWorld(Vec2 screen) const {
  float ppu = pixelsPerUnit();
  return {centre.x + (screen.x - output.x * 0.5f) / ppu,
          centre.y - (screen.y - output.y * 0.5f) / ppu};
}

Vec2 CameraView::visibleHalfSize() const {
  float ppu = pixelsPerUnit();
  return {output.x * 0.5f / ppu, output.y * 0.5f / ppu};
}

Camera::Camera() {
  useKind(kind());
}

Camera::~Camera() = default;

uint32_t Camera::kind() {
  static const uint32_t id = newComponentKind();
  return id;
}

CameraView Camera::view(Vec2 output) const {
  CameraView v;
  v.halfHeight = halfHeight;
  if (!(halfHeight > 0)) {
    // Logged once per bad value, not every frame it is drawn with.
    if (warnedHalfHeight_ != halfHeight)
      logError("RENDER", "camera half-height " + std::to_string(halfHeight) +
                             " is not positive; using " + std::to_string(kDefaultHalfHeight));
    // Only the view gets the default; the component keeps its bad value, so that value is
    // remembered here.
    warnedHalfHeight_ = halfHeight;
    v.halfHeight = kDefaultHalfHeight;
  }
  // A negative aspect becomes 0, which makes pixelsPerUnit() fit by height alone.
  v.referenceAspect = std::max(0.f, referenceAspect);
  v.output = output;
  if (attached()) v.centre = gameObject().position().xy();
  return v;
}

std::optional<CameraView> activeCameraView(const World& world, Vec2 output) {
  if (const Camera* camera = Camera::active(world)) return camera->view(output);
  return std::nullopt;
}

Camera* Camera::active(const World& world) {
  Camera* best = nullptr;
  // The list holds this world's active, enabled cameras only.
  const ComponentList& list = world.activeOfKind(kind());
  for (size_t i = 0; i < list.size(); ++i) {
    auto* c = static_cast<Camera*>(list[i]);
    if (!c || c->gameObject().destroyQueued()) continue;
    // The lower serial settles equal depths, so the result does not depend on list order: of depth
    // 0 serial 3, depth 2 serial 9 and depth 2 serial 4, the last wins.
    if (!best || c->depth > best->depth ||
        (c->depth == best->depth && c->serial() < best->serial()))
      best = c;
  }
  return best;
}

}  // namespace engine
