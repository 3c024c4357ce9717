// ArcherCharacterBirdHunt: the hero of a bird hunt, standing mid-screen: drag to aim to
// either side, release to shoot; or aim by keys or pad.
#pragma once

#include "archery/bow.h"
#include "archery/shooter.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/single_instance.h"

namespace engine {
class Skeleton;
}  // namespace engine

namespace birdhunt {

/// Its arrowTemplate is one of PrefapsList::arrowBirdHunt.
class ArcherCharacterBirdHunt : public engine::Component,
                                public engine::SingleInstance<ArcherCharacterBirdHunt>,
                                public archery::Shooter {
 public:
  ArcherCharacterBirdHunt();

  void awake() override;
  void start() override;
  void lateUpdate() override;

  void initStart();
  void jump(engine::Vec3 position);
  void endJump() { bow_.endJump(); }
  void skill_ten();
  void addArrow(engine::Vec2 direction);
  /// A fan of n arrows around the bow's angle.
  void addArrowTypeA(int n);
  /// n arrows along the bow's angle, 0.15 s apart.
  void addArrowTypeB(int n);
  engine::Vec2 GetForceAngel() const { return bow_.forceAngle(); }
  engine::Vec2 PathPoint(engine::Vec2 start, engine::Vec2 velocity, float t) const {
    return bow_.pathPoint(start, velocity, t);
  }
  void ShowPath() { bow_.showPath(); }
  void HidePath() { bow_.hidePath(); }
  void resetArrow() { bow_.resetBow(); }
  void setAnim(int i, bool b) { bow_.setAnim(i, b); }

  engine::Skeleton* animx() const { return bow_.animx(); }
  engine::GameObject* rotateObject() const { return bow_.rotateObject(); }
  /// The body faces right (mirrored) for shots to the right.
  bool mirrored() const { return !bow_.facingLeft(); }
  /// The key and pad aim, kept between shots.
  archery::AimControls& controls() { return bow_.controls(); }

 private:
  archery::Bow bow_;
};

}  // namespace birdhunt
