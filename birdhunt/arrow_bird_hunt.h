// ArrowBirdHunt: the arrow of a bird hunt: points along its flight, kills the first bird it
// touches, sticks in obstacles and counts a miss when it reaches the ground.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace birdhunt {

class ArrowBirdHunt : public engine::Component {
 public:
  static constexpr float kLifetime = 30;

  ArrowBirdHunt();

  bool check_right_left = false;  // true when shot to the left
  engine::Vec3 oldVel{};
  int dame = 0;    // carried; a hit always kills
  float crit = 1;  // carried
  bool isDame = true;

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(engine::Collider& other) override;
  void onTriggerEnter(engine::Collider& other) override;

  /// The arrow's body while it flies; null once it has stopped.
  engine::Rigidbody* body() const;

 private:
  void stop();
  bool stopped_ = false;
};

}  // namespace birdhunt
