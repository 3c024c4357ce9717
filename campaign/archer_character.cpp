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
#include "campaign/flight.h"
#include "campaign/path_dots.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "heroes/hero_controller.h"

namespace campaign {

namespace {

using engine::Vec2;
using engine::Vec3;

int elementIndex(const std::string& skill) {
  // "Gem_Fire_Level1" -> "Fire"
  const size_t a = skill.find('_');
  if (a == std::string::npos) return -1;
  const size_t b = skill.find('_', a + 1);
  const std::string element = skill.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  const auto& ids = core::StaticVar::skillID;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == element) return static_cast<int>(i);
  return -1;
}

}  // namespace

ArcherCharacter::ArcherCharacter() {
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
  projectilesPath = path_dots::collect(world(), dots);
  healing = 1;
  shield = 1;
  isShield = false;
}

engine::Skeleton* ArcherCharacter::animx() const {
  auto* o = world().get(animxObject);
  return o ? o->getComponent<engine::Skeleton>() : nullptr;
}

engine::GameObject* ArcherCharacter::rotateObject() const {
  return world().get(rotateOb);
}

void ArcherCharacter::initStart() {
  auto* cc = CampaignController::instance;
  engine::GameObject* parent = gameObject().parent();
  const Vec3 home = parent ? parent->position() : gameObject().position();
  if (cc) {
    cc->posHero_x = home.x;
    cc->posHero_y = home.y;
  }
  archerData = core::ArcherData{};
  if (auto* hc = heroes::HeroController::instance) {
    bool found = false;
    for (const auto& h : hc->heroListOwn)
      if (h && h->id == hc->heroChoose) {
        archerData = *h;
        found = true;
        break;
      }
    if (!found)
      engine::logError("CAMPAIGN", "chosen hero \"" + hc->heroChoose +
                                       "\" is not owned; fighting with a default record");
  }
  arrowTemplate.clear();
  if (auto* pl = core::PrefapsList::instance) {
    const std::string want = "Arrow_" + archerData.id;
    for (const auto& n : pl->arrowCharacter)
      if (n == want) {
        arrowTemplate = n;
        break;
      }
    if (arrowTemplate.empty() && !pl->arrowCharacter.empty()) {
      engine::logError("CAMPAIGN", "no arrow template \"" + want + "\"; using \"" +
                                       pl->arrowCharacter.front() + "\"");
      arrowTemplate = pl->arrowCharacter.front();
    }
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
  setAnim(1, false);
  world().tweens().moveTo(gameObject().handle(), {vec.x, vec.y + 0.35f}, 1.3f,
                          {.ease = engine::Ease::InQuad, .onComplete = [this] { endJump(); }});
}

void ArcherCharacter::endJump() {
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_jump", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
}

void ArcherCharacter::setAnim(int i, bool b) {
  auto* s = animx();
  const auto& names = core::StaticVar::animationName;
  if (!s || i < 0 || i >= static_cast<int>(names.size())) return;
  const std::string& name = names[i];
  if (s->animation().currentName(0) == name) return;
  s->animation().setAnimation(0, name, i == 1);
  if (b) s->animation().addAnimation(0, "idle", true, 2 * s->animation().duration(name));
}

void ArcherCharacter::lateUpdate() {
  auto* cc = CampaignController::instance;
  if (!cc || !cc->isBattle || cc->isGameOver || dead_) return;
  const engine::Input& in = world().input();
  if (in.pointerDown()) {
    const Vec2 p = in.pointerWorldPosition();
    posStart_x = p.x;
    posStart_y = p.y;
    posEnd_x = p.x;
    posEnd_y = p.y;
    isClicked = true;
    controls_.disengage();
    battle_ui::playSound(battle_ui::kSoundBowThrow);
  }
  if (in.pointerUp() && isClicked) {
    const Vec2 start{posStart_x, posStart_y}, end{posEnd_x, posEnd_y};
    if ((end - start).length() > 1) {
      // The aim of the last held frame; facing and angle_ADD stay as they were.
      const flight::DragAim aim = flight::aimFromDrag(start, end, archerData.maxForce);
      if (auto* bow = rotateObject()) bow->transform().localRotation = aim.angle;
      syncBow();
      moveTarget();
      skill_ten();
    } else {
      HidePath();
      setAnim(0, true);
    }
    isClicked = false;
    posStart_x = posStart_y = posEnd_x = posEnd_y = 0;
    invoke("resetArrow", 0.1f, [this] { resetArrow(); });
    return;
  }
  if (isClicked)
    aimTo(in.pointerWorldPosition());
  else
    aimByControls(in);
  if (auto* mark = world().get(shieldMark))
    if (mark->activeSelf() != isShield) mark->setActive(isShield);
}

void ArcherCharacter::aimTo(Vec2 end) {
  posEnd_x = end.x;
  posEnd_y = end.y;
  const Vec2 start{posStart_x, posStart_y};
  const flight::DragAim aim = flight::aimFromDrag(start, end, archerData.maxForce);
  if (!aim.drawn) {
    HidePath();
    return;
  }
  showAim(aim);
}

void ArcherCharacter::aimByControls(const engine::Input& in) {
  if (world().clock().timeScale() <= 0) return;  // paused: space and A belong to the menus
  const AimControls::Frame f = controls_.update(in, world().clock().deltaTime());
  if (f.aiming) showAim(controls_.aim());
  if (!f.loose) return;
  // The shot the drag path would make with this aim.
  showAim(controls_.aim());
  battle_ui::playSound(battle_ui::kSoundBowThrow);
  skill_ten();
  invoke("resetArrow", 0.1f, [this] { resetArrow(); });
}

void ArcherCharacter::showAim(const flight::DragAim& aim) {
  setFacingLeft(aim.shootsLeft);
  angle_ADD = static_cast<int>(aim.angleAdd);
  if (auto* bow = rotateObject()) bow->transform().localRotation = aim.angle;
  syncBow();
  moveTarget();
  length = aim.length;
  setAnim(4, false);
  ShowPath();
  placePath();
}

void ArcherCharacter::setFacingLeft(bool left) {
  facingLeft_ = left;
  if (auto* s = animx()) s->setMirrored(left);
  // The bow part mirrors with the body, so its children (spawn point, marker) face the shot.
  if (auto* bow = rotateObject()) {
    bow->transform().flipY = left;
    Vec3& p = bow->transform().localPosition;
    p.x = left ? -std::fabs(p.x) : std::fabs(p.x);
  }
}

void ArcherCharacter::syncBow() {
  auto* s = animx();
  auto* bow = rotateObject();
  if (!s || !bow) return;
  // The bow bone against the skeleton's unmirrored axis; mirroring turns it to the shot.
  const float a = bow->transform().localRotation;
  s->setBoneRotationOverride("bow", facingLeft_ ? -a : a, engine::BoneSpace::Skeleton);
}

void ArcherCharacter::moveTarget() {
  auto* t = world().get(target);
  auto* bow = rotateObject();
  if (!t || !bow || !bow->child(0) || bow->child(0) == t) return;
  t->setPosition(bow->child(0)->position());
}

Vec2 ArcherCharacter::GetForceAngel() const {
  auto* bow = rotateObject();
  const float z = bow ? bow->transform().localRotation : 0;
  return flight::GetForceAngel(z, static_cast<float>(angle_ADD), length);
}

Vec2 ArcherCharacter::PathPoint(Vec2 startP, Vec2 startVel, float t) const {
  return flight::PathPoint(startP, startVel, t, world().physics().gravity());
}

void ArcherCharacter::placePath() {
  auto* spawn = world().get(diemsinh_ten);
  if (!spawn) return;
  path_dots::place(world(), projectilesPath, spawn->position().xy(),
                   GetForceAngel() * (1 / flight::kArrowMass));
}

void ArcherCharacter::ShowPath() {
  path_dots::show(world(), projectilesPath);
}

void ArcherCharacter::HidePath() {
  path_dots::hide(world(), projectilesPath);
}

void ArcherCharacter::resetArrow() {
  if (auto* bow = rotateObject()) bow->transform().localRotation = 0;
  syncBow();
  moveTarget();
}

void ArcherCharacter::skill_ten() {
  HidePath();
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_attack", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
  battle_ui::playSound(battle_ui::kSoundBowHit);
  const std::string& style = archerData.arrow;
  const std::string count = style.substr(0, style.find('_'));
  if (count != "1") return;  // multi-arrow styles are carried by no hero
  // The shot the dots showed: for a drag straight up or down, picking the side by comparing
  // x alone would send it the other way.
  addArrow(GetForceAngel());
}

void ArcherCharacter::addArrow(Vec2 direction) {
  auto* pl = core::PrefapsList::instance;
  auto* spawn = world().get(diemsinh_ten);
  if (!pl || !spawn || arrowTemplate.empty()) return;
  engine::GameObject* a = pl->instantiate(arrowTemplate, nullptr, spawn->position());
  if (!a) return;
  a->transform().localRotation = spawn->rotation();
  arrow = a->handle();
  if (auto* c = a->getComponent<Arrow>()) {
    c->dame = archerData.dameMax;
    c->crit = archerData.crit;
    c->check_right_left = angle_ADD == 180;
  }
  if (auto* rb = a->getComponent<engine::Rigidbody>()) rb->launch(direction);
  ++BattleStats::current().shots;
  battle_ui::setTutorial(6);
}

bool ArcherCharacter::changeBlood(int i, const std::string& /*tag*/, Vec2 /*force*/) {
  if (dead_) return false;
  if (i < 0 && isShield) {
    // The shield button's bubble takes this hit and bursts.
    isShield = false;
    if (auto* mark = world().get(shieldMark)) mark->setActive(false);
    return false;
  }
  if (i < 0) BattleStats::current().damageTaken += std::min(-i, std::max(blood, 0));
  blood += i;
  const Vec2 at = gameObject().position().xy();
  if (i <= 0) {
    battle_ui::showHealthFigure(world(), at, i);
    battle_ui::vibrate(50);
    if (blood < 0) blood = 0;
  } else {
    if (blood > archerData.bloodMax) blood = archerData.bloodMax;
    battle_ui::showHealthFigure(world(), at, i);
  }
  auto* cc = CampaignController::instance;
  if (cc)
    if (auto* bar = world().get(cc->bloodCharacter))
      if (auto* img = bar->getComponent<engine::Image>())
        img->fillAmount = archerData.bloodMax > 0
                              ? static_cast<float>(blood) / static_cast<float>(archerData.bloodMax)
                              : 0.f;
  if (blood == 0) {
    dead_ = true;
    HidePath();
    if (auto* c1 = gameObject().child(1)) c1->setActive(false);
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

std::vector<Vec2> ArcherCharacter::pointPositions() const {
  std::vector<Vec2> out;
  for (auto h : points)
    if (auto* p = world().get(h)) out.push_back(p->position().xy());
  return out;
}

}  // namespace campaign
