// The built-in player in a bird hunt: picks a bird it can reach, leads it, and drags the shot
// through the pointer like the campaign player does. As there, the hunt's pieces it reads are
// looked for, not wired: off the hunt they are simply not there.
#include "app/autoplay_hunt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay.h"
#include "archery/flight.h"
#include "birdhunt/archer_character_bird_hunt.h"
#include "birdhunt/bird.h"
#include "birdhunt/bird_hunt_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/scene/world.h"

namespace app {

namespace {
using engine::GameObject;
using engine::Vec2;

// A meeting this close to where birds leave the sky comes too late.
constexpr float kEdgeMargin = 4;
// Frames between the last fresh solve and the arrow leaving the bow.
constexpr float kReleaseLag = 2.f / 60.f;
// Extra time an arrow is given to arrive before its bird may be shot at again.
constexpr double kArriveGrace = 0.3;
// Birds flying away are shot only when nothing comes towards the archer.
constexpr float kRecedingCost = 200;
constexpr float kGoldenBonus = 1000;
}  // namespace

std::optional<HuntShot> leadBird(Vec2 spawn, Vec2 bird, Vec2 velocity, Vec2 gravity, Vec2 slip,
                                 float lag) {
  std::optional<HuntShot> shot;
  float flight = 0;
  // Each pass aims where the bird will be after the last pass's flight; a few settle it.
  for (int pass = 0; pass < 4; ++pass) {
    const Vec2 meet = bird + velocity * (flight + lag);
    const std::optional<AimSolution> aim = solveAim(spawn, meet + slip, gravity);
    if (!aim) return std::nullopt;
    shot = HuntShot{*aim, meet};
    flight = aim->flightSeconds;
  }
  return shot;
}

void Autoplay::planHunt() {
  auto* hunt = birdhunt::BirdHuntController::instance;
  auto* archer = birdhunt::ArcherCharacterBirdHunt::instance;
  if (!hunt || !archer || !hunt->isBattle || hunt->isGameOver) return;
  const double now = world().clock().time();
  std::erase_if(aimed_, [now](const Aimed& a) { return a.until <= now; });
  if (now >= nextShot_) startHuntShot();
}

void Autoplay::startHuntShot() {
  engine::World& w = world();
  auto* hunt = birdhunt::BirdHuntController::instance;
  auto* archer = birdhunt::ArcherCharacterBirdHunt::instance;
  GameObject* spawnPoint = w.get(archer->diemsinh_ten);
  GameObject* list = w.get(hunt->birdList);
  if (!spawnPoint || !list) return;
  const Vec2 gravity = w.physics().gravity();
  const Vec2 spawn = spawnPoint->position().xy();
  const Vec2 screen = w.input().screenSize();
  const float archerX = archer->gameObject().position().x;

  // The bird a person would go for: golden ones first, then the nearest coming this way,
  // among those in sight, reachable, and not already being shot at.
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : list->children()) {
    auto* bird = o->getComponent<birdhunt::Bird>();
    auto* body = bird ? bird->body() : nullptr;
    if (!body || bird->isDie || o->destroyQueued() || !o->activeInHierarchy()) continue;
    if (std::any_of(aimed_.begin(), aimed_.end(),
                    [o](const Aimed& a) { return a.bird == o->handle(); }))
      continue;
    const Vec2 at = o->position().xy();
    const Vec2 seen = toScreen(at);
    if (seen.x < 0 || seen.y < 0 || seen.x > screen.x || seen.y > screen.y) continue;
    const std::optional<HuntShot> shot = leadBird(spawn, at, body->velocity(), gravity);
    if (!shot || std::fabs(shot->meet.x) > birdhunt::Bird::kEdge - kEdgeMargin) continue;
    float score = (shot->meet - spawn).length();
    if ((archerX - at.x) * body->velocity().x < 0) score += kRecedingCost;
    if (bird->id == 1) score -= kGoldenBonus;
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (!best) {
    nextShot_ = w.clock().time() + 0.1;
    return;
  }

  engine::Random& rng = engine::random();
  const Vec2 slip{rng.range(-knobs.aimError, knobs.aimError),
                  rng.range(-knobs.aimError, knobs.aimError) * 0.6f};
  const float strength = 1 + rng.range(-knobs.strengthError, knobs.strengthError);
  const engine::ObjectHandle birdHandle = best->handle();
  const engine::ObjectHandle spawnHandle = archer->diemsinh_ten;
  const float maxForce = archer->archerData.maxForce;

  // The drag for the shot as things stand now: lead, error and all. A bird gone meanwhile
  // keeps the drag as it was.
  auto solve = [this, birdHandle, spawnHandle, slip, strength,
                gravity]() -> std::optional<AimSolution> {
    engine::World& world = this->world();
    GameObject* b = world.get(birdHandle);
    GameObject* s = world.get(spawnHandle);
    auto* body = b ? b->getComponent<engine::Rigidbody>() : nullptr;
    if (!body || !s) return std::nullopt;
    std::optional<HuntShot> shot = leadBird(s->position().xy(), b->position().xy(),
                                            body->velocity(), gravity, slip, kReleaseLag);
    if (!shot) return std::nullopt;
    shot->aim.length = std::clamp(shot->aim.length * strength, 0.f, 1.f);
    return shot->aim;
  };
  const std::optional<AimSolution> first = solve();
  if (!first) {
    nextShot_ = w.clock().time() + 0.1;
    return;
  }
  // Press above the hero, in open sky: the drag runs down from there, away from the HUD.
  const Vec2 start = archer->gameObject().position().xy() + Vec2{0, 22};
  pushDrag(start,
           archery::flight::dragFor(first->angle, first->length, first->shootsLeft, maxForce),
           solve, maxForce);
  const int frames = std::max(2, knobs.dragFrames);
  const double release = static_cast<double>(frames) / 60.0;
  aimed_.push_back({birdHandle, w.clock().time() + release + first->flightSeconds + kArriveGrace});
  ++shots_;
  nextShot_ =
      w.clock().time() + knobs.reactionSeconds + rng.range(0.f, knobs.reactionJitter) + release;
}

}  // namespace app
