// EnemyCampaign: a walking enemy (shield bearer, bomber, boss): walks up to the hero and
// strikes, takes arrows and their elements, and falls as a ragdoll, dropping gold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign/enemy_data.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/wiring.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Rigidbody;
class Skeleton;
}  // namespace engine

namespace core {
class PrefapsList;
}

namespace campaign {

class CampaignController;

class EnemyCampaign : public engine::Component {
 public:
  static constexpr float kBlastRadius = 12;
  static constexpr float kStunSeconds = 2;
  /// How long the Nature vine holds a walker.
  static constexpr float kNatureSeconds = 2;

  /// The walker's animations, by their place in `animationName`.
  enum class Anim : int { Move = 0, Attack = 1, Die = 2, MoveNoShield = 3 };

  /// Handed by the battle that places it (CampaignController::addEnemy).
  struct Wiring {
    engine::Wired<CampaignController> battle;
    /// The element badges' template.
    engine::Wired<core::PrefapsList> prefabs;
  };
  Wiring wiring;

  EnemyCampaign();

  EnemyData enemyData;
  engine::ObjectHandle bloodImage;  // not used
  int blood = 0;
  bool isDie = false;
  engine::Vec2 posHero{};
  engine::Vec2 velocity{};
  std::vector<std::string> animationName = {"move", "attack", "die", "move_khongkhien"};
  std::string ID;
  engine::LayerMask layer_m_Mask = 0;
  float speed = 0;
  bool isNoShield = false;
  engine::ObjectHandle hitBox;  // the hit-area group
  bool isStun = false;

  void start() override;
  void update() override;

  void initStart();
  void loadEnemy();
  void moveToHero();
  /// Plays `anim` (the walks loop); with `thenWalk`, walking follows after twice its length.
  /// The strike lands 0.7 of the way through the attack.
  void setAnim(Anim anim, bool thenWalk);
  void attack();
  void resetAttack();
  /// i < 0 damage, i > 0 healing; false once dying.
  bool changeBlood(int i, const std::string& tag, engine::Vec2 force, const std::string& skill);
  void loadEffectStatusArrow(const std::string& skill, int damage);
  void setIceSkill();
  void setNatureSkill();
  void setEarthSkill();
  void setLightSkill(int damage);
  void deadBoom(engine::Vec2 pos, float distance);
  void dead(const std::string& target, engine::Vec2 force);
  void setBox(bool b, float time);

  /// The kind ID names; nullopt when it names none.
  std::optional<EnemyKind> kind() const;
  engine::Rigidbody* body() const;
  engine::Skeleton* animx() const;

  /// A shield leaves its bearer: it shows its own picture, falls (gravity 7) on the
  /// knocked-off layer with `force`, and goes 3 s later.
  static void dropShield(engine::GameObject& shield, engine::Vec2 force);

 private:
  engine::Routine iceRoutine();
  engine::Routine natureRoutine();
  engine::Routine setBoxRoutine(bool b, float time);
  engine::Vec2 walkVelocity() const { return {-speed, 0}; }
  void die(const std::string& tag, engine::Vec2 force);

  uint64_t iceRoutine_ = 0;
  uint64_t natureRoutine_ = 0;
  bool earthSlowed_ = false;
};

}  // namespace campaign
