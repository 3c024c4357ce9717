// Key and pad focus over the UI's buttons: who can be reached, where a move goes, the frame.
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
// A trail longer than this is panels opened from panels past any player's memory.
constexpr size_t kTrail = 8;
// The stick moves the focus once per push past this, and again after coming back under the
// lower mark.
constexpr float kStickPush = 0.6f;
constexpr float kStickRest = 0.3f;
// A held arrow moves again after a pause, then steadily, as text cursors do.
constexpr float kRepeatAfter = 0.45f;
constexpr float kRepeatEvery = 0.12f;

/// An element a press stops on.
struct Seen {
  GameObject* object;
  Rect rect, drawRect;
  std::optional<Rect> clip;
  Button* button;  // a button that could take focus, if this is one
};

/// What the frame's keys and pad ask of the UI.
struct Asked {
  std::optional<FocusMove> move;
  bool confirm = false;
  bool back = false;
};

Asked readKeys(Input& in, float realDt) {
  Asked a;
  struct Way {
    Key key;
    PadButton pad;
    FocusMove move;
  };
  static constexpr Way kWays[] = {{Key::Up, PadButton::DpadUp, FocusMove::Up},
                                  {Key::Down, PadButton::DpadDown, FocusMove::Down},
                                  {Key::Left, PadButton::DpadLeft, FocusMove::Left},
                                  {Key::Right, PadButton::DpadRight, FocusMove::Right}};
  std::optional<FocusMove> held;
  for (const Way& w : kWays) {
    if (in.keyPressed(w.key) || in.padPressed(w.pad)) a.move = w.move;
    if (!held && (in.keyHeld(w.key) || in.padHeld(w.pad))) held = w.move;
  }
  if (a.move || !held) {
    in.uiMoveHeld = 0;
  } else if ((in.uiMoveHeld += realDt) >= kRepeatAfter) {
    a.move = held;
    in.uiMoveHeld = kRepeatAfter - kRepeatEvery;
  }
  const Vec2 stick = in.padStick();
  const float push = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (push < kStickRest) in.uiStickCentred = true;
  if (push > kStickPush && in.uiStickCentred) {
    in.uiStickCentred = false;
    if (!a.move) {
      // The stick's y points up; the canvas's down.
      if (std::fabs(stick.x) >= std::fabs(stick.y))
        a.move = stick.x > 0 ? FocusMove::Right : FocusMove::Left;
      else
        a.move = stick.y > 0 ? FocusMove::Up : FocusMove::Down;
    }
  }
  a.confirm =
      in.keyPressed(Key::Return) || in.keyPressed(Key::Space) || in.padPressed(PadButton::A);
  a.back =
      in.keyPressed(Key::Escape) || in.padPressed(PadButton::B) || in.padPressed(PadButton::Start);
  return a;
}

const FocusTarget* find(const std::vector<FocusTarget>& ts, const GameObject* obj) {
  for (const FocusTarget& t : ts)
    if (&t.button->gameObject() == obj) return &t;
  return nullptr;
}

/// Where focus goes when it has nowhere to be: back to a button a panel had covered, else
/// the panel's default, else the button nearest the middle of the canvas.
const FocusTarget* landing(World& world, const std::vector<FocusTarget>& ts, Vec2 canvasSize) {
  if (ts.empty()) return nullptr;
  Input& in = world.input();
  for (size_t i = in.uiFocusTrail.size(); i-- > 0;)
    if (const FocusTarget* t = find(ts, world.get(in.uiFocusTrail[i]))) {
      in.uiFocusTrail.resize(i);
      return t;
    }
  for (auto it = ts.rbegin(); it != ts.rend(); ++it)
    if (it->button->focusDefault) return &*it;
  const Vec2 mid = canvasSize * 0.5f;
  const FocusTarget* best = nullptr;
  float bestDistance = 0;
  for (const FocusTarget& t : ts) {
    const float d = (t.rect.centre() - mid).length();
    if (!best || d < bestDistance) best = &t, bestDistance = d;
  }
  return best;
}

/// Keeps the button a panel covered, to come back to it when the panel goes.
void remember(Input& in, ObjectHandle covered) {
  std::erase(in.uiFocusTrail, covered);
  in.uiFocusTrail.push_back(covered);
  if (in.uiFocusTrail.size() > kTrail) in.uiFocusTrail.erase(in.uiFocusTrail.begin());
}

/// Clicks a button held by handle, as a release over it would.
void press(World& world, ObjectHandle h) {
  if (GameObject* o = world.get(h))
    if (auto* b = o->getComponent<Button>()) {
      world.input().uiKeyClick = h;
      b->click();
    }
}
}  // namespace

