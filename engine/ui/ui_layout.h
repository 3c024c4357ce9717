// The walk over every canvas's elements that drawing and hit-testing share.
#pragma once

#include <functional>
#include <optional>

#include "engine/math.h"

namespace engine {

class World;
class GameObject;

/// One element as the walk meets it.
struct UiNode {
  GameObject* object = nullptr;
  Rect rect{};      // layout, reference units: what presses are tested against
  Rect drawRect{};  // where it shows, after scaled objects and pressed buttons shrink it
  float drawScale = 1;
  float alpha = 1;  // product of the canvas groups above and on it
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Presses count only inside this (from a UiClip above); nullopt: anywhere in rect.
  std::optional<Rect> clip;
};

/// Visits every active element under every active, enabled canvas of `world` back to
/// front: canvases by sort order (ties in tree order), then parents before children.
/// `canvasSize` is CanvasScale::size, in reference units.
void walkUi(World& world, Vec2 canvasSize, const std::function<void(const UiNode&)>& visit);

/// The layout rectangle of `obj` on its canvas; nullopt when it is on no canvas.
std::optional<Rect> uiRect(const GameObject& obj, Vec2 canvasSize);

}  // namespace engine
