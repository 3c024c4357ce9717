/*
 * Swaps a shot bird's picture for loose sprite pieces: one falling body and a ring of feathers.
 * spawnShotBird() copies the picture's look, hides the picture and makes the pieces under the
 * bird's parent. Each piece carries a Debris, which then moves, turns and fades it on its own and
 * destroys its object when its life is over.
 */
#include "screens/birdhunt/shot_bird_fx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "birdhunt/bird.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "screens/birdhunt/score_coins.h"

namespace screens::hunt {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kSwayRate = 5;  // radians per second
constexpr int kFeathers = 6;
constexpr int kGoldenFeathers = 9;

// Effects draw from their own source so a shot's feathers never shift the hunt's draws.
engine::Random& looks() {
  static engine::Random r{20261224};
  return r;
}

// "Sprites\Bird\Bird_Red_2" -> "Red"; the feather sprite shares the bird's plumage.
std::string plumageOf(const std::string& sprite) {
  // In the example "Bird_" starts at 13 and the last underscore is at 21, so three letters are
  // taken from 18. A name with no frame number, such as "Bird_Red", has its last underscore at
  // start + 4, fails the test below and gives "Blue".
  const size_t start = sprite.rfind("Bird_");
  const size_t end = sprite.rfind('_');
  if (start == std::string::npos || end <= start + 5) return "Blue";
  return sprite.substr(start + 5, end - start - 5);
}

struct Look {
  std::string sprite;
  Vec2 size;
  engine::Color color;
  int order = 0;
  std::string layer;
};

engine::SpriteRenderer& piece(GameObject& parent, const char* name, Vec2 at, int layer,
                              const Look& look) {
  GameObject& o = parent.world().create(name, &parent);
  o.setLayer(layer);
  o.setPosition({at.x, at.y, 0});
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.sprite = look.sprite;
  s.size = look.size;
  s.color = look.color;
  s.orderInLayer = look.order;
  s.setSortingLayer(look.layer);
  return s;
}

}  // namespace

Debris::Debris() {
  useHooks(engine::kHookUpdate);
}

void Debris::update() {
  const float dt = world().clock().deltaTime();
  auto* s = gameObject().getComponent<engine::SpriteRenderer>();
  // A negative start alpha marks the first update. The alpha is read here because the sprite's
  // colour is set after construction, and the fade scales from it; the random phase keeps feathers
  // from swaying in step.
  if (startAlpha_ < 0) {
    startAlpha_ = s ? s->color.a : 1.f;
    swayPhase_ = looks().range(0.f, 6.28f);
  }
  age_ += dt;
  if (age_ >= life) {
    gameObject().destroy();
    return;
  }
  velocity.y += gravity * dt;
  // With drag 2.2 and a 0.1 s frame the speed is multiplied by 0.78. The floor at zero keeps a
  // very long frame from reversing the motion.
  velocity = velocity * std::max(0.f, 1.f - drag * dt);
  // This is the rate of change of sway * sin(age * rate + phase), so `sway` is the reach to each
  // side in units. It stays out of `velocity`, where drag would damp it.
  const float swayX = sway * kSwayRate * std::cos(age_ * kSwayRate + swayPhase_);
  const engine::Vec3 p = gameObject().position();
  gameObject().setPosition({p.x + (velocity.x + swayX) * dt, p.y + velocity.y * dt, p.z});
  gameObject().transform().localRotation += spin * dt;
  // The clamp holds the starting alpha until the last `fade` seconds: with life 1.3 and fade 0.35,
  // age 1.125 gives half of it. A zero fade skips the division.
  if (s && fade > 0) s->color.a = startAlpha_ * std::clamp((life - age_) / fade, 0.f, 1.f);
}

void spawnShotBird(GameObject& bird) {
  GameObject* picture = bird.child(0);
  auto* shown = picture ? picture->getComponent<engine::SpriteRenderer>() : nullptr;
  GameObject* parent = bird.parent();
  if (!shown || !parent) return;
  const Look look{shown->sprite, shown->size, shown->color, shown->orderInLayer,
                  shown->sortingLayer()};
  const Vec2 at = picture->position().xy();
  auto* b = bird.getComponent<birdhunt::Bird>();
  const bool golden = b && b->id == 1;
  const bool fromRight = b && b->fromRight();
  const auto* rb = bird.getComponent<engine::Rigidbody>();
  const Vec2 flight = rb ? rb->velocity() : Vec2{};

  // The body drops, keeps a little of its speed and turns over head first.
  auto& body = piece(*parent, "ShotBird", at, bird.layer(), look);
  body.gameObject().transform().flipY = picture->transform().flipY;
  auto& fall = body.gameObject().addComponent<Debris>();
  // Rising at 7 against a gravity of -70, the body hops for about 0.1 s before it drops.
  fall.velocity = {flight.x * 0.25f, 7};
  fall.gravity = -70;
  fall.spin = fromRight ? 460.f : -460.f;
  fall.life = 1.3f;
  fall.fade = 0.35f;
  picture->setActive(false);
  // The gold goes up to the score: a golden bird sends a small shower.
  if (ScoreCoins* coins = ScoreCoins::instance) coins->fly(at, golden ? 4 : 1);

  Look featherLook = look;
  // The colour comes from the frame showing at the moment of the hit, so every flap frame's name
  // must carry it.
  featherLook.sprite = "Sprites\\Bird\\Feather_" + plumageOf(look.sprite);
  featherLook.size = {1.3f, 2.6f};
  featherLook.order = look.order + 1;
  auto& rng = looks();
  for (int i = 0, n = golden ? kGoldenFeathers : kFeathers; i < n; ++i) {
    auto& f = piece(*parent, "Feather", at, bird.layer(), featherLook);
    f.gameObject().transform().localRotation = rng.range(0.f, 360.f);
    auto& d = f.gameObject().addComponent<Debris>();
    const float angle = rng.range(0.f, 6.2832f);
    const float speed = rng.range(9.f, 18.f);
    d.velocity = {std::cos(angle) * speed + flight.x * 0.15f, std::sin(angle) * speed + 4};
    // Together with the drag below, this levels the fall off at about 10 / 2.2, or 4.5 units per
    // second, so feathers float down long after the body has dropped.
    d.gravity = -10;
    d.drag = 2.2f;
    d.spin = rng.range(-240.f, 240.f);
    d.sway = rng.range(0.8f, 1.8f);
    d.life = rng.range(1.5f, 2.3f);
    d.fade = 0.8f;
  }
}

}  // namespace screens::hunt
