// Where UI objects sit on their canvas, and placing them by a canvas point.
#pragma once

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace ui {

/// The centre of `obj`'s rectangle in canvas reference pixels; (0, 0) when it is on no canvas.
engine::Vec2 canvasCentre(const engine::GameObject& obj);
/// Moves `obj` (which needs a rect transform) so that its pivot lies at canvas point `p`.
void placeOnCanvas(engine::GameObject& obj, engine::Vec2 p);
/// The canvas point where world point `world` shows through the active camera.
engine::Vec2 worldToCanvas(const engine::GameObject& anyInWorld, engine::Vec2 world);

}  // namespace ui
