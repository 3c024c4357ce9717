// Arrow: every projectile of a campaign battle: the player's arrows, enemy arrows and witch
// bolts. Flies from one impulse, points along its path, and decides by the tag of what its
// trigger area meets whether it hit a character, a shield, a bomb, wood or the floor.
#pragma once

#include <string>
#include <vector>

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
  static constexpr float kLifetime = 30;

  Arrow();

  bool check_right_left = false;  // 0 flying right, 1 flying left
  float oldVel_x = 0, oldVel_y = 0, oldVel_z = 0;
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
  void setDame(engine::Collider& other, const std::string& tag, engine::Vec2 force);
  void delaySetBoxArrow();

  /// The arrow's body while it flies; null once it has stuck or been removed.
  engine::Rigidbody* body() const;

 private:
  void stop();
  void removeBody();
  void knockShield(engine::GameObject& shield);
  bool bodyRemoved_ = false;
};

}  // namespace campaign
