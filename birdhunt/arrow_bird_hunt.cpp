// A hunt arrow's landing and its hits on birds.
#include "birdhunt/arrow_bird_hunt.h"

#include "archery/hit_kind.h"
#include "archery/sounds.h"
#include "birdhunt/bird.h"
#include "birdhunt/bird_hunt_controller.h"
#include "birdhunt/hunt_ui.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/mission_events.h"

namespace birdhunt {

namespace {

using archery::HitKind;
using engine::Vec2;

}  // namespace

ArrowBirdHunt::ArrowBirdHunt() {
  useHooks(engine::kHookFixedUpdate);
}

void ArrowBirdHunt::start() {
  isDame = true;
  flight_.startLifetime();
}

void ArrowBirdHunt::fixedUpdate() {
  flight_.turnAlongPath();
}

// With the body gone, body() is null, and that is how a later collision knows the arrow has
// already landed.
void ArrowBirdHunt::stop() {
  if (!body()) return;
  flight_.halt();
  flight_.removeBody();
}

// Touching another arrow changes nothing and the flight goes on. Only the ground costs a miss; an
// arrow stuck in a prop costs none. Clearing isDame gives the arrow a single outcome.
void ArrowBirdHunt::onCollisionEnter(engine::Collider& other) {
  if (!body()) return;
  const archery::Hit hit = archery::hitOf(other);
  if (hit.kind == HitKind::Arrow) return;
  stop();
  if (!isDame) return;
  if (hit.kind == HitKind::Prop) {
    isDame = false;
    flight_.stickInto(*hit.target);
  } else if (hit.kind == HitKind::Ground) {
    isDame = false;
    if (auto* hunt = BirdHuntController::instance) hunt->changeArrow(1);
    gameObject().destroy();
  }
}

// isDame is cleared at the first bird, so an arrow touching two birds scores once.
void ArrowBirdHunt::onTriggerEnter(engine::Collider& other) {
  const archery::Hit hit = archery::hitOf(other);
  if (!isDame || hit.kind != HitKind::Bird) return;
  hunt_ui::playSound(archery::kSoundArrowHit);
  isDame = false;
  // The bird's component sits on the collider's object or an ancestor.
  Bird* bird = hit.target->getComponentInParent<Bird>();
  // Without a Bird component the effect still plays at the touched object, but nothing is scored.
  engine::GameObject* birdObject = bird ? &bird->gameObject() : hit.target;
  engine::GameObject* mark = birdObject->child(1);
  const Vec2 at = (mark ? mark->position() : birdObject->position()).xy();
  auto* hunt = BirdHuntController::instance;
  if (bird && !bird->isDie) {
    // Set before the bird is removed, so that Bird::update does not count it a second time as
    // escaped if it crosses the edge meanwhile.
    bird->isDie = true;
    bird->dame();
    const int coins = BirdHuntController::goldFor(bird->id);
    game::missions::report(bird->id == 1 ? game::missions::Event::GoldenBirdShot
                                         : game::missions::Event::BirdShot);
    // Score and mission event come before setProcess, because the last bird makes setProcess end
    // the hunt and commit both at once.
    if (hunt) hunt->changeScore(coins);
    hunt_ui::enemyCoinEffect(coins, at);
    if (hunt) hunt->setProcess(1);
  }
  if (hunt) hunt->setBoom(at.x, at.y);
  hunt_ui::playSound(archery::kSoundBoom);
  gameObject().destroy();
}

}  // namespace birdhunt
