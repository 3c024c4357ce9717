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
/// How a battle field is laid out: the camera's view, the makers of its scenery in their
/// order, and the dropped coins.
struct FieldPlan {
  engine::Vec2 centre;
  float halfHeight;  // world units above and below the centre
  void (*backdrop)(engine::GameObject& root);
  void (*ground)(engine::GameObject& root);
  engine::GameObject& (*stand)(engine::GameObject& root);  // gives the hero's "Box"
  int coins;
};
/// The field in its order: the camera, the backdrop, the ground, the stand, then what `lists`
/// makes (the mode's containers), then the dropped coins.
RoundFieldParts roundField(engine::GameObject& root, const FieldPlan& plan,
                           const std::function<void(engine::GameObject& root)>& lists);
/// roundField() for a mode's `Parts` (a RoundFieldParts with its containers), which `lists`
/// makes and fills in.
template <class Parts>
Parts buildRoundField(engine::GameObject& root, const FieldPlan& plan,
                      void (*lists)(engine::GameObject& root, Parts& parts)) {
  Parts parts;
  static_cast<RoundFieldParts&>(parts) =
      roundField(root, plan, [&parts, lists](engine::GameObject& r) { lists(r, parts); });
  return parts;
}

}  // namespace screens