std::vector<FocusTarget> reachableButtons(World& world, Vec2 canvasSize) {
  std::vector<Seen> seen;
  walkUi(world, canvasSize, [&](const UiNode& n) {
    if (!n.blocksRaycasts) return;
    auto* img = n.object->getComponent<Image>();
    const bool hits =
        (img && img->enabled() && img->raycastTarget) || n.object->getComponent<UiControl>();
    if (!hits) return;
    auto* b = n.object->getComponent<Button>();
    // Faded out to nothing: a person cannot see it to choose it.
    const bool candidate = b && b->enabled() && n.interactable && n.alpha > 0.01f &&
                           b->interactableInHierarchy() && n.rect.w > 0 && n.rect.h > 0;
    seen.push_back({n.object, n.rect, n.drawRect, n.clip, candidate ? b : nullptr});
  });
  std::vector<FocusTarget> out;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i].button) continue;
    const Vec2 c = seen[i].rect.centre();
    if (seen[i].clip && !seen[i].clip->contains(c)) continue;
    // The topmost press-taker over the centre must be this button or a part of it.
    GameObject* top = nullptr;
    for (size_t j = seen.size(); j-- > 0;)
      if (seen[j].rect.contains(c) && (!seen[j].clip || seen[j].clip->contains(c))) {
        top = seen[j].object;
        break;
      }
    if (controlFor(top) != seen[i].button) continue;
    out.push_back({seen[i].button, seen[i].rect, seen[i].drawRect});
  }
  return out;
}

std::optional<size_t> nextFocus(const std::vector<FocusTarget>& targets, Vec2 from,
                                FocusMove move) {
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Vec2 d = targets[i].rect.centre() - from;
    float along = 0, aside = 0;
    switch (move) {
      case FocusMove::Up:
        along = -d.y, aside = d.x;
        break;
      case FocusMove::Down:
        along = d.y, aside = d.x;
        break;
      case FocusMove::Left:
        along = -d.x, aside = d.y;
        break;
      case FocusMove::Right:
        along = d.x, aside = d.y;
        break;
    }
    if (along < 1) continue;  // behind, beside, or the one we are on
    // Off to the side costs more than far ahead, so rows and columns are kept.
    const float score = along + 2 * std::fabs(aside);
    if (!best || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

void dispatchUiFocus(World& world) {
  Input& in = world.input();
  for (const PointerEvent& e : in.events())
    if (e.kind == PointerEvent::Kind::Down) in.uiFocusShown = false;
  const Asked asked = readKeys(in, world.clock().unscaledDeltaTime());
  const bool acts = asked.move || asked.confirm || asked.back;
  if (!acts && !in.uiFocusShown) return;

  const CanvasScale cs = CanvasScale::fit(in.screenSize());
  // While shown and nothing asked, only check the focus can still be reached (one raycast).
  if (!acts) {
    GameObject* focused = world.get(in.uiFocus);
    auto* b = focused ? focused->getComponent<Button>() : nullptr;
    if (b && b->isActiveAndEnabled()) {
      if (auto r = uiRect(*focused, cs.size)) {
        UiHit hit = raycastUi(world, cs.size, r->centre());
        if (hit.control == b && hit.interactable && b->focusable) return;
      }
    }
  }

  const std::vector<FocusTarget> all = reachableButtons(world, cs.size);
  if (asked.back) {
    in.uiFocusShown = true;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->button->backKey) {
        press(world, it->button->gameObject().handle());
        return;
      }
  }
  std::vector<FocusTarget> ts;
  for (const FocusTarget& t : all)
    if (t.button->focusable) ts.push_back(t);

  const FocusTarget* current = find(ts, world.get(in.uiFocus));
  if (!current) {
    // Covered by a panel, hidden, or gone: land somewhere the keys can act on.
    if (GameObject* o = world.get(in.uiFocus); o && o->activeInHierarchy())
      remember(in, in.uiFocus);
    const FocusTarget* to = landing(world, ts, cs.size);
    in.uiFocus = to ? to->button->gameObject().handle() : ObjectHandle{};
    // Nothing to show it on (a battle under way): the next key looks again.
    in.uiFocusShown = to && (in.uiFocusShown || asked.move || asked.confirm);
    return;  // the press that brought the focus here does not also act
  }
  if (!in.uiFocusShown) {
    in.uiFocusShown = true;
    return;
  }
  if (asked.confirm) {
    press(world, in.uiFocus);
    return;
  }
  if (asked.move)
    if (auto next = nextFocus(ts, current->rect.centre(), *asked.move))
      in.uiFocus = ts[*next].button->gameObject().handle();
}

Button* shownFocus(World& world) {
  const Input& in = world.input();
  if (!in.uiFocusShown) return nullptr;
  GameObject* o = world.get(in.uiFocus);
  auto* b = o ? o->getComponent<Button>() : nullptr;
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void drawFocusFrame(Renderer& renderer, const Rect& around, float scale) {
  // Corners a little outside the button, sized to it within bounds that read at phone size.
  const float corner = std::clamp(std::min(around.w, around.h) * 0.45f, 36 * scale, 72 * scale);
  const float out = 12 * scale;
  const float left = around.x - out, top = around.y - out;
  const float right = around.x + around.w + out - corner;
  const float bottom = around.y + around.h + out - corner;
  struct Corner {
    float x, y, turn;
  };
  for (const Corner& c : {Corner{left, top, 0}, Corner{right, top, 90}, Corner{right, bottom, 180},
                          Corner{left, bottom, 270}}) {
    SpriteDraw d;
    d.dst = {c.x, c.y, corner, corner};
    d.tint = {1, 1, 1, 1};
    d.rotation = c.turn;
    renderer.drawSprite(kFocusCornerSprite, d);
  }
}

}  // namespace engine
