// Bow: the aim, the dotted path and the launch of a hero archer, for the campaign's archer
// and the hunt's alike. Each holds one and tells it what its mode adds: the sound door, and
// what a loosed shot fires.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archery/aim_controls.h"
#include "archery/flight.h"
#include "engine/math.h"

namespace engine {
class Component;
class GameObject;
class Input;
class Skeleton;
}  // namespace engine

namespace archery {

struct Shooter;

class Bow {
 public:
  struct Mode {
    /// The mode's sound door.
    void (*playSound)(int index) = nullptr;
    /// Fires what a loosed shot fires (the archer's skill_ten).
    std::function<void()> shoot;
  };
  /// How a hero's arrow style reads: "<count>_<kind>", e.g. "2_typeB".
  struct ArrowStyle {
    std::string count;
    std::string kind;  // empty without a '_'
  };

  Bow(engine::Component& owner, Shooter& shooter, Mode mode);

  engine::Skeleton* animx() const;
  engine::GameObject* rotateObject() const;
  AimControls& controls() { return controls_; }
  /// The body and bow face left (for shots to the left).
  bool facingLeft() const { return facingLeft_; }

  /// The shooter's archerData becomes the chosen hero's; a hero not owned is told under
  /// `logTag` ("...; <playing> with a default record") and leaves the default record.
  /// Returns the chosen hero's id ("" without a roster).
  std::string takeChosenHero(const char* logTag, const char* playing);
  /// `want` when `list` has it, else `preferred` when it has that, else its first; "" for an
  /// empty list.
  static std::string pickTemplate(const std::vector<std::string>& list, const std::string& want,
                                  const std::string& preferred);
  /// The dots under the shooter's `dots`.
  void collectDots();

  /// One frame of the player's aim: a press starts a drag, moving it aims, a release of a
  /// drawn drag shoots and a short one does nothing; without a drag the keys and pad aim.
  /// False on the frame a drag is let go.
  bool aimFrame(const engine::Input& in);

  /// The hero model drops to `to` and lands.
  void jumpTo(engine::Vec2 to);
  void endJump();
  /// Animation `i` of StaticVar::animationName (looped for 1), back to idle after two of its
  /// lengths when `backToIdle`.
  void setAnim(int i, bool backToIdle);

  void showPath();
  void hidePath();
  /// The launch impulse of the current aim.
  engine::Vec2 forceAngle() const;
  /// The launch impulse at bow angle `angle` with the current draw and side.
  engine::Vec2 forceAt(float angle) const;
  engine::Vec2 pathPoint(engine::Vec2 start, engine::Vec2 velocity, float t) const;
  /// The bow back at rest.
  void resetBow();

  /// The start of a shot: the path goes, the release plays and sounds; the hero's arrow style.
  ArrowStyle loose();
  /// An arrow of the shooter's template at the spawn point, turned as it is, launched with
  /// `impulse`; null without a template or spawn point.
  engine::GameObject* launch(engine::Vec2 impulse);

 private:
  void aimTo(engine::Vec2 end);
  void aimByControls(const engine::Input& in);
  void showAim(const flight::DragAim& aim);
  void setFacingLeft(bool left);
  void syncBow();
  void moveTarget();
  void placePath();
  void afterShot();

  engine::Component& owner_;
  Shooter& s_;
  Mode mode_;
  AimControls controls_;
  bool facingLeft_ = false;
};

}  // namespace archery
