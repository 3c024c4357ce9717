// Building the hunt's templates from the rigs in data/Rigs and the painted sprites.
#include "screens/birdhunt/hunt_templates.h"

#include <array>
#include <string>
#include <vector>

#include "birdhunt/archer_character_bird_hunt.h"
#include "birdhunt/arrow_bird_hunt.h"
#include "birdhunt/bird.h"
#include "campaign/battle_layers.h"
#include "campaign/character_rigs.h"
#include "campaign/flight.h"
#include "campaign/template_parts.h"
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

using campaign::parts::boneAt;
using campaign::parts::child;
using campaign::parts::sprite;
using engine::GameObject;
using engine::Vec2;
using engine::World;

constexpr int kHeroCount = 10;
constexpr int kCharacterOrder = 20;
constexpr int kBirdOrder = 15;
constexpr int kArrowOrder = 25;
constexpr int kWingFrames = 3;

GameObject& buildBird(World& world, GameObject* parent, int id) {
  GameObject& root = world.create("Bird_" + std::to_string(id), parent);
  root.setTag("Bird");
  root.setLayer(campaign::kLayerBot);
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setGravityScale(0);
  body.setFixedRotation(true);
  const bool gold = id == 1;
  const float size = gold ? 9.f : 8.f;
  root.addComponent<engine::CircleCollider>(size * 0.36f).setTrigger(true);

  // Ordinary birds come in three colours so a flock does not look copied.
  static constexpr std::array<const char*, 3> kPlain = {"Red", "Blue", "Green"};
  const std::string kind =
      gold ? "Gold" : kPlain[static_cast<size_t>(engine::random().range(0, 3))];
  GameObject& picture = child(root, "Picture");
  sprite(picture, "Sprites\\Bird\\Bird_" + kind + "_1", {size, size * 160.f / 192.f}, kBirdOrder);
  auto& flap = picture.addComponent<SpriteFlipbook>();
  for (int f = 1; f <= kWingFrames; ++f)
    flap.frames.push_back("Sprites\\Bird\\Bird_" + kind + "_" + std::to_string(f));
  flap.frameSeconds = gold ? 0.07f : 0.1f;
  child(root, "Point", {0, 0.4f});
  root.addComponent<birdhunt::Bird>().onShot = spawnShotBird;
  return root;
}

GameObject& buildHero(World& world, GameObject* parent, int n) {
  const std::string id = "Archer_" + std::to_string(n);
  GameObject& root = world.create(huntModelName(id), parent);
  root.setLayer(campaign::kLayerPlayer);
  // Inactive while its parts are made, so the archer wakes to a whole model.
  root.setActive(false);
  auto& archer = root.addComponent<birdhunt::ArcherCharacterBirdHunt>();

  GameObject& model = child(root, "Character");
  archer.animxObject = model.handle();
  // Its own rig or the first hero's; with neither the hunt does not start (its controller).
  auto& s = model.addComponent<engine::Skeleton>(campaign::heroRig(id));
  model.addComponent<engine::SkeletonRenderer>().orderInLayer = kCharacterOrder;
  s.applyPose();

  const Vec2 bow = boneAt(s, "bow");
  GameObject& rotateOb = child(model, "rotateOb", bow);
  child(rotateOb, "aimTarget", boneAt(s, "aimTarget") - bow);
  GameObject& spawn = child(rotateOb, "diemsinh_ten", boneAt(s, "arrowSpawn") - bow);
  archer.rotateOb = rotateOb.handle();
  archer.diemsinh_ten = spawn.handle();

  GameObject& dots = child(model, "dots");
  for (int k = 0; k < kPathDots; ++k) {
    GameObject& dot = child(dots, "Dot");
    auto& r = sprite(dot, "Sprites\\Effect\\Spark", {1.3f, 1.3f}, kArrowOrder + 5);
    r.color.a = 1.f - 0.02f * static_cast<float>(k);
    dot.setActive(false);
  }
  archer.dots = dots.handle();
  // Follows the bow's marker as the aim turns.
  archer.target = child(model, "target", boneAt(s, "aimTarget")).handle();
  root.setActive(true);
  return root;
}

GameObject& buildArrow(World& world, GameObject* parent, const std::string& name,
                       const std::string& heroId) {
  GameObject& root = world.create(name, parent);
  root.setTag("Arrow");
  root.setLayer(campaign::kLayerArrowPlayer);
  const Vec2 size{kArrowLength, 1.4f};
  sprite(root, "Sprites\\Arrows\\Arrow_" + heroId, size, kArrowOrder);
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setMass(campaign::flight::kArrowMass);
  body.setGravityScale(campaign::flight::kArrowGravityScale);
  body.setBullet(true);
  body.setFixedRotation(true);
  root.addComponent<engine::BoxCollider>(Vec2{size.x * 0.8f, 0.5f}, Vec2{size.x * 0.1f, 0})
      .setTrigger(true);
  GameObject& box = child(root, "BoxArrow");
  box.setLayer(campaign::kLayerArrowBox);
  box.setTag("Arrow");
  box.addComponent<engine::BoxCollider>(Vec2{size.x * 0.7f, 0.3f});
  root.addComponent<birdhunt::ArrowBirdHunt>();
  return root;
}

}  // namespace

std::string huntModelName(const std::string& heroId) {
  return heroId + "_BirdHunt";
}

void registerHuntTemplates(core::PrefapsList& list) {
  if (list.attached()) campaign::setUpBattleLayers(list.world().physics());
  engine::Templates& t = list.templates;

  list.bird.clear();
  for (int id = 0; id < 2; ++id) {
    const std::string name = "Bird_" + std::to_string(id);
    list.bird.push_back(name);
    t.add(name,
          [id](World& w, GameObject* parent) -> GameObject& { return buildBird(w, parent, id); });
  }

  list.CharacterBirdHunt.clear();
  list.arrowBirdHunt.clear();
  for (int n = 1; n <= kHeroCount; ++n) {
    const std::string id = "Archer_" + std::to_string(n);
    list.CharacterBirdHunt.push_back(huntModelName(id));
    t.add(huntModelName(id),
          [n](World& w, GameObject* parent) -> GameObject& { return buildHero(w, parent, n); });
    const std::string arrow = "Arrow_" + id;
    list.arrowBirdHunt.push_back(arrow);
    t.add(arrow, [arrow, id](World& w, GameObject* parent) -> GameObject& {
      return buildArrow(w, parent, arrow, id);
    });
  }
}

}  // namespace screens::hunt
