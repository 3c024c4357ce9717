// Arrow: every projectile of a campaign battle: the player's arrows, enemy arrows and witch
// bolts. Flies from one impulse, points along its path, and decides by the kind of what its
// trigger area meets whether it hit a character, a shield, a bomb, wood or the floor.
#pragma once

#include <string>
#include <vector>

#include "archery/arrow_flight.h"
#include "archery/hit_kind.h"
#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace campaign {

class Arrow : public engine::Component {
 public:
  /// Arrows go away this long after they start, whatever happened to them.
  static constexpr float kLifetime = archery::ArrowFlight::kLifetime;

  Arrow();

  bool check_right_left = false;  // 0 flying right, 1 flying left
  int dame = 0;
  float crit = 1.5f;
  bool isDame = true;
  float maxForceDead = 2;
  std::vector<int> skillPercent;
  std::string skill;
  float velocity_x = 0, velocity_y = 0;
  float headShotPosY = 15;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

  void loadEffectSkill();
  /// The hit `hit` on `other` does its damage, `force` pushing the part struck.
  void setDame(engine::Collider& other, const archery::Hit& hit, engine::Vec2 force);
  void delaySetBoxArrow();

  /// The arrow's body while it flies; null once it has stuck or been removed.
  engine::Rigidbody* body() const { return flight_.body(); }

 private:
  void stop();
  /// The shield bearer `walker` (may be null) loses `shield`, this arrow riding in it.
  void knockShield(engine::GameObject& shield, engine::GameObject* walker);
  archery::ArrowFlight flight_{*this};
};

}  // namespace campaign
