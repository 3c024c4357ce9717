// Building the hunt's templates from the rigs in data/Rigs and the painted sprites.
#include "screens/birdhunt/hunt_templates.h"

#include <array>
#include <string>
#include <vector>

#include "archery/archer_templates.h"
#include "archery/battle_layers.h"
#include "archery/hero_rigs.h"
#include "archery/template_parts.h"
#include "birdhunt/archer_character_bird_hunt.h"
#include "birdhunt/arrow_bird_hunt.h"
#include "birdhunt/bird.h"
#include "core/prefaps_list.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "screens/birdhunt/shot_bird_fx.h"
#include "screens/birdhunt/sprite_flipbook.h"

namespace screens::hunt {

namespace {

namespace parts = archery::parts;
using engine::GameObject;
using engine::Vec2;
using engine::World;

constexpr int kBirdOrder = 15;
// Frame files are numbered from 1, so each colour needs pictures ending in _1, _2 and _3. The
// screen's preload list (huntImages) counts to 3 by itself and has to change together with this.
constexpr int kWingFrames = 3;

// Id 1 is the golden bird, any other id an ordinary one. The picture is made before "Point"
// because the two are known by child index, 0 and 1.
GameObject& buildBird(World& world, GameObject* parent, int id) {
  GameObject& root = world.create("Bird_" + std::to_string(id), parent);
  root.setTag("Bird");
  root.setLayer(archery::kLayerBot);
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setGravityScale(0);
  body.setFixedRotation(true);
  const bool gold = id == 1;
  const float size = gold ? 9.f : 8.f;
  // The radius is 3.24 for the golden bird and 2.88 for the others, less than half the picture's
  // width, so an arrow has to reach the body and not just a wing tip.
  root.addComponent<engine::CircleCollider>(size * 0.36f).setTrigger(true);

  // Ordinary birds come in three colours so a flock does not look copied.
  static constexpr std::array<const char*, 3> kPlain = {"Red", "Blue", "Green"};
  // Drawn once per build and used for the first picture and the flap frames alike, so a bird keeps
  // one colour while it flaps.
  const std::string kind =
      gold ? "Gold" : kPlain[static_cast<size_t>(engine::random().range(0, 3))];
  GameObject& picture = parts::child(root, "Picture");
  parts::sprite(picture, "Sprites\\Bird\\Bird_" + kind + "_1", {size, size * 160.f / 192.f},
                kBirdOrder);
  auto& flap = picture.addComponent<SpriteFlipbook>();
  for (int f = 1; f <= kWingFrames; ++f)
    flap.frames.push_back("Sprites\\Bird\\Bird_" + kind + "_" + std::to_string(f));
  // Three frames make a wing beat of 0.21 s for the golden bird and 0.3 s for the others.
  flap.frameSeconds = gold ? 0.07f : 0.1f;
  parts::child(root, "Point", {0, 0.4f});
  root.addComponent<birdhunt::Bird>().onShot = spawnShotBird;
  return root;
}

GameObject& buildHero(World& world, GameObject* parent, int n) {
  const auto hero =
      archery::startHeroModel<birdhunt::ArcherCharacterBirdHunt>(world, parent, n, "_BirdHunt");
  hero.archer.animxObject = hero.model.handle();
  // Its own rig or the first hero's; with neither the hunt does not start (its controller).
  engine::Skeleton& s = archery::skeletonOn(hero.model, archery::heroRig(hero.id));
  // Has to come before the target is made: the model's children are the bow, the dots and then the
  // target, in that order.
  archery::buildBowParts(hero.model, s, hero.archer);
  // Follows the bow's marker as the aim turns.
  hero.archer.target = parts::child(hero.model, "target", parts::boneAt(s, "aimTarget")).handle();
  // Switched on last, when the rig, the bow parts and the target handle are all in place.
  hero.root.setActive(true);
  return hero.root;
}

GameObject& buildArrow(World& world, GameObject* parent, const std::string& name,
                       const std::string& heroId) {
  const Vec2 size{kArrowLength, 1.4f};
  GameObject& root = archery::arrowBody(world, parent, name, "Sprites\\Arrows\\Arrow_" + heroId,
                                        size, archery::kLayerArrowPlayer, "Arrow");
  archery::landingBox(root, size, "Arrow");
  root.addComponent<birdhunt::ArrowBirdHunt>();
  return root;
}

}  // namespace

void registerHuntTemplates(core::PrefapsList& list) {
  engine::Templates& t = archery::battleTemplates(list);

  // Emptied first, so registering again does not list the birds twice; a name's index in the list
  // is its bird id.
  list.bird.clear();
  for (int id = 0; id < 2; ++id) {
    const std::string name = "Bird_" + std::to_string(id);
    list.bird.push_back(name);
    // The id is captured by value because the builder runs later, when the loop variable is gone.
    t.add(name,
          [id](World& w, GameObject* parent) -> GameObject& { return buildBird(w, parent, id); });
  }

  archery::registerHeroTemplates(t, "_BirdHunt", list.CharacterBirdHunt, list.arrowBirdHunt,
                                 buildHero, buildArrow);
}

}  // namespace screens::hunt
