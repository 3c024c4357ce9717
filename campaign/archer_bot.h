// ArcherBot: an enemy archer or witch: jumps onto its spot, then tilts its bow, picks a
// point on or near the hero by its intelligence, searches the force that flies there, and
// shoots; takes arrows and their elements, and falls as a ragdoll, paying its gold.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "campaign/enemy_data.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/wiring.h"

namespace engine {
class Skeleton;
}

namespace core {
class PrefapsList;
}

namespace campaign {

class CampaignController;

class ArcherBot : public engine::Component {
 public:
  static constexpr float kStunSeconds = 2;
  static constexpr float kJumpSeconds = 1;

  /// The archer's animations, by their place in StaticVar::animationName.
  enum class Anim : int { Idle = 0, Jump, EndJump, Attack, AttackIdle, EndAttack, Die };

  /// Handed by the battle that places it (CampaignController::addEnemy).
  struct Wiring {
    engine::Wired<CampaignController> battle;
    /// Its arrows', the witch's shield's and the element badges' templates.
    engine::Wired<core::PrefapsList> prefabs;
  };
  Wiring wiring;

  std::string ID;
  EnemyData enemyData;
  int blood = 0;
  bool isDie = false;
  bool isStun = false;
  float length = 0;
  engine::Vec2 gravity{};
  engine::ObjectHandle rotateOb;
  engine::ObjectHandle diemsinh_ten;
  std::string arrowTemplate;
  engine::ObjectHandle arrow;
  engine::ObjectHandle target;
  std::vector<engine::ObjectHandle> points;
  engine::ObjectHandle hitBox;
  /// The witch's weapon and the archer's nocked arrow are parts of the skeleton: slots.
  std::string weaponSlot;
  std::string nockedArrowSlot;
  engine::ObjectHandle bloodImage;  // not updated here

  void start() override;

  /// Plays `anim` (the jump and the fall loop); with `thenIdle`, a one-off one is followed by
  /// idling after twice its length.
  void setAnim(Anim anim, bool thenIdle);
  void jump(engine::Vec3 position);
  void endJump();
  void setBox(bool b, float time);
  /// Minimum and maximum aim angles of the bow.
  std::pair<float, float> caculatorRotation() const;
  /// The aim search; sets `length` and returns the start velocity.
  engine::Vec2 getLength(engine::Vec2 destination);
  engine::Vec2 GetForceAngel(float rotation) const;
  engine::Vec2 PathPoint(engine::Vec2 start, engine::Vec2 velocity, float t) const;
  void skill_ten();
  void addArrow(engine::Vec2 direction);
  void addArrowTypeA(int n);
  void addArrowTypeB(int n);
  bool changeBlood(int i, const std::string& tag, engine::Vec2 force, const std::string& skill);
  void loadEffectStatusArrow(const std::string& skill, int damage);
  void setIceSkill();
  void setNatureSkill();
  void setEarthSkill() {}
  void setLightSkill(int damage);
  void dead(const std::string& bone, engine::Vec2 force);

  bool isWitch() const { return ID == "Enemy_Witch"; }
  engine::Skeleton* animx() const;
  /// The bow's angle in the world, degrees.
  float bowRotation() const;

 private:
  engine::Routine delayShot();
  engine::Routine setBoxRoutine(bool b, float time);
  engine::Routine delayAddArrowWitch(float delay, engine::Vec2 direction);
  engine::Routine burst(int n, engine::Vec2 direction);
  void loadStats();
  void setBowAngle(float degrees);
  void moveTarget();
  void showSlot(const std::string& slot, bool shown);
  void spawnArrow(engine::Vec2 direction);
  void die(const std::string& tag, engine::Vec2 force);

  uint64_t setIceSkillVar = 0;
  uint64_t setNatureSkillVar = 0;
};

}  // namespace campaign
