// Building the battle's templates from the rigs in data/Rigs and the painted sprites.
#include "campaign/battle_templates.h"

#include <functional>
#include <memory>
#include <utility>

#include "archery/archer_templates.h"
#include "archery/battle_layers.h"
#include "archery/flight.h"
#include "archery/hero_rigs.h"
#include "archery/template_parts.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/arrow.h"
#include "campaign/blood_delay.h"
#include "campaign/character_rigs.h"
#include "campaign/destroy_game_object.h"
#include "campaign/enemy_campaign.h"
#include "campaign/status_badges.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"

namespace campaign {

namespace {

using archery::parts::boneAt;
using archery::parts::child;
using archery::parts::sprite;
using engine::GameObject;
using engine::Vec2;
using engine::World;

using archery::kArrowOrder;
using archery::kCharacterOrder;

// The skeleton object of a character, one that falls as a ragdoll. The battle sends no
// character whose rig is not sound (character_rigs.h).
engine::Skeleton& skeletonOn(GameObject& o, std::shared_ptr<const engine::RigData> rig) {
  // The rig is handed on by move, so `rig` must not be read after this line.
  engine::Skeleton& s = archery::skeletonOn(o, std::move(rig));
  s.setRagdollLayer(archery::kLayerRagdoll);
  return s;
}

// Radius of the rig's head part and size of its body part: the hit areas match the ragdoll.
float headRadius(const engine::Skeleton& s) {
  // A missing rig, or one whose head part is absent or has radius 0, falls through to the fixed
  // radius, so the character can still be hit on the head.
  if (const auto* rig = s.rig())
    for (const auto& p : rig->ragdoll)
      if (p.name == "head" && p.radius > 0) return p.radius;
  return 2.2f;
}

Vec2 bodySize(const engine::Skeleton& s) {
  if (const auto* rig = s.rig())
    for (const auto& p : rig->ragdoll)
      if (p.name == "body" && p.width > 0) return {p.width, p.height};
  return {3.2f, 3.5f};
}

// Makes the named and tagged object only. The collider is left to the caller because the areas
// differ in shape: a circle for the head, a box for the body.
GameObject& hitArea(GameObject& group, const char* name, const char* tag, Vec2 at) {
  GameObject& o = child(group, name, at);
  o.setTag(tag);
  return o;
}

// The "HitBox" group: "Head" and "Body" triggers where the rig's Head and Body bones are.
GameObject& hitBoxes(GameObject& character, const engine::Skeleton& s, int layer) {
  GameObject& group = character.world().create("HitBox", &character);
  group.setLayer(layer);
  GameObject& head = hitArea(group, "Head", "Head", boneAt(s, "Head"));
  head.addComponent<engine::CircleCollider>(headRadius(s)).setTrigger(true);
  GameObject& body = hitArea(group, "Body", "Body", boneAt(s, "Body"));
  body.addComponent<engine::BoxCollider>(bodySize(s)).setTrigger(true);
  return group;
}

// The handles come back in the order point0 to point3, each placed at the bone of the same name.
// buildHero reads the bones point2 and point3 once more to size the hero's body area.
std::vector<engine::ObjectHandle> aimPoints(GameObject& character, const engine::Skeleton& s) {
  GameObject& points = child(character, "points");
  std::vector<engine::ObjectHandle> out;
  for (const char* name : {"point0", "point1", "point2", "point3"})
    out.push_back(child(points, name, boneAt(s, name)).handle());
  return out;
}

// The skeleton must come first: the bow, the aim points, the bubble and the hit boxes are all
// placed from its bones. The root is switched on last, when the archer's handles are filled.
GameObject& buildHero(World& world, GameObject* parent, int n) {
  // Built inactive: the archer's awake reads its parts, so they must be there first.
  const auto hero = archery::startHeroModel<ArcherCharacter>(world, parent, n, "_Campaign");
  GameObject& root = hero.root;
  GameObject& model = hero.model;
  ArcherCharacter& archer = hero.archer;
  engine::Skeleton& s = skeletonOn(model, archery::heroRig(hero.id));
  archer.animxObject = model.handle();
  archery::buildBowParts(model, s, archer);
  archer.points = aimPoints(model, s);

  GameObject& bubble = child(model, "ShieldBubble", boneAt(s, "Body"));
  sprite(bubble, "Sprites\\Effect\\ShieldBubble", {14, 14}, kCharacterOrder + 2).color.a = 0.8f;
  // Hidden until the bubble is switched on through shieldMark.
  bubble.setActive(false);
  archer.shieldMark = bubble.handle();

  GameObject& group = hitBoxes(root, s, archery::kLayerPlayer);
  // Enemy archers aim at the band from the feet to 5 below the chest, 5 units in front of
  // the hero (the aim points): the hero's body area reaches down and forward to take it.
  if (GameObject* body = group.find("Body")) {
    const Vec2 feet = boneAt(s, "point3");
    const float top = boneAt(s, "point2").y;
    // This replaces the place and size hitBoxes took from the ragdoll. The box is 6.5 wide and
    // centred 1.25 to the right of the feet, so it runs from 2 behind them to 4.5 in front. With
    // the feet at y 0 and point2 at y 8, its centre is at y 4 and its height is 8.
    body->transform().localPosition = {feet.x + 1.25f, (feet.y + top) / 2, 0};
    body->getComponent<engine::BoxCollider>()->setSize({6.5f, top - feet.y});
  }
  root.setActive(true);
  return root;
}

// An enemy archer: it drops in from up and to the right of its spot.
GameObject& buildShooter(World& world, GameObject* parent, const std::string& id) {
  GameObject& holder = world.create(id, parent);
  holder.setLayer(archery::kLayerBot);
  // The holder stands at the spot the battle picks; the model starts 18 to the right of it and 30
  // above.
  GameObject& model = child(holder, "Character", {18, 30});
  engine::Skeleton& s = skeletonOn(model, enemyRig(id));
  auto& bot = model.addComponent<ArcherBot>();
  // Made before rotateOb, so that the hit boxes are the model's child 0 and the bow part child 1,
  // the order the header promises.
  GameObject& group = hitBoxes(model, s, archery::kLayerBot);
  group.setActive(false);
  bot.hitBox = group.handle();

  const Vec2 bow = boneAt(s, "bow");
  GameObject& rotateOb = child(model, "rotateOb", bow);
  // The rig faces left: the bow's rest direction is -x.
  const float reach = (boneAt(s, "arrowSpawn") - bow).length();
  const float markerReach = (boneAt(s, "aimTarget") - bow).length();
  // The rig gives only the distance from the bow; the direction is laid flat along -x. An
  // aimTarget bone 3 left of the bow and 4 above it is 5 away, so the marker goes to {-5, 0}. The
  // marker comes before the spawn point, as the header lists them.
  child(rotateOb, "aimTarget", {-markerReach, 0});
  GameObject& spawn = child(rotateOb, "diemsinh_ten", {-reach, 0});
  bot.rotateOb = rotateOb.handle();
  bot.diemsinh_ten = spawn.handle();
  bot.weaponSlot = id == "Enemy_Witch" ? "weapon" : "";
  bot.nockedArrowSlot = id == "Enemy_Arrow" ? "nockedArrow" : "";
  return holder;
}

// The kinematic body is on the holder, while the skeleton, the walker's component and the hit
// boxes are on its child. Extra areas are added by id: a kind that matches neither branch below,
// such as Enemy_Boss, has only a head and a body.
GameObject& buildWalker(World& world, GameObject* parent, const std::string& id) {
  GameObject& holder = world.create(id, parent);
  holder.setLayer(archery::kLayerBotRun);
  holder.addComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
  GameObject& model = child(holder, "Character");
  engine::Skeleton& s = skeletonOn(model, enemyRig(id));
  auto& walker = model.addComponent<EnemyCampaign>();
  GameObject& group = hitBoxes(model, s, archery::kLayerBotRun);
  group.setActive(false);
  walker.hitBox = group.handle();

  if (id == "Enemy_Shield") {
    // Held in front of the body; it draws itself only once knocked off.
    const Vec2 at = boneAt(s, "torso") + Vec2{-2.4f, 2};
    // The rig faces left, so -2.4 on x is in front of the walker. A torso bone at {0, 7} puts the
    // shield's centre at {-2.4, 9}.
    GameObject& shield = hitArea(group, "Shield", "ShieldEnemy", at);
    // A body of its own lets the shield move apart from the walker's holder.
    shield.addComponent<engine::Rigidbody>(engine::BodyType::Kinematic).setMass(0.1f);
    shield.addComponent<engine::BoxCollider>(Vec2{2.2f, 8.5f}).setTrigger(true);
    sprite(shield, "Sprites\\Enemies\\Enemy_Shield\\Shield", {6, 8.5f}, kCharacterOrder + 1)
        .color.a = 0;
    shield.addComponent<DestroyGameObject>();
  } else if (id == "Enemy_Boom") {
    // The object is named "Bomb" but tagged "Boom": a search by name and a check by tag need
    // different words.
    GameObject& bomb = hitArea(group, "Bomb", "Boom", boneAt(s, "handFront"));
    bomb.addComponent<engine::CircleCollider>(2.6f).setTrigger(true);
  }
  return holder;
}

// Both sides share arrowBody. `player` picks the collision layer and adds the two parts that only
// the hero's arrows carry: the holder for the element effect and the solid landing box.
GameObject& buildArrow(World& world, GameObject* parent, const std::string& name,
                       const std::string& art, Vec2 size, bool player, const char* tag) {
  GameObject& root =
      archery::arrowBody(world, parent, name, art, size,
                         player ? archery::kLayerArrowPlayer : archery::kLayerArrowBot, tag);
  root.addComponent<Arrow>();
  if (player) {
    child(root, "Effect");  // the element effect goes here
    archery::landingBox(root, size, tag);
  }
  return root;
}

GameObject& buildArrowEffect(World& world, GameObject* parent) {
  GameObject& root = world.create("ArrowEffect", parent);
  // One hidden trail for each element, made in skillID's order, so the trail of element k is child
  // k. Reordering skillID reorders the children too.
  for (const auto& element : core::StaticVar::skillID) {
    GameObject& trail = child(root, element, {-3.2f, 0});
    sprite(trail, "Sprites\\Effect\\Trail_" + element, {8, 2}, kArrowOrder - 1);
    trail.setActive(false);
  }
  return root;
}

GameObject& buildStatusMarks(World& world, GameObject* parent) {
  GameObject& root = world.create("EffectStatusArrow", parent);
  // Child 3 is the Nature vine that ties the legs; the others wait for their elements.
  const struct {
    const char* name;
    const char* art;
    Vec2 at, size;
  } marks[] = {
      {"Freeze", "Sprites\\Effect\\Freeze", {0, 6}, {9, 9}},
      {"Smoke", "Sprites\\Effect\\Smoke", {0, 8}, {5, 5}},
      {"Heal", "Sprites\\Effect\\Heal", {0, 8}, {5, 5}},
      {"Vine", "Sprites\\Effect\\Vine", {0, 1.5f}, {8, 6}},
  };
  // The array's order is the child order: a mark put in ahead of Vine would move it away from
  // index 3.
  for (const auto& m : marks) {
    GameObject& o = child(root, m.name, m.at);
    sprite(o, m.art, m.size, kCharacterOrder + 3);
    o.setActive(false);
  }
  // Built after the loop, so the marks keep children 0 to 3.
  StatusBadges::build(root, kCharacterOrder + 5);
  return root;
}

GameObject& buildWitchShield(World& world, GameObject* parent) {
  GameObject& root = world.create("ShieldEnemy", parent);
  // The tag differs from the walker's shield, which is tagged "ShieldEnemy", although this
  // template's own name is "ShieldEnemy".
  root.setTag("ShieldWitch");
  auto& s = sprite(root, "Sprites\\Enemies\\ShieldEnemy_1", {10, 13}, kCharacterOrder + 4);
  // The pivot is at the middle of the lower edge, so the sprite stands on the object's position
  // and covers y 0 to 13. The collider is moved up to match: centred at y 6.5 and 12.5 high, it
  // covers y 0.25 to 12.75.
  s.pivot = {0.5f, 0};
  s.color.a = 0.85f;
  root.addComponent<engine::BoxCollider>(Vec2{9, 12.5f}, Vec2{-0.5f, 6.5f}).setTrigger(true);
  return root;
}

}  // namespace

// Each name put in a list is also the key its template is added under, so the two must stay the
// same string. Heroes and their arrows go through the shared registration, which calls back into
// the builders here.
void registerBattleTemplates(core::PrefapsList& list) {
  engine::Templates& t = archery::battleTemplates(list);

  archery::registerHeroTemplates(
      t, "_Campaign", list.CharacterCampaign, list.arrowCharacter, buildHero,
      [](World& w, GameObject* parent, const std::string& arrow,
         const std::string& id) -> GameObject& {
        return buildArrow(w, parent, arrow, "Sprites\\Arrows\\Arrow_" + id, {6.4f, 1.4f}, true,
                          "Arrow");
      });

  // Emptied first, so that registering again does not append a second set of names.
  list.enemyCampaign.clear();
  list.arrowBot.clear();
  // enemyCampaign[k] and arrowBot[k] belong to enemyID[k]. The controller picks an enemy's
  // template by this index, so a kind may not be skipped here.
  for (size_t k = 0; k < core::StaticVar::enemyID.size(); ++k) {
    const std::string id = core::StaticVar::enemyID[k];
    // The shooters are told by their place in enemyID. This must agree with the role the
    // controller gives a kind, since it looks for ArcherBot on a shooter and EnemyCampaign on a
    // walker.
    const bool shooter = k == 0 || k == 3;
    list.enemyCampaign.push_back(id);
    // The captures are copies because `id` and `shooter` end with this turn of the loop, while the
    // builder stays registered.
    t.add(id, [id, shooter](World& w, GameObject* parent) -> GameObject& {
      return shooter ? buildShooter(w, parent, id) : buildWalker(w, parent, id);
    });
    // Walkers get an arrow template too, which keeps arrowBot in step with enemyID.
    const std::string arrow = "Arrow_" + id;
    list.arrowBot.push_back(arrow);
    const bool witch = id == "Enemy_Witch";
    t.add(arrow, [arrow, witch](World& w, GameObject* parent) -> GameObject& {
      return buildArrow(w, parent, arrow, "Sprites\\Arrows\\" + arrow,
                        witch ? Vec2{4.8f, 1.8f} : Vec2{6.4f, 1.4f}, false,
                        witch ? "ArrowWitch" : "Arrow");
    });
  }

  list.arrowEffect = "ArrowEffect";
  t.add(list.arrowEffect, buildArrowEffect);
  list.effectStatusArrow = "EffectStatusArrow";
  t.add(list.effectStatusArrow, buildStatusMarks);
  list.shieldEnemy = "ShieldEnemy";
  t.add(list.shieldEnemy, buildWitchShield);

  // Pieces the screen puts into its pools.
  t.add("CoinEnemy", [](World& w, GameObject* parent) -> GameObject& {
    GameObject& coin = w.create("CoinEnemy", parent);
    sprite(coin, "Sprites\\Effect\\CoinPiece", {2.6f, 2.6f}, kArrowOrder + 2);
    return coin;
  });
  t.add("BloodSplash", [](World& w, GameObject* parent) -> GameObject& {
    GameObject& splash = w.create("BloodSplash", parent);
    sprite(splash, "Sprites\\Effect\\Blood1", {4, 4}, kCharacterOrder + 1);
    splash.addComponent<BloodDelay>();
    return splash;
  });
}

}  // namespace campaign
