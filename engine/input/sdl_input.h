// Turns SDL's mouse, finger, key and game controller events into the engine's Input.
#pragma once

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

/// Feeds one event to `input`. Mouse positions come in window points and fingers in 0..1
/// of the window; both become output pixels. Mouse events SDL makes up from touches are
/// dropped, so a tap is not seen twice. A game controller's arrival opens it when no pad
/// plays yet; its leaving closes it.
void feedSdlEvent(Input& input, const SDL_Event& e, Vec2 windowSize, Vec2 outputSize);

}  // namespace engine
