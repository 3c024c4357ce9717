// Popups: panels grow in from a scale and shrink away to hidden (the panel's PopupPanel hides
// it once the shrink ends).
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {
class World;
}

namespace ui {

/// Grows `g` from scale `from` to 1 over `seconds`; `done` once it has.
void popupScale(engine::World& w, engine::ObjectHandle g, engine::Vec2 from = {0, 0},
                float seconds = 0.5f, std::function<void()> done = {});
/// Shrinks `g` to scale `to` over `seconds`, then hides it.
void popupScaleOff(engine::World& w, engine::ObjectHandle g, engine::Vec2 to = {0, 0},
                   float seconds = 0.4f);
/// The pause panel grows in, then stops the game (its PopupPanel's "pause").
void popupScalePause(engine::World& w, engine::ObjectHandle g);

}  // namespace ui
