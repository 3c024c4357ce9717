// Pieces every battle field is made of: placed sprites, the camera and the dropped-coin pool.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object/handle.h"
#include "screens/round_layout.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace screens {

/// A new child `name` of `parent` at local `at` showing `path` at `size` world units.
engine::SpriteRenderer& fieldSprite(engine::GameObject& parent, const char* name,
                                    const std::string& path, engine::Vec2 at, engine::Vec2 size,
                                    const char* layer = "Default", int order = 0);
/// The field's camera, looking at `centre` with `halfHeight` world units above and below.
engine::ObjectHandle fieldCamera(engine::GameObject& root, engine::Vec2 centre, float halfHeight);
/// "Crate": the hero's crate, `side` units square with its centre at `centre`, tagged "Box" so
/// arrows that fall short stick in it.
engine::GameObject& fieldCrate(engine::GameObject& root, engine::Vec2 centre, float side);
/// "CoinEnemyPool": hidden coins a shot enemy or bird drops, reused when hidden again.
engine::ObjectHandle droppedCoinPool(engine::GameObject& root, int coins);
/// "Ground" tagged `tag`: a static floor 300 units wide whose top is at `floorY`, centred on
/// `x`, tiled with `tile`.
engine::GameObject& fieldFloor(engine::GameObject& root, const char* tag, float x, float floorY,
                               const std::string& tile);
/// A field in its order: the camera on `centre` (`halfHeight` above and below), then what
/// `scenery` makes (giving the hero's "Box"), then `coins` dropped coins.
RoundFieldParts roundField(engine::GameObject& root, engine::Vec2 centre, float halfHeight,
                           int coins,
                           const std::function<engine::GameObject&(engine::GameObject&)>& scenery);

}  // namespace screens
