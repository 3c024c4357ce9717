// Arrow flight, sticking and hits.
#include "campaign/arrow.h"

#include <cmath>

#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/battle_layers.h"
#include "campaign/battle_stats.h"
#include "campaign/battle_ui.h"
#include "campaign/destroy_game_object.h"
#include "campaign/enemy_campaign.h"
#include "campaign/flight.h"
#include "core/bounded.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "game/mission_events.h"

namespace campaign {

namespace {

using engine::Vec2;

bool passesThrough(const std::string& tag) {
  return tag == "Arrow" || tag == "ArrowWitch" || tag == "Ground";
}

void setCollidersEnabled(engine::GameObject& o, bool enabled) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->setEnabled(enabled);
  for (engine::GameObject* ch : o.children()) setCollidersEnabled(*ch, enabled);
}

}  // namespace

Arrow::Arrow() {
  useHooks(engine::kHookFixedUpdate);
}

engine::Rigidbody* Arrow::body() const {
  if (bodyRemoved_) return nullptr;
  auto* rb = gameObject().getComponent<engine::Rigidbody>();
  return rb && rb->enabled() ? rb : nullptr;
}

void Arrow::start() {
  maxForceDead = engine::random().range(2.f, 3.f);
  if (gameObject().childCount() > 0) loadEffectSkill();
  invoke("remove", kLifetime, [this] { gameObject().destroy(); });
}

void Arrow::loadEffectSkill() {
  skill.clear();
  auto* archer = ArcherCharacter::instance;
  skillPercent = archer ? archer->skillPercent : std::vector<int>(8, 0);
  const auto& ids = core::StaticVar::skillID;
  int element = -1;
  for (size_t i = 0; i < ids.size() && i < skillPercent.size(); ++i) {
    const int p = skillPercent[i];
    if (core::StaticVar::randomNumber({p, 100 - p}, 100) == 0) {
      element = static_cast<int>(i);
      break;
    }
  }
  if (element < 0) return;
  skill = ids[element];
  auto* pl = core::PrefapsList::instance;
  engine::GameObject* holder = gameObject().child(0);
  if (!pl || !holder || pl->arrowEffect.empty()) return;
  engine::GameObject* fx = pl->instantiate(pl->arrowEffect, holder, holder->position());
  if (!fx) return;
  fx->transform().localPosition = {0, 0, 10};
  const float arrowScale = gameObject().transform().localScale.x;
  const float fxScale = fx->transform().localScale.x;
  fx->transform().localScale = {arrowScale != 0 ? fxScale / arrowScale : fxScale, 1, 1};
  for (size_t i = 0; i < fx->childCount(); ++i)
    fx->child(i)->setActive(static_cast<int>(i) == element);
}

void Arrow::fixedUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb || !isDame) return;
  const Vec2 v = rb->velocity();
  if (v.x != 0 || v.y != 0) {
    // Our arrow art points along +x, so the arrow turns straight to its velocity.
    gameObject().transform().localRotation = std::atan2(v.y, v.x) * flight::kRadToDeg;
  }
  oldVel_x = v.x;
  oldVel_y = v.y;
  oldVel_z = 0;
}

void Arrow::stop() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const Vec2 v = rb->velocity();
  velocity_x = v.x * maxForceDead;
  velocity_y = v.y * maxForceDead;
  rb->setGravityScale(0);
  rb->setVelocity({0, 0});
  if (auto* box = gameObject().find("BoxArrow"))
    if (auto* col = box->getComponent<engine::BoxCollider>()) col->setEnabled(false);
  invoke("delaySetBoxArrow", 0.1f, [this] { delaySetBoxArrow(); });
}

void Arrow::delaySetBoxArrow() {
  if (auto* box = gameObject().find("BoxArrow")) box->setActive(false);
}

void Arrow::removeBody() {
  if (bodyRemoved_) return;
  bodyRemoved_ = true;
  if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) rb->setEnabled(false);
  // Without a body the trigger would join the body of whatever it sticks in.
  setCollidersEnabled(gameObject(), false);
}

