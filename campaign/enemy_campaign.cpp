// Walking enemies: the walk, the strike, damage, elements, the bomb blast and the fall.
#include "campaign/enemy_campaign.h"

#include <cmath>

#include "archery/battle_layers.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/battle_ui.h"
#include "campaign/campaign_controller.h"
#include "campaign/destroy_game_object.h"
#include "campaign/ice_slots.h"
#include "campaign/status_badges.h"
#include "core/bounded.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "game/mission_events.h"

namespace campaign {

namespace {

using engine::Vec2;

}  // namespace

EnemyCampaign::EnemyCampaign() {
  useHooks(engine::kHookUpdate);
}

std::optional<EnemyKind> EnemyCampaign::kind() const {
  return enemyKind(ID);
}

// This component and its skeleton sit on a child; the rigid body belongs to the parent, the
// enemy's root. Moving, detaching and destroying the enemy therefore go through the parent.
engine::Rigidbody* EnemyCampaign::body() const {
  engine::GameObject* root = gameObject().parent();
  return root ? root->getComponent<engine::Rigidbody>() : nullptr;
}

engine::Skeleton* EnemyCampaign::animx() const {
  return gameObject().getComponent<engine::Skeleton>();
}

void EnemyCampaign::start() {
  initStart();
}

void EnemyCampaign::initStart() {
  enemyData = EnemyData();
  enemyData.id = ID;
  loadEnemy();
  blood = enemyData.bloodMax;
  if (auto* cc = wiring.battle.required("EnemyCampaign::initStart"))
    posHero = {cc->posHero_x, cc->posHero_y};
  speed = enemyData.speed;
  velocity = walkVelocity();
  layer_m_Mask = engine::layerBit(archery::kLayerBot) | engine::layerBit(archery::kLayerBotRun);
  engine::GameObject* group = world().get(hitBox);
  if (auto* pl = wiring.prefabs.required("EnemyCampaign::initStart");
      pl && group && !pl->effectStatusArrow.empty())
    if (auto* fx = pl->instantiate(pl->effectStatusArrow, group, group->position()))
      fx->setName("EffectStatusArrow");
  setAnim(Anim::Move, false);
  setBox(true, 0.05f);
}

void EnemyCampaign::loadEnemy() {
  const std::optional<EnemyKind> k = kind();
  if (!k) {
    engine::logError("CAMPAIGN", "unknown enemy kind \"" + ID + "\"; keeping default numbers");
    return;
  }
  const auto* cc = wiring.battle.required("EnemyCampaign::loadEnemy");
  loadKindNumbers(enemyData, *k, cc ? &cc->enemyInfoLevel.kinds[kindIndex(*k)] : nullptr);
}

// posHero doubles as the walking flag: (0, 0) means there is nowhere to go, and the body is held
// still.
void EnemyCampaign::update() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  if ((posHero.x != 0 || posHero.y != 0) && blood > 0)
    moveToHero();
  else
    rb->setVelocity({0, 0});
}

void EnemyCampaign::moveToHero() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const Vec2 p = rb->gameObject().position().xy();
  const float dx = std::fabs(p.x - posHero.x);
  if (dx > 20) {
    rb->setVelocity(velocity);
  } else if (dx > 8) {
    const Vec2 to = Vec2{posHero.x + 4, posHero.y} - p;
    const float len = to.length();
    rb->setVelocity(len > 0 ? to * (velocity.length() / len) : Vec2{});
  } else {
    rb->setVelocity({0, 0});
    setAnim(Anim::Attack, true);
    posHero = {0, 0};
  }
}

void EnemyCampaign::setAnim(Anim anim, bool thenWalk) {
  engine::Skeleton* s = animx();
  const size_t i = static_cast<size_t>(anim);
  if (!s || i >= animationName.size()) return;
  const std::string& name = animationName[i];
  auto& track = s->animation();
  if (track.currentName(0) == name) return;
  if (!track.setAnimation(0, name, anim == Anim::Move || anim == Anim::MoveNoShield)) return;
  const float d = track.duration(name);
  if (thenWalk) track.addAnimation(0, isNoShield ? "move_khongkhien" : "move", true, 2 * d);
  if (anim == Anim::Attack) invoke("attack", 0.7f * d, [this] { attack(); });
}

void EnemyCampaign::attack() {
  if (isDie) return;
  auto* archer = engine::required<ArcherCharacter>("EnemyCampaign::attack");
  auto* cc = wiring.battle.required("EnemyCampaign::attack");
  if (archer && cc && !cc->isGameOver) {
    battle_ui::playSound(battle_ui::kSoundJavelinAttack);
    archer->changeBlood(-enemyData.dameMax, "Body", {-1500, 900});
    if (kind() == EnemyKind::Bomber) {
      // The bomber blows itself up on the hero: no gold, but it counts as a kill, or the
      // level could never be won.
      isDie = true;
      if (engine::GameObject* root = gameObject().parent()) {
        root->setParent(nullptr, true);
        root->destroy();
      }
      cc->dead(Fallen::Enemy);
      return;
    }
  }
  resetAttack();
}

