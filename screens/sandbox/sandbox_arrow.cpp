// Sandbox arrow flight, hit and return.
#include "screens/sandbox/sandbox_arrow.h"

#include <cmath>
#include <numbers>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/object_pool.h"
#include "screens/sandbox/sandbox_controller.h"

namespace screens {

namespace {
constexpr const char* kReturn = "returnToPool";
constexpr float kTurnAboveSpeed = 20;  // slower than this (lying on the ground) it stays put
}  // namespace

engine::GameObject& SandboxArrow::build(engine::World& world, engine::GameObject* parent) {
  engine::GameObject& arrow = world.create("Arrow", parent);
  auto& sprite = arrow.addComponent<engine::SpriteRenderer>();
  sprite.sprite = "Sprites\\Arrows\\Arrow_Archer_1";
  sprite.size = {8, 1.6f};
  sprite.orderInLayer = 5;
  auto& body = arrow.addComponent<engine::Rigidbody>();
  body.setMass(kMass);
  body.setGravityScale(kGravityScale);
  body.setBullet(true);
  arrow.addComponent<engine::BoxCollider>(engine::Vec2{7, 0.6f});
  arrow.addComponent<SandboxArrow>();
  return arrow;
}

SandboxArrow::SandboxArrow() {
  useHooks(engine::kHookUpdate);
  addOperation(kReturn, [this](const engine::Value&) { returnToPool(); });
}

void SandboxArrow::awake() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
}

void SandboxArrow::launch(engine::Vec2 impulse) {
  struck_ = false;
  // A pooled arrow keeps the speed it was put away with until told otherwise.
  if (body_) {
    body_->setVelocity({});
    body_->setAngularVelocity(0);
    body_->launch(impulse);
  }
  // One call pending per flight: a call left from the last one would cut this one short.
  cancelInvoke(kReturn);
  invoke(kReturn, kLifetime);
}

void SandboxArrow::update() {
  if (!body_) return;
  engine::Vec2 v = body_->velocity();
  if (v.length() > kTurnAboveSpeed)
    gameObject().transform().localRotation =
        std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>;
}

void SandboxArrow::onTriggerEnter(engine::Collider& other) {
  if (struck_ || other.tag() != kWalkerTag) return;
  struck_ = true;
  if (SandboxController* c = controller.get()) c->arrowStruckWalker(gameObject().position().xy());
  cancelInvoke(kReturn);
  invoke(kReturn, kAfterHit);
}

void SandboxArrow::returnToPool() {
  cancelInvoke(kReturn);
  engine::GameObject* parent = gameObject().parent();
  auto* pool = parent ? parent->getComponent<engine::ObjectPool>() : nullptr;
  if (!pool || !pool->giveBack(gameObject())) gameObject().destroy();
}

}  // namespace screens
