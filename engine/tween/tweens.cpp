// Stepping of the world's tweens: start values, legs and loops, the exact last step, callbacks.
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/tween/fadeable.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Changes objects and plain values gradually over frames. The starting calls build a Tween record
// through make(), and start() checks it, gives it an id and queues it. step() then drives each
// live record through advance(), which waits out the delay, lets begin() read the start values,
// works out the leg and the eased progress, and hands that to apply() or the value callback;
// finish() sends the completion. Callbacks run in the middle of that walk, so records are only
// marked dead there and new ones wait in pending_, which keeps tweens_ unmoved until the loop
// ends.
constexpr int64_t kPlayOnce = 1;
constexpr int64_t kForever = -1;

// At e == 1 the result is `b` itself, not a + (b - a), which can be off by a rounding.
float mix(float a, float b, float e) {
  return e == 1.f ? b : a + (b - a) * e;
}

// Negative, NaN and infinite times all become 0; NaN fails the test because comparing it with 0 is
// false.
float checkedSeconds(float seconds, const char* what) {
  if (seconds >= 0 && std::isfinite(seconds)) return seconds;
  logError("TWEEN", std::string(what) + " " + std::to_string(seconds) + " is not a time; using 0");
  return 0;
}

// Writes x, y of a world position, leaving the local depth untouched.
void setWorldXY(GameObject& obj, const Affine& parent, Vec2 world) {
  Vec2 local = obj.parent() ? parent.inverse().apply(world) : world;
  obj.transform().localPosition.x = local.x;
  obj.transform().localPosition.y = local.y;
}

Affine parentMatrix(const GameObject& obj) {
  return obj.parent() ? obj.parent()->worldMatrix() : Affine{};
}

}  // namespace

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

bool Tweens::isShake(Kind kind) {
  return kind == Kind::ShakePosition || kind == Kind::ShakeRotation || kind == Kind::ShakeScale;
}

Tweens::Tween Tweens::make(Kind kind, ObjectHandle target, TweenOptions options) const {
  Tween t;
  t.kind = kind;
  t.target = target;
  t.options = std::move(options);
  return t;
}

TweenId Tweens::start(Tween t, float seconds) {
  // A target already gone yields id 0, which no tween gets since nextId_ starts at 1.
  if (t.hasTarget && !world_.get(t.target)) return 0;
  t.duration = checkedSeconds(seconds, "duration");
  t.delayLeft = checkedSeconds(t.options.delay, "delay");
  const TweenOptions& o = t.options;
  t.legs = kPlayOnce;
  if (o.loop != Loop::None) {
    if (o.loops == kForever || o.loops > 0) {
      t.legs = o.loops;
    } else {
      logError("TWEEN", "loop count " + std::to_string(o.loops) + "; playing once");
    }
    // Looping divides elapsed time by the duration, so a zero one has to play once. With a speed
    // set the duration is not known yet, and begin() makes the same check.
    if (t.duration == 0 && t.speed == 0 && t.legs != kPlayOnce) {
      logError("TWEEN", "a zero-length tween cannot loop; playing once");
      t.legs = kPlayOnce;
    }
  }
  if (reducedMotion_) {
    const bool moves = t.kind == Kind::Move || t.kind == Kind::MoveX || t.kind == Kind::MoveY ||
                       t.kind == Kind::Scale || t.kind == Kind::Rotate;
    // Endless motion is decoration; one-off moves carry meaning (a coin flying to its counter).
    if (moves && t.legs == kForever) return 0;
    // The shake still runs for its full time and fires its callbacks; with no reach, each step
    // writes the rest value.
    if (isShake(t.kind)) t.amount = {};
    if (t.kind == Kind::Fade || t.kind == Kind::Scale) t.duration *= kReducedMotionTime;
  }
  // Ids rise in the order tweens are queued, which keeps both lists sorted for the binary search
  // in find(). Growing tweens_ during a step could move the record advance() is working on, so
  // those starts go to pending_.
  t.id = nextId_++;
  TweenId id = t.id;
  (stepping_ ? pending_ : tweens_).push_back(std::move(t));
  return id;
}

TweenId Tweens::moveTo(ObjectHandle target, Vec2 to, float seconds, TweenOptions options,
                       Space space) {
  Tween t = make(Kind::Move, target, std::move(options));
  t.space = space;
  t.dims = 2;
  t.to = {to.x, to.y};
  return start(std::move(t), seconds);
}

