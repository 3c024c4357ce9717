// A world with physics for the physics tests: quick bodies and a component that logs contacts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace enginetest {

inline constexpr float kStep = 1 / 60.f;

/// Writes "<object> trigger|hit <other object>" for every contact its object is told of, and
/// runs `react` (if set) on each.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  std::function<void(engine::Collider& other)> react;

  void onTriggerEnter(engine::Collider& other) override { note("trigger", other); }
  void onCollisionEnter(engine::Collider& other) override { note("hit", other); }

 private:
  void note(const char* kind, engine::Collider& other) {
    log_.push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    if (react) react(other);
  }
  std::vector<std::string>& log_;
};

struct PhysicsScene {
  engine::World world;
  std::vector<std::string> log;

  engine::PhysicsWorld& physics() { return world.physics(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kStep);
  }

  engine::GameObject& object(const std::string& name, engine::Vec2 at, int layer = 0,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create(name, parent);
    o.transform().localPosition = {at.x, at.y, 0};
    o.setLayer(layer);
    return o;
  }
  /// A body-less (static) box.
  engine::GameObject& wall(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                           int layer = 0) {
    engine::GameObject& o = object(name, at, layer);
    o.addComponent<engine::BoxCollider>(size);
    return o;
  }
  /// A dynamic box with no gravity unless asked.
  engine::GameObject& mover(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                            float gravityScale = 0, int layer = 0) {
    engine::GameObject& o = object(name, at, layer);
    o.addComponent<engine::Rigidbody>().setGravityScale(gravityScale);
    o.addComponent<engine::BoxCollider>(size);
    return o;
  }
  ContactLog& listen(engine::GameObject& o) { return o.addComponent<ContactLog>(log); }
};

}  // namespace enginetest
