// A hunt arrow's flight, its landing and its hits on birds.
#include "birdhunt/arrow_bird_hunt.h"

#include <cmath>

#include "birdhunt/bird.h"
#include "birdhunt/bird_hunt_controller.h"
#include "birdhunt/hunt_ui.h"
#include "campaign/flight.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/mission_events.h"

namespace birdhunt {

namespace {

using engine::Vec2;

void setCollidersEnabled(engine::GameObject& o, bool enabled) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->setEnabled(enabled);
  for (engine::GameObject* ch : o.children()) setCollidersEnabled(*ch, enabled);
}

}  // namespace

ArrowBirdHunt::ArrowBirdHunt() {
  useHooks(engine::kHookFixedUpdate);
}

engine::Rigidbody* ArrowBirdHunt::body() const {
  if (stopped_) return nullptr;
  auto* rb = gameObject().getComponent<engine::Rigidbody>();
  return rb && rb->enabled() ? rb : nullptr;
}

void ArrowBirdHunt::start() {
  isDame = true;
  invoke("remove", kLifetime, [this] { gameObject().destroy(); });
}

void ArrowBirdHunt::fixedUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const Vec2 v = rb->velocity();
  if (v.x != 0 || v.y != 0) {
    // Our arrow art points along +x, so the arrow turns straight to its velocity.
    gameObject().transform().localRotation = std::atan2(v.y, v.x) * campaign::flight::kRadToDeg;
  }
  oldVel = {v.x, v.y, 0};
}

void ArrowBirdHunt::stop() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  rb->setGravityScale(0);
  rb->setVelocity({0, 0});
  stopped_ = true;
  rb->setEnabled(false);
  // Without a body the colliders would join the body of whatever the arrow sticks in.
  setCollidersEnabled(gameObject(), false);
}

void ArrowBirdHunt::onCollisionEnter(engine::Collider& other) {
  if (!body()) return;
  const std::string tag = other.tag();
  if (tag == "Arrow") return;
  stop();
  if (!isDame) return;
  if (tag == "Box") {
    isDame = false;
    gameObject().setParent(&other.gameObject(), true);
  } else if (tag == "Ground") {
    isDame = false;
    if (auto* hunt = BirdHuntController::instance) hunt->changeArrow(1);
    gameObject().destroy();
  }
}

void ArrowBirdHunt::onTriggerEnter(engine::Collider& other) {
  if (!isDame || other.tag() != "Bird") return;
  hunt_ui::playSound(hunt_ui::kSoundArrowHit);
  isDame = false;
  // The bird's component sits on the collider's object or an ancestor.
  engine::GameObject* o = &other.gameObject();
  Bird* bird = nullptr;
  for (; o && !bird; o = o->parent()) bird = o->getComponent<Bird>();
  engine::GameObject* birdObject = bird ? &bird->gameObject() : &other.gameObject();
  engine::GameObject* mark = birdObject->child(1);
  const Vec2 at = (mark ? mark->position() : birdObject->position()).xy();
  auto* hunt = BirdHuntController::instance;
  if (bird && !bird->isDie) {
    bird->isDie = true;
    bird->dame();
    const int coins = BirdHuntController::goldFor(bird->id);
    game::missions::report(bird->id == 1 ? game::missions::Event::GoldenBirdShot
                                         : game::missions::Event::BirdShot);
    if (hunt) hunt->changeScore(coins);
    hunt_ui::enemyCoinEffect(coins, at);
    if (hunt) hunt->setProcess(1);
  }
  if (hunt) hunt->setBoom(at.x, at.y);
  hunt_ui::playSound(hunt_ui::kSoundBoom);
  gameObject().destroy();
}

}  // namespace birdhunt
