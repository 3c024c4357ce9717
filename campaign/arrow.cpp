// Arrow flight, sticking and hits.
#include "campaign/arrow.h"

#include <cmath>

#include "archery/battle_layers.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/battle_stats.h"
#include "campaign/battle_ui.h"
#include "campaign/destroy_game_object.h"
#include "campaign/enemy_campaign.h"
#include "core/bounded.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "game/mission_events.h"

namespace campaign {

namespace {

using archery::HitKind;
using engine::Vec2;

// Carries a campaign projectile from launch to impact and turns what its trigger meets into an
// effect. start rolls a force factor and perhaps an element, and fixedUpdate keeps the arrow
// pointing along its path. onTriggerEnter sorts the contact by kind, halts the flight unless that
// kind is passed through, then sticks, destroys or hurts, with setDame handing damage to the
// victim's changeBlood. isDame is the shared switch: clearing it on a character, prop or shield
// ends both the turning and any further damage.
bool passesThrough(HitKind kind) {
  return kind == HitKind::Arrow || kind == HitKind::Bolt || kind == HitKind::Ground;
}

}  // namespace

Arrow::Arrow() {
  useHooks(engine::kHookFixedUpdate);
}

void Arrow::start() {
  maxForceDead = engine::random().range(2.f, 3.f);
  // The element effect hangs on child 0, so an arrow without children skips the roll and keeps an
  // empty skill.
  if (gameObject().childCount() > 0) loadEffectSkill();
  flight_.startLifetime();
}

void Arrow::loadEffectSkill() {
  skill.clear();
  auto* archer = ArcherCharacter::instance;
  skillPercent = archer ? archer->skillPercent : std::vector<int>(8, 0);
  const auto& ids = core::StaticVar::skillID;
  int element = -1;
  for (size_t i = 0; i < ids.size() && i < skillPercent.size(); ++i) {
    const int p = skillPercent[i];
    // Elements roll one after another and the first success wins, so earlier ones cut into later
    // ones: with 20 and 50, the second comes up in 50 percent of the remaining 80, or 40 overall.
    if (core::StaticVar::randomNumber({p, 100 - p}, 100) == 0) {
      element = static_cast<int>(i);
      break;
    }
  }
  if (element < 0) return;
  // Set before the checks on the effect template, so the element still reaches setDame when no
  // effect can be shown.
  skill = ids[element];
  auto* pl = core::PrefapsList::instance;
  engine::GameObject* holder = gameObject().child(0);
  if (!pl || !holder || pl->arrowEffect.empty()) return;
  engine::GameObject* fx = pl->instantiate(pl->arrowEffect, holder, holder->position());
  if (!fx) return;
  fx->transform().localPosition = {0, 0, 10};
  const float arrowScale = gameObject().transform().localScale.x;
  const float fxScale = fx->transform().localScale.x;
  // Dividing by the arrow's own scale cancels what the effect inherits from its parent: 1 under an
  // arrow scaled 0.5 becomes 2, which shows as 1. A zero scale skips the division.
  fx->transform().localScale = {arrowScale != 0 ? fxScale / arrowScale : fxScale, 1, 1};
  for (size_t i = 0; i < fx->childCount(); ++i)
    fx->child(i)->setActive(static_cast<int>(i) == element);
}

void Arrow::fixedUpdate() {
  if (isDame) flight_.turnAlongPath();
}

// Does nothing once the body is gone. The velocity is read before halt, while it is still that of
// the flight, and stored scaled: 40 with a factor of 2.5 is kept as 100.
void Arrow::stop() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const Vec2 v = rb->velocity();
  velocity_x = v.x * maxForceDead;
  velocity_y = v.y * maxForceDead;
  flight_.halt();
  if (auto* box = gameObject().find("BoxArrow"))
    if (auto* col = box->getComponent<engine::BoxCollider>()) col->setEnabled(false);
  invoke("delaySetBoxArrow", 0.1f, [this] { delaySetBoxArrow(); });
}

void Arrow::delaySetBoxArrow() {
  if (auto* box = gameObject().find("BoxArrow")) box->setActive(false);
}