void EnemyCampaign::resetAttack() {
  invoke("resetAttack", 2.5f, [this] { setAnim(Anim::Attack, true); });
}

// The figure shows the full amount, while health is kept within 0..bloodMax: at 12 health a hit of
// -20 shows -20 and leaves 0. Only a survivor gets the arrow's element; a fatal hit goes to die(),
// the one place where tag and force count.
bool EnemyCampaign::changeBlood(int i, const std::string& tag, Vec2 force,
                                const std::string& skill) {
  if (isDie) return false;
  blood += i;
  battle_ui::showHealthFigure(world(), gameObject().position().xy(), i);
  if (blood < 0) blood = 0;
  if (blood > enemyData.bloodMax) blood = enemyData.bloodMax;
  if (blood > 0) {
    loadEffectStatusArrow(skill, std::abs(i));
    return true;
  }
  die(tag, force);
  return true;
}

void EnemyCampaign::die(const std::string& tag, Vec2 force) {
  isDie = true;
  auto* cc = wiring.battle.required("EnemyCampaign::die");
  if (cc) cc->plusGold(enemyData.gold);
  if (engine::GameObject* group = world().get(hitBox)) {
    if (engine::GameObject* shield = group->find("Shield")) dropShield(*shield, {100, 100});
    for (const char* n : {"ShieldEnemy_1", "EffectStatusArrow"})
      if (engine::GameObject* o = group->find(n)) o->setActive(false);
  }
  setBox(false, 0);
  if (engine::GameObject* c0 = gameObject().child(0)) c0->setActive(false);
  if (kind() != EnemyKind::Bomber)
    if (engine::Skeleton* s = animx()) s->animation().setAnimation(0, "die", false);
  battle_ui::enemyCoinEffect(enemyData.gold, gameObject().position().xy());
  game::missions::report(kind() == EnemyKind::Boss ? game::missions::Event::BossKilled
                                                   : game::missions::Event::EnemyKilled);
  dead(core::StaticVar::setTargetForce(tag), force);
  cancelInvoke("attack");
  cancelInvoke("resetAttack");
  stopAllRoutines();
  engine::GameObject* root = gameObject().parent();
  if (root) root->setParent(nullptr, true);
  if (cc) cc->dead(Fallen::Enemy);
  if (root)
    invoke("remove", 4, [this] {
      if (engine::GameObject* r = gameObject().parent()) r->destroy();
    });
}

// The skill's position in StaticVar::skillID picks the effect, so reordering that table changes
// what arrows do. An unknown name stays at -1 and has no effect. The damage matters only to the
// Light case.
void EnemyCampaign::loadEffectStatusArrow(const std::string& skill, int damage) {
  if (skill.empty()) return;
  const auto& ids = core::StaticVar::skillID;
  int e = -1;
  for (size_t k = 0; k < ids.size(); ++k)
    if (ids[k] == skill) e = static_cast<int>(k);
  StatusBadges* badges = statusBadges(world(), hitBox);
  switch (e) {
    case 1:
      setIceSkill();
      if (badges) badges->show(skill, kStunSeconds);
      break;
    case 3:
      setNatureSkill();
      if (badges) badges->show(skill, kNatureSeconds);
      break;
    case 4:
      setEarthSkill();
      // The slow lasts as long as the enemy does.
      if (badges) badges->show(skill, 0);
      break;
    case 6:
      setLightSkill(damage);
      break;
    default:
      break;  // Fire, Metal, Dark and Thunder do nothing to enemies
  }
}

// The running freeze is stopped first, or its end would wake the enemy early. A second hit 1.5 s
// into a freeze holds the enemy until 3.5 s after the first.
void EnemyCampaign::setIceSkill() {
  stopRoutine(iceRoutine_);
  iceRoutine_ = startRoutine(iceRoutine());
}

// Halts walking through velocity, which moveToHero() reads at each update, and the pose through a
// time scale of 0. The end rebuilds velocity from speed, so an Earth slow taken meanwhile still
// counts.
engine::Routine EnemyCampaign::iceRoutine() {
  isStun = true;
  velocity = {0, 0};
  engine::Skeleton* s = animx();
  if (s) s->animation().setTimeScale(0);
  setIceSlots(s, 1);
  co_await engine::WaitSeconds{kStunSeconds};
  isStun = false;
  velocity = walkVelocity();
  // Fetched again, since the skeleton found before the wait may no longer be there.
  if ((s = animx())) s->animation().setTimeScale(1);
  setIceSlots(s, 0);
}

void EnemyCampaign::setNatureSkill() {
  stopRoutine(natureRoutine_);
  natureRoutine_ = startRoutine(natureRoutine());
}