void Arrow::onTriggerEnter(engine::Collider& other) {
  if (!body()) return;
  const std::string tag = other.tag();
  const bool through = passesThrough(tag);
  if (!through) stop();
  engine::GameObject& hit = other.gameObject();
  if (isDame) {
    if (tag == "Head" || tag == "Body") {
      battle_ui::playSound(battle_ui::kSoundArrowHit);
      isDame = false;
      gameObject().setParent(&hit, true);
      Vec2 impulse{engine::random().range(500.f, 800.f), engine::random().range(50.f, 150.f)};
      if (tag == "Head") impulse = impulse * 0.1f;
      setDame(other, tag, impulse);
      if (gameObject().tag() == "ArrowWitch") {
        gameObject().destroy();
        return;
      }
    } else if (tag == "Box") {
      isDame = false;
      gameObject().setParent(&hit, true);
    } else if (tag == "Ground_1") {
      gameObject().destroy();
      return;
    } else if (tag == "ShieldEnemy") {
      battle_ui::playSound(battle_ui::kSoundArrowHit);
      isDame = false;
      knockShield(hit);
      game::missions::report(game::missions::Event::ShieldBroken);
      return;
    } else if (tag == "ShieldWitch") {
      battle_ui::playSound(battle_ui::kSoundArrowHit);
      isDame = false;
      hit.destroy();
      gameObject().destroy();
      game::missions::report(game::missions::Event::ShieldBroken);
      return;
    } else if (tag == "Boom") {
      battle_ui::playSound(battle_ui::kSoundArrowHit);
      engine::GameObject* carrier = other.ownerAt(2);
      if (auto* bomber = carrier ? carrier->getComponent<EnemyCampaign>() : nullptr)
        bomber->deadBoom(gameObject().position().xy() + Vec2{0, 5}, EnemyCampaign::kBlastRadius);
      battle_ui::playSound(battle_ui::kSoundBoom);
      gameObject().destroy();
      return;
    }
  }
  if (!through) removeBody();
}

void Arrow::knockShield(engine::GameObject& shield) {
  removeBody();
  engine::GameObject* holder = shield.parent() ? shield.parent()->parent() : nullptr;
  auto* walker = holder ? holder->getComponent<EnemyCampaign>() : nullptr;
  gameObject().setParent(&shield, true);
  if (walker) {
    walker->isNoShield = true;
    walker->setAnim(EnemyCampaign::Anim::MoveNoShield, true);
  }
  EnemyCampaign::dropShield(shield, {50, 100});
}

void Arrow::setDame(engine::Collider& other, const std::string& tag, Vec2 force) {
  if (auto* fx = gameObject().child(0)) fx->setActive(false);
  const bool head = tag == "Head";
  // A head hit is computed in double: a damage near the int range must not leave it.
  const int amount = head ? core::truncToInt(static_cast<double>(crit) * dame) : dame;
  engine::GameObject* owner = other.ownerAt(2);
  bool hitCharacter = false;
  switch (other.layer()) {
    case kLayerPlayer:
      if (auto* archer = ArcherCharacter::instance)
        hitCharacter = archer->changeBlood(-amount, tag, force);
      break;
    case kLayerBot:
      if (auto* bot = owner ? owner->getComponent<ArcherBot>() : nullptr)
        hitCharacter = bot->changeBlood(-amount, tag, force, skill);
      break;
    case kLayerBotRun:
      if (auto* walker = owner ? owner->getComponent<EnemyCampaign>() : nullptr)
        hitCharacter = walker->changeBlood(-amount, tag, force, skill);
      break;
    default:
      break;
  }
  if (hitCharacter && other.layer() != kLayerPlayer) {
    ++BattleStats::current().hits;
    if (head) ++BattleStats::current().headShots;
  }
  if (!head || !hitCharacter) return;
  if (other.layer() != kLayerPlayer) game::missions::report(game::missions::Event::HeadShot);
  const Vec2 at = (other.layer() == kLayerPlayer && ArcherCharacter::instance)
                      ? ArcherCharacter::instance->gameObject().position().xy()
                      : (owner ? owner->position().xy() : other.gameObject().position().xy());
  if (battle_ui::showHeadShot(world(), at + Vec2{0, headShotPosY})) {
    battle_ui::playSound(battle_ui::kSoundHeadShot);
    battle_ui::vibrate(50);
  }
}

}  // namespace campaign
