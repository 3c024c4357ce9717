// ArrowBirdHunt: the arrow of a bird hunt: points along its flight, kills the first bird it
// touches, sticks in obstacles and counts a miss when it reaches the ground.
#pragma once

#include "archery/arrow_flight.h"
#include "engine/object/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace birdhunt {

class ArrowBirdHunt : public engine::Component {
 public:
  static constexpr float kLifetime = archery::ArrowFlight::kLifetime;

  ArrowBirdHunt();

  bool check_right_left = false;  // true when shot to the left
  int dame = 0;                   // carried; a hit always kills
  float crit = 1;                 // carried
  bool isDame = true;

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(engine::Collider& other) override;
  void onTriggerEnter(engine::Collider& other) override;

  /// The arrow's body while it flies; null once it has stopped.
  engine::Rigidbody* body() const { return flight_.body(); }

 private:
  void stop();
  archery::ArrowFlight flight_{*this};
};

}  // namespace birdhunt
