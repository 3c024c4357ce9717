// The pieces of a hero's model and its arrows that the campaign's templates and the hunt's
// both make: the skeleton, the bow part with its marker and spawn point, the dots of the aim
// preview, the arrow's body and its landing box, and the registering of every hero.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object/game_object.h"

namespace core {
class PrefapsList;
}
namespace engine {
class Skeleton;
class Templates;
class World;
struct RigData;
}  // namespace engine

namespace archery {

struct Shooter;

/// Heroes "Archer_1" to "Archer_<kHeroCount>" have templates.
inline constexpr int kHeroCount = 10;
/// Dots of the aim preview under each hero model.
inline constexpr int kPathDots = 30;
/// Draw orders in the Default layer.
inline constexpr int kCharacterOrder = 20;
inline constexpr int kArrowOrder = 25;

/// `list`'s templates, with the battle's physics layers named in its world when it has one.
engine::Templates& battleTemplates(core::PrefapsList& list);

/// The root of hero n's model "Archer_<n><suffix>", on the player's layer and inactive while
/// its parts are made, so its archer wakes to a whole model.
engine::GameObject& heroRoot(engine::World& world, engine::GameObject* parent, int n,
                             const std::string& suffix);

/// "Character" under a hero's root.
engine::GameObject& heroModelChild(engine::GameObject& root);

template <class Archer>
struct HeroModel {
  std::string id;  // "Archer_<n>"
  engine::GameObject& root;
  Archer& archer;
  engine::GameObject& model;  // "Character", for the skeleton
};
/// heroRoot() with its archer and its empty "Character" child; set the root active once the
/// parts are made.
template <class Archer>
HeroModel<Archer> startHeroModel(engine::World& world, engine::GameObject* parent, int n,
                                 const std::string& suffix) {
  engine::GameObject& root = heroRoot(world, parent, n, suffix);
  Archer& archer = root.addComponent<Archer>();
  return {"Archer_" + std::to_string(n), root, archer, heroModelChild(root)};
}

/// The skeleton of `rig` on `o`, drawn at kCharacterOrder and posed in its setup pose so its
/// bones can be measured.
engine::Skeleton& skeletonOn(engine::GameObject& o, std::shared_ptr<const engine::RigData> rig);

/// Under the hero's skeleton object `model`: the bow part "rotateOb" at the bow bone with the
/// marker "aimTarget" (child 0) and the spawn point "diemsinh_ten" (child 1) where the rig
/// has them, then "dots", kPathDots hidden sparks fading along the path. Hands them to
/// `shooter`.
void buildBowParts(engine::GameObject& model, const engine::Skeleton& s, Shooter& shooter);

/// An arrow `name` showing `art` at `size`, tagged `tag`, on physics `layer`: mass
/// flight::kArrowMass, gravity scale flight::kArrowGravityScale, a bullet that does not spin,
/// with a trigger along the shaft a little towards the head.
engine::GameObject& arrowBody(engine::World& world, engine::GameObject* parent,
                              const std::string& name, const std::string& art, engine::Vec2 size,
                              int layer, const char* tag);
/// "BoxArrow" under `arrow` (of picture `size`): a solid box, tagged `tag`, that lands on
/// floors.
engine::GameObject& landingBox(engine::GameObject& arrow, engine::Vec2 size, const char* tag);

using HeroBuilder = std::function<engine::GameObject&(engine::World&, engine::GameObject*, int n)>;
using ArrowBuilder = std::function<engine::GameObject&(
    engine::World&, engine::GameObject*, const std::string& arrow, const std::string& heroId)>;
/// For every hero n: its model "Archer_<n><suffix>" made by `hero` and its arrow
/// "Arrow_Archer_<n>" made by `arrow`, listed in `models` and `arrows` (emptied first).
void registerHeroTemplates(engine::Templates& t, const std::string& suffix,
                           std::vector<std::string>& models, std::vector<std::string>& arrows,
                           const HeroBuilder& hero, const ArrowBuilder& arrow);

}  // namespace archery
