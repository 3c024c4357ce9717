// Field tree. The view spans x -62..72 and y -36..40 at 16:9; the hero stands on a crate
// at the left, walkers come in from the right, archers take spots in the middle.
#include "screens/campaign/campaign_field.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "screens/field_build.h"

namespace screens::battle {

namespace {
constexpr engine::Vec2 kViewCentre{5, 2};
constexpr float kHalfHeight = 38;
constexpr int kDroppedCoins = 12;

void buildBackdrop(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& back = world.create("Backdrop", &root);
  fieldSprite(back, "Sky", "Sprites\\Background\\Sky", kViewCentre, {230, 110}, "Background", 0);
  fieldSprite(back, "Mountains", "Sprites\\Background\\Mountains", {12, 17}, {200, 48},
              "Background", 1);
  const char* clouds[] = {"Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                          "Sprites\\Background\\Cloud3", "Sprites\\Background\\Cloud1"};
  for (int i = 0; i < 4; ++i) {
    auto& c = fieldSprite(back, "Cloud", clouds[i], {-55.f + 38.f * i, 33.f - 5.f * (i % 2)},
                          {20.f + 4.f * (i % 3), 10}, "Background", 2);
    c.color.a = 0.95f;
    // Far clouds drift slower than near ones: the backdrop's depth.
    world.tweens().moveX(c.gameObject().handle(), c.gameObject().transform().localPosition.x + 30,
                         30.f + 9.f * i,
                         {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});
  }
  // The fight happens on a meadow seen from above at an angle: higher on the screen is farther
  // away, so walkers come in at any height up to the horizon and archers take spots on it.
  fieldSprite(back, "HillsFar", "Sprites\\Background\\HillsFar", {-2, 24}, {210, 30}, "Background",
              3);
  // In front of the meadow: its foot is the horizon line.
  fieldSprite(back, "HillsNear", "Sprites\\Background\\HillsNear", {8, 18}, {220, 26}, "Background",
              6);
  // Tinted sky: a smooth ramp, wide enough that its sun stays off the field.
  auto& meadow =
      fieldSprite(back, "Meadow", "Sprites\\Background\\Sky", {0, -11}, {400, 46}, "Background", 5);
  meadow.color = engine::Color::rgb(0x8fdc64);
  // Tufts and stones at several depths: smaller and paler the farther they are.
  struct Prop {
    const char* path;
    float x, y, size;
  };
  const Prop props[] = {
      {"Sprites\\World\\Bush", -20, 10, 4},    {"Sprites\\World\\Bush", 52, 8, 4.5f},
      {"Sprites\\World\\Rock", 30, 3, 3},      {"Sprites\\World\\Bush", 6, -4, 6},
      {"Sprites\\World\\Rock", 62, -12, 4.5f}, {"Sprites\\World\\Bush", -28, -18, 7}};
  for (const Prop& p : props) {
    const float depth = (p.y + 26) / 40;  // 0 at the floor, 1 at the horizon
    auto& prop =
        fieldSprite(back, "Prop", p.path, {p.x, p.y}, {p.size * 1.6f, p.size}, "Background", 7);
    prop.color = engine::Color::rgb(0xffffff);
    prop.color.a = 1 - 0.35f * depth;
  }
}

void buildGround(engine::GameObject& root) {
  // Arrows that reach it are gone.
  fieldFloor(root, "Ground_1", kViewCentre.x, kFloorY, "Sprites\\World\\Ground");
  fieldSprite(root, "Bush", "Sprites\\World\\Bush", {-60, kFloorY + 2.5f}, {12, 7.5f}, "Default",
              41);
  fieldSprite(root, "Bush", "Sprites\\World\\Bush", {70, kFloorY + 2}, {11, 7}, "Default", 41);
  fieldSprite(root, "Rock", "Sprites\\World\\Rock", {18, kFloorY + 1.5f}, {7, 4.4f}, "Default", 41);
  fieldSprite(root, "Tree", "Sprites\\World\\Tree1", {-58, kHeroY + 9}, {16, 22}, "Default", -5);
}

engine::GameObject& buildStand(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& box = world.create("Box", &root);
  box.transform().localPosition = {kHeroX, kHeroY, 0};
  // The crate the hero stands on takes the arrows that fall short.
  fieldCrate(root, {kHeroX, kHeroY - 4}, 8);
  fieldSprite(root, "Barrel", "Sprites\\World\\Barrel", {kHeroX + 7, kHeroY - 5}, {4.8f, 6},
              "Default", 4);
  return box;
}
// Living enemies, and spare ones under one child per kind.
void addLists(engine::GameObject& root, FieldParts& parts) {
  engine::World& world = root.world();
  parts.enemyList = world.create("EnemyList", &root).handle();
  engine::GameObject& pool = world.create("EnemyPool", &root);
  for (int kind = 0; kind < 5; ++kind) world.create("Kind" + std::to_string(kind), &pool);
  parts.enemyPool = pool.handle();
}

constexpr FieldPlan kPlan{kViewCentre, kHalfHeight, buildBackdrop,
                          buildGround, buildStand,  kDroppedCoins};
}  // namespace

FieldParts buildField(engine::GameObject& root) {
  return buildRoundField(root, kPlan, addLists);
}

}  // namespace screens::battle
