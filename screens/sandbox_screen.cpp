// Sandbox tree: a sky and ground, crates that fall and collide, an archer shooting along its
// aim arc, a walker that ragdolls when clicked, tweened widgets and working controls.
#include "screens/sandbox_screen.h"

#include <cstdio>

#include "components/tween_alpha_to.h"
#include "components/tween_rect_position_to_none_reset.h"
#include "components/tween_shake.h"
#include "core/prefaps_list.h"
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
#include "engine/ui/object_pool.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/field_build.h"
#include "screens/palette.h"
#include "screens/sandbox/sandbox_arrow.h"
#include "screens/sandbox/sandbox_carousel.h"
#include "screens/sandbox/sandbox_controller.h"
#include "screens/ui_build.h"
#include "ui/sound_controller.h"

namespace screens {

namespace {
constexpr float kGroundY = -28;
// The world point that the camera, sky and ground are all centred on. The other scenery, the walls
// and the characters have their own x values, so moving the view means moving those too.
constexpr engine::Vec2 kViewCentre{20, 0};
constexpr float kWalkerHitRadius = 7;
constexpr size_t kArrowsPrewarmed = 4;  // more than are ever in the air at once

// Gives back the renderer rather than the object, so a caller can set the draw order in the same
// statement.
engine::SpriteRenderer& sprite(engine::GameObject& parent, const char* name, const char* path,
                               engine::Vec2 at, engine::Vec2 size, const char* layer = "Default") {
  return fieldSprite(parent, name, path, at, size, layer);
}

void buildBackdrop(engine::GameObject& root) {
  engine::World& world = root.world();
  engine::GameObject& back = world.create("Backdrop", &root);
  sprite(back, "Sky", "Sprites\\Background\\Sky", kViewCentre, {160, 90}, "Background");
  // Within the Background layer the order rises from far to near: mountains 1, far hills 2, near
  // hills 3, clouds 4. Equal numbers would leave it open which one covers the other.
  sprite(back, "Mountains", "Sprites\\Background\\Mountains", {20, -4}, {170, 40}, "Background")
      .orderInLayer = 1;
  sprite(back, "HillsFar", "Sprites\\Background\\HillsFar", {20, -14}, {170, 30}, "Background")
      .orderInLayer = 2;
  sprite(back, "HillsNear", "Sprites\\Background\\HillsNear", {20, -20}, {170, 24}, "Background")
      .orderInLayer = 3;
  const char* clouds[] = {"Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                          "Sprites\\Background\\Cloud3"};
  // The clouds start at (-40, 28), (5, 22) and (50, 28). All head for x = 100, in 40, 52 and 64
  // seconds, so the one with the longest way to go is also the fastest.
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
  // The slab is 12.5 high and placed by its centre, so going down half of that puts its top face
  // exactly at kGroundY: -28 - 6.25 = -34.25, and -34.25 + 6.25 = -28. A change of thickness must
  // change this offset, the collider and the tiles together.
  ground.transform().localPosition = {kViewCentre.x, kGroundY - 6.25f, 0};
  ground.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  ground.addComponent<engine::BoxCollider>(engine::Vec2{200, 12.5f});
  // Four tiles centred at -75, -25, 25 and 75 from the ground's middle span the 200-wide collider.
  // Each is 50.2 wide on a step of 50, and the small overlap hides the seams between them.
  for (int i = -2; i <= 1; ++i)
    sprite(ground, "Tile", "Sprites\\World\\Ground", {50.f * i + 25.f, 0}, {50.2f, 12.5f})
        .orderInLayer = 10;
  // A wall on each side keeps the crates in view.
  for (float x : {-52.f, 92.f}) {
    // The walls have a body and a collider but no sprite, so they are not seen. Being 2 wide, they
    // have their inner faces at x = -51 and x = 91, about the edges of a 16:9 view.
    engine::GameObject& wall = world.create("Wall", &root);
    wall.transform().localPosition = {x, 0, 0};
    wall.addComponent<engine::Rigidbody>(engine::BodyType::Static);
    wall.addComponent<engine::BoxCollider>(engine::Vec2{2, 120});
  }
  // Sprites are placed by their centre, so each is lifted by half its height to stand on the
  // ground: 9 for the 18-high tower, 10 for the 20-high tree. Order -1 keeps both behind the
  // characters and the ground tiles.
  sprite(root, "Tower", "Sprites\\World\\Tower", {-44, kGroundY + 9}, {12, 18}).orderInLayer = -1;
  sprite(root, "Tree", "Sprites\\World\\Tree1", {82, kGroundY + 10}, {16, 20}).orderInLayer = -1;
}

// `at` is where the feet stand, which is why callers pass kGroundY without adding half a height.
// Draw order 20 puts the figure in front of the ground tiles at 10 and behind the aim dots at 30.
engine::GameObject& character(engine::GameObject& root, const char* name, const char* rig,
                              engine::Vec2 at) {
  engine::GameObject& o = root.world().create(name, &root);
  o.transform().localPosition = {at.x, at.y, 0};
  o.addComponent<engine::Skeleton>(engine::sharedRig(rig));
  o.addComponent<engine::SkeletonRenderer>().orderInLayer = 20;
  return o;
}

// A trigger round the walker's body: arrows report reaching it through onTriggerEnter.
void addHitBox(engine::GameObject& walker) {
  // A child of the walker, so it moves along with it. The tag sits on this object because
  // SandboxArrow::onTriggerEnter() compares the tag of the collider it met and ignores other tags.
  engine::GameObject& box = walker.world().create("HitBox", &walker);
  box.setTag(SandboxArrow::kWalkerTag);
  engine::Vec2 body{0, 8};  // where the rig's body bone stands over the feet
  // The bone's position is in world space, while the collider wants an offset from its own object.
  // Taking away the walker's position gives that offset, as the hit box sits at the walker's
  // origin. Without a skeleton the fixed guess above stays in use.
  if (auto* s = walker.getComponent<engine::Skeleton>())
    body = s->boneWorldPosition("Body") - walker.position().xy();
  // A trigger reports the contact without pushing back, so the arrow's solid collider passes into
  // the walker instead of bouncing off it.
  box.addComponent<engine::CircleCollider>(kWalkerHitRadius, body).setTrigger(true);
}

// Arrows come from a pool of copies of the "Arrow" template instead of being made per shot.
engine::ObjectPool& buildArrowPool(engine::GameObject& root, engine::GameObject& bodies) {
  // The template must be registered before prewarm() below, because the pool makes its arrows by
  // looking up the name "Arrow" in this list.
  auto& prefabs = root.addComponent<core::PrefapsList>();
  prefabs.templates.add("Arrow", &SandboxArrow::build);
  // The pool sits on the arrows' direct parent. SandboxArrow::returnToPool() looks for it there
  // and destroys the arrow if it finds none, so arrows must not be moved under another object.
  engine::GameObject& holder = root.world().create("Arrows", &bodies);
  auto& pool = holder.addComponent<engine::ObjectPool>();
  // Holds a ComponentRef and checks it on each call, so if the list is gone no arrow is made,
  // rather than a dead reference being used.
  pool.make = [ref = engine::ComponentRef<core::PrefapsList>(prefabs)](engine::GameObject& parent) {
    if (core::PrefapsList* p = ref.get()) p->instantiate("Arrow", &parent, {});
  };
  // Needs `make` to be set already. Making the first arrows here spares the first shots the cost
  // of building them.
  pool.prewarm(kArrowsPrewarmed);
  return pool;
}

// The sound settings as the settings panel lays them out: rows in child 0, the music, effects
// and vibration toggles at rows 2 to 4, each with its "off" mark at child 1. It slides in from
// the right edge; a toggle wiggles when pressed.
engine::GameObject& buildSoundPanel(engine::GameObject& canvas) {
  engine::World& world = canvas.world();
  engine::GameObject& sound = ui::createSoundController(world).gameObject();
  engine::GameObject& panel =
      uiImage(canvas, "Settings", {0, 0}, {230, 600}, {1, 1, 1, 0.92f}, "Sprites\\UI\\PanelDark");
  auto* rt = panel.getComponent<engine::RectTransform>();
  // Anchors and pivot share the middle of the right edge, so the x of the slide is the distance
  // from the canvas edge to the panel's own right side. At 300 the 230-wide panel is wholly
  // outside, its left side 70 past the edge; at -40 it rests 40 inside.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0.5f};
  auto& slide = panel.addComponent<components::TweenRectPositionToNoneReset>();
  slide.valueFrom = {300, 0, 0};
  slide.valueTo = {-40, 0, 0};
  slide.waitTime = 0.3f;
  slide.tweenTime = 0.6f;
  slide.easeType = engine::easeByName("easeOutBack");

  // Has to be the panel's first child, and the label and rule have to come before the toggles,
  // because the panel's layout is read by child index. Anything added ahead of them shifts the
  // rows.
  engine::GameObject& rows = uiStretch(panel, "Rows");
  uiText(rows, "Label", {0, -250}, {220, 50}, "SOUND", 36, palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 3;
  uiImage(rows, "Rule", {0, -214}, {170, 6}, palette::kGold);
  struct Toggle {
    const char* name;
    const char* sprite;
    const char* operation;
  };
  const Toggle toggles[] = {{"Music", "Sprites\\UI\\ButtonMusic", "setSound"},
                            {"Effects", "Sprites\\UI\\ButtonSound", "setMusic"},
                            {"Vibration", "Sprites\\UI\\ButtonVibrate", "setVibration"}};
  // Rows are 150 apart, at y = -115, 35 and 185. In each one the caption is made before the "off"
  // mark, which puts the mark at child 1.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& row = uiImage(rows, toggles[i].name, {0, -115.f + 150.f * i}, {130, 130},
                                      {1, 1, 1, 1}, toggles[i].sprite);
    row.getComponent<engine::Image>()->preserveAspect = true;
    uiText(row, "Caption", {0, 62}, {220, 34}, toggles[i].name, 26, palette::kCream);
    uiImage(row, "Off", {42, -42}, {60, 60}, {1, 1, 1, 1}, "Sprites\\UI\\IconOff")
        .getComponent<engine::Image>()
        ->preserveAspect = true;
    auto& wiggle = row.addComponent<components::TweenShake>();
    wiggle.amount = {10, 0, 0};
    wiggle.waitTime = 0;
    wiggle.tweenTime = 0.3f;
    auto& button = row.addComponent<engine::Button>();
    button.pressedScale = 0.92f;
    // A press has two effects: the named operation is aimed at the sound object with this row as
    // its argument, and onClick plays the wiggle. The names are plain strings, so a renamed
    // operation must be changed here by hand.
    button.target = sound.handle();
    button.operation = toggles[i].operation;
    button.argument = row.handle();
    // Keeps the row's handle rather than a reference to it, and finds the tween by message, so the
    // button needs no pointer to the shake component.
    button.onClick = [&world, h = row.handle()] { engine::sendMessage(world, h, "TweenPlay"); };
  }
  return panel;
}

// Takes the controller by reference and stores that reference in the drop button, so the
// controller must exist already and live as long as the canvas. Both hang from the same root.
void buildUi(engine::GameObject& root, SandboxController& controller) {
  engine::World& world = root.world();
  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();

  engine::GameObject& title = uiText(canvas, "Title", {0, 0}, {900, 90}, "SANDBOX", 72,
                                     palette::kCream, engine::TextAlign::Left);
  auto* titleRt = title.getComponent<engine::RectTransform>();
  // Canvas y grows downward, unlike world y: anchor (0, 0) is the top left corner and (0, 1) the
  // bottom left. Offsets from a bottom anchor are therefore negative to stay on screen.
  titleRt->anchorMin = titleRt->anchorMax = {0, 0};
  titleRt->pivot = {0, 0};
  titleRt->anchoredPosition = {40, 24};
  title.getComponent<engine::Text>()->outlineWidth = 5;
  auto& fadeIn = title.addComponent<components::TweenAlphaTo>();
  fadeIn.waitTime = 0.2f;
  fadeIn.tweenTime = 0.8f;
  fadeIn.easeType = engine::easeByName("easeOutQuad");
  controller.settingPanel = buildSoundPanel(canvas).handle();
  buildCrateCarousel(canvas, controller);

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
  // Starts from 30, the y set just above, so the card does not jump when the tween begins. Only y
  // is written, which leaves the inset from the right edge alone.
  world.tweens().value(card.handle(), 30.f, 48.f, 1.4f,
                       [cardRt](float y) { cardRt->anchoredPosition.y = y; },
                       {.ease = engine::Ease::InOutSine, .loop = engine::Loop::PingPong});
  // Looks the text up by the name it was given above and uses the result unchecked, so both
  // strings must change together.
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
  dropButton.onClick = [&controller] {
    controller.dropCrates(6);
    // Optional: the sandbox plays on without sound.
    if (auto* sound = ui::SoundController::instance) sound->turnOnMusic(0);
  };
  uiText(drop, "Label", {0, -4}, {280, 90}, "DROP", 50, palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 4;
  // The pivot is the bottom left corner, so the button grows 18 to the right and 8 upward while
  // that corner stays still. The first size equals the one it was built with.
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
  // Made empty; its text is written by the slider's callback below, so the wording and number
  // format live in one place.
  engine::GameObject& speedLabel =
      uiText(track, "Label", {0, 44}, {520, 44}, "", 30, palette::kCream);
  speedLabel.getComponent<engine::Text>()->outlineWidth = 3;
  auto& slider = track.addComponent<engine::Slider>();
  slider.fill = fill.handle();
  slider.handle = handle.handle();
  auto* labelText = speedLabel.getComponent<engine::Text>();
  slider.onValueChanged = [&world, labelText](float v) {
    // Maps the slider's 0 to 1 onto 0.25 to 1.5. The lower end is above zero, so dragging to the
    // left slows the game without stopping it.
    float scale = 0.25f + v * 1.25f;
    world.clock().setTimeScale(scale);
    char buf[48];
    std::snprintf(buf, sizeof buf, "Game speed %.2fx", static_cast<double>(scale));
    labelText->text = buf;
  };
  // Set last, once the fill, handle and callback are in place. 0.25 + 0.6 * 1.25 = 1, so this
  // position stands for normal speed.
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
  // The two rig names must match those given to character() in buildSandboxScreen(). The arrow and
  // the spark are listed by hand because they belong to no rig: the arrow template and the aim
  // dots use them.
  std::vector<std::string> cast = engine::rigImages("Archer_1");
  for (std::string& sprite : engine::rigImages("Enemy_Shield")) cast.push_back(std::move(sprite));
  cast.push_back("Sprites\\Arrows\\Arrow_Archer_1");
  cast.push_back("Sprites\\Effect\\Spark");
  build.preload(std::move(cast));
  build.preload({"Sprites\\UI\\PanelBlue", "Sprites\\UI\\ButtonGreen", "Sprites\\UI\\ProgressTrack",
                 "Sprites\\UI\\ProgressFillGold", "Sprites\\UI\\StarFilled",
                 "Sprites\\UI\\PanelDark", "Sprites\\UI\\ButtonMusic", "Sprites\\UI\\ButtonSound",
                 "Sprites\\UI\\ButtonVibrate", "Sprites\\UI\\IconOff", "Sprites\\UI\\PanelCream",
                 "Sprites\\UI\\Ribbon", "Sprites\\UI\\ButtonBack", "Sprites\\UI\\ButtonNext"});
}
}  // namespace

// The order matters in places: the bodies' parent comes before the arrow pool made under it, the
// controller before its handles are filled in, and the UI last because its buttons and panel refer
// to the controller.
void buildSandboxScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  preloadImages(build);