TweenId Tweens::moveAtSpeed(ObjectHandle target, Vec2 to, float unitsPerSecond,
                            TweenOptions options, Space space) {
  Tween t = make(Kind::Move, target, std::move(options));
  t.space = space;
  t.dims = 2;
  t.to = {to.x, to.y};
  // A rejected speed leaves t.speed at 0, so with the 0 seconds passed below the move finishes on
  // its first step after the delay. A good one leaves the duration to begin(), where the distance
  // is known.
  if (unitsPerSecond > 0 && std::isfinite(unitsPerSecond)) {
    t.speed = unitsPerSecond;
  } else {
    logError("TWEEN",
             "speed " + std::to_string(unitsPerSecond) + " is not positive; moving at once");
  }
  return start(std::move(t), 0);
}

TweenId Tweens::moveX(ObjectHandle target, float x, float seconds, TweenOptions options,
                      Space space) {
  Tween t = make(Kind::MoveX, target, std::move(options));
  t.space = space;
  // A one-axis move keeps its value in slot 0, for y as well as x; begin() and apply() rely on
  // that.
  t.to[0] = x;
  return start(std::move(t), seconds);
}

TweenId Tweens::moveY(ObjectHandle target, float y, float seconds, TweenOptions options,
                      Space space) {
  Tween t = make(Kind::MoveY, target, std::move(options));
  t.space = space;
  t.to[0] = y;
  return start(std::move(t), seconds);
}

TweenId Tweens::scaleTo(ObjectHandle target, Vec2 scale, float seconds, TweenOptions options) {
  Tween t = make(Kind::Scale, target, std::move(options));
  t.dims = 2;
  t.to = {scale.x, scale.y};
  return start(std::move(t), seconds);
}

TweenId Tweens::rotateTo(ObjectHandle target, float degrees, float seconds, TweenOptions options) {
  Tween t = make(Kind::Rotate, target, std::move(options));
  t.to[0] = degrees;
  return start(std::move(t), seconds);
}

TweenId Tweens::fadeTo(ObjectHandle target, float alpha, float seconds, TweenOptions options) {
  Tween t = make(Kind::Fade, target, std::move(options));
  // Written as a negated range test so NaN is caught too: 1.4 becomes 1, while -0.2 and NaN become
  // 0.
  if (!(alpha >= 0 && alpha <= 1)) {
    float clamped = alpha > 1 ? 1.f : 0.f;
    logError("TWEEN", "fade alpha " + std::to_string(alpha) + " outside 0..1; using " +
                          std::to_string(clamped));
    alpha = clamped;
  }
  t.to[0] = alpha;
  return start(std::move(t), seconds);
}

TweenId Tweens::shakePosition(ObjectHandle target, float amount, float seconds,
                              TweenOptions options) {
  return shakePosition(target, Vec2{amount, amount}, seconds, std::move(options));
}

TweenId Tweens::shakePosition(ObjectHandle target, Vec2 amount, float seconds,
                              TweenOptions options) {
  Tween t = make(Kind::ShakePosition, target, std::move(options));
  t.dims = 2;
  t.amount = amount;
  // A shake that loops or plays backwards would grow instead of dying away.
  t.options.loop = Loop::None;
  return start(std::move(t), seconds);
}

TweenId Tweens::shakeRotation(ObjectHandle target, float degrees, float seconds,
                              TweenOptions options) {
  Tween t = make(Kind::ShakeRotation, target, std::move(options));
  t.amount.x = degrees;
  t.options.loop = Loop::None;
  return start(std::move(t), seconds);
}

TweenId Tweens::shakeScale(ObjectHandle target, float amount, float seconds, TweenOptions options) {
  Tween t = make(Kind::ShakeScale, target, std::move(options));
  t.dims = 2;
  t.amount.x = amount;
  t.options.loop = Loop::None;
  return start(std::move(t), seconds);
}

TweenId Tweens::startValue(ObjectHandle owner, uint8_t dims, Values from, Values to, float seconds,
                           std::function<void(const Values&)> onValue, TweenOptions options) {
  Tween t = make(Kind::Value, owner, std::move(options));
  // A null owner ties the tween to no object, so it runs until it ends, is cancelled or is
  // cleared. An owner that is set but already gone makes start() refuse it.
  t.hasTarget = !owner.isNull();
  t.dims = dims;
  t.from = from;
  t.to = to;
  t.onValue = std::move(onValue);
  return start(std::move(t), seconds);
}

