// The panel a tutorial keeps its step overlays in: child i is the overlay of step i.
#pragma once

#include "engine/object/handle.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

/// Step `step`'s overlay under `panel`; null when there is none.
engine::GameObject* stepOverlay(engine::World& world, engine::ObjectHandle panel, int step);
/// Shows or hides step `step`'s overlay (nothing when there is none or it already is).
void setStepOverlay(engine::World& world, engine::ObjectHandle panel, int step, bool shown);
/// Hides the overlays of the steps before `current`: a done step's overlay never stays up.
void hideOverlaysBefore(engine::World& world, engine::ObjectHandle panel, int current);

}  // namespace ui
