// ArcherCharacter: the player's archer in a campaign battle: drag to aim, release to shoot
// (or aim by keys or pad), health, and the ragdoll fall that ends the battle.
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

namespace campaign {

class ArcherCharacter : public engine::Component, public engine::SingleInstance<ArcherCharacter> {
 public:
  ArcherCharacter();

  // Set up with the template.
  engine::ObjectHandle animxObject;  // carries the Skeleton
  engine::ObjectHandle diemsinh_ten;
  std::string arrowTemplate;  // "Arrow_<hero id>"
  engine::ObjectHandle rotateOb;
  engine::ObjectHandle target;
  engine::ObjectHandle dots;
  std::vector<engine::ObjectHandle> points;  // top to bottom
  engine::ObjectHandle shieldMark;           // shown while isShield
  engine::ObjectHandle bloodImage;           // not used

  float posStart_x = 0, posStart_y = 0;
  float posEnd_x = 0, posEnd_y = 0;
  bool isClicked = false;
  float length = 0;
  engine::ObjectHandle arrow;
  std::vector<engine::ObjectHandle> projectilesPath;
  core::ArcherData archerData;
  int blood = 0;
  int angle_ADD = 0;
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
  engine::Vec2 GetForceAngel() const;
  engine::Vec2 PathPoint(engine::Vec2 startP, engine::Vec2 startVel, float t) const;
  void ShowPath();
  void HidePath();
  void resetArrow();
  void skill_ten();
  void addArrow(engine::Vec2 direction);
  void jump(engine::Vec3 vec);
  void endJump();
  void setAnim(int i, bool b);
  /// i < 0 damage, i > 0 healing. A raised shield takes the next damage instead; false when
  /// nothing changed (shielded, or already dead).
  bool changeBlood(int i, const std::string& tag, engine::Vec2 force);
  void dead(const std::string& targetPart, engine::Vec2 force);

  engine::Skeleton* animx() const;
  engine::GameObject* rotateObject() const;
  bool isDead() const { return dead_; }
  /// The key and pad aim, kept between shots.
  AimControls& controls() { return controls_; }
  /// The aim reference points' world positions, top to bottom.
  std::vector<engine::Vec2> pointPositions() const;

 private:
  void aimTo(engine::Vec2 end);
  void showAim(const flight::DragAim& aim);
  void aimByControls(const engine::Input& in);
  void placePath();
  void setFacingLeft(bool left);
  void moveTarget();
  void syncBow();

  AimControls controls_;
  bool dead_ = false;
  bool facingLeft_ = false;
};

}  // namespace campaign
