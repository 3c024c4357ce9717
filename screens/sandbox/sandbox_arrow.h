// A sandbox arrow: taken from the pool, flies nose first, knocks the walker down through its
// trigger, and goes back to the pool by a named delayed call.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/component_ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class World;
}  // namespace engine

namespace screens {

class SandboxController;

class SandboxArrow : public engine::Component {
 public:
  static constexpr float kLifetime = 4;  // seconds in the world when it hits nothing
  static constexpr float kAfterHit = 1;  // seconds it stays once it struck the walker
  static constexpr const char* kWalkerTag = "Walker";
  static constexpr float kMass = 2;
  static constexpr float kGravityScale = 10;

  /// The "Arrow" template: sprite, bullet body, solid collider (it knocks crates over) and
  /// this component, under `parent`.
  static engine::GameObject& build(engine::World& world, engine::GameObject* parent);

  SandboxArrow();

  /// Told when this arrow strikes the walker; set by whoever takes it from the pool.
  engine::ComponentRef<SandboxController> controller;

  /// Throws it from where it stands; it goes back to the pool after kLifetime.
  void launch(engine::Vec2 impulse);
  bool struck() const { return struck_; }

  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void returnToPool();
  engine::Rigidbody* body_ = nullptr;
  bool struck_ = false;
};

}  // namespace screens