void Arrow::onTriggerEnter(engine::Collider& other) {
  // A stuck arrow has no body, so contacts it meets afterwards are ignored.
  if (!body()) return;
  const archery::Hit hit = archery::hitOf(other);
  const bool through = passesThrough(hit.kind);
  if (!through) stop();
  if (isDame) {
    switch (hit.kind) {
      case HitKind::Head:
      case HitKind::Body: {
        battle_ui::playSound(battle_ui::kSoundArrowHit);
        isDame = false;
        // A witch's bolt does not stick: it goes once it has hurt.
        const bool bolt = archery::kindOfTag(gameObject().tag()) == HitKind::Bolt;
        if (!bolt) flight_.stickInto(other.gameObject());
        Vec2 impulse{engine::random().range(500.f, 800.f), engine::random().range(50.f, 150.f)};
        // A head takes a tenth of the push, so 600 by 100 becomes 60 by 10.
        if (hit.kind == HitKind::Head) impulse = impulse * 0.1f;
        setDame(other, hit, impulse);
        // Destroyed only after setDame, which still uses this object and its child.
        if (bolt) {
          gameObject().destroy();
          return;
        }
        break;
      }
      case HitKind::Prop:
        isDame = false;
        flight_.stickInto(other.gameObject());
        break;
      case HitKind::Floor:
        gameObject().destroy();
        return;
      case HitKind::Shield:
        battle_ui::playSound(battle_ui::kSoundArrowHit);
        isDame = false;
        knockShield(other.gameObject(), hit.target);
        game::missions::report(game::missions::Event::ShieldBroken);
        return;
      case HitKind::WitchShield:
        battle_ui::playSound(battle_ui::kSoundArrowHit);
        isDame = false;
        other.gameObject().destroy();
        gameObject().destroy();
        game::missions::report(game::missions::Event::ShieldBroken);
        return;
      case HitKind::Bomb: {
        battle_ui::playSound(battle_ui::kSoundArrowHit);
        // Without a bomber there is no blast, yet the sound plays and the arrow goes. The blast is
        // centred 5 units above the arrow.
        if (auto* bomber = hit.target ? hit.target->getComponent<EnemyCampaign>() : nullptr)
          bomber->deadBoom(gameObject().position().xy() + Vec2{0, 5}, EnemyCampaign::kBlastRadius);
        battle_ui::playSound(battle_ui::kSoundBoom);
        gameObject().destroy();
        return;
      }
      default:
        break;
    }
  }
  // Reached by hits that leave the arrow in place; the cases that return early destroy it or, for
  // a shield, drop the body in knockShield.
  if (!through) flight_.removeBody();
}

// With no walker the shield still falls; only the bearer's switch to its shieldless animation is
// left out.
void Arrow::knockShield(engine::GameObject& shield, engine::GameObject* holder) {
  flight_.removeBody();
  auto* walker = holder ? holder->getComponent<EnemyCampaign>() : nullptr;
  if (walker) {
    walker->isNoShield = true;
    walker->setAnim(EnemyCampaign::Anim::MoveNoShield, true);
  }
  // Into the shield, and the shield off the bearer into the world, once the step's contacts
  // are told: in that order, so the arrow falls with it.
  flight_.stickInto(shield);
  // The callback runs later, so it holds a handle and looks the shield up again instead of keeping
  // a reference that may be dead by then. It captures nothing of the arrow.
  const engine::ObjectHandle dropped = shield.handle();
  engine::World& w = world();
  w.physics().afterContacts([&w, dropped] {
    if (engine::GameObject* s = w.get(dropped, true)) EnemyCampaign::dropShield(*s, {50, 100});
  });
}

void Arrow::setDame(engine::Collider& other, const archery::Hit& hit, Vec2 force) {
  if (auto* fx = gameObject().child(0)) fx->setActive(false);
  const std::string& tag = other.tag();
  // Only head hits use crit, and the product is cut down to a whole number: 7 at 1.5 is 10.5 and
  // deals 10.
  const bool head = hit.kind == HitKind::Head;
  // A head hit is computed in double: a damage near the int range must not leave it.
  const int amount = head ? core::truncToInt(static_cast<double>(crit) * dame) : dame;
  engine::GameObject* owner = hit.target;
  // Stays false when no victim is found or changeBlood reports no change, so a blocked hit adds
  // nothing to the statistics and shows no head shot.
  bool hitCharacter = false;
  // The collider's layer picks the victim: the player comes from the single instance, while
  // enemies come from the hit's target, which may be null.
  switch (other.layer()) {
    case archery::kLayerPlayer:
      if (auto* archer = ArcherCharacter::instance)
        hitCharacter = archer->changeBlood(-amount, tag, force);
      break;
    case archery::kLayerBot:
      if (auto* bot = owner ? owner->getComponent<ArcherBot>() : nullptr)
        hitCharacter = bot->changeBlood(-amount, tag, force, skill);
      break;
    case archery::kLayerBotRun:
      if (auto* walker = owner ? owner->getComponent<EnemyCampaign>() : nullptr)
        hitCharacter = walker->changeBlood(-amount, tag, force, skill);
      break;
    default:
      break;
  }
  if (hitCharacter && other.layer() != archery::kLayerPlayer) {
    ++BattleStats::current().hits;
    if (head) ++BattleStats::current().headShots;
  }
  if (!head || !hitCharacter) return;
  if (other.layer() != archery::kLayerPlayer)
    game::missions::report(game::missions::Event::HeadShot);
  const Vec2 at = (other.layer() == archery::kLayerPlayer && ArcherCharacter::instance)
                      ? ArcherCharacter::instance->gameObject().position().xy()
                      : (owner ? owner->position().xy() : other.gameObject().position().xy());
  // Sound and vibration follow only when the label was really shown.
  if (battle_ui::showHeadShot(world(), at + Vec2{0, headShotPosY})) {
    battle_ui::playSound(battle_ui::kSoundHeadShot);
    battle_ui::vibrate(50);
  }
}

}  // namespace campaign
