// Pieces the Menu screen's panels share: dimmed modal panels with a card, title ribbons and
// close buttons.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace screens::menu {

/// A full-screen layer dimmed by `dim` that swallows presses and can pop its panel out.
engine::GameObject& dimLayer(engine::GameObject& parent, std::string name, float dim);
/// A full-screen dim layer that swallows presses, built hidden; its child 0 is a card of
/// `sprite` that pops in each time the panel shows.
engine::GameObject& modalPanel(engine::GameObject& canvas, const char* name, engine::Vec2 cardPos,
                               engine::Vec2 cardSize, const char* sprite);
/// A title ribbon centred at `y` on `parent`.
engine::GameObject& titleRibbon(engine::GameObject& parent, const char* sprite, float y,
                                const std::string& title);
/// "CloseButton", `size` wide at `pos` on `parent`: hides `panel`, shrinking it away first
/// when `shrink`.
engine::GameObject& closeButton(engine::GameObject& parent, engine::ObjectHandle panel,
                                engine::Vec2 pos, float size = 120, bool shrink = false);
/// Makes `button` (adding a Button when it has none) call operation `op` on `target` with
/// `arg`, the way layouts bind by name.
void bindOperation(engine::GameObject& button, engine::ObjectHandle target, const char* op,
                   engine::ObjectHandle arg);
/// Shows `panel` with the click sound.
void openPanel(engine::GameObject& panel);

}  // namespace screens::menu
