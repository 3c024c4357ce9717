// A hero archer's aim by drag, keys or pad, its dotted path, and the shot.
#include "archery/bow.h"

#include <cmath>

#include "archery/path_dots.h"
#include "archery/shooter.h"
#include "archery/sounds.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tweens.h"
#include "heroes/hero_controller.h"

namespace archery {

using engine::Vec2;
using engine::Vec3;

Bow::Bow(engine::Component& owner, Shooter& shooter, Mode mode)
    : owner_(owner), s_(shooter), mode_(std::move(mode)) {}

// The handle is looked up anew on each call, so the result can be null at any time and callers
// check it.
engine::Skeleton* Bow::animx() const {
  auto* o = owner_.world().get(s_.animxObject);
  return o ? o->getComponent<engine::Skeleton>() : nullptr;
}

engine::GameObject* Bow::rotateObject() const {
  return owner_.world().get(s_.rotateOb);
}

std::string Bow::takeChosenHero(const char* logTag, const char* playing) {
  // Cleared first, so that without a roster or a match the previous hero's record does not linger.
  s_.archerData = core::ArcherData{};
  auto* hc = heroes::HeroController::instance;
  if (!hc) return "";
  bool found = false;
  for (const auto& h : hc->heroListOwn)
    if (h && h->id == hc->heroChoose) {
      // This is a copy: later changes to the roster's entry do not reach the shooter until this
      // runs again.
      s_.archerData = *h;
      found = true;
      break;
    }
  if (!found)
    engine::logError(logTag, "chosen hero \"" + hc->heroChoose + "\" is not owned; " + playing +
                                 " with a default record");
  return hc->heroChoose;
}

std::string Bow::pickTemplate(const std::vector<std::string>& list, const std::string& want,
                              const std::string& preferred) {
  std::string fallback;
  for (const auto& n : list) {
    if (n == want) return n;
    // Only noted, not returned, because `want` may still come later in the list.
    if (n == preferred) fallback = n;
  }
  if (fallback.empty() && !list.empty()) fallback = list.front();
  return fallback;
}

void Bow::collectDots() {
  s_.projectilesPath = path_dots::collect(owner_.world(), s_.dots);
}

bool Bow::aimFrame(const engine::Input& in) {
  if (in.pointerDown()) {
    // Both ends start at the same point, so a press and release within one frame measures 0 and
    // takes the short-drag branch below.
    s_.posStart = s_.posEnd = in.pointerWorldPosition();
    s_.isClicked = true;
    controls_.disengage();
    mode_.playSound(kSoundBowThrow);
  }
  if (in.pointerUp() && s_.isClicked) {
    // The same limit of 1 unit as in aimFromDrag(), so the aim computed here is a drawn one.
    // posEnd is from the last held frame; the pointer's position at release is not read.
    if ((s_.posEnd - s_.posStart).length() > 1) {
      // The aim of the last held frame; facing, side and draw stay as they were.
      const flight::DragAim aim =
          flight::aimFromDrag(s_.posStart, s_.posEnd, s_.archerData.maxForce);
      // forceAngle() reads the angle back from this rotation, so it has to be set before shoot()
      // runs.
      if (auto* bow = rotateObject()) bow->transform().localRotation = aim.angle;
      syncBow();
      moveTarget();
      mode_.shoot();
    } else {
      hidePath();
      setAnim(0, true);
    }
    s_.isClicked = false;
    s_.posStart = s_.posEnd = {0, 0};
    // Runs after a short drag too, so the bow returns to rest either way.
    afterShot();
    return false;
  }
  if (s_.isClicked)
    aimTo(in.pointerWorldPosition());
  else
    aimByControls(in);
  return true;
}

void Bow::aimTo(Vec2 end) {
  s_.posEnd = end;
  // Dragging from (5, 0) to (2, -4) with maxForce 100 gives a distance of 5, a shot to the right
  // at about 53 degrees and a draw of sqrt(5 / 30), about 0.41.
  const flight::DragAim aim = flight::aimFromDrag(s_.posStart, end, s_.archerData.maxForce);
  if (!aim.drawn) {
    hidePath();
    return;
  }
  showAim(aim);
}

void Bow::aimByControls(const engine::Input& in) {
  engine::World& world = owner_.world();
  if (world.clock().timeScale() <= 0) return;  // paused: space and A belong to the menus
  const AimControls::Frame f = controls_.update(in, world.clock().deltaTime());
  // showAim() writes the rotation, angle_ADD and length that forceAngle() computes from, which is
  // why the loosing frame below calls it again even if this one did not aim.
  if (f.aiming) showAim(controls_.aim());
  if (!f.loose) return;
  // The shot the drag path would make with this aim.
  showAim(controls_.aim());
  mode_.playSound(kSoundBowThrow);
  mode_.shoot();
  afterShot();
}

void Bow::afterShot() {
  // The callback holds `this`, so the Bow must still exist when the 0.1 s are over.
  owner_.invoke("resetArrow", 0.1f, [this] { resetBow(); });
}

// The order matters: syncBow() needs the new facing and rotation, and placePath() needs the
// rotation, angle_ADD and length as well as the spawn point already turned with the bow.
void Bow::showAim(const flight::DragAim& aim) {
  setFacingLeft(aim.shootsLeft);
  s_.angle_ADD = static_cast<int>(aim.angleAdd);
  if (auto* bow = rotateObject()) bow->transform().localRotation = aim.angle;
  syncBow();
  moveTarget();
  s_.length = aim.length;
  setAnim(4, false);
  showPath();
  placePath();
}

void Bow::setFacingLeft(bool left) {
  facingLeft_ = left;
  // Our rigs are drawn facing right: the body is turned round for shots to the left.
  if (auto* s = animx()) s->setMirrored(left);
  // The bow part turns with the body, so its children (spawn point, marker) face the shot.
  if (auto* bow = rotateObject()) {
    // The sign is set from fabs rather than flipped, so repeated calls for the same side change
    // nothing: x = 0.3 becomes -0.3 facing left and stays there.
    bow->transform().flipY = left;
    Vec3& p = bow->transform().localPosition;
    p.x = left ? -std::fabs(p.x) : std::fabs(p.x);
  }
}

void Bow::syncBow() {
  auto* s = animx();
  auto* bow = rotateObject();
  if (!s || !bow) return;
  // The bow bone against the skeleton's unmirrored axis; mirroring turns it to the shot.
  const float a = bow->transform().localRotation;
  // A bow rotation of 20 goes in as -20 while facing left and as 20 while facing right.
  s->setBoneRotationOverride("bow", facingLeft_ ? -a : a, engine::BoneSpace::Skeleton);
}

void Bow::moveTarget() {
  auto* t = owner_.world().get(s_.target);
  auto* bow = rotateObject();
  // Nothing to do when the target is itself the bow's first child, since it already rides on the
  // bow.
  if (!t || !bow || !bow->child(0) || bow->child(0) == t) return;
  t->setPosition(bow->child(0)->position());
}

void Bow::resetBow() {
  // Only the angle is reset; the facing, angle_ADD and length keep the last aim's values.
  if (auto* bow = rotateObject()) bow->transform().localRotation = 0;
  if (auto* s = animx()) s->setBoneRotationOverride("bow", 0, engine::BoneSpace::Skeleton);
  moveTarget();
}

void Bow::jumpTo(Vec2 to) {
  setAnim(1, false);
  owner_.world().tweens().moveTo(
      owner_.gameObject().handle(), to, 1.3f,
      {.ease = engine::Ease::InQuad, .onComplete = [this] { endJump(); }});
}

void Bow::endJump() {
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_jump", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
}

void Bow::setAnim(int i, bool backToIdle) {
  auto* s = animx();
  const auto& names = core::StaticVar::animationName;
  if (!s || i < 0 || i >= static_cast<int>(names.size())) return;
  const std::string& name = names[static_cast<size_t>(i)];
  // showAim() asks for its animation on every aiming frame, and this keeps the clip from
  // restarting each time. It also means that no idle is queued when the clip is already current.
  if (s->animation().currentName(0) == name) return;
  s->animation().setAnimation(0, name, i == 1);
  // For a clip of 0.5 s the delay passed is 1 s.
  if (backToIdle) s->animation().addAnimation(0, "idle", true, 2 * s->animation().duration(name));
}

void Bow::showPath() {
  path_dots::show(owner_.world(), s_.projectilesPath);
}

void Bow::hidePath() {
  path_dots::hide(owner_.world(), s_.projectilesPath);
}

Vec2 Bow::forceAngle() const {
  auto* bow = rotateObject();
  return forceAt(bow ? bow->transform().localRotation : 0);
}

Vec2 Bow::forceAt(float angle) const {
  // Half a draw at bow angle 30 shooting left (angle_ADD 180) gives an impulse of half
  // StaticVar::maxForce pointing at 210 degrees.
  return flight::GetForceAngel(angle, static_cast<float>(s_.angle_ADD), s_.length);
}

Vec2 Bow::pathPoint(Vec2 start, Vec2 velocity, float t) const {
  return flight::PathPoint(start, velocity, t, owner_.world().physics().gravity());
}

void Bow::placePath() {
  engine::World& world = owner_.world();
  auto* spawn = world.get(s_.diemsinh_ten);
  if (!spawn) return;
  // PathPoint() wants a velocity, so the impulse is divided by the arrow's mass: 100 becomes 50.
  path_dots::place(world, s_.projectilesPath, spawn->position().xy(),
                   forceAngle() * (1 / flight::kArrowMass));
}

Bow::ArrowStyle Bow::loose() {
  hidePath();
  if (auto* s = animx()) {
    s->animation().setAnimation(0, "end_attack", false);
    s->animation().addAnimation(0, "idle", true, 0);
  }
  mode_.playSound(kSoundBowHit);
  const std::string& style = s_.archerData.arrow;
  // "2_typeB" is cut at index 1 into "2" and "typeB". Without a '_' the whole style becomes the
  // count, because substr() up to npos takes everything.
  const size_t cut = style.find('_');
  return {style.substr(0, cut), cut == std::string::npos ? "" : style.substr(cut + 1)};
}

engine::GameObject* Bow::launch(Vec2 impulse) {
  auto* pl = core::PrefapsList::instance;
  engine::World& world = owner_.world();
  auto* spawn = world.get(s_.diemsinh_ten);
  if (!pl || !spawn || s_.arrowTemplate.empty()) return nullptr;
  engine::GameObject* a = pl->instantiate(s_.arrowTemplate, nullptr, spawn->position());
  if (!a) return nullptr;
  a->transform().localRotation = spawn->rotation();
  // Holds the latest arrow only; launching several in one shot leaves the last one here.
  s_.arrow = a->handle();
  if (auto* rb = a->getComponent<engine::Rigidbody>()) rb->launch(impulse);
  return a;
}

}  // namespace archery
