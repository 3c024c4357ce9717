// The player's archer: aiming by drag, the dotted path, shooting, health and death.
#include "campaign/archer_character.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "campaign/arrow.h"
#include "campaign/battle_result.h"
#include "campaign/battle_stats.h"
#include "campaign/battle_ui.h"
#include "campaign/campaign_controller.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "game/tutorial_steps.h"
#include "heroes/hero_controller.h"

namespace campaign {

namespace {

using engine::Vec2;
using engine::Vec3;

// Runs the hero's side of a campaign battle around bow_, which handles the aiming, the dots and
// the launch. awake claims the single instance, and start waits half a second before initStart
// readies hero, health and gem percentages and jumps into place. lateUpdate feeds input to the
// bow, whose shoot callback comes back through skill_ten to addArrow, where the projectile gets
// its damage. Hits arrive in changeBlood, and once blood reaches zero dead_ blocks both aiming and
// further hits.
int elementIndex(const std::string& skill) {
  // "Gem_Fire_Level1" -> "Fire"
  const size_t a = skill.find('_');
  if (a == std::string::npos) return -1;
  const size_t b = skill.find('_', a + 1);
  // For "Gem_Fire_Level1" a is 3 and b is 8, so four characters from index 4 are taken. With no
  // second underscore the npos length takes the rest, so "Gem_Fire" also gives "Fire".
  const std::string element = skill.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  const auto& ids = core::StaticVar::skillID;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == element) return static_cast<int>(i);
  return -1;
}

}  // namespace

ArcherCharacter::ArcherCharacter()
    : bow_(*this, *this, {.playSound = battle_ui::playSound, .shoot = [this] { skill_ten(); }}) {
  useHooks(engine::kHookLateUpdate);
}

void ArcherCharacter::awake() {
  if (!claimInstance()) return;
  initAwake();
}

void ArcherCharacter::start() {
  invoke("initStart", 0.5f, [this] { initStart(); });
}

void ArcherCharacter::initAwake() {
  bow_.collectDots();
  healing = 1;
  shield = 1;
  isShield = false;
}

void ArcherCharacter::initStart() {
  auto* cc = CampaignController::instance;
  engine::GameObject* parent = gameObject().parent();
  const Vec3 home = parent ? parent->position() : gameObject().position();
  if (cc) {
    cc->posHero_x = home.x;
    cc->posHero_y = home.y;
  }
  bow_.takeChosenHero("CAMPAIGN", "fighting");
  arrowTemplate.clear();
  if (auto* pl = core::PrefapsList::instance) {
    const std::string want = "Arrow_" + archerData.id;
    arrowTemplate = archery::Bow::pickTemplate(pl->arrowCharacter, want, "");
    // A fallback template is logged but still used; an empty pick leaves arrowTemplate empty
    // without a log line here.
    if (arrowTemplate != want && !arrowTemplate.empty())
      engine::logError("CAMPAIGN",
                       "no arrow template \"" + want + "\"; using \"" + arrowTemplate + "\"");
  }
  blood = archerData.bloodMax;
  HidePath();

  // The hero's portrait in the status area.
  if (cc)
    if (auto* tl = world().get(cc->topLeft))
      if (auto* portraits = tl->child(0))
        for (engine::GameObject* p : portraits->children())
          if (p->name() == archerData.id) {
            // The HUD pictures only the hero it expected; another one brings its own.
            if (auto* image = p->getComponent<engine::Image>(); image && image->sprite.empty())
              image->sprite = "Sprites\\Characters\\" + archerData.id + "\\Portrait";
            p->setActive(true);
            break;
          }

  // Cleared before summing, so a repeated set-up does not pile up. Gems of one element add
  // together, 10 and 15 giving 25, and names with no known element are skipped.
  skillPercent.assign(8, 0);
  for (const auto& s : archerData.skill) {
    const int e = elementIndex(s);
    if (e >= 0) skillPercent[e] += heroes::HeroController::caculatorGemNumeral(s);
  }

  // The first plays of levels 0 and 1 teach the game.
  if (auto* save = core::SaveGame::instance) {
    const int level = currentLevel();
    const bool first =
        save->commit("first play level " + std::to_string(level),
                     [level](core::Profile& p) { return markTutorialLevel(p, level); });
    // Has to follow the gem sums, which it overrides. Arrow::loadEffectSkill rolls in index order
    // and stops at the first success, so index 0 is zeroed to keep it from winning ahead of index
    // 1.
    if (first && level == 1) {
      skillPercent[0] = 0;
      skillPercent[1] = 100;
    }
    if (first && level == 0)
      if (auto* b = battle_ui::pauseButton()) b->setActive(false);
  }
  jump(home);
}

