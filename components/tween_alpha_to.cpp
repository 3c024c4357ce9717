// TweenAlphaTo: the elements found at creation, set through Fadeable on every step.
#include "components/tween_alpha_to.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/fadeable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace components {

namespace {
// The alpha of a component's `color` (sprites, images, texts). The component is on the same
// object as the tween component, so it lives at least as long as the adapter.
template <class T>
class ColorAlpha : public engine::Fadeable {
 public:
  explicit ColorAlpha(T& c) : c_(c) {}
  float alpha() const override { return c_.color.a; }
  void setAlpha(float a) override { c_.color.a = a; }

 private:
  T& c_;
};

class GroupAlpha : public engine::Fadeable {
 public:
  explicit GroupAlpha(engine::CanvasGroup& g) : g_(g) {}
  float alpha() const override { return g_.alpha; }
  void setAlpha(float a) override { g_.alpha = a; }

 private:
  engine::CanvasGroup& g_;
};

template <class T>
bool adapt(engine::Component& c, std::vector<std::unique_ptr<engine::Fadeable>>& out) {
  auto* t = dynamic_cast<T*>(&c);
  if (!t) return false;
  out.push_back(std::make_unique<ColorAlpha<T>>(*t));
  return true;
}
}  // namespace

TweenAlphaTo::TweenAlphaTo() = default;
TweenAlphaTo::~TweenAlphaTo() = default;

void TweenAlphaTo::awake() {
  for (const auto& owned : gameObject().components()) {
    engine::Component& c = *owned;
    if (&c == this) continue;
    // An element that fades itself knows best how.
    if (auto* f = dynamic_cast<engine::Fadeable*>(&c)) {
      targets_.push_back(f);
      continue;
    }
    if (adapt<engine::Image>(c, adapters_) || adapt<engine::Text>(c, adapters_) ||
        adapt<engine::SpriteRenderer>(c, adapters_)) {
      targets_.push_back(adapters_.back().get());
    } else if (auto* g = dynamic_cast<engine::CanvasGroup*>(&c)) {
      adapters_.push_back(std::make_unique<GroupAlpha>(*g));
      targets_.push_back(adapters_.back().get());
    }
  }
  if (autoPlay) TweenPlay();
}

void TweenAlphaTo::setAlpha(float a) {
  for (engine::Fadeable* f : targets_) f->setAlpha(a);
}

float TweenAlphaTo::alpha() const {
  return targets_.empty() ? valueFrom : targets_.front()->alpha();
}

void TweenAlphaTo::TweenPlay() {
  cancelRun();
  setAlpha(valueFrom);
  engine::TweenOptions o = runOptions();
  o.onStart = [this] {
    setAlpha(valueFrom);
    onStart.invoke(world());
  };
  o.onComplete = [this] { onComplete.invoke(world()); };
  // A one-off fade is quicker under reduced motion; a breathing loop keeps its pace.
  engine::Tweens& tweens = world().tweens();
  const bool shorter = tweens.reducedMotion() && loopType == engine::Loop::None;
  const float seconds = shorter ? tweenTime * engine::Tweens::kReducedMotionTime : tweenTime;
  setRun(tweens.value(
      gameObject().handle(), valueFrom, valueTo, seconds, [this](float a) { setAlpha(a); },
      std::move(o)));
}

}  // namespace components
