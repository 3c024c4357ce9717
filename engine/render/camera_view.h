// The mapping between world and screen points of an orthographic camera, for code that needs
// the view without the camera component (input).
#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/object/transform.h"

namespace engine {

class World;

/// A camera's mapping for one output size. World y grows up, screen y grows down.
struct CameraView {
  Vec2 centre{};
  float halfHeight = 5;  // world units from the centre to the top edge of the designed view
  /// Width over height of the designed view, which always stays whole on screen; a narrower
  /// window shows more above and below. 0 keeps the height whatever the width.
  float referenceAspect = 16.f / 9.f;
  Vec2 output{1920, 1080};  // pixels

  float pixelsPerUnit() const;
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  /// worldToScreen as one matrix, for mapping many points.
  Affine worldToScreenMatrix() const;
  /// Half the world size seen on screen.
  Vec2 visibleHalfSize() const;
};

/// The view of `world`'s active camera (Camera::active) for an output of `output` pixels;
/// nullopt while it has none.
std::optional<CameraView> activeCameraView(const World& world, Vec2 output);

}  // namespace engine
