// Snapping scroller: measuring the list, the press, the glide, the snap and the scaling.
#include "engine/ui/snap_scroller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
// Scrolls a panel until one of its elements rests on a centre mark. SnapDragArea passes viewport
// presses to the scroller, which goes from Held through Gliding or straight to Snapping, and ends
// in Idle. update() drives the motion: it measures the layout, moves the panel for the current
// phase, then rescales elements and reports the nearest one. Positions are the panel's
// anchoredPosition along the axis, and an element is centred when that equals mark_ minus its
// offset. start() has to run before drags can arrive, since it links the two classes.
float centreAlong(const Rect& r, ScrollAxis a) {
  return a == ScrollAxis::Horizontal ? r.x + r.w * 0.5f : r.y + r.h * 0.5f;
}
float sizeAlong(const Rect& r, ScrollAxis a) {
  return a == ScrollAxis::Horizontal ? r.w : r.h;
}
}  // namespace

SnapScroller::SnapScroller(ScrollAxis axis, RectTransform& panel, std::vector<GameObject*> elements,
                           RectTransform& center, float coefficient, float minCoefficient,
                           int startIndex, SnapTuning tuning)
    : axis_(axis),
      panel_(panel),
      center_(center),
      coefficient_(coefficient),
      minCoefficient_(minCoefficient),
      startIndex_(startIndex),
      tuning_(tuning) {
  // Null entries are dropped, so indices count only the elements that were kept.
  for (GameObject* e : elements)
    if (e) elements_.push_back(e->handle());
  offsets_.assign(elements_.size(), 0.f);
  if (startIndex_ < 0 || startIndex_ >= count()) startIndex_ = 0;
}

SnapScroller::~SnapScroller() {
  // The area is unlinked only while it still points here, so a scroller that has taken over the
  // viewport keeps its drags.
  if (SnapDragArea* a = area_.get(); a && a->scroller_ == this) {
    a->scroller_ = nullptr;
    a->held_ = false;
  }
}

void SnapScroller::start() {
  RectTransform* panel = panel_.get();
  GameObject* viewport = panel ? panel->gameObject().parent() : nullptr;
  if (!viewport) {
    logError("UI", "scroller: its panel is gone or has no parent to scroll in");
    return;
  }
  auto* area = viewport->getComponent<SnapDragArea>();
  if (!area) {
    if (viewport->getComponent<UiControl>())
      logError("UI", "scroller: viewport '" + viewport->name() +
                         "' already has a control; presses on it will not drag the list");
    area = &viewport->addComponent<SnapDragArea>();
  } else if (area->scroller_ && area->scroller_ != this) {
    logInfo("UI", "scroller: viewport '" + viewport->name() + "' handed to a new scroller");
    // The replaced scroller forgets the area, so its destructor cannot undo the link made below.
    area->scroller_->area_ = nullptr;
  }
  area->scroller_ = this;
  area->held_ = false;
  area_ = area;
  if (!viewport->getComponent<UiClip>()) viewport->addComponent<UiClip>();
  jumpTo(startIndex_);
}

bool SnapScroller::measure() {
  RectTransform* panel = panel_.get();
  RectTransform* center = center_.get();
  if (!panel || !center || elements_.empty()) return false;
  World& world = panel->world();
  // Measuring in canvas units keeps offsets comparable with the press positions.
  Vec2 canvas = CanvasScale::fit(world.input().screenSize()).size;
  auto panelRect = uiRect(panel->gameObject(), canvas);
  auto markRect = uiRect(center->gameObject(), canvas);
  if (!panelRect || !markRect) return false;
  mark_ = centreAlong(*markRect, axis_);
  const float pos = position();
  const GameObject* panelObject = &panel->gameObject();
  float firstSize = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    GameObject* e = world.get(elements_[i]);
    if (!e) continue;  // keeps its last place so the indices stay put
    auto* rt = e->getComponent<RectTransform>();
    if (!rt) continue;
    std::optional<Rect> r;
    if (e->parent() == panelObject)
      r = rt->resolve(*panelRect);
    else
      r = uiRect(*e, canvas);
    if (!r) continue;
    // Removing the panel's position makes the offset independent of scrolling: a centre at 700
    // with the panel at -300 gives 1000, and a mark at 960 then needs position -40.
    offsets_[i] = centreAlong(*r, axis_) - pos;
    if (i == 0) firstSize = sizeAlong(*r, axis_);
  }
  const size_t n = offsets_.size();
  spacing_ = n > 1 ? std::abs(offsets_.back() - offsets_.front()) / float(n - 1) : firstSize;
  // refresh() divides by the spacing, so stacked elements must not make it zero.
  if (spacing_ < 1) spacing_ = 1;
  return true;
}