// Holds the walker as ice does, but leaves isStun alone and shows the vine, which must be child 3
// of the status effect. Without that child the hold still works.
engine::Routine EnemyCampaign::natureRoutine() {
  velocity = {0, 0};
  engine::GameObject* group = world().get(hitBox);
  engine::GameObject* fx = group ? group->find("EffectStatusArrow") : nullptr;
  engine::GameObject* vine = fx ? fx->child(3) : nullptr;
  if (vine) vine->setActive(true);
  if (engine::Skeleton* s = animx()) s->animation().setTimeScale(0);
  // The wait is split, 1.9 s and then 0.1 s, so that the vine changes its clip just before it is
  // hidden and the total stays kNatureSeconds.
  co_await engine::WaitSeconds{kNatureSeconds - 0.1f};
  if (vine)
    if (auto* vs = vine->getComponent<engine::Skeleton>(); vs && vs->rig())
      vs->animation().setAnimation(0, "idle", false);
  co_await engine::WaitSeconds{0.1f};
  if (vine) vine->setActive(false);
  velocity = walkVelocity();
  if (engine::Skeleton* s = animx()) s->animation().setTimeScale(1);
}

// Computed from the enemy's own speed rather than the current one, so repeated hits do not add up:
// 5 becomes 4 and stays 4. A held enemy, whose velocity is zero, is not set moving; it picks up
// the slower pace when the hold ends.
void EnemyCampaign::setEarthSkill() {
  speed = enemyData.speed * 0.8f;
  if (velocity.length() > 0.2f) velocity = walkVelocity();
}

void EnemyCampaign::setLightSkill(int damage) {
  const int heal = core::truncToInt(static_cast<double>(damage) * 0.2);
  // A heal of nothing would show as a hit on the hero.
  if (heal > 0)
    if (auto* archer = engine::required<ArcherCharacter>("EnemyCampaign's Light heal"))
      archer->changeBlood(heal, "", {0, 0});
}

void EnemyCampaign::deadBoom(Vec2 pos, float distance) {
  if (engine::Skeleton* s = animx()) s->animation().setAnimation(0, "die", false);
  const auto found = world().physics().overlapCircle(pos, distance, layer_m_Mask);
  for (engine::Collider* c : found) {
    if (c->tag() != "Head") continue;
    engine::GameObject* owner = c->ownerAt(2);
    Vec2 victim;
    if (c->layer() == archery::kLayerBot) {
      auto* bot = owner ? owner->getComponent<ArcherBot>() : nullptr;
      if (!bot) break;
      bot->changeBlood(-9999, "Body", {1000, 600}, "");
      victim = owner->position().xy();
    } else if (c->layer() == archery::kLayerBotRun) {
      auto* walker = owner ? owner->getComponent<EnemyCampaign>() : nullptr;
      if (!walker) break;
      walker->changeBlood(-9999, "Body", {1000, 600}, "");
      victim = owner->position().xy();
    } else {
      continue;
    }
    battle_ui::showHeadShot(world(), victim + Vec2{0, 9.5f});
  }
}

// A rig without ragdoll data is left in its current clip, with no sound.
void EnemyCampaign::dead(const std::string& target, Vec2 force) {
  engine::Skeleton* s = animx();
  if (!s || !s->rig() || s->rig()->ragdoll.empty()) return;
  if (s->ragdoll(force, target)) battle_ui::playSound(battle_ui::kSoundEnemyDead);
}

void EnemyCampaign::setBox(bool b, float time) {
  if (time <= 0) {
    if (engine::GameObject* group = world().get(hitBox)) group->setActive(b);
    return;
  }
  startRoutine(setBoxRoutine(b, time));
}

engine::Routine EnemyCampaign::setBoxRoutine(bool b, float time) {
  co_await engine::WaitSeconds{time};
  if (engine::GameObject* group = world().get(hitBox)) group->setActive(b);
}

void EnemyCampaign::dropShield(engine::GameObject& shield, Vec2 force) {
  engine::GameObject* group = shield.parent();
  engine::GameObject* holder = group ? group->parent() : nullptr;
  if (auto* walker = holder ? holder->getComponent<EnemyCampaign>() : nullptr)
    if (engine::Skeleton* s = walker->animx()) s->setSlotAlpha("shield", 0);
  if (auto* sprite = shield.getComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
  shield.setParent(nullptr, true);
  shield.setLayer(archery::kLayerShieldFall);
  for (const auto& c : shield.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->setTrigger(false);
  engine::Rigidbody* rb = shield.getComponent<engine::Rigidbody>();
  if (!rb) rb = &shield.addComponent<engine::Rigidbody>();
  rb->setBodyType(engine::BodyType::Dynamic);
  rb->setGravityScale(7);
  rb->addForce(force);
  auto* remover = shield.getComponent<DestroyGameObject>();
  if (!remover) remover = &shield.addComponent<DestroyGameObject>();
  remover->destroyTime(3);
}

}  // namespace campaign
