// Widgets the Campaign screen's builders share: anchored nodes, round and wide buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace screens::battle {

/// A node anchored at `anchor` of its parent (0..1 each way) with the same pivot, offset by
/// `offset` reference pixels.
engine::GameObject& anchored(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, engine::Vec2 size);
/// A pressable picture; `onClick` runs on a click.
engine::GameObject& iconButton(engine::GameObject& parent, std::string name, const char* sprite,
                               engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick);
/// A wide coloured button with a caption.
engine::GameObject& wideButton(engine::GameObject& parent, std::string name, const char* sprite,
                               engine::Vec2 pos, engine::Vec2 size, const std::string& caption,
                               std::function<void()> onClick);
/// A label with the game's outlined look.
engine::GameObject& label(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                          engine::Vec2 size, const std::string& text, float fontSize,
                          engine::Color color, float outline = 4);

struct PurseParts {
  engine::ObjectHandle goldText, diamondText;
  engine::ObjectHandle poolGold, poolDiamond;  // spend labels under each amount
};
/// Gold and diamonds at the top right, under each other, each with its spend labels.
PurseParts battlePurse(engine::GameObject& canvas);

}  // namespace screens::battle
