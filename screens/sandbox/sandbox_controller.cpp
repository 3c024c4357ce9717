// Sandbox behaviour, driving physics, skeletons, tweens and input together.
#include "screens/sandbox/sandbox_controller.h"

#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "screens/sandbox/sandbox_arrow.h"
#include "ui/sound_controller.h"

namespace screens {

namespace {
// Runs the sandbox through two endless routines, one raining crates and one aiming and shooting,
// while the per-frame update moves the walker and handles clicks. The aiming routine leaves its
// impulse and spawn point in members, which the dots and then the arrow read, so both start from
// the same numbers. Clicks and arrow hits meet in one knock-down method, and a flag and timer keep
// the walker from walking until it gets up. Objects are held as handles and looked up before use,
// since they can disappear between frames.
constexpr int kMaxCrates = 24;
// Mass and gravity scale come from SandboxArrow, which builds the real body with them; separate
// values here would make the dotted arc part from the flight.
constexpr float kArrowMass = SandboxArrow::kMass;
constexpr float kArrowGravityScale = SandboxArrow::kGravityScale;
// Positions in StaticVar::keyMusic and keySound.
constexpr int kEnemyDeadSound = 6;
constexpr int kBowThrowSound = 16;
constexpr int kBattleTrack = 1;
const char* const kCrateSprites[] = {"Sprites\\World\\Box", "Sprites\\World\\Barrel",
                                     "Sprites\\World\\Rock"};

float degrees(engine::Vec2 v) {
  return std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>;
}
}  // namespace

SandboxController::SandboxController() {
  useHooks(engine::kHookUpdate);
}

// A missing archer or walker only loses its opening animation. The sound panel must already be
// stored in settingPanel by now, because this is where it is handed over.
void SandboxController::start() {
  if (auto* a = world().get(archer))
    if (auto* s = a->getComponent<engine::Skeleton>()) s->animation().setAnimation(0, "idle", true);
  if (auto* w = world().get(walker))
    if (auto* s = w->getComponent<engine::Skeleton>()) s->animation().setAnimation(0, "move", true);
  startRoutine(rain());
  startRoutine(shootLoop());
  if (auto* sound = ui::SoundController::instance) {
    sound->setPanels(settingPanel, {});
    sound->switchTrack(kBattleTrack);
  }
}

// At one crate every 0.9 s, rain alone takes about 21 s to reach the limit of 24 and start pushing
// out old crates.
engine::Routine SandboxController::rain() {
  for (;;) {
    spawnCrate({engine::random().range(-20.f, 60.f), 45});
    co_await engine::WaitSeconds{0.9f};
  }
}

// Each crate starts 6 units above the one before, so a count of 3 gives heights 45, 51 and 57 and
// they land one after another. Zero or less drops nothing.
void SandboxController::dropCrates(int count) {
  for (int i = 0; i < count; ++i)
    spawnCrate({engine::random().range(-30.f, 65.f), 45.f + 6.f * static_cast<float>(i)});
}

void SandboxController::spawnCrate(engine::Vec2 at) {
  engine::GameObject* parent = world().get(bodies);
  if (!parent) return;
  // Oldest crates go first so the pile never grows without bound.
  while (crates_.size() >= kMaxCrates) {
    // The handle may already be dead, so it is popped whether or not a crate was found; otherwise
    // the loop would not end.
    if (auto* old = world().get(crates_.front())) old->destroy();
    crates_.pop_front();
  }
  // Kind picks sprite, mass and shape together: 0 is a box with a square collider, 1 a barrel and
  // 2 a rock of double mass, both round. Reordering kCrateSprites means changing the tests below
  // as well.
  int kind = engine::random().range(0, 3);
  engine::GameObject& crate = world().create("Crate", parent);
  crate.setPosition({at.x, at.y, 0});
  crate.transform().localRotation = engine::random().range(-30.f, 30.f);
  float size = engine::random().range(4.5f, 7.f);
  auto& sprite = crate.addComponent<engine::SpriteRenderer>();
  sprite.sprite = kCrateSprites[kind];
  sprite.size = {size, size};
  auto& body = crate.addComponent<engine::Rigidbody>();
  body.setMass(kind == 2 ? 4.f : 2.f);
  if (kind == 0)
    crate.addComponent<engine::BoxCollider>(engine::Vec2{size, size});
  else
    crate.addComponent<engine::CircleCollider>(size * 0.47f);
  crates_.push_back(crate.handle());
}

// One round is 1.2 s of aiming plus 1.4 s of rest, so a shot leaves about every 2.6 s. If the
// archer or its skeleton is gone at the start of a round, the routine ends for good.
engine::Routine SandboxController::shootLoop() {
  co_await engine::WaitSeconds{1.0f};
  for (;;) {
    engine::GameObject* a = world().get(archer);
    auto* skeleton = a ? a->getComponent<engine::Skeleton>() : nullptr;
    if (!skeleton) co_return;
    // Draw: pick an angle and strength, show the arc, then loose.
    float angle = engine::random().range(28.f, 52.f);
    float strength = engine::random().range(150.f, 190.f);
    float rad = angle * std::numbers::pi_v<float> / 180.f;
    // An angle of 30 and a strength of 160 give an impulse of about {138.6, 80}.
    aimImpulse_ = {std::cos(rad) * strength, std::sin(rad) * strength};
    skeleton->animation().setAnimation(0, "attack", false);
    skeleton->animation().addAnimation(0, "attack_idle", true, 0);
    skeleton->setBoneRotationOverride("bow", angle, engine::BoneSpace::Skeleton);
    for (float t = 0; t < 1.2f; t += world().clock().deltaTime()) {
      // Repeated every frame because the arrowSpawn bone moves with the draw animation; the last
      // point stored is where the arrow starts.
      placeAimDots();
      co_await engine::NextFrame{};
    }
    shootArrow();
    skeleton->animation().setAnimation(0, "end_attack", false);
    skeleton->animation().addAnimation(0, "idle", true, 0);
    co_await engine::WaitSeconds{1.4f};
  }
}

void SandboxController::placeAimDots() {
  engine::GameObject* a = world().get(archer);
  auto* skeleton = a ? a->getComponent<engine::Skeleton>() : nullptr;
  if (!skeleton) return;
  spawnPoint_ = skeleton->boneWorldPosition("arrowSpawn");
  engine::Vec2 v = aimImpulse_ * (1.f / kArrowMass);
  engine::Vec2 g = world().physics().gravity() * kArrowGravityScale;
  for (size_t i = 0; i < aimDots.size(); ++i) {
    engine::GameObject* dot = world().get(aimDots[i]);
    if (!dot) continue;
    // The same smooth parabola a launched arrow flies along.
    float t = 0.06f * static_cast<float>(i + 1);
    // Position under constant acceleration, p = p0 + vt + gt²/2. With mass 2, an impulse of
    // {138.6, 80} is a velocity of {69.3, 40}, so the first dot at 0.06 s is about 4.2 right and
    // 2.4 up before gravity's share.
    engine::Vec2 p = spawnPoint_ + v * t + g * (0.5f * t * t);
    dot->setPosition({p.x, p.y, 0});
    dot->setActive(p.y > groundY);
  }
}

void SandboxController::shootArrow() {
  for (auto h : aimDots)
    if (auto* d = world().get(h)) d->setActive(false);
  engine::ObjectPool* pool = arrows.get();
  engine::GameObject* arrow = pool ? pool->take(true) : nullptr;
  auto* flight = arrow ? arrow->getComponent<SandboxArrow>() : nullptr;
  if (!flight) return;
  // Placed and turned before launch, which throws from where the arrow stands; a pooled arrow
  // would otherwise still have the pose of its last flight.
  arrow->setPosition({spawnPoint_.x, spawnPoint_.y, 0});
  arrow->transform().localRotation = degrees(aimImpulse_);
  flight->controller = *this;
  flight->launch(aimImpulse_);
  if (auto* sound = ui::SoundController::instance) sound->turnOnMusic(kBowThrowSound);
}

void SandboxController::arrowStruckWalker(engine::Vec2 at) {
  // The hit is treated as coming from 4 units to the left, so the push runs mostly to the right,
  // the way the arrow was flying.
  if (!walkerDown_) knockDown(at - engine::Vec2{4, 0});
}

void SandboxController::knockDown(engine::Vec2 from) {
  engine::GameObject* w = world().get(walker);
  auto* skeleton = w ? w->getComponent<engine::Skeleton>() : nullptr;
  if (!skeleton || walkerDown_) return;
  engine::Vec2 head = skeleton->boneWorldPosition("Head");
  engine::Vec2 push = head - from;
  float len = push.length();
  // Scaled to length 1 so distance does not change the force. Closer than 0.01 it falls back to
  // straight right, which avoids dividing by almost zero.
  push = len > 0.01f ? push * (1.f / len) : engine::Vec2{1, 0};
  // A push of {0.8, 0.6} becomes {48, 66}. The walker counts as down only if the ragdoll really
  // started; otherwise it walks on.
  if (skeleton->ragdoll(push * 60.f + engine::Vec2{0, 30}, "head")) {
    walkerDown_ = true;
    walkerDownTime_ = 0;
    if (auto* sound = ui::SoundController::instance) sound->turnOnMusic(kEnemyDeadSound);
  }
}

void SandboxController::update() {
  const engine::Input& input = world().input();
  engine::GameObject* w = world().get(walker);
  auto* skeleton = w ? w->getComponent<engine::Skeleton>() : nullptr;
  if (!skeleton) return;

  if (input.pointerDown()) {
    engine::Vec2 p = input.pointerWorldPosition();
    engine::Vec2 body = skeleton->boneWorldPosition("Body");
    if ((p - body).length() < 12) knockDown(p);
  }

  if (walkerDown_) {
    walkerDownTime_ += world().clock().deltaTime();
    if (walkerDownTime_ > 3.5f) {
      // Back on its feet at the far side, walking in again.
      skeleton->endRagdoll();
      w->setPosition({60, groundY, 0});
      w->transform().localRotation = 0;
      skeleton->animation().setAnimation(0, "move", true);
      walkerDown_ = false;
    }
    // Leaving here keeps the walking code from dragging the object along while the ragdoll is
    // active, and on the frame it gets up.
    return;
  }
  engine::Vec3 pos = w->position();
  pos.x -= 6.f * world().clock().deltaTime();
  // At 6 units a second the 80 units from 60 to -20 take about 13 s, then the walker starts again
  // at the right.
  if (pos.x < -20) pos.x = 60;
  w->setPosition(pos);
}

}  // namespace screens
