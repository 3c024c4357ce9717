// Field tree. The view spans x -67..67 and y -36..40 at 16:9; birds fly in from beyond
// either edge between y -5 and 16, the hero shoots from a crate in the middle.
#include "screens/birdhunt/hunt_field.h"

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "screens/birdhunt/sprite_flipbook.h"
#include "screens/field_build.h"

namespace screens::hunt {

namespace {
// Builds the hunt's world-space scenery under one root and returns handles to the parts needed
// once the hunt runs. buildField makes the camera, then the backdrop, ground and stand, and last
// the empty bird list and the pools of bursts and coins. The backdrop is only sprites, while the
// ground also carries a static collider. What covers what is set by the layer names and order
// numbers passed with the sprites, so a new piece needs an order that fits between its neighbours.
constexpr engine::Vec2 kViewCentre{0, 2};
// Half of the visible height: around the centre's y of 2 it gives -36..40, and 38 * 16 / 9 is
// about 67.6 to either side.
constexpr float kHalfHeight = 38;
constexpr int kDroppedCoins = 12;
constexpr int kBurstFrames = 5;

void buildBackdrop(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& back = world.create("Backdrop", &root);
  fieldSprite(back, "Sky", "Sprites\\Background\\BirdHuntSky", kViewCentre, {230, 110},
              "Background", 0);
  // Evening clouds: tinted by the low sun, drifting slowly across.
  const char* clouds[] = {"Sprites\\Background\\Cloud2", "Sprites\\Background\\Cloud1",
                          "Sprites\\Background\\Cloud3", "Sprites\\Background\\Cloud2",
                          "Sprites\\Background\\Cloud1"};
  // The clouds start at x -70, -36, -2, 32 and 66, alternate between y 30 and 24, and vary in
  // width (22, 27, 32, 22, 27) so that repeated sprites look different.
  for (int i = 0; i < 5; ++i) {
    const float x = -70.f + 34.f * static_cast<float>(i);
    auto& c = fieldSprite(back, "Cloud", clouds[i], {x, 30.f - 6.f * static_cast<float>(i % 2)},
                          {22.f + 5.f * static_cast<float>(i % 3), 10}, "Background", 1);
    c.color = engine::Color::rgb(0xffd6c2);
    c.color.a = 0.85f;
    // Each cloud moves 24 units and back, so none has to be respawned; durations of 34, 42, 50, 58
    // and 66 keep them out of step.
    world.tweens().moveX(c.gameObject().handle(), x + 24, 34.f + 8.f * static_cast<float>(i),
                         {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});
  }
  // Order 3 puts the hills in front of the sky (0) and clouds (1), and leaves 4 for the trees
  // standing on them.
  fieldSprite(back, "Hills", "Sprites\\Background\\BirdHuntHills", {0, -8}, {230, 40}, "Background",
              3);
  // Far trees on the hills frame the middle without hiding the birds' lanes.
  struct Prop {
    const char* path;
    float x, y, w, h;
  };
  const Prop props[] = {{"Sprites\\World\\Tree2", -52, -12, 12, 19},
                        {"Sprites\\World\\Tree1", -40, -14, 10, 14},
                        {"Sprites\\World\\Tree1", 46, -12, 13, 18},
                        {"Sprites\\World\\Tree2", 58, -14, 9, 14}};
  for (const Prop& p : props) {
    auto& prop = fieldSprite(back, "Tree", p.path, {p.x, p.y}, {p.w, p.h}, "Background", 4);
    prop.color = engine::Color::rgb(0xc9a8c8);  // hazed by the evening light
  }
}

void buildGround(engine::GameObject& root) {
  // A miss lands here.
  fieldFloor(root, "Ground", kViewCentre.x, kFloorY, "Sprites\\World\\GroundDark");
  fieldSprite(root, "Bush", "Sprites\\World\\Bush", {-30, kFloorY + 2.5f}, {11, 7}, "Default", 41);
  fieldSprite(root, "Bush", "Sprites\\World\\Bush", {34, kFloorY + 2}, {10, 6.5f}, "Default", 41);
  fieldSprite(root, "Rock", "Sprites\\World\\Rock", {-58, kFloorY + 1.5f}, {7, 4.4f}, "Default",
              41);
  fieldSprite(root, "Rock", "Sprites\\World\\Rock", {60, kFloorY + 1.2f}, {6, 3.8f}, "Default", 41);
}

engine::GameObject& buildStand(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& box = world.create("Box", &root);
  box.transform().localPosition = {0, kHeroY, 0};
  // The crate under the hero takes the arrows that fall short: stuck, not missed.
  const float side = kHeroY - kFloorY;
  // The side is -16 - (-26) = 10 and the centre is at y -21, so the crate fills the gap from the
  // floor up to the hero's feet and follows either constant.
  fieldCrate(root, {0, kFloorY + side / 2}, side);
  fieldSprite(root, "Barrel", "Sprites\\World\\Barrel", {-7, kFloorY + 3}, {4.8f, 6}, "Default", 4);
  fieldSprite(root, "Barrel", "Sprites\\World\\Barrel", {7, kFloorY + 3}, {4.8f, 6}, "Default", 4);
  return box;
}

engine::GameObject& buildBursts(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& pool = world.create("BirdBoom", &root);
  std::vector<std::string> frames;
  for (int f = 1; f <= kBurstFrames; ++f)
    frames.push_back("Sprites\\Effect\\Explosion_" + std::to_string(f));
  for (int i = 0; i < kBursts; ++i) {
    engine::GameObject& b = world.create("Boom", &pool);
    auto& s = b.addComponent<engine::SpriteRenderer>();
    s.sprite = frames.front();
    s.size = {10, 10};
    s.orderInLayer = 50;
    auto& play = b.addComponent<SpriteFlipbook>();
    play.frames = frames;
    play.frameSeconds = 0.07f;
    play.loop = false;
    play.hideAtEnd = true;
    b.setActive(false);
  }
  return pool;
}
// Birds are made in the list; each burst is a pooled child, hidden while free.
void addLists(engine::GameObject& root, FieldParts& parts) {
  parts.birdList = root.world().create("BirdList", &root).handle();
  parts.birdBoom = buildBursts(root).handle();
}

constexpr FieldPlan kPlan{kViewCentre, kHalfHeight, buildBackdrop,
                          buildGround, buildStand,  kDroppedCoins};
}  // namespace

FieldParts buildField(engine::GameObject& root) {
  return buildRoundField(root, kPlan, addLists);
}

}  // namespace screens::hunt
