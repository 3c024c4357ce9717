// Sandbox tree: a sky and ground, crates that fall and collide, an archer shooting along its
// aim arc, a walker that ragdolls when clicked, tweened widgets and working controls.
#include "screens/sandbox_screen.h"

#include <cstdio>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen/screen_images.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/palette.h"
#include "screens/sandbox/sandbox_controller.h"
#include "screens/ui_build.h"

namespace screens {

namespace {
constexpr float kGroundY = -28;
constexpr engine::Vec2 kViewCentre{20, 0};

engine::SpriteRenderer& sprite(engine::GameObject& parent, const char* name, const char* path,
                               engine::Vec2 at, engine::Vec2 size, const char* layer = "Default") {
  engine::GameObject& o = parent.world().create(name, &parent);
  o.transform().localPosition = {at.x, at.y, 0};
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.sprite = path;
  s.size = size;
  s.setSortingLayer(layer);
  return s;
}

void buildBackdrop(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& back = world.create("Backdrop", &root);
  sprite(back, "Sky", "Sprites\\Background\\Sky", kViewCentre, {160, 90}, "Background");
  sprite(back, "Mountains", "Sprites\\Background\\Mountains", {20, -4}, {170, 40}, "Background")
      .orderInLayer = 1;
  sprite(back, "HillsFar", "Sprites\\Background\\HillsFar", {20, -14}, {170, 30}, "Background")
      .orderInLayer = 2;
  sprite(back, "HillsNear", "Sprites\\Background\\HillsNear", {20, -20}, {170, 24}, "Background")
      .orderInLayer = 3;
  const char* clouds[] = {"Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                          "Sprites\\Background\\Cloud3"};
  for (int i = 0; i < 3; ++i) {
    auto& c = sprite(back, "Cloud", clouds[i], {-40.f + 45.f * i, 28.f - 6.f * (i % 2)}, {22, 11},
                     "Background");
    c.orderInLayer = 4;
    // Clouds drift right and come back round, each at its own pace.
    world.tweens().moveX(c.gameObject().handle(), 100, 40.f + 12.f * i,
                         {.loop = engine::Loop::PingPong, .loops = -1});
  }
}

void buildGround(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& ground = world.create("Ground", &root);
  ground.setTag("Ground");
  ground.transform().localPosition = {kViewCentre.x, kGroundY - 6.25f, 0};
  ground.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  ground.addComponent<engine::BoxCollider>(engine::Vec2{200, 12.5f});
  for (int i = -2; i <= 1; ++i)
    sprite(ground, "Tile", "Sprites\\World\\Ground", {50.f * i + 25.f, 0}, {50.2f, 12.5f})
        .orderInLayer = 10;
  // A wall on each side keeps the crates in view.
  for (float x : {-52.f, 92.f}) {
    engine::GameObject& wall = world.create("Wall", &root);
    wall.transform().localPosition = {x, 0, 0};
    wall.addComponent<engine::Rigidbody>(engine::BodyType::Static);
    wall.addComponent<engine::BoxCollider>(engine::Vec2{2, 120});
  }
  sprite(root, "Tower", "Sprites\\World\\Tower", {-44, kGroundY + 9}, {12, 18}).orderInLayer = -1;
  sprite(root, "Tree", "Sprites\\World\\Tree1", {82, kGroundY + 10}, {16, 20}).orderInLayer = -1;
}

engine::GameObject& character(engine::GameObject& root, const char* name, const char* rig,
                              engine::Vec2 at) {
  engine::GameObject& o = root.world().create(name, &root);
  o.transform().localPosition = {at.x, at.y, 0};
  o.addComponent<engine::Skeleton>(engine::sharedRig(rig));
  o.addComponent<engine::SkeletonRenderer>().orderInLayer = 20;
  return o;
}

void buildUi(engine::GameObject& root, SandboxController& controller) {
  engine::World& world = root.world();
  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();

  engine::GameObject& title = uiText(canvas, "Title", {0, 0}, {900, 90}, "SANDBOX", 72,
                                     palette::kCream, engine::TextAlign::Left);
  auto* titleRt = title.getComponent<engine::RectTransform>();
  titleRt->anchorMin = titleRt->anchorMax = {0, 0};
  titleRt->pivot = {0, 0};
  titleRt->anchoredPosition = {40, 24};
  title.getComponent<engine::Text>()->outlineWidth = 5;

  // A card that bobs gently, and a hint that breathes in and out.
  engine::GameObject& card =
      uiImage(canvas, "Card", {0, 0}, {620, 150}, {1, 1, 1, 0.95f}, "Sprites\\UI\\PanelBlue");
  auto* cardRt = card.getComponent<engine::RectTransform>();
  cardRt->anchorMin = cardRt->anchorMax = {1, 0};
  cardRt->pivot = {1, 0};
  cardRt->anchoredPosition = {-40, 30};
  uiText(card, "Facilities", {0, -22}, {580, 50}, "Physics  Skeletons  Tweens  UI", 34,
         palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 3;
  uiText(card, "Hint", {0, 30}, {580, 44}, "Click the walker to knock it down", 28, palette::kGold);
  world.tweens().value(card.handle(), 30.f, 48.f, 1.4f,
                       [cardRt](float y) { cardRt->anchoredPosition.y = y; },
                       {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});
  world.tweens().fadeTo(card.find("Hint")->handle(), 0.25f, 1.1f,
                        {.ease = engine::Ease::InOutQuad, .loop = engine::Loop::PingPong});

  // Drop button: a real click runs the controller.
  engine::GameObject& drop =
      uiImage(canvas, "Drop", {0, 0}, {300, 110}, {1, 1, 1, 1}, "Sprites\\UI\\ButtonGreen");
  auto* dropRt = drop.getComponent<engine::RectTransform>();
  dropRt->anchorMin = dropRt->anchorMax = {0, 1};
  dropRt->pivot = {0, 1};
  dropRt->anchoredPosition = {40, -40};
  auto& dropButton = drop.addComponent<engine::Button>();
  dropButton.pressedScale = 0.93f;
  dropButton.onClick = [&controller] { controller.dropCrates(6); };
  uiText(drop, "Label", {0, -4}, {280, 90}, "DROP", 50, palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 4;
  world.tweens().value(drop.handle(), engine::Vec2{300, 110}, engine::Vec2{318, 118}, 0.6f,
                       [dropRt](engine::Vec2 s) { dropRt->sizeDelta = s; },
                       {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});

  // Game speed slider: the clock's time scale, from a crawl to fast.
  engine::GameObject& track =
      uiImage(canvas, "Speed", {0, 0}, {520, 34}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressTrack");
  auto* trackRt = track.getComponent<engine::RectTransform>();
  trackRt->anchorMin = trackRt->anchorMax = {0.5f, 1};
  trackRt->pivot = {0.5f, 1};
  trackRt->anchoredPosition = {0, -70};
  engine::GameObject& fill =
      uiImage(track, "Fill", {0, 0}, {0, 0}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressFillGold");
  fill.getComponent<engine::RectTransform>()->setStretch(4, 4, 4, 4);
  engine::GameObject& handle =
      uiImage(track, "Handle", {0, 0}, {56, 56}, {1, 1, 1, 1}, "Sprites\\UI\\StarFilled");
  engine::GameObject& speedLabel =
      uiText(track, "Label", {0, 44}, {520, 44}, "", 30, palette::kCream);
  speedLabel.getComponent<engine::Text>()->outlineWidth = 3;
  auto& slider = track.addComponent<engine::Slider>();
  slider.fill = fill.handle();
  slider.handle = handle.handle();
  auto* labelText = speedLabel.getComponent<engine::Text>();
  slider.onValueChanged = [&world, labelText](float v) {
    float scale = 0.25f + v * 1.25f;
    world.clock().setTimeScale(scale);
    char buf[48];
    std::snprintf(buf, sizeof buf, "Game speed %.2fx", static_cast<double>(scale));
    labelText->text = buf;
  };
  slider.setValue(0.6f);
}
}  // namespace

namespace {
// In four steps, so the bar moves: scenery, props, the cast and what it throws, the controls.
void preloadImages(engine::ScreenBuild& build) {
  build.preload({"Sprites\\Background\\Sky", "Sprites\\Background\\Mountains",
                 "Sprites\\Background\\HillsFar", "Sprites\\Background\\HillsNear",
                 "Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                 "Sprites\\Background\\Cloud3"});
  build.preload({"Sprites\\World\\Ground", "Sprites\\World\\Tower", "Sprites\\World\\Tree1",
                 "Sprites\\World\\Box", "Sprites\\World\\Barrel", "Sprites\\World\\Rock"});
  std::vector<std::string> cast = engine::rigImages("Archer_1");
  for (std::string& sprite : engine::rigImages("Enemy_Shield")) cast.push_back(std::move(sprite));
  cast.push_back("Sprites\\Arrows\\Arrow_Archer_1");
  cast.push_back("Sprites\\Effect\\Spark");
  build.preload(std::move(cast));
  build.preload({"Sprites\\UI\\PanelBlue", "Sprites\\UI\\ButtonGreen", "Sprites\\UI\\ProgressTrack",
                 "Sprites\\UI\\ProgressFillGold", "Sprites\\UI\\StarFilled"});
}
}  // namespace

void buildSandboxScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  preloadImages(build);

  engine::GameObject& camera = world.create("Camera", &root);
  camera.transform().localPosition = {kViewCentre.x, kViewCentre.y, 0};
  camera.addComponent<engine::Camera>().halfHeight = 40;

  buildBackdrop(root);
  buildGround(root);
  engine::GameObject& bodies = world.create("Bodies", &root);

  auto& controller = root.addComponent<SandboxController>();
  controller.groundY = kGroundY;
  controller.bodies = bodies.handle();
  controller.archer = character(root, "Archer", "Archer_1", {-36, kGroundY}).handle();
  controller.walker = character(root, "Walker", "Enemy_Shield", {60, kGroundY}).handle();
  for (int i = 0; i < 16; ++i) {
    engine::GameObject& dot = world.create("AimDot", &root);
    auto& s = dot.addComponent<engine::SpriteRenderer>();
    s.sprite = "Sprites\\Effect\\Spark";
    s.size = {1.6f, 1.6f};
    s.color = {1, 1, 1, 1.f - 0.04f * static_cast<float>(i)};
    s.orderInLayer = 30;
    dot.setActive(false);
    controller.aimDots.push_back(dot.handle());
  }
  buildUi(root, controller);
}

}  // namespace screens
