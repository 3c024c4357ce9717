// ArcherCharacterBirdHunt: the hero of a bird hunt, standing mid-screen: drag to aim to
// either side, release to shoot; or aim by keys or pad.
#pragma once

#include <string>
#include <vector>

#include "campaign/aim_controls.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "core/archer_data.h"

namespace engine {
class Input;
class Skeleton;
}  // namespace engine

namespace birdhunt {

class ArcherCharacterBirdHunt : public engine::Component,
                                public engine::SingleInstance<ArcherCharacterBirdHunt> {
 public:
  ArcherCharacterBirdHunt();

  // Set up with the template.
  engine::ObjectHandle animxObject;  // carries the Skeleton
  engine::ObjectHandle diemsinh_ten;
  std::string arrowTemplate;  // "Arrow_<hero id>" of PrefapsList::arrowBirdHunt
  engine::ObjectHandle rotateOb;
  engine::ObjectHandle target;
  engine::ObjectHandle dots;

  core::ArcherData archerData;
  engine::Vec2 posStart{};
  engine::Vec2 posEnd{};
  bool isClicked = false;
  float length = 0;
  int angle_ADD = 0;
  engine::ObjectHandle arrow;
  std::vector<engine::ObjectHandle> projectilesPath;

  void awake() override;
  void start() override;
  void lateUpdate() override;

  void initStart();
  void jump(engine::Vec3 position);
  void endJump();
  void skill_ten();
  void addArrow(engine::Vec2 direction);
  /// A fan of n arrows around the bow's angle.
  void addArrowTypeA(int n);
  /// n arrows along the bow's angle, 0.15 s apart.
  void addArrowTypeB(int n);
  engine::Vec2 GetForceAngel() const;
  engine::Vec2 PathPoint(engine::Vec2 start, engine::Vec2 velocity, float t) const;
  void ShowPath();
  void HidePath();
  void resetArrow();
  void setAnim(int i, bool b);

  engine::Skeleton* animx() const;
  engine::GameObject* rotateObject() const;
  /// The body faces right (mirrored) for shots to the right.
  bool mirrored() const { return mirrored_; }
  /// The key and pad aim, kept between shots.
  campaign::AimControls& controls() { return controls_; }

 private:
  void aimTo(engine::Vec2 end);
  void setAim(engine::Vec2 start, engine::Vec2 end);
  void setAim(const campaign::flight::DragAim& aim);
  void aimByControls(const engine::Input& in);
  void placePath();
  void moveTarget();
  void setMirrored(bool m);
  /// The launch impulse at bow angle `angle` with the current force and side.
  engine::Vec2 shotAt(float angle) const;

  campaign::AimControls controls_;
  bool mirrored_ = false;
};

}  // namespace birdhunt
