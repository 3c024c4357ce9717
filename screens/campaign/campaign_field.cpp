// Field tree. The view spans x -62..72 and y -36..40 at 16:9; the hero stands on a crate
// at the left, walkers come in from the right, archers take spots in the middle.
#include "screens/campaign/campaign_field.h"

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "ui/dropped_coin.h"

namespace screens::campaign {

namespace {
constexpr engine::Vec2 kViewCentre{5, 2};
constexpr float kHalfHeight = 38;
constexpr int kDroppedCoins = 12;

engine::SpriteRenderer& sprite(engine::GameObject& parent, const char* name, const char* path,
                               engine::Vec2 at, engine::Vec2 size, const char* layer = "Default",
                               int order = 0) {
  engine::GameObject& o = parent.world().create(name, &parent);
  o.transform().localPosition = {at.x, at.y, 0};
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.sprite = path;
  s.size = size;
  s.setSortingLayer(layer);
  s.orderInLayer = order;
  return s;
}

void buildBackdrop(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& back = world.create("Backdrop", &root);
  sprite(back, "Sky", "Sprites\\Background\\Sky", kViewCentre, {230, 110}, "Background", 0);
  sprite(back, "Mountains", "Sprites\\Background\\Mountains", {12, 17}, {200, 48}, "Background", 1);
  const char* clouds[] = {"Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                          "Sprites\\Background\\Cloud3", "Sprites\\Background\\Cloud1"};
  for (int i = 0; i < 4; ++i) {
    auto& c = sprite(back, "Cloud", clouds[i], {-55.f + 38.f * i, 33.f - 5.f * (i % 2)},
                     {20.f + 4.f * (i % 3), 10}, "Background", 2);
    c.color.a = 0.95f;
    // Far clouds drift slower than near ones: the backdrop's depth.
    world.tweens().moveX(c.gameObject().handle(), c.gameObject().transform().localPosition.x + 30,
                         30.f + 9.f * i,
                         {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});
  }
  sprite(back, "HillsFar", "Sprites\\Background\\HillsFar", {-2, 4}, {210, 44}, "Background", 3);
  sprite(back, "HillsNear", "Sprites\\Background\\HillsNear", {8, -4}, {220, 46}, "Background", 4);
  // The meadow the fight happens on fills from the near hills down to the floor.
  for (int i = 0; i < 5; ++i)
    sprite(back, "Meadow", "Sprites\\Background\\HillsNear", {-80.f + 44.f * i, -20}, {46, 30},
           "Background", 5)
        .color = engine::Color::rgb(0x9ee07a);
  sprite(back, "TreeFar", "Sprites\\World\\Tree2", {60, 12}, {11, 17}, "Background", 6).color =
      engine::Color::rgb(0xd8ecd0);
  sprite(back, "TreeFar", "Sprites\\World\\Tree1", {-20, 13}, {10, 14}, "Background", 6).color =
      engine::Color::rgb(0xd8ecd0);
}

void buildGround(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& floor = world.create("Ground", &root);
  floor.setTag("Ground_1");
  floor.transform().localPosition = {kViewCentre.x, kFloorY - 6.25f, 0};
  floor.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  floor.addComponent<engine::BoxCollider>(engine::Vec2{300, 12.5f});
  for (int i = -3; i <= 2; ++i)
    sprite(floor, "Tile", "Sprites\\World\\Ground", {50.f * i + 25.f, -3.5f}, {50.2f, 14},
           "Default", 40);
  sprite(root, "Bush", "Sprites\\World\\Bush", {-60, kFloorY + 2.5f}, {12, 7.5f}, "Default", 41);
  sprite(root, "Bush", "Sprites\\World\\Bush", {70, kFloorY + 2}, {11, 7}, "Default", 41);
  sprite(root, "Rock", "Sprites\\World\\Rock", {18, kFloorY + 1.5f}, {7, 4.4f}, "Default", 41);
  sprite(root, "Tree", "Sprites\\World\\Tree1", {-58, kHeroY + 9}, {16, 22}, "Default", -5);
}

engine::GameObject& buildStand(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& box = world.create("Box", &root);
  box.transform().localPosition = {kHeroX, kHeroY, 0};
  // The crate the hero stands on takes the arrows that fall short.
  engine::GameObject& crate = world.create("Crate", &root);
  crate.setTag("Box");
  crate.transform().localPosition = {kHeroX, kHeroY - 4, 0};
  crate.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  crate.addComponent<engine::BoxCollider>(engine::Vec2{8, 8});
  auto& art = crate.addComponent<engine::SpriteRenderer>();
  art.sprite = "Sprites\\World\\Box";
  art.size = {8, 8};
  art.orderInLayer = 5;
  sprite(root, "Barrel", "Sprites\\World\\Barrel", {kHeroX + 7, kHeroY - 5}, {4.8f, 6}, "Default",
         4);
  return box;
}
}  // namespace

FieldParts buildField(engine::GameObject& root) {
  engine::World& world = root.world();
  FieldParts parts;
  engine::GameObject& camera = world.create("Camera", &root);
  camera.transform().localPosition = {kViewCentre.x, kViewCentre.y, 0};
  camera.addComponent<engine::Camera>().halfHeight = kHalfHeight;
  parts.camera = camera.handle();

  buildBackdrop(root);
  buildGround(root);
  parts.box = buildStand(root).handle();
  parts.enemyList = world.create("EnemyList", &root).handle();
  engine::GameObject& pool = world.create("EnemyPool", &root);
  for (int kind = 0; kind < 5; ++kind) world.create("Kind" + std::to_string(kind), &pool);
  parts.enemyPool = pool.handle();

  engine::GameObject& coins = world.create("CoinEnemyPool", &root);
  for (int i = 0; i < kDroppedCoins; ++i) {
    engine::GameObject& c = world.create("Coin", &coins);
    auto& s = c.addComponent<engine::SpriteRenderer>();
    s.sprite = "Sprites\\UI\\IconGold";
    s.size = {3.2f, 3.2f};
    s.orderInLayer = 60;
    c.addComponent<ui::DroppedCoin>();
    c.setActive(false);
  }
  parts.coinEnemyPool = coins.handle();
  return parts;
}

}  // namespace screens::campaign