TweenId Tweens::value(ObjectHandle owner, float from, float to, float seconds,
                      std::function<void(float)> onUpdate, TweenOptions options) {
  // The typed callback is wrapped to take the shared four-slot array, so one path in advance()
  // serves all value types. An empty callback is allowed; the tween then just keeps time for its
  // other callbacks.
  return startValue(
      owner, 1, {from}, {to}, seconds,
      [fn = std::move(onUpdate)](const Values& v) {
        if (fn) fn(v[0]);
      },
      std::move(options));
}

TweenId Tweens::value(ObjectHandle owner, Vec2 from, Vec2 to, float seconds,
                      std::function<void(Vec2)> onUpdate, TweenOptions options) {
  return startValue(
      owner, 2, {from.x, from.y}, {to.x, to.y}, seconds,
      [fn = std::move(onUpdate)](const Values& v) {
        if (fn) fn({v[0], v[1]});
      },
      std::move(options));
}

TweenId Tweens::value(ObjectHandle owner, Vec3 from, Vec3 to, float seconds,
                      std::function<void(Vec3)> onUpdate, TweenOptions options) {
  return startValue(
      owner, 3, {from.x, from.y, from.z}, {to.x, to.y, to.z}, seconds,
      [fn = std::move(onUpdate)](const Values& v) {
        if (fn) fn({v[0], v[1], v[2]});
      },
      std::move(options));
}

TweenId Tweens::value(ObjectHandle owner, Color from, Color to, float seconds,
                      std::function<void(Color)> onUpdate, TweenOptions options) {
  return startValue(
      owner, 4, {from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, seconds,
      [fn = std::move(onUpdate)](const Values& v) {
        if (fn) fn({v[0], v[1], v[2], v[3]});
      },
      std::move(options));
}

Tweens::Tween* Tweens::find(TweenId id) {
  // as_const picks the const overload; without it this would call itself forever.
  return const_cast<Tween*>(std::as_const(*this).find(id));
}

const Tweens::Tween* Tweens::find(TweenId id) const {
  // Both lists are in id order, and every pending id is newer than the running ones.
  for (const auto* list : {&tweens_, &pending_}) {
    auto it = std::lower_bound(list->begin(), list->end(), id,
                               [](const Tween& t, TweenId v) { return t.id < v; });
    // A dead record can stay in the list until the next sweep, so it counts as not found.
    if (it != list->end() && it->id == id) return it->dead ? nullptr : &*it;
  }
  return nullptr;
}

void Tweens::putAtRest(Tween& t) {
  // Before begin() has run, from is still all zeros, and applying it would throw the object to the
  // origin or scale it to nothing. Kinds other than shakes stay where they are.
  if (!t.started || !isShake(t.kind)) return;
  if (GameObject* obj = world_.get(t.target)) apply(t, *obj, 1);
}

void Tweens::cancel(TweenId id) {
  if (Tween* t = find(id)) {
    t->dead = true;
    putAtRest(*t);
  }
}

void Tweens::cancelAll(ObjectHandle target) {
  if (target.isNull()) return;
  for (auto* list : {&tweens_, &pending_})
    for (Tween& t : *list)
      if (!t.dead && t.hasTarget && t.target == target) {
        t.dead = true;
        putAtRest(t);
      }
}

void Tweens::clear() {
  if (!stepping_) {
    tweens_.clear();
    pending_.clear();
    return;
  }
  // The step loop is walking tweens_; it sweeps them once it is done.
  for (auto* list : {&tweens_, &pending_})
    for (Tween& t : *list) t.dead = true;
}

bool Tweens::isTweening(ObjectHandle target) const {
  if (target.isNull()) return false;
  for (const auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list)
      if (!t.dead && t.hasTarget && t.target == target) return true;
  return false;
}

bool Tweens::isRunning(TweenId id) const {
  return find(id) != nullptr;
}

size_t Tweens::activeCount() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list) n += t.dead ? 0 : 1;
  return n;
}

void Tweens::step() {
  // A nested step would sweep and append to tweens_ while the outer loop holds a reference into
  // it.
  if (stepping_) {
    logError("TWEEN", "step() called from a tween callback; ignored");
    return;
  }
  stepping_ = true;
  const Clock& clock = world_.clock();
  const float gameDt = clock.deltaTime();
  const float realDt = clock.unscaledDeltaTime();
  // Indexing, not iterators: nothing is added to tweens_ while stepping_, so t stays put.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (!t.dead) advance(t, t.options.time == TweenTime::Real ? realDt : gameDt);
  }
  stepping_ = false;
  // Sweep first, then append: erase_if keeps the order and pending ids are all newer, so tweens_
  // stays sorted by id. Tweens cancelled while pending never get in.
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  for (Tween& t : pending_)
    if (!t.dead) tweens_.push_back(std::move(t));
  pending_.clear();
}

