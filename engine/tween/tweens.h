// The world's running tweens: moves, scales, turns, fades, shakes and plain values over time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object/handle.h"
#include "engine/object/value.h"
#include "engine/tween/ease.h"

namespace engine {

class Fadeable;
class GameObject;
class World;

/// Names one tween for cancel(); 0 means none was started.
using TweenId = uint64_t;

enum class Space : uint8_t { World, Local };
enum class Loop : uint8_t { None, Restart, PingPong };
/// Game time stops while timeScale is 0 (pause); real time keeps going (pause menus).
enum class TweenTime : uint8_t { Game, Real };

struct TweenOptions {
  /// Seconds before it starts, on its own clock; start values are read when it starts.
  float delay = 0;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  /// Legs to play when looping (one ping-pong leg is there or back); -1 forever.
  int loops = -1;
  TweenTime time = TweenTime::Game;
  std::function<void()> onStart = {};
  /// After every step that changed the value, the last one included.
  std::function<void()> onStep = {};
  /// Once the last leg has ended; never for a cancelled tween or one whose target is gone.
  std::function<void()> onComplete = {};
  /// Operation called by name on completion, on `completeTarget` or else the tween's target.
  std::string completeOp = {};
  Value completeArg = {};
  ObjectHandle completeTarget = {};
};

/// Every tween acts on an object by handle and ends silently, without completion, once the
/// object is gone. The last step of a tween lands exactly on its end value, whatever the curve.
/// Starting or cancelling tweens from any callback is safe; tweens started while the tweens
/// are stepping begin on the next step.
class Tweens {
 public:
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// Moves x, y to `to` (depth is kept), in world space or in the parent's space.
  TweenId moveTo(ObjectHandle target, Vec2 to, float seconds, TweenOptions options = {},
                 Space space = Space::World);
  /// Like moveTo, lasting distance / unitsPerSecond from wherever the object is when it starts.
  TweenId moveAtSpeed(ObjectHandle target, Vec2 to, float unitsPerSecond, TweenOptions options = {},
                      Space space = Space::World);
  /// One axis only, so another tween may drive the other one (arcs).
  TweenId moveX(ObjectHandle target, float x, float seconds, TweenOptions options = {},
                Space space = Space::World);
  TweenId moveY(ObjectHandle target, float y, float seconds, TweenOptions options = {},
                Space space = Space::World);
  /// Local scale x, y.
  TweenId scaleTo(ObjectHandle target, Vec2 scale, float seconds, TweenOptions options = {});
  /// Local rotation, degrees; no wrapping, so 720 spins twice.
  TweenId rotateTo(ObjectHandle target, float degrees, float seconds, TweenOptions options = {});
  /// Alpha of the object's Fadeable components (Image, Text, ...), each from its own alpha.
  TweenId fadeTo(ObjectHandle target, float alpha, float seconds, TweenOptions options = {});

  /// Random jitter of the local position by up to `amount` units, dying away along the ease
  /// (linear by default); the object is back at rest when it ends or is cancelled. A new shake
  /// of the same kind on the same object takes over the rest value of the running one. A UI
  /// element (one with a RectTransform) shakes its anchored position, in reference pixels.
  TweenId shakePosition(ObjectHandle target, float amount, float seconds,
                        TweenOptions options = {});
  /// The same with its own reach along x and y.
  TweenId shakePosition(ObjectHandle target, Vec2 amount, float seconds, TweenOptions options = {});
  TweenId shakeRotation(ObjectHandle target, float degrees, float seconds,
                        TweenOptions options = {});
  /// `amount` is a fraction of the scale (0.1: up to 10% larger or smaller).
  TweenId shakeScale(ObjectHandle target, float amount, float seconds, TweenOptions options = {});

  /// Eases a value and hands it to `onUpdate` every step. With an `owner` (may be null) it ends
  /// with that object and counts for isTweening / cancelAll on it.
  TweenId value(ObjectHandle owner, float from, float to, float seconds,
                std::function<void(float)> onUpdate, TweenOptions options = {});
  TweenId value(ObjectHandle owner, Vec2 from, Vec2 to, float seconds,
                std::function<void(Vec2)> onUpdate, TweenOptions options = {});
  TweenId value(ObjectHandle owner, Vec3 from, Vec3 to, float seconds,
                std::function<void(Vec3)> onUpdate, TweenOptions options = {});
  TweenId value(ObjectHandle owner, Color from, Color to, float seconds,
                std::function<void(Color)> onUpdate, TweenOptions options = {});

  /// Stops a tween where it is, without completion (a shake is put back at rest).
  void cancel(TweenId id);
  void cancelAll(ObjectHandle target);
  /// Drops every tween (screen changes, shutdown).
  void clear();

  /// True while a tween on `target` is waiting out its delay or running.
  bool isTweening(ObjectHandle target) const;
  bool isRunning(TweenId id) const;
  size_t activeCount() const;

  /// Reduced motion, for players whom movement troubles: shakes keep their time but stay at
  /// rest, endless moves, turns and scales (idle bobbing, drifting) are not started (0), and
  /// fades and scale tweens take half as long. Tweens already running are left as they are.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  /// The share of its time a fade or pop takes under reduced motion.
  static constexpr float kReducedMotionTime = 0.5f;
  bool reducedMotion() const { return reducedMotion_; }

  /// Advances every tween by this frame's time; World::step calls it after the update phase.
  void step();

 private:
  enum class Kind : uint8_t {
    Move,
    MoveX,
    MoveY,
    Scale,
    Rotate,
    Fade,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Value,
  };
  using Values = std::array<float, 4>;
  struct FadePart {
    Fadeable* fadeable;  // a component of the target, which outlives the tween
    float from;
  };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Space space = Space::World;
    bool hasTarget = true;
    bool started = false;
    bool dead = false;
    bool reversed = false;  // playing a ping-pong leg backwards
    uint8_t dims = 1;
    ObjectHandle target;
    Values from{};
    Values to{};
    float duration = 0;
    float speed = 0;  // above 0: the duration comes from the distance at the start
    Vec2 amount{};    // x only, but for position shakes
    float delayLeft = 0;
    float elapsed = 0;  // within the current leg
    int64_t legs = 1;   // -1 forever
    int64_t legsDone = 0;
    TweenOptions options;
    std::function<void(const Values&)> onValue;
    std::vector<FadePart> fades;
  };

  static bool isShake(Kind kind);
  TweenId start(Tween tween, float seconds);
  TweenId startValue(ObjectHandle owner, uint8_t dims, Values from, Values to, float seconds,
                     std::function<void(const Values&)> onValue, TweenOptions options);
  Tween make(Kind kind, ObjectHandle target, TweenOptions options) const;
  void advance(Tween& t, float dt);
  void begin(Tween& t, GameObject* obj);
  void apply(Tween& t, GameObject& obj, float e);
  void finish(Tween& t);
  void putAtRest(Tween& t);
  Tween* find(TweenId id);
  const Tween* find(TweenId id) const;

  World& world_;
  std::vector<Tween> tweens_;   // by increasing id
  std::vector<Tween> pending_;  // started during step(); join tweens_ after it
  TweenId nextId_ = 1;
  bool stepping_ = false;
  bool reducedMotion_ = false;
};

}  // namespace engine
