// Small helpers for building UI trees in screen builders.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"

namespace screens {

/// A child with a rect transform centred at `pos` (reference pixels from the parent's centre).
engine::GameObject& uiNode(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                           engine::Vec2 size);
/// A full-size child that stretches over its parent.
engine::GameObject& uiStretch(engine::GameObject& parent, std::string name);
engine::GameObject& uiImage(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                            engine::Vec2 size, engine::Color color, std::string sprite = {});
/// An image that keeps its sprite's proportions inside `size`, drawn as painted (white tint).
engine::GameObject& uiPicture(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                              engine::Vec2 size, std::string sprite);
engine::GameObject& uiText(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                           engine::Vec2 size, std::string text, float fontSize, engine::Color color,
                           engine::TextAlign align = engine::TextAlign::Center);

}  // namespace screens