float SnapScroller::position() const {
  RectTransform* panel = panel_.get();
  if (!panel) return 0;
  return axis_ == ScrollAxis::Horizontal ? panel->anchoredPosition.x : panel->anchoredPosition.y;
}

void SnapScroller::setPosition(float p) {
  RectTransform* panel = panel_.get();
  if (!panel || elements_.empty()) return;
  // The list never leaves its first or last element short of the centre.
  float a = positionFor(0), b = positionFor(count() - 1);
  // Later elements usually need smaller positions, so the two ends are put in order before
  // clamping.
  p = std::clamp(p, std::min(a, b), std::max(a, b));
  (axis_ == ScrollAxis::Horizontal ? panel->anchoredPosition.x : panel->anchoredPosition.y) = p;
}

float SnapScroller::positionFor(int index) const {
  return mark_ - offsets_[static_cast<size_t>(index)];
}

int SnapScroller::nearest() const {
  if (elements_.empty()) return -1;
  const float pos = position();
  int best = 0;
  float bestDistance = std::abs(offsets_[0] + pos - mark_);
  for (size_t i = 1; i < offsets_.size(); ++i) {
    float d = std::abs(offsets_[i] + pos - mark_);
    // The strict comparison gives a tie to the lower index.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void SnapScroller::update(float seconds) {
  time_ += seconds;
  if (!measure()) return;
  switch (phase_) {
    case Phase::Held:
      break;
    case Phase::Gliding: {
      float before = position();
      setPosition(before + velocity_ * seconds);
      // The exponential makes the slowdown independent of frame length: two steps of 0.05 s brake
      // as much as one of 0.1 s.
      velocity_ *= std::exp(-tuning_.glideDecay * seconds);
      // A zero-second step does not move the list either, so it must not count as reaching an end.
      bool stopped = position() == before && seconds > 0;  // ran into an end
      if (stopped || std::abs(velocity_) < tuning_.glideStop) endGlide();
      break;
    }
    case Phase::Snapping: {
      snapElapsed_ += seconds;
      float t = tuning_.snapSeconds > 0 ? std::min(1.f, snapElapsed_ / tuning_.snapSeconds) : 1.f;
      float eased = 1 - (1 - t) * (1 - t) * (1 - t);
      // The target position is worked out afresh each step, so a layout change during the snap is
      // followed. At half the time the list has covered 0.875 of the way.
      setPosition(snapFrom_ + (positionFor(target_) - snapFrom_) * eased);
      if (t >= 1) phase_ = Phase::Idle;
      break;
    }
    case Phase::Idle:
      // Stays on its element when the layout under it changes (a resized window).
      if (target_ >= 0 && std::abs(position() - positionFor(target_)) > 0.01f)
        setPosition(positionFor(target_));
      break;
  }
  refresh();
}

void SnapScroller::refresh() {
  if (elements_.empty()) return;
  if (coefficient_ != 0) {
    // Both callers run measure() successfully first, which is what makes the panel usable here.
    World& world = panel_->world();
    const float pos = position();
    const float floor = std::max(0.f, minCoefficient_);
    for (size_t i = 0; i < elements_.size(); ++i) {
      GameObject* e = world.get(elements_[i]);
      if (!e) continue;
      float d = std::abs(offsets_[i] + pos - mark_) / spacing_;
      // With coefficient 0.3 and spacing 200, an element 300 away has d = 1.5 and scale 0.55,
      // unless the floor is higher.
      float s = std::clamp(1 - coefficient_ * d, floor, 1.f);
      Vec3& scale = e->transform().localScale;
      scale.x = scale.y = s;
    }
  }
  int now = nearest();
  if (now == current_) return;
  // Stored before the call, so a listener that calls jumpTo() on the same index does not trigger
  // itself again.
  current_ = now;
  // Last: the listener may do anything, even drop this scroller.
  if (onCurrentChanged) onCurrentChanged(now);
}

void SnapScroller::beginSnap(int index) {
  target_ = std::clamp(index, 0, count() - 1);
  snapFrom_ = position();
  snapElapsed_ = 0;
  phase_ = std::abs(snapFrom_ - positionFor(target_)) < 0.01f ? Phase::Idle : Phase::Snapping;
  if (phase_ == Phase::Idle) setPosition(positionFor(target_));
}

// Picks the landing element: the nearest, then the flick correction, then the step limit. With
// default tuning, a press on 3 released at -700 px/s while 3 is still nearest goes to 4, as
// negative speed brings later elements in. beginSnap() clamps a step past either end.
void SnapScroller::endGlide() {
  int to = nearest();
  // A flick that did not carry the list past half an element still turns one page.
  if (std::abs(releaseVelocity_) >= tuning_.flickSpeed && to == pressIndex_)
    to += releaseVelocity_ < 0 ? 1 : -1;
  if (int most = tuning_.maxStepsPerRelease; most > 0)
    to = std::clamp(to, pressIndex_ - most, pressIndex_ + most);
  velocity_ = releaseVelocity_ = 0;
  beginSnap(to);
}

// This leaves the Held phase, so the rest of a drag in progress is ignored by pressMoved() and
// pressEnded().
void SnapScroller::snapTo(int index) {
  if (elements_.empty() || !measure()) return;
  samples_.clear();
  beginSnap(index);
}

void SnapScroller::jumpTo(int index) {
  if (elements_.empty() || !measure()) return;
  samples_.clear();
  velocity_ = releaseVelocity_ = 0;
  target_ = std::clamp(index, 0, count() - 1);
  setPosition(positionFor(target_));
  phase_ = Phase::Idle;
  refresh();
}

void SnapScroller::scrollBy(int steps) {
  if (elements_.empty() || !measure()) return;
  const bool going = phase_ == Phase::Idle || phase_ == Phase::Snapping;
  // Counting from the target lets quick calls add up: two single steps from 2 lead to 4, even if
  // the first snap is still running. While held or gliding, the nearest element is the base.
  int from = going && target_ >= 0 ? target_ : nearest();
  snapTo(from + steps);
}

void SnapScroller::pressBegan(Vec2 at) {
  if (elements_.empty() || !measure()) return;
  phase_ = Phase::Held;  // a press catches a gliding list
  velocity_ = releaseVelocity_ = 0;
  pressAt_ = along(at);
  pressPosition_ = position();
  pressIndex_ = nearest();
  samples_.assign(1, {time_, pressPosition_});
}

void SnapScroller::pressMoved(Vec2 at) {
  if (phase_ != Phase::Held) return;
  // Measured from the press point, not the last move: a press at 500 with the panel at -200,
  // dragged to 450, gives -250. Overshoot past an end must be dragged back before the list moves
  // again.
  setPosition(pressPosition_ + along(at) - pressAt_);
  // Only the end of the drag counts towards the release speed.
  const double keep = time_ - 2 * tuning_.velocityWindow;
  samples_.erase(std::remove_if(samples_.begin(), samples_.end(),
                                [&](const Sample& s) { return s.time < keep; }),
                 samples_.end());
  samples_.push_back({time_, position()});
}

void SnapScroller::pressEnded() {
  if (phase_ != Phase::Held) return;
  const float pos = position();
  const Sample* from = nullptr;
  // Samples are in time order, so the first one inside the window is the oldest usable one.
  for (const Sample& s : samples_)
    if (s.time >= time_ - tuning_.velocityWindow - 1e-6) {
      from = &s;
      break;
    }
  // With no sample in the window, as when the last move came long before the release, the speed
  // becomes zero.
  const double span = from ? time_ - from->time : 0;
  releaseVelocity_ = span > 1e-4 ? float((pos - from->position) / span) : 0.f;
  samples_.clear();
  // A step limit skips the glide, so endGlide() picks the element at once.
  if (tuning_.maxStepsPerRelease <= 0 && std::abs(releaseVelocity_) >= tuning_.glideStop) {
    velocity_ = releaseVelocity_;
    phase_ = Phase::Gliding;
  } else {
    endGlide();
  }
}

bool SnapDragArea::takesDragFrom(Vec2 from, Vec2 to) const {
  if (!scroller_) return false;
  Vec2 d = to - from;
  // Movement across the axis is ignored: at the default distance a horizontal list takes over at
  // (25, 0) but not at (5, 60).
  float moved = scroller_->axis() == ScrollAxis::Horizontal ? d.x : d.y;
  return std::abs(moved) > scroller_->tuning().takeOverDistance;
}

void SnapDragArea::pointerDown(const UiPointer& p) {
  if (!scroller_) return;
  held_ = true;
  scroller_->pressBegan(p.position);
}

void SnapDragArea::pointerDrag(const UiPointer& p) {
  if (held_ && scroller_) scroller_->pressMoved(p.position);
}

void SnapDragArea::pointerUp(const UiPointer&) {
  pointerCancel();
}

void SnapDragArea::pointerCancel() {
  if (!held_) return;
  // Cleared first, so a cancel or disable following the release does not end the press twice.
  held_ = false;
  if (scroller_) scroller_->pressEnded();
}

}  // namespace engine