void ArcherCharacter::jump(Vec3 vec) {
  bow_.jumpTo({vec.x, vec.y + 0.35f});
}

void ArcherCharacter::lateUpdate() {
  auto* cc = CampaignController::instance;
  if (!cc || !cc->isBattle || cc->isGameOver || dead_) return;
  // When aimFrame returns false the shield mark is not refreshed this frame either.
  if (!bow_.aimFrame(world().input())) return;
  if (auto* mark = world().get(shieldMark))
    if (mark->activeSelf() != isShield) mark->setActive(isShield);
}

void ArcherCharacter::skill_ten() {
  if (bow_.loose().count != "1") return;  // multi-arrow styles are carried by no hero
  // The shot the dots showed: for a drag straight up or down, picking the side by comparing
  // x alone would send it the other way.
  addArrow(GetForceAngel());
}

void ArcherCharacter::addArrow(Vec2 direction) {
  engine::GameObject* a = bow_.launch(direction);
  // A launch that yields no object counts no shot and leaves the tutorial step alone.
  if (!a) return;
  if (auto* c = a->getComponent<Arrow>()) {
    c->dame = archerData.dameMax;
    c->crit = archerData.crit;
    c->check_right_left = angle_ADD == 180;
  }
  ++BattleStats::current().shots;
  battle_ui::setTutorial(game::first_play::kAim);
}

// Returns false when the hit changed nothing, which Arrow::setDame relies on to leave out the head
// shot effects.
bool ArcherCharacter::changeBlood(int i, const std::string& /*tag*/, Vec2 /*force*/) {
  if (dead_) return false;
  if (i < 0 && isShield) {
    // The shield button's bubble takes this hit and bursts.
    isShield = false;
    if (auto* mark = world().get(shieldMark)) mark->setActive(false);
    return false;
  }
  // Only blood really lost is counted: a hit of 50 on 30 blood adds 30. It must run before blood
  // changes.
  if (i < 0) BattleStats::current().damageTaken += std::min(-i, std::max(blood, 0));
  blood += i;
  const Vec2 at = gameObject().position().xy();
  if (i <= 0) {
    battle_ui::showHealthFigure(world(), at, i);
    battle_ui::vibrate(50);
    // Clamping to exactly 0 is what lets the death test below catch overkill.
    if (blood < 0) blood = 0;
  } else {
    if (blood > archerData.bloodMax) blood = archerData.bloodMax;
    battle_ui::showHealthFigure(world(), at, i);
  }
  // The bar shows the share left, 45 of 60 giving 0.75; a maximum of zero or less shows it empty
  // instead of dividing.
  auto* cc = CampaignController::instance;
  if (cc)
    if (auto* bar = world().get(cc->bloodCharacter))
      if (auto* img = bar->getComponent<engine::Image>())
        img->fillAmount = archerData.bloodMax > 0
                              ? static_cast<float>(blood) / static_cast<float>(archerData.bloodMax)
                              : 0.f;
  if (blood == 0) {
    // Set first, so a hit landing during the fall returns early and cannot end the battle twice.
    dead_ = true;
    HidePath();
    if (auto* c1 = gameObject().child(1)) c1->setActive(false);
    // Stopped before cc->dead, so that routines started by that call are not cut off with the old
    // ones.
    if (cc) cc->stopAllRoutines();
    dead("bone", {-1300, 1000});
    if (cc) cc->dead(Fallen::Hero);
  }
  return true;
}

void ArcherCharacter::dead(const std::string& targetPart, Vec2 force) {
  auto* s = animx();
  if (!s || !s->rig() || s->rig()->ragdoll.empty()) return;
  if (s->ragdoll(force, targetPart)) battle_ui::playSound(battle_ui::kSoundHeroDead);
}

// Handles that no longer resolve are skipped, so the result can be shorter than points and its
// indices need not match.
std::vector<Vec2> ArcherCharacter::pointPositions() const {
  std::vector<Vec2> out;
  for (auto h : points)
    if (auto* p = world().get(h)) out.push_back(p->position().xy());
  return out;
}

}  // namespace campaign
