// A tutorial step on screen: the hole over the taught control, the hand, the panel, and the
// press test that looks through the tutorial's own layer.
#include "ui/tutorial_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "ui/motion.h"

namespace ui {

namespace {
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

constexpr float kPad = 14;     // the hole's room around the control
constexpr float kMargin = 30;  // panels keep this far from the screen's edges
constexpr float kPanelW = 860;
constexpr float kTextH = 150;
constexpr float kDragTextGap = 30;
constexpr float kButtonRow = 118;  // under the text, when the panel has its button
constexpr float kBottomMargin = 60;
constexpr float kHandGap = 175;  // between a hole and the panel when the hand stands there
constexpr float kHandFar = 64;   // how far the hand lifts between taps
constexpr float kCornerSize = 56;
constexpr float kDragRoom = 150;  // the lit field around a drag
constexpr float kTapCycle = 1.4f;
constexpr float kDragCycle = 2.4f;
constexpr double kLostSeconds = 2;

// Where the fingertip is on each hand picture (0..1 of its rectangle, y down), in the order of
// Parts::hands.
constexpr Vec2 kFingertips[4] = {{0.16f, 0.06f}, {0.84f, 0.06f}, {0.16f, 0.94f}, {0.84f, 0.94f}};
constexpr Vec2 kHandSize{170, 170};

float smooth(float k) {
  k = std::clamp(k, 0.f, 1.f);
  return k * k * (3 - 2 * k);
}

Rect padded(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

Vec2 centreOf(const Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

void setShown(engine::World& w, engine::ObjectHandle h, bool shown) {
  if (GameObject* o = w.get(h); o && o->activeSelf() != shown) o->setActive(shown);
}

/// Lays `h` out at `r` (canvas units; its parent spans the canvas from its top-left).
void place(engine::World& w, engine::ObjectHandle h, const Rect& r) {
  GameObject* o = w.get(h);
  auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = {r.x, r.y};
  rt->sizeDelta = {r.w, r.h};
  setShown(w, h, r.w > 0 && r.h > 0);
}

/// Puts `h`'s pivot at `at` with the given pivot and size.
void pin(engine::World& w, engine::ObjectHandle h, Vec2 at, Vec2 pivot, Vec2 size) {
  GameObject* o = w.get(h);
  auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = pivot;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
}

void setAlpha(engine::World& w, engine::ObjectHandle h, float a) {
  if (GameObject* o = w.get(h))
    if (auto* img = o->getComponent<engine::Image>()) img->color.a = a;
}

void setScale(engine::World& w, engine::ObjectHandle h, float s) {
  if (GameObject* o = w.get(h)) o->transform().localScale = {s, s, 1};
}

bool under(const GameObject* obj, const GameObject* root) {
  for (const GameObject* o = obj; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

TutorialOverlay::TutorialOverlay() {
  useHooks(engine::kHookUpdate);
}

Vec2 TutorialOverlay::canvasSize() const {
  return engine::CanvasScale::fit(world().input().screenSize()).size;
}

void TutorialOverlay::onEnable() {
  shownAt_ = world().clock().realTime();
  still_ = reducedMotion();
  loggedLost_ = false;
  lostSince_ = -1;
  pressInside_ = false;
  pointed_ = -1;
  hole_.reset();
  layout(canvasSize());
}

void TutorialOverlay::update() {
  // Before the layout: the control's own click, which ran before this, may already have
  // opened a panel over it.
  if (lesson == TutorialLesson::Tap && (!ready || ready())) {
    watchTaps();
    if (!gameObject().activeInHierarchy()) return;
  }
  layout(canvasSize());
}

GameObject* TutorialOverlay::resolve(const TutorialTarget& target) {
  const std::string path = target.pathNow ? target.pathNow() : target.path;
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  GameObject* head = nullptr;
  if (auto it = found_.find(first); it != found_.end()) {
    head = world().get(it->second);
    if (head && head->name() != first) head = nullptr;
  }
  if (!head) {
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    head = root->name() == first ? root : root->findDeep(first);
    if (!head) return nullptr;
    found_[first] = head->handle();
  }
  return slash == std::string::npos ? head : head->find(path.substr(slash + 1));
}

std::optional<std::pair<int, Rect>> TutorialOverlay::reachableTarget() {
  // The first entry whose control a press at its centre reaches (a lit part that is no control
  // only has to be there).
  const auto pickReachable = [](const auto& candidates) -> std::optional<std::pair<int, Rect>> {
    for (const auto& c : candidates) {
      if (!c.control) return std::make_pair(c.index, c.rect);
      if (engine::controlFor(c.hit) == c.control && c.control->interactableInHierarchy())
        return std::make_pair(c.index, c.rect);
    }
    return std::nullopt;
  };
  const Vec2 canvas = canvasSize();
  const Rect screen{0, 0, canvas.x, canvas.y};
  struct Candidate {
    int index;
    Rect rect;
    Vec2 centre;
    engine::UiControl* control;
    GameObject* hit = nullptr;
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < route.size(); ++i) {
    const TutorialTarget& t = route[i];
    if (t.when && !t.when()) continue;
    GameObject* obj = resolve(t);
    if (!obj || !obj->activeInHierarchy()) continue;
    const std::optional<Rect> r = engine::uiRect(*obj, canvas);
    if (!r || r->w < 1 || r->h < 1 || !screen.contains(centreOf(*r))) continue;
    candidates.push_back(
        {static_cast<int>(i), *r, centreOf(*r), obj->getComponent<engine::UiControl>()});
  }
  if (candidates.empty()) return std::nullopt;
  // The walk over every element costs more than the rest of a menu frame: while the targets
  // stay where they were, its answer holds for a few frames (a panel sliding over one is seen
  // within a fifteenth of a second).
  constexpr uint64_t kWalkEvery = 4;
  const uint64_t frame = world().clock().frameCount();
  bool same = frame - reachFrame_ < kWalkEvery && reach_.size() == candidates.size();
  for (size_t k = 0; same && k < candidates.size(); ++k)
    same = reach_[k].index == candidates[k].index && reach_[k].rect == candidates[k].rect;
  if (same) {
    for (size_t k = 0; k < candidates.size(); ++k) candidates[k].hit = world().get(reach_[k].hit);
    return pickReachable(candidates);
  }
  // One walk finds what a press at each centre would land on, with this layer left out.
  const GameObject* own = world().get(layer);
  engine::walkUi(world(), canvas, [&](const engine::UiNode& n) {
    if (!n.blocksRaycasts) return;
    auto* img = n.object->getComponent<engine::Image>();
    const bool target = (img && img->enabled() && img->raycastTarget) ||
                        n.object->getComponent<engine::UiControl>() != nullptr;
    if (!target) return;
    bool mine = false, checked = false;
    for (Candidate& c : candidates) {
      if (!n.rect.contains(c.centre) || (n.clip && !n.clip->contains(c.centre))) continue;
      if (!checked) {
        mine = own && under(n.object, own);
        checked = true;
      }
      if (!mine) c.hit = n.object;
    }
  });
  reachFrame_ = frame;
  reach_.clear();
  for (const Candidate& c : candidates)
    reach_.push_back({c.index, c.rect, c.hit ? c.hit->handle() : engine::ObjectHandle{}});
  return pickReachable(candidates);
}

void TutorialOverlay::showNothing() {
  engine::World& w = world();
  for (engine::ObjectHandle h : parts.covers) setShown(w, h, false);
  for (engine::ObjectHandle h : parts.corners) setShown(w, h, false);
  for (engine::ObjectHandle h : parts.dots) setShown(w, h, false);
  for (engine::ObjectHandle h : parts.hands) setShown(w, h, false);
  setShown(w, parts.ripple, false);
  setShown(w, parts.panel, false);
  hole_.reset();
  pointed_ = -1;
}

void TutorialOverlay::cover(const Vec2& canvas, const std::optional<Rect>& hole) {
  engine::World& w = world();
  if (!hole) {
    place(w, parts.covers[0], {0, 0, canvas.x, canvas.y});
    for (size_t k = 1; k < 4; ++k) setShown(w, parts.covers[k], false);
    for (engine::ObjectHandle h : parts.corners) setShown(w, h, false);
    return;
  }
  const float left = std::clamp(hole->x, 0.f, canvas.x);
  const float right = std::clamp(hole->x + hole->w, left, canvas.x);
  const float top = std::clamp(hole->y, 0.f, canvas.y);
  const float bottom = std::clamp(hole->y + hole->h, top, canvas.y);
  place(w, parts.covers[0], {0, 0, canvas.x, top});
  place(w, parts.covers[1], {0, bottom, canvas.x, canvas.y - bottom});
  place(w, parts.covers[2], {0, top, left, bottom - top});
  place(w, parts.covers[3], {right, top, canvas.x - right, bottom - top});
  // The corners breathe outwards and back, so the eye finds the hole; the hand's own moves
  // show the gesture and stay even with reduced motion.
  const float t = static_cast<float>(w.clock().realTime() - shownAt_);
  const float out = still_ ? 6.5f : 4 + 5 * (0.5f + 0.5f * std::sin(t * 6.2832f));
  const Vec2 at[4] = {{left - out, top - out},
                      {right + out, top - out},
                      {left - out, bottom + out},
                      {right + out, bottom + out}};
  const Vec2 pivots[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (size_t k = 0; k < 4; ++k) {
    pin(w, parts.corners[k], at[k], pivots[k], {kCornerSize, kCornerSize});
    setShown(w, parts.corners[k], true);
  }
}

void TutorialOverlay::placePanel(const Vec2& canvas, const std::string& say, bool button,
                                 const std::optional<Rect>& avoid, bool below, float gap) {
  engine::World& w = world();
  const float h = kTextH + (button ? kButtonRow : 0);
  float x = (canvas.x - kPanelW) / 2, y = (canvas.y - h) / 2;
  if (avoid) {
    x = std::clamp(centreOf(*avoid).x - kPanelW / 2, kMargin, canvas.x - kMargin - kPanelW);
    y = below ? avoid->y + avoid->h + gap : avoid->y - gap - h;
    y = std::clamp(y, kMargin, canvas.y - kMargin - h);
  } else if (lesson == TutorialLesson::Hint) {
    y = 150;
  } else {
    // Low on the screen: what the step talks about stays in sight above it.
    y = canvas.y - kBottomMargin - h;
  }
  place(w, parts.panel, {x, y, kPanelW, h});
  if (GameObject* label = w.get(parts.label)) {
    if (auto* t = label->getComponent<engine::Text>()) t->text = say;
    pin(w, parts.label, {kPanelW / 2, 12}, {0.5f, 0}, {kPanelW - 60, kTextH - 24});
  }
  setShown(w, parts.button, button);
  if (button) pin(w, parts.button, {kPanelW / 2, h - 18}, {0.5f, 1}, {300, 100});
}

void TutorialOverlay::animateTap(const Rect& target, bool handBelow, const Vec2& canvas) {
  engine::World& w = world();
  const Vec2 c = centreOf(target);
  const bool handRight = c.x < canvas.x * 0.62f;
  const int which = (handBelow ? 0 : 2) + (handRight ? 0 : 1);
  const float sx = handRight ? 1.f : -1.f, sy = handBelow ? 1.f : -1.f;
  // The fingertip rests a little off the middle, so the control's caption still shows.
  const Vec2 tip = c + Vec2{sx * target.w * 0.18f, sy * target.h * 0.22f};
  const float t = static_cast<float>(w.clock().realTime() - shownAt_);
  const float p = std::fmod(t, kTapCycle) / kTapCycle;
  float lift = 1;
  bool pressed = false;
  if (p < 0.3f) {
    lift = 1 - smooth(p / 0.3f);
  } else if (p < 0.5f) {
    lift = 0;
    pressed = true;
  } else if (p < 0.8f) {
    lift = smooth((p - 0.5f) / 0.3f);
  }
  const Vec2 dir = Vec2{sx, sy} * 0.7071f;
  showHand(which, tip + dir * (kHandFar * lift), pressed, 1);
  const bool ripple = p >= 0.3f && p < 0.75f;
  setShown(w, parts.ripple, ripple);
  if (ripple) {
    const float k = (p - 0.3f) / 0.45f;
    pin(w, parts.ripple, tip, {0.5f, 0.5f}, {110, 110});
    setScale(w, parts.ripple, 0.45f + 0.9f * k);
    setAlpha(w, parts.ripple, 0.9f * (1 - k));
  }
}

void TutorialOverlay::animateDrag(Vec2 from, Vec2 to) {
  engine::World& w = world();
  const float t = static_cast<float>(w.clock().realTime() - shownAt_);
  const float p = std::fmod(t, kDragCycle) / kDragCycle;
  float alpha = 1, along = 0;
  bool pressed = true;
  if (p < 0.1f) {
    alpha = p / 0.1f;
    pressed = false;
  } else if (p < 0.2f) {
  } else if (p < 0.65f) {
    along = smooth((p - 0.2f) / 0.45f);
  } else if (p < 0.75f) {
    along = 1;
  } else if (p < 0.85f) {
    along = 1;
    pressed = false;
    alpha = 1 - (p - 0.75f) / 0.1f;
  } else {
    alpha = 0;
    along = 1;
  }
  showHand(to.x < from.x ? 0 : 1, from + (to - from) * along, pressed, alpha);
  setShown(w, parts.ripple, false);
  // The path fills in behind the finger and goes with it.
  const size_t n = parts.dots.size();
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i + 1) / static_cast<float>(n + 1);
    const bool shown = p >= 0.2f && along >= k && alpha > 0;
    setShown(w, parts.dots[i], shown);
    if (!shown) continue;
    pin(w, parts.dots[i], from + (to - from) * k, {0.5f, 0.5f}, {34, 34});
    setAlpha(w, parts.dots[i], 0.85f * alpha);
  }
}

void TutorialOverlay::showHand(int which, Vec2 tip, bool pressed, float alpha) {
  engine::World& w = world();
  for (size_t k = 0; k < parts.hands.size(); ++k) {
    const bool shown = static_cast<int>(k) == which && alpha > 0;
    setShown(w, parts.hands[k], shown);
    if (!shown) continue;
    pin(w, parts.hands[k], tip, kFingertips[k], kHandSize);
    setScale(w, parts.hands[k], pressed ? 0.9f : 1.f);
    setAlpha(w, parts.hands[k], alpha);
  }
}

void TutorialOverlay::watchTaps() {
  engine::World& w = world();
  const engine::Input& in = w.input();
  const engine::CanvasScale cs = engine::CanvasScale::fit(in.screenSize());
  // Pressed by keys or the pad: the focus could only reach it through the hole.
  if (GameObject* keyed = w.get(in.uiKeyClick);
      keyed && done && !route.empty() && keyed == resolve(route[0])) {
    done();
    return;
  }
  for (const engine::PointerEvent& e : in.events()) {
    const Vec2 p = cs.toCanvas(e.position);
    if (e.kind == engine::PointerEvent::Kind::Down) {
      // A press the taught control itself took, whatever the hole showed a frame ago.
      pressInside_ = false;
      GameObject* taught = route.empty() ? nullptr : resolve(route[0]);
      auto* control = taught ? taught->getComponent<engine::UiControl>() : nullptr;
      const std::optional<Rect> r = taught ? engine::uiRect(*taught, cs.size) : std::nullopt;
      if (!control || !r || !r->contains(p)) continue;
      if (engine::controlFor(engine::raycastUi(w, cs.size, p).object) != control) continue;
      pressInside_ = true;
      pressRect_ = *r;
    } else if (e.kind == engine::PointerEvent::Kind::Up) {
      const bool tapped = pressInside_ && pressRect_.contains(p);
      pressInside_ = false;
      if (tapped && done) {
        done();
        return;
      }
    }
  }
}

void TutorialOverlay::layout(const Vec2& canvas) {
  engine::World& w = world();
  move_ = {};
  if (lesson == TutorialLesson::Quiet || (ready && !ready())) {
    showNothing();
    return;
  }
  for (engine::ObjectHandle h : parts.dots) setShown(w, h, false);
  switch (lesson) {
    case TutorialLesson::Hint: {
      showNothing();
      placePanel(canvas, text, false, std::nullopt, false, 0);
      return;
    }
    case TutorialLesson::Next: {
      std::optional<Rect> lit;
      if (!route.empty())
        if (auto t = reachableTarget()) lit = padded(t->second, kPad);
      cover(canvas, lit);
      for (engine::ObjectHandle h : parts.hands) setShown(w, h, false);
      setShown(w, parts.ripple, false);
      hole_ = lit;
      pointed_ = lit ? 0 : -1;
      const bool below = !lit || lit->y + lit->h / 2 < canvas.y / 2;
      placePanel(canvas, text, true, lit, below, 40);
      if (GameObject* b = w.get(parts.button))
        if (auto r = engine::uiRect(*b, canvas))
          move_ = {TutorialMove::Kind::Tap, centreOf(*r), {}};
      return;
    }
    case TutorialLesson::Tap:
    case TutorialLesson::Action: {
      const bool button = offerButton && offerButton();
      const auto target = reachableTarget();
      if (!target) {
        // Nothing to point at: rather than block a screen it cannot guide, it lets presses by.
        // An input blocker or a panel on its way in hides the route for a moment; only a
        // longer loss is worth a line.
        const double now = w.clock().realTime();
        if (lostSince_ < 0) lostSince_ = now;
        if (!loggedLost_ && !route.empty() && now - lostSince_ > kLostSeconds) {
          loggedLost_ = true;
          engine::logInfo("TUTORIAL", "step " + std::to_string(step) +
                                          " has nothing to point at yet; presses pass through");
        }
        showNothing();
        if (button) placePanel(canvas, route.empty() ? text : route[0].text, true, {}, false, 0);
        if (GameObject* b = button ? w.get(parts.button) : nullptr)
          if (auto r = engine::uiRect(*b, canvas))
            move_ = {TutorialMove::Kind::Tap, centreOf(*r), {}};
        return;
      }
      lostSince_ = -1;
      pointed_ = target->first;
      const Rect hole = padded(target->second, kPad);
      hole_ = hole;
      cover(canvas, hole);
      const bool below = hole.y + hole.h / 2 < canvas.y * 0.55f;
      animateTap(target->second, below, canvas);
      placePanel(canvas, route[static_cast<size_t>(pointed_)].text, button, hole, below, kHandGap);
      move_ = {TutorialMove::Kind::Tap, centreOf(target->second), {}};
      return;
    }
    case TutorialLesson::Drag: {
      const auto d = drag ? drag() : std::nullopt;
      if (!d) {
        showNothing();
        return;
      }
      const auto [from, to] = *d;
      std::optional<Rect> lit = area ? area() : std::nullopt;
      const Rect hole = lit ? *lit
                            : padded({std::min(from.x, to.x), std::min(from.y, to.y),
                                      std::fabs(to.x - from.x), std::fabs(to.y - from.y)},
                                     kDragRoom);
      hole_ = hole;
      pointed_ = 0;
      cover(canvas, hole);
      animateDrag(from, to);
      // Under the drag when there is room: the top of the field is where the battle puts its
      // own notices.
      const bool roomBelow = hole.y + hole.h + kDragTextGap + kTextH <= canvas.y - kMargin;
      const bool below = roomBelow || hole.y + hole.h / 2 < canvas.y * 0.5f;
      placePanel(canvas, text, false, hole, below, kDragTextGap);
      move_ = {TutorialMove::Kind::Drag, from, to};
      return;
    }
    case TutorialLesson::Quiet:
      return;
  }
}

}  // namespace ui