void Tweens::begin(Tween& t, GameObject* obj) {
  t.started = true;
  if (!obj) return;  // a value tween without an owner
  Transform& tr = obj->transform();
  switch (t.kind) {
    case Kind::Move:
    case Kind::MoveX:
    case Kind::MoveY: {
      Vec2 p = t.space == Space::World ? obj->position().xy() : tr.localPosition.xy();
      t.from = {t.kind == Kind::MoveY ? p.y : p.x, p.y};
      break;
    }
    case Kind::Scale:
    case Kind::ShakeScale:
      t.from = {tr.localScale.x, tr.localScale.y};
      break;
    case Kind::Rotate:
    case Kind::ShakeRotation:
      t.from[0] = tr.localRotation;
      break;
    case Kind::ShakePosition:
      if (auto* rect = obj->getComponent<RectTransform>()) {
        t.from = {rect->anchoredPosition.x, rect->anchoredPosition.y};
      } else {
        t.from = {tr.localPosition.x, tr.localPosition.y};
      }
      break;
    case Kind::Fade:
      // Each component keeps its own start alpha, so one at 0.5 and one at 1 reach the target
      // together. An object with no Fadeable just lets the time pass.
      for (const auto& c : obj->components())
        if (auto* f = dynamic_cast<Fadeable*>(c.get())) t.fades.push_back({f, f->alpha()});
      break;
    case Kind::Value:
      break;
  }
  if (isShake(t.kind)) {
    // Rapid hits: the running shake's rest value is the true one, ours starts mid-jitter.
    for (Tween& other : tweens_)
      if (&other != &t && !other.dead && other.started && other.kind == t.kind &&
          other.target == t.target) {
        // With rest at x = 100 and the object jittered to 103, from was just read as 103, while
        // the running shake still holds 100. That shake is dropped without completion and without
        // being put at rest, since ours now takes over the value.
        t.from = other.from;
        other.dead = true;
      }
  }
  if (t.speed > 0) {
    float dx = t.to[0] - t.from[0];
    float dy = t.dims > 1 ? t.to[1] - t.from[1] : 0;
    // From (0, 0) to (30, 40) is 50 units, which at 100 units per second gives 0.5 s.
    t.duration = std::sqrt(dx * dx + dy * dy) / t.speed;
    if (t.duration == 0) t.legs = kPlayOnce;  // already there: nothing to loop
  }
}

// e is eased progress and may leave 0..1 in mid-tween. For shakes 1 - e scales the jitter: a
// position amount of 8 at e = 0.75 reaches 2 units either way. At e = 1 the start values are
// written back exactly, which putAtRest() relies on.
void Tweens::apply(Tween& t, GameObject& obj, float e) {
  Transform& tr = obj.transform();
  float decay = 1 - e;
  switch (t.kind) {
    case Kind::Move:
    case Kind::MoveX:
    case Kind::MoveY: {
      float a = mix(t.from[0], t.to[0], e);
      if (t.space == Space::Local) {
        if (t.kind == Kind::MoveY) {
          tr.localPosition.y = a;
        } else {
          tr.localPosition.x = a;
          if (t.kind == Kind::Move) tr.localPosition.y = mix(t.from[1], t.to[1], e);
        }
        break;
      }
      // Computed again each step, so the path stays in world space even while the parent moves.
      Affine parent = parentMatrix(obj);
      // A one-axis world move starts from the current world position and replaces only its own
      // axis, leaving the other to whatever else drives it. Move overwrites both, so it skips the
      // lookup.
      Vec2 p = t.kind == Kind::Move ? Vec2{} : parent.apply(tr.localPosition.xy());
      if (t.kind == Kind::MoveY) {
        p.y = a;
      } else {
        p.x = a;
        if (t.kind == Kind::Move) p.y = mix(t.from[1], t.to[1], e);
      }
      setWorldXY(obj, parent, p);
      break;
    }
    case Kind::Scale:
      tr.localScale.x = mix(t.from[0], t.to[0], e);
      tr.localScale.y = mix(t.from[1], t.to[1], e);
      break;
    case Kind::Rotate:
      tr.localRotation = mix(t.from[0], t.to[0], e);
      break;
    case Kind::Fade:
      for (const FadePart& part : t.fades) part.fadeable->setAlpha(mix(part.from, t.to[0], e));
      break;
    case Kind::ShakePosition: {
      // The UI lays out by anchored position and ignores the transform's.
      auto* rect = obj.getComponent<RectTransform>();
      Vec2 at{t.from[0], t.from[1]};
      if (decay != 0) {
        at.x += random().range(-1.f, 1.f) * t.amount.x * decay;
        at.y += random().range(-1.f, 1.f) * t.amount.y * decay;
      }
      if (rect) {
        rect->anchoredPosition = at;
      } else {
        tr.localPosition.x = at.x;
        tr.localPosition.y = at.y;
      }
      break;
    }
    case Kind::ShakeRotation:
      tr.localRotation =
          decay == 0 ? t.from[0] : t.from[0] + random().range(-1.f, 1.f) * t.amount.x * decay;
      break;
    case Kind::ShakeScale:
      if (decay == 0) {
        tr.localScale.x = t.from[0];
        tr.localScale.y = t.from[1];
      } else {
        // One factor for both axes keeps the aspect.
        float k = 1 + random().range(-1.f, 1.f) * t.amount.x * decay;
        tr.localScale.x = t.from[0] * k;
        tr.localScale.y = t.from[1] * k;
      }
      break;
    case Kind::Value:
      break;
  }
}

