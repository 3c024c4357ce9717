// Hands the frame's presses to the UI before the world sees them.
#pragma once

#include "engine/math.h"

namespace engine {

class World;
class GameObject;
class UiControl;

/// The smallest window the game supports, in window points (SDL's size, before high-DPI
/// scaling). A point is taken as a density-independent pixel: 1/160 inch.
inline constexpr Vec2 kSmallestWindow{640, 360};
/// Buttons take presses over at least this square (reference units): 48 dp in the smallest
/// window, whose canvas scale is 640 / 1920.
inline constexpr float kMinTouchTarget = 48.f * 1920.f / kSmallestWindow.x;

/// The enabled control on `obj` or the nearest one above it, if any.
UiControl* controlFor(GameObject* obj);

/// `r` grown about its centre to at least kMinTouchTarget on each side.
Rect touchRect(const Rect& r);

struct UiHit {
  GameObject* object = nullptr;  // the topmost element under the point that blocks presses
  UiControl* control = nullptr;  // the control on it or the nearest one above it
  bool interactable = false;     // the control may act on it
};

/// What a press at `point` (reference units) lands on: the topmost control or image marked
/// raycastTarget that no CanvasGroup lets presses through. A press on no button's own area
/// goes to the button drawn above what it hit whose touchRect holds it, the nearest if several.
UiHit raycastUi(World& world, Vec2 canvasSize, Vec2 point);

/// Goes through world.input()'s events of this frame: a press landing on the UI is claimed,
/// so the world's pointer no longer sees it, and its moves and release go to that control.
/// Then the frame's keys and pad move and press the focus (dispatchUiFocus).
/// Call after feeding the frame's events and before World::step.
void dispatchUiInput(World& world);

}  // namespace engine
