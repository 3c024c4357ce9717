// Enemy archers and witches: landing, the attack cycle, the aim search, damage and death.
#include "campaign/archer_bot.h"

#include <cmath>

#include "archery/flight.h"
#include "campaign/archer_character.h"
#include "campaign/arrow.h"
#include "campaign/battle_ui.h"
#include "campaign/campaign_controller.h"
#include "campaign/ice_slots.h"
#include "campaign/status_badges.h"
#include "core/bounded.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tweens.h"
#include "game/mission_events.h"

namespace campaign {

namespace {

using engine::Vec2;
using engine::Vec3;

}  // namespace

engine::Skeleton* ArcherBot::animx() const {
  return gameObject().getComponent<engine::Skeleton>();
}

// Order matters: loadStats fills bloodMax before blood copies it, and the jump comes last because
// its landing starts the attack cycle, which uses the aim points, the template and gravity set
// here.
void ArcherBot::start() {
  enemyData = EnemyData();
  enemyData.id = ID;
  const std::optional<EnemyKind> k = enemyKind(ID);
  core::PrefapsList* pl = wiring.prefabs.required("ArcherBot::start");
  // For an unknown kind the template stays empty, and spawnArrow then creates nothing.
  if (pl && k && kindIndex(*k) < pl->arrowBot.size()) arrowTemplate = pl->arrowBot[kindIndex(*k)];
  loadStats();
  blood = enemyData.bloodMax;
  // The points on the hero it aims at.
  if (auto* archer = engine::required<ArcherCharacter>("ArcherBot::start")) points = archer->points;
  if (pl && !pl->effectStatusArrow.empty())
    if (engine::GameObject* group = world().get(hitBox))
      if (auto* fx = pl->instantiate(pl->effectStatusArrow, group, group->position()))
        fx->setName("EffectStatusArrow");
  // Kept for the force search and the path, so both reckon with the gravity the arrows fly under.
  gravity = world().physics().gravity();
  // A witch's weapon stays hidden during the jump; endJump shows it.
  if (isWitch()) showSlot(weaponSlot, false);
  engine::GameObject* parent = gameObject().parent();
  jump(parent ? parent->position() : gameObject().position());
}

// An unknown kind is logged and keeps the default numbers. Without a controller the kind's numbers
// are loaded with no level stats, and intelligence keeps its default.
void ArcherBot::loadStats() {
  const std::optional<EnemyKind> k = enemyKind(ID);
  if (!k) {
    engine::logError("CAMPAIGN", "unknown enemy archer kind \"" + ID + "\"");
    return;
  }
  const auto* cc = wiring.battle.required("ArcherBot::loadStats");
  const EnemyLevelStats* stats = cc ? &cc->enemyInfoLevel.kinds[kindIndex(*k)] : nullptr;
  loadKindNumbers(enemyData, *k, stats);
  if (stats) enemyData.intelligence = stats->intelligence;
}

// An animation already playing is left alone, so repeated calls do not restart it.
void ArcherBot::setAnim(Anim anim, bool thenIdle) {
  engine::Skeleton* s = animx();
  const auto& names = core::StaticVar::animationName;
  const size_t i = static_cast<size_t>(anim);
  if (!s || i >= names.size()) return;
  auto& track = s->animation();
  if (track.currentName(0) == names[i]) return;
  const bool loops = anim == Anim::Jump || anim == Anim::Die;
  track.setAnimation(0, names[i], loops);
  // A one-shot pose is followed by idle, queued with a delay of twice its own length: 1 s for a
  // clip of 0.5 s.
  if (!loops && thenIdle) track.addAnimation(0, "idle", true, 2 * track.duration(names[i]));
}

// Moves to a point 0.35 above the given position; the tween's end, not a routine, calls endJump.
void ArcherBot::jump(Vec3 position) {
  setAnim(Anim::Jump, false);
  world().tweens().moveTo(gameObject().handle(), {position.x, position.y + 0.35f}, kJumpSeconds,
                          {.ease = engine::Ease::InQuad, .onComplete = [this] { endJump(); }});
}

void ArcherBot::endJump() {
  // The bot may be killed in mid-jump. die() stops routines, but this call comes from a tween, so
  // without the check a dead bot would start attacking.
  if (isDie) return;
  if (isWitch()) showSlot(weaponSlot, true);
  if (engine::Skeleton* s = animx()) {
    s->animation().setAnimation(0, "end_jump", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
  // The hit box opens just after the landing, and the attack cycle starts alongside it rather than
  // waiting for it.
  setBox(true, 0.05f);
  startRoutine(delayShot());
}

void ArcherBot::setBox(bool b, float time) {
  startRoutine(setBoxRoutine(b, time));
}

// Splits the wait 80 to 20 around the shield, so for 0.05 s the shield is made at 0.04 and the box
// switches at 0.05. With a time of 0 nothing waits.
engine::Routine ArcherBot::setBoxRoutine(bool b, float time) {
  if (time > 0) co_await engine::WaitSeconds{time * 0.8f};
  auto* cc = wiring.battle.required("ArcherBot's witch shield");
  auto* pl = wiring.prefabs.required("ArcherBot's witch shield");
  if (b && isWitch() && cc && pl && !pl->shieldEnemy.empty())
    if (engine::GameObject* list = world().get(cc->enemyList); list && list->childCount() > 0) {
      // The witch may well shield herself.
      const size_t k = static_cast<size_t>(engine::random().range(0, 1000)) % list->childCount();
      // The hit group is expected as the first child of the holder's first child; a holder built
      // otherwise gets no shield.
      engine::GameObject* holder = list->child(k);
      engine::GameObject* group = holder->child(0) ? holder->child(0)->child(0) : nullptr;
      if (group)
        if (auto* shield = pl->instantiate(pl->shieldEnemy, group, group->position())) {
          // die() finds the shield by this name to switch it off.
          shield->setName("ShieldEnemy_1");
          shield->transform().localPosition = {0, 0, 0};
          shield->setLayer(group->layer());
        }
    }
  if (time > 0) co_await engine::WaitSeconds{time * 0.2f};
  if (engine::GameObject* group = world().get(hitBox)) group->setActive(b);
}

// The bot shoots to the left, where a negative angle points up. A hero standing higher therefore
// gets the steeper range, -50 to -10, and one at the same height or lower gets -35 to 10.
std::pair<float, float> ArcherBot::caculatorRotation() const {
  const auto* archer = engine::required<ArcherCharacter>("ArcherBot's aim");
  const bool heroHigher = archer && archer->gameObject().position().y > gameObject().position().y;
  return heroHigher ? std::pair{-50.f, -10.f} : std::pair{-35.f, 10.f};
}

// Turns two things that must agree: the bow object, from which the shot's angle is read, and the
// drawn bone. At -30 the bone stands at 150 degrees, up and to the left.
void ArcherBot::setBowAngle(float degrees) {
  if (engine::GameObject* bow = world().get(rotateOb)) bow->transform().localRotation = degrees;
  // The rig faces left: its bow bone points along -x at rest.
  if (engine::Skeleton* s = animx())
    s->setBoneRotationOverride("bow", 180 + degrees, engine::BoneSpace::Skeleton);
}

float ArcherBot::bowRotation() const {
  const engine::GameObject* bow = world().get(rotateOb);
  return bow ? bow->rotation() : 0;
}

// Puts the target on the bow's first child. It does nothing when that child is the target itself.
void ArcherBot::moveTarget() {
  engine::GameObject* t = world().get(target);
  engine::GameObject* bow = world().get(rotateOb);
  if (!t || !bow || !bow->child(0) || bow->child(0) == t) return;
  t->setPosition(bow->child(0)->position());
}

void ArcherBot::showSlot(const std::string& slot, bool shown) {
  engine::Skeleton* s = animx();
  if (!s || slot.empty() || s->slotIndex(slot) < 0) return;
  s->setSlotAlpha(slot, shown ? 1.f : 0.f);
}

// The waits of one cycle add up to speedAttack (0.5 + 0.2 + 0.2 + 0.1), so a larger value shoots
// more slowly. At 2 s the bow turns at 0, the force is found at 1.0, the draw pose comes at 1.4,
// the shot at 1.8 and the bow's return at 2.0. The loop has no exit of its own; die() ends it.
engine::Routine ArcherBot::delayShot() {
  for (;;) {
    const float T = enemyData.speedAttack;
    auto* cc = wiring.battle.required("ArcherBot's shots");
    // Outside the battle or while stunned the bot sits out a whole cycle and asks again, so it
    // resumes by itself after a stun.
    if (!cc || !cc->isBattle || cc->isGameOver || isStun) {
      co_await engine::WaitSeconds{T};
      continue;
    }
    const auto [lo, hi] = caculatorRotation();
    // The angle is picked at random first; the force is then fitted to it, so shots at the same
    // point can fly along different arcs.
    if (!isStun) setBowAngle(engine::random().range(lo, hi));
    if (!isWitch()) showSlot(nockedArrowSlot, true);
    co_await engine::WaitSeconds{T * 0.5f};

    std::vector<engine::GameObject*> aimPoints;
    for (auto h : points) aimPoints.push_back(world().get(h));
    if (aimPoints.size() == 4) {
      // Only the side effect is wanted here: getLength stores the force in length, which skill_ten
      // reads later.
      getLength(core::StaticVar::caculatorDestinationShoot(aimPoints, enemyData.intelligence));
    } else {
      // Without exactly four aim points there is no destination, and a length of 0 gives the arrow
      // no speed.
      length = 0;
    }
    co_await engine::WaitSeconds{T * 0.2f};

    if (!isStun) {
      moveTarget();
      if (!isWitch()) setAnim(Anim::AttackIdle, false);
    }
    co_await engine::WaitSeconds{T * 0.2f};

    // Looked up again because the battle may have ended, or its controller gone, during the waits.
    // A stun that is still on at this moment cancels the shot.
    cc = wiring.battle.required("ArcherBot's shots");
    if (cc && !cc->isGameOver && !isDie && !isStun) skill_ten();
    co_await engine::WaitSeconds{T * 0.1f};

    if (!isStun) {
      setBowAngle(0);
      moveTarget();
    }
  }
}

// At rest the force points along -x. A length of 10 turned by -30 degrees becomes about (-8.7, 5),
// up and to the left.
Vec2 ArcherBot::GetForceAngel(float rotation) const {
  return archery::flight::rotate({-length, 0}, rotation);
}

Vec2 ArcherBot::PathPoint(Vec2 start, Vec2 velocity, float t) const {
  return archery::flight::PathPoint(start, velocity, t, gravity);
}

// The bow's angle is already fixed, so the search only looks for the force, limited by maxForce,
// that brings the arrow nearest the destination. It starts from the arrow's spawn point, or from
// the bot itself if that is missing.
Vec2 ArcherBot::getLength(Vec2 destination) {
  engine::GameObject* spawn = world().get(diemsinh_ten);
  const Vec2 start = spawn ? spawn->position().xy() : gameObject().position().xy();
  const archery::flight::ForceSearch best = archery::flight::searchBotForce(
      start, bowRotation(), destination, enemyData.maxForce, gravity);
  length = best.length;
  return best.velocity;
}

void ArcherBot::skill_ten() {
  if (engine::Skeleton* s = animx()) {
    s->animation().setAnimation(0, "end_attack", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
  const std::string& style = enemyData.arrow;
  // The style is a count and a kind around an underscore: "3_typeB" splits into "3" and "typeB". A
  // plain "1" has no underscore, so the whole text is the count and the kind is empty.
  // Combinations not handled below shoot nothing.
  const size_t u = style.find('_');
  const std::string count = style.substr(0, u);
  const std::string kind = u == std::string::npos ? "" : style.substr(u + 1);
  if (count == "1") {
    addArrow(GetForceAngel(bowRotation()));
  } else if ((count == "2" || count == "3") && kind == "typeA") {
    addArrowTypeA(count == "2" ? 2 : 3);
  } else if ((count == "2" || count == "3") && kind == "typeB") {
    addArrowTypeB(count == "2" ? 2 : 3);
  }
}

// Both outer arrows go first, and only a volley of three also sends one along the bow's own angle.
void ArcherBot::addArrowTypeA(int n) {
  const float spread = core::StaticVar::Angles;
  addArrow(GetForceAngel(bowRotation() + spread));
  addArrow(GetForceAngel(bowRotation() - spread));
  if (n == 3) addArrow(GetForceAngel(bowRotation()));
}

// The force is worked out once, before the routine runs. The attack cycle may turn the bow back to
// 0 while later arrows are still waiting, and they must keep the aimed direction.
void ArcherBot::addArrowTypeB(int n) {
  startRoutine(burst(n, GetForceAngel(bowRotation())));
}

engine::Routine ArcherBot::burst(int n, Vec2 direction) {
  for (int i = 0; i < n; ++i) {
    if (i > 0) co_await engine::WaitSeconds{0.15f};
    addArrow(direction);
  }
}

// A plain archer's arrow leaves at once, a witch's 0.35 s later. An id that is neither shoots
// nothing.
void ArcherBot::addArrow(Vec2 direction) {
  if (ID == "Enemy_Arrow") {
    spawnArrow(direction);
  } else if (isWitch()) {
    startRoutine(delayAddArrowWitch(0.35f, direction));
  }
}

engine::Routine ArcherBot::delayAddArrowWitch(float delay, Vec2 direction) {
  co_await engine::WaitSeconds{delay};
  if (!isDie) spawnArrow(direction);
}

void ArcherBot::spawnArrow(Vec2 direction) {
  auto* pl = wiring.prefabs.required("ArcherBot::spawnArrow");
  engine::GameObject* spawn = world().get(diemsinh_ten);
  // Checked before anything is created: without the template list, the spawn point or a template
  // name there is no arrow.
  if (!pl || !spawn || arrowTemplate.empty()) return;
  engine::GameObject* a = pl->instantiate(arrowTemplate, nullptr, spawn->position());
  if (!a) return;
  a->transform().localRotation = spawn->rotation();
  if (auto* c = a->getComponent<Arrow>()) {
    c->dame = enemyData.dameMax;
    c->crit = enemyData.crit;
    // Set for every bot arrow, since the bot's force points left.
    c->check_right_left = true;
  }
  if (auto* rb = a->getComponent<engine::Rigidbody>()) rb->launch(direction);
  arrow = a->handle();
  // The arrow drawn on the bow disappears as the real one leaves; the next attack cycle shows it
  // again.
  if (!isWitch()) showSlot(nockedArrowSlot, false);
}

// A negative i is damage and a positive one healing, with blood kept within 0 and bloodMax: 30
// blood and a hit of -50 leave 0. Returns false only for a bot that is already dead. A killing hit
// goes to die() and leaves no status effect.
bool ArcherBot::changeBlood(int i, const std::string& tag, Vec2 force, const std::string& skill) {
  if (isDie) return false;
  blood += i;
  if (i <= 0) {
    if (blood < 0) blood = 0;
  } else if (blood > enemyData.bloodMax) {
    blood = enemyData.bloodMax;
  }
  battle_ui::showHealthFigure(world(), gameObject().position().xy(), i);
  if (blood == 0) {
    die(tag, force);
    return true;
  }
  loadEffectStatusArrow(skill, std::abs(i));
  return true;
}

// isDie goes up first, so further hits and a late landing are turned away while the rest is taken
// apart.
void ArcherBot::die(const std::string& tag, Vec2 force) {
  isDie = true;
  if (engine::GameObject* group = world().get(hitBox)) {
    for (const char* n : {"ShieldEnemy_1", "EffectStatusArrow"})
      if (engine::GameObject* o = group->find(n)) o->setActive(false);
    group->setActive(false);
  }
  // Ends the endless attack cycle together with volleys, delayed witch arrows and status effects
  // still waiting.
  stopAllRoutines();
  if (engine::GameObject* c1 = gameObject().child(1)) c1->setActive(false);
  battle_ui::enemyCoinEffect(enemyData.gold, gameObject().position().xy());
  game::missions::report(game::missions::Event::EnemyKilled);
  dead(core::StaticVar::setTargetForce(tag), force);
  engine::GameObject* holder = gameObject().parent();
  // The holder leaves its parent before the controller hears of the death, so a dead enemy is no
  // longer among the holders listed there, from which a witch picks one to shield.
  if (holder) holder->setParent(nullptr, true);
  if (auto* cc = wiring.battle.required("ArcherBot::die")) {
    cc->dead(Fallen::Enemy);
    cc->plusGold(enemyData.gold);
  }
  if (holder)
    invoke("remove", 4, [this] {
      // Destroying the holder removes the bot with it, four seconds later, which leaves time for
      // the body to fall.
      if (engine::GameObject* h = gameObject().parent()) h->destroy();
    });
}

// The weapon and nocked arrow are hidden even when the rig has no ragdoll. The death sound plays
// only if a ragdoll really starts.
void ArcherBot::dead(const std::string& bone, Vec2 force) {
  showSlot(weaponSlot, false);
  showSlot(nockedArrowSlot, false);
  engine::Skeleton* s = animx();
  if (!s || !s->rig() || s->rig()->ragdoll.empty()) return;
  if (s->ragdoll(force, bone)) battle_ui::playSound(battle_ui::kSoundEnemyDead);
}

// Ice, Nature and Light act here; an empty skill does nothing. The badge is optional: the effect
// itself runs even when there are no badges to show it on.
void ArcherBot::loadEffectStatusArrow(const std::string& skill, int damage) {
  if (skill.empty()) return;
  StatusBadges* badges = statusBadges(world(), hitBox);
  if (skill == "Ice") {
    setIceSkill();
    // The badge takes the stun's own length, so the two end together.
    if (badges) badges->show(skill, kStunSeconds);
  } else if (skill == "Nature") {
    setNatureSkill();
    // As long as the vine mark shows.
    if (badges) badges->show(skill, 2);
  } else if (skill == "Light") {
    setLightSkill(damage);
  }
  // Earth has nothing to slow on a standing archer; Fire, Metal, Dark and Thunder do nothing.
}

namespace {

// isStun is what the attack cycle checks; the time scale of 0 only freezes the picture. The
// skeleton is fetched again after the wait instead of trusting the earlier pointer.
engine::Routine iceStun(ArcherBot& bot) {
  bot.isStun = true;
  engine::Skeleton* s = bot.animx();
  if (s) s->animation().setTimeScale(0);
  setIceSlots(s, 1);
  co_await engine::WaitSeconds{ArcherBot::kStunSeconds};
  bot.isStun = false;
  if ((s = bot.animx())) s->animation().setTimeScale(1);
  setIceSlots(s, 0);
}

engine::Routine natureMark(engine::World& world, engine::ObjectHandle group) {
  engine::GameObject* g = world.get(group);
  engine::GameObject* fx = g ? g->find("EffectStatusArrow") : nullptr;
  // The mark is the fourth child of the effect object. It is held by handle across the waits
  // because it may be destroyed meanwhile; each step then does nothing.
  engine::ObjectHandle mark = fx && fx->child(3) ? fx->child(3)->handle() : engine::ObjectHandle{};
  if (auto* m = world.get(mark)) m->setActive(true);
  co_await engine::WaitSeconds{1.9f};
  if (auto* m = world.get(mark))
    if (auto* s = m->getComponent<engine::Skeleton>(); s && s->rig())
      s->animation().setAnimation(0, "idle", false);
  // 1.9 s and 0.1 s make the 2 s that loadEffectStatusArrow gives the badge.
  co_await engine::WaitSeconds{0.1f};
  if (auto* m = world.get(mark)) m->setActive(false);
}

}  // namespace

// The running stun is stopped first, so a second hit starts a full new one. Otherwise the first
// routine would reach its end and thaw the bot too early.
void ArcherBot::setIceSkill() {
  stopRoutine(setIceSkillVar);
  setIceSkillVar = startRoutine(iceStun(*this));
}

// Restarts the mark in the same way; an older routine left running would hide it before the new
// one is over.
void ArcherBot::setNatureSkill() {
  stopRoutine(setNatureSkillVar);
  setNatureSkillVar = startRoutine(natureMark(world(), hitBox));
}

// Gives the hero a fifth of the damage, rounded down: 27 heals 5. Damage of 4 comes to 0.8, which
// becomes 0, and the hero is not touched.
void ArcherBot::setLightSkill(int damage) {
  const int heal = core::truncToInt(static_cast<double>(damage) * 0.2);
  if (heal > 0)
    if (auto* archer = engine::required<ArcherCharacter>("ArcherBot's Light heal"))
      archer->changeBlood(heal, "", {0, 0});
}

}  // namespace campaign