  engine::GameObject& camera = world.create("Camera", &root);
  camera.transform().localPosition = {kViewCentre.x, kViewCentre.y, 0};
  // Shows 80 world units from top to bottom, y from -40 to 40. The 90-high sky covers that, and
  // the ground slab, from -28 down to -40.5, just reaches past the lower edge.
  camera.addComponent<engine::Camera>().halfHeight = 40;

  buildBackdrop(root);
  buildGround(root);
  engine::GameObject& bodies = world.create("Bodies", &root);

  auto& controller = root.addComponent<SandboxController>();
  // Passed on so that the controller and the scenery agree on one ground height; the controller's
  // own default is a separate number that would not follow a change of kGroundY.
  controller.groundY = kGroundY;
  controller.bodies = bodies.handle();
  controller.arrows = buildArrowPool(root, bodies);
  controller.archer = character(root, "Archer", "Archer_1", {-36, kGroundY}).handle();
  engine::GameObject& walker = character(root, "Walker", "Enemy_Shield", {60, kGroundY});
  addHitBox(walker);
  controller.walker = walker.handle();
  // Sixteen dots fade along the list, from alpha 1 at index 0 to 1 - 0.04 * 15 = 0.4 at the last.
  // They are stored in that order, so index 0 is the brightest.
  for (int i = 0; i < 16; ++i) {
    engine::GameObject& dot = world.create("AimDot", &root);
    auto& s = dot.addComponent<engine::SpriteRenderer>();
    s.sprite = "Sprites\\Effect\\Spark";
    s.size = {1.6f, 1.6f};
    s.color = {1, 1, 1, 1.f - 0.04f * static_cast<float>(i)};
    s.orderInLayer = 30;
    // Dots start switched off because they are all made at the root's origin and have no place on
    // the aim arc yet.
    dot.setActive(false);
    controller.aimDots.push_back(dot.handle());
  }
  buildUi(root, controller);
}

}  // namespace screens
