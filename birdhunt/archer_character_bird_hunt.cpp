// The hunt's archer: aiming to either side by drag, the dotted path, and shooting.
#include "birdhunt/archer_character_bird_hunt.h"

#include <cmath>

#include "birdhunt/arrow_bird_hunt.h"
#include "birdhunt/bird_hunt_controller.h"
#include "birdhunt/hunt_ui.h"
#include "campaign/flight.h"
#include "campaign/path_dots.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tweens.h"
#include "game/mission_events.h"
#include "heroes/hero_controller.h"

namespace birdhunt {

namespace {

using engine::Vec2;
using engine::Vec3;
namespace flight = campaign::flight;
namespace path_dots = campaign::path_dots;

constexpr float kTypeBGap = 0.15f;
constexpr const char* kFallbackArrow = "Arrow_Archer_1";

}  // namespace

ArcherCharacterBirdHunt::ArcherCharacterBirdHunt() {
  useHooks(engine::kHookLateUpdate);
}

void ArcherCharacterBirdHunt::awake() {
  claimInstance();
}

void ArcherCharacterBirdHunt::start() {
  if (instance != this) return;
  initStart();
}

engine::Skeleton* ArcherCharacterBirdHunt::animx() const {
  auto* o = world().get(animxObject);
  return o ? o->getComponent<engine::Skeleton>() : nullptr;
}

engine::GameObject* ArcherCharacterBirdHunt::rotateObject() const {
  return world().get(rotateOb);
}

void ArcherCharacterBirdHunt::initStart() {
  archerData = core::ArcherData{};
  std::string heroId;
  if (auto* hc = heroes::HeroController::instance) {
    // The roster loads a moment after the screen starts; the hunt needs it now.
    if (hc->heroListData.empty()) hc->loadHeroOwnUI();
    heroId = hc->heroChoose;
    bool found = false;
    for (const auto& h : hc->heroListOwn)
      if (h && h->id == heroId) {
        archerData = *h;
        found = true;
        break;
      }
    if (!found)
      engine::logError(
          "HUNT", "chosen hero \"" + heroId + "\" is not owned; hunting with a default record");
  }
  arrowTemplate.clear();
  if (auto* pl = core::PrefapsList::instance) {
    const std::string want = "Arrow_" + heroId;
    std::string fallback;
    for (const auto& n : pl->arrowBirdHunt) {
      if (n == want) arrowTemplate = n;
      if (n == kFallbackArrow) fallback = n;
    }
    if (arrowTemplate.empty()) {
      if (fallback.empty() && !pl->arrowBirdHunt.empty()) fallback = pl->arrowBirdHunt.front();
      engine::logError("HUNT", "no arrow template \"" + want + "\"; using \"" + fallback + "\"");
      arrowTemplate = fallback;
    }
  }
  projectilesPath = path_dots::collect(world(), dots);
  HidePath();
  engine::GameObject* parent = gameObject().parent();
  jump(parent ? parent->position() : gameObject().position());
}

void ArcherCharacterBirdHunt::jump(Vec3 position) {
  setAnim(1, false);
  world().tweens().moveTo(gameObject().handle(), {position.x, position.y}, 1.3f,
                          {.ease = engine::Ease::InQuad, .onComplete = [this] { endJump(); }});
}

void ArcherCharacterBirdHunt::endJump() {
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_jump", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
}

void ArcherCharacterBirdHunt::setAnim(int i, bool b) {
  auto* s = animx();
  const auto& names = core::StaticVar::animationName;
  if (!s || i < 0 || i >= static_cast<int>(names.size())) return;
  const std::string& name = names[static_cast<size_t>(i)];
  if (s->animation().currentName(0) == name) return;
  s->animation().setAnimation(0, name, i == 1);
  if (b) s->animation().addAnimation(0, "idle", true, 2 * s->animation().duration(name));
}

void ArcherCharacterBirdHunt::lateUpdate() {
  auto* hunt = BirdHuntController::instance;
  if (!hunt || !hunt->isBattle || hunt->isGameOver) return;
  const engine::Input& in = world().input();
  if (in.pointerDown()) {
    posStart = posEnd = in.pointerWorldPosition();
    isClicked = true;
    controls_.disengage();
    hunt_ui::playSound(hunt_ui::kSoundBowThrow);
  }
  if (in.pointerUp() && isClicked) {
    if ((posEnd - posStart).length() > 1) {
      setAim(posStart, posEnd);
      skill_ten();
    } else {
      HidePath();
      setAnim(0, true);
    }
    isClicked = false;
    posStart = posEnd = {0, 0};
    invoke("resetArrow", 0.1f, [this] { resetArrow(); });
    return;
  }
  if (isClicked)
    aimTo(in.pointerWorldPosition());
  else
    aimByControls(in);
}

void ArcherCharacterBirdHunt::aimByControls(const engine::Input& in) {
  if (world().clock().timeScale() <= 0) return;  // paused: space and A belong to the menus
  const campaign::AimControls::Frame f = controls_.update(in, world().clock().deltaTime());
  if (f.aiming) {
    setAim(controls_.aim());
    setAnim(4, false);
    ShowPath();
    placePath();
  }
  if (!f.loose) return;
  setAim(controls_.aim());
  hunt_ui::playSound(hunt_ui::kSoundBowThrow);
  skill_ten();
  invoke("resetArrow", 0.1f, [this] { resetArrow(); });
}

void ArcherCharacterBirdHunt::aimTo(Vec2 end) {
  posEnd = end;
  if (!((posEnd - posStart).length() > 1)) {
    HidePath();
    return;
  }
  setAim(posStart, posEnd);
  setAnim(4, false);
  ShowPath();
  placePath();
}

void ArcherCharacterBirdHunt::setAim(Vec2 start, Vec2 end) {
  // Slingshot: dragged left shoots right with the body mirrored, and the reverse.
  setAim(flight::aimFromDrag(start, end, archerData.maxForce));
}

void ArcherCharacterBirdHunt::setAim(const flight::DragAim& aim) {
  setMirrored(!aim.shootsLeft);
  angle_ADD = static_cast<int>(aim.angleAdd);
  if (auto* bow = rotateObject()) bow->transform().localRotation = aim.angle;
  if (auto* s = animx()) {
    // The bow bone against the skeleton's unmirrored axis; mirroring turns it to the shot.
    const bool flipped = s->mirrored();
    s->setBoneRotationOverride("bow", flipped ? -aim.angle : aim.angle,
                               engine::BoneSpace::Skeleton);
  }
  moveTarget();
  length = aim.length;
}

void ArcherCharacterBirdHunt::setMirrored(bool m) {
  mirrored_ = m;
  // Our rigs are drawn facing right, so the body is turned round when shooting left.
  if (auto* s = animx()) s->setMirrored(!m);
  // The bow part turns with the body so its children (spawn point, marker) face the shot.
  if (auto* bow = rotateObject()) {
    bow->transform().flipY = !m;
    Vec3& p = bow->transform().localPosition;
    p.x = m ? std::fabs(p.x) : -std::fabs(p.x);
  }
}

void ArcherCharacterBirdHunt::moveTarget() {
  auto* t = world().get(target);
  auto* bow = rotateObject();
  if (!t || !bow || !bow->child(0) || bow->child(0) == t) return;
  t->setPosition(bow->child(0)->position());
}

Vec2 ArcherCharacterBirdHunt::GetForceAngel() const {
  auto* bow = rotateObject();
  const float z = bow ? bow->transform().localRotation : 0;
  return flight::GetForceAngel(z, static_cast<float>(angle_ADD), length);
}

Vec2 ArcherCharacterBirdHunt::shotAt(float angle) const {
  return flight::GetForceAngel(angle, static_cast<float>(angle_ADD), length);
}

Vec2 ArcherCharacterBirdHunt::PathPoint(Vec2 start, Vec2 velocity, float t) const {
  return flight::PathPoint(start, velocity, t, world().physics().gravity());
}

void ArcherCharacterBirdHunt::placePath() {
  auto* spawn = world().get(diemsinh_ten);
  if (!spawn) return;
  path_dots::place(world(), projectilesPath, spawn->position().xy(),
                   GetForceAngel() * (1 / flight::kArrowMass));
}

void ArcherCharacterBirdHunt::ShowPath() {
  path_dots::show(world(), projectilesPath);
}

void ArcherCharacterBirdHunt::HidePath() {
  path_dots::hide(world(), projectilesPath);
}

void ArcherCharacterBirdHunt::resetArrow() {
  if (auto* bow = rotateObject()) bow->transform().localRotation = 0;
  if (auto* s = animx()) s->setBoneRotationOverride("bow", 0, engine::BoneSpace::Skeleton);
  moveTarget();
}

void ArcherCharacterBirdHunt::skill_ten() {
  HidePath();
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_attack", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
  hunt_ui::playSound(hunt_ui::kSoundBowHit);
  const std::string& style = archerData.arrow;
  const size_t cut = style.find('_');
  const std::string count = style.substr(0, cut);
  const std::string kind = cut == std::string::npos ? "" : style.substr(cut + 1);
  const int n = count == "2" ? 2 : count == "3" ? 3 : 1;
  if (n > 1) game::missions::report(game::missions::Event::MultiArrowShot);
  if (n == 1) {
    // The shot the dots showed, on the side the drag chose: a drag straight up or down
    // shoots the way the path pointed.
    addArrow(GetForceAngel());
  } else if (kind == "typeB") {
    addArrowTypeB(n);
  } else {
    addArrowTypeA(n);
  }
}

void ArcherCharacterBirdHunt::addArrowTypeA(int n) {
  auto* bow = rotateObject();
  const float angle = bow ? bow->transform().localRotation : 0;
  const float spread = core::StaticVar::Angles;
  addArrow(shotAt(angle + spread));
  addArrow(shotAt(angle - spread));
  if (n >= 3) addArrow(shotAt(angle));
}

void ArcherCharacterBirdHunt::addArrowTypeB(int n) {
  const Vec2 direction = GetForceAngel();
  const bool left = angle_ADD == 180;
  auto volley = [](ArcherCharacterBirdHunt* self, Vec2 d, bool toLeft,
                   int count) -> engine::Routine {
    for (int i = 0; i < count; ++i) {
      if (i > 0) co_await engine::WaitSeconds{kTypeBGap};
      const int keep = self->angle_ADD;
      self->angle_ADD = toLeft ? 180 : 0;
      self->addArrow(d);
      self->angle_ADD = keep;
    }
  };
  startRoutine(volley(this, direction, left, n));
}

void ArcherCharacterBirdHunt::addArrow(Vec2 direction) {
  auto* pl = core::PrefapsList::instance;
  auto* spawn = world().get(diemsinh_ten);
  if (!pl || !spawn || arrowTemplate.empty()) return;
  engine::GameObject* a = pl->instantiate(arrowTemplate, nullptr, spawn->position());
  if (!a) return;
  a->transform().localRotation = spawn->rotation();
  arrow = a->handle();
  if (auto* c = a->getComponent<ArrowBirdHunt>()) {
    c->dame = archerData.dameMax;
    c->crit = archerData.crit;
    c->check_right_left = angle_ADD == 180;
  }
  if (auto* rb = a->getComponent<engine::Rigidbody>()) rb->launch(direction);
}

}  // namespace birdhunt