void Tweens::advance(Tween& t, float dt) {
  GameObject* obj = nullptr;
  if (t.hasTarget && !(obj = world_.get(t.target))) {
    t.dead = true;
    return;
  }
  if (!t.started) {
    // With 0.010 s of delay left and a 0.016 s frame, delayLeft becomes -0.006 and the tween plays
    // 0.006 s now, so delays are not stretched to whole frames. With no delay the whole frame
    // counts.
    t.delayLeft -= dt;
    if (t.delayLeft > 0) return;
    dt = -t.delayLeft;  // what the delay left of this frame
    begin(t, obj);
    if (t.options.onStart) {
      t.options.onStart();
      // The callback may have cancelled us or removed the object.
      if (t.dead) return;
      if (t.hasTarget && !(obj = world_.get(t.target))) {
        t.dead = true;
        return;
      }
    }
  }

  t.elapsed += dt;
  bool last = false;
  if (t.elapsed >= t.duration) {
    bool pingPong = t.options.loop == Loop::PingPong;
    // A long frame can cover several legs: 2.5 s into 1 s legs passes 2. A zero duration cannot be
    // divided by, so it counts as one leg, which is then the last.
    double legsPassed = t.duration > 0 ? std::floor(double(t.elapsed) / t.duration) : 1.0;
    if (t.legs != kForever && double(t.legsDone) + legsPassed >= double(t.legs)) {
      last = true;
      // Set from the leg count rather than by flipping, because several legs may have passed at
      // once. A ping-pong of 2 legs ends on a backward one, at its start value; 3 legs end at the
      // target.
      t.reversed = pingPong && (t.legs - 1) % 2 == 1;
    } else {
      auto n = static_cast<int64_t>(legsPassed);
      t.legsDone += n;
      // The remainder carries over: 2.5 s becomes 0.5 s into the new leg. Two legs passed leave
      // the direction alone; an odd number flips it.
      t.elapsed = std::fmod(t.elapsed, t.duration);
      if (pingPong && n % 2 == 1) t.reversed = !t.reversed;
    }
  }
  float e;
  if (last) {
    e = t.reversed ? 0.f : 1.f;
  } else {
    float p = t.elapsed / t.duration;
    e = evaluateEase(t.options.ease, t.reversed ? 1 - p : p);
  }

  if (t.kind == Kind::Value) {
    Values v{};
    for (int i = 0; i < t.dims; ++i) v[i] = mix(t.from[i], t.to[i], e);
    if (t.onValue) t.onValue(v);
  } else {
    apply(t, *obj, e);
  }
  if (t.dead) return;  // cancelled by its own update callback
  if (t.options.onStep) t.options.onStep();
  if (last && !t.dead) finish(t);
}

void Tweens::finish(Tween& t) {
  // Dead before the callbacks run, so isRunning() is already false in them and cancelling this id
  // does nothing. The record itself stays until step() sweeps.
  t.dead = true;
  // Taken out first: the callbacks may start tweens or cancel this one.
  auto onComplete = std::move(t.options.onComplete);
  std::string op = std::move(t.options.completeOp);
  Value arg = std::move(t.options.completeArg);
  // Without a completeTarget the operation goes to the tween's own target; it is sent before
  // onComplete runs.
  ObjectHandle to = t.options.completeTarget.isNull() ? t.target : t.options.completeTarget;
  if (!op.empty()) sendMessage(world_, to, op, arg);
  if (onComplete) onComplete();
}

}  // namespace engine
