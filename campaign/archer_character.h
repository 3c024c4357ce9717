// ArcherCharacter: the player's archer in a campaign battle: drag to aim, release to shoot
// (or aim by keys or pad), health, and the ragdoll fall that ends the battle.
#pragma once

#include <string>
#include <vector>

#include "archery/bow.h"
#include "archery/shooter.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace engine {
class Skeleton;
}  // namespace engine

namespace campaign {

class ArcherCharacter : public engine::Component,
                        public engine::SingleInstance<ArcherCharacter>,
                        public archery::Shooter {
 public:
  ArcherCharacter();

  // Set up with the template, besides the Shooter's parts.
  std::vector<engine::ObjectHandle> points;  // top to bottom
  engine::ObjectHandle shieldMark;           // shown while isShield
  engine::ObjectHandle bloodImage;           // not used

  int blood = 0;
  int healing = 1;
  int shield = 1;
  bool isShield = false;
  std::vector<int> skillPercent = std::vector<int>(8, 0);

  void awake() override;
  void start() override;
  void lateUpdate() override;

  void initAwake();
  void initStart();

  /// The launch impulse of the current aim.
  engine::Vec2 GetForceAngel() const { return bow_.forceAngle(); }
  engine::Vec2 PathPoint(engine::Vec2 startP, engine::Vec2 startVel, float t) const {
    return bow_.pathPoint(startP, startVel, t);
  }
  void ShowPath() { bow_.showPath(); }
  void HidePath() { bow_.hidePath(); }
  void resetArrow() { bow_.resetBow(); }
  void skill_ten();
  void addArrow(engine::Vec2 direction);
  void jump(engine::Vec3 vec);
  void endJump() { bow_.endJump(); }
  void setAnim(int i, bool b) { bow_.setAnim(i, b); }
  /// i < 0 damage, i > 0 healing. A raised shield takes the next damage instead; false when
  /// nothing changed (shielded, or already dead).
  bool changeBlood(int i, const std::string& tag, engine::Vec2 force);
  void dead(const std::string& targetPart, engine::Vec2 force);

  engine::Skeleton* animx() const { return bow_.animx(); }
  engine::GameObject* rotateObject() const { return bow_.rotateObject(); }
  bool isDead() const { return dead_; }
  /// The key and pad aim, kept between shots.
  archery::AimControls& controls() { return bow_.controls(); }
  /// The aim reference points' world positions, top to bottom.
  std::vector<engine::Vec2> pointPositions() const;

 private:
  archery::Bow bow_;
  bool dead_ = false;
};

}  // namespace campaign
