// StatusBadges: one hidden child per element, shown for the length of its status.
#include "campaign/status_badges.h"

#include <algorithm>

#include "archery/template_parts.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace campaign {

namespace {
// Marks an enemy's active elements with a centred row of badges. The children are built hidden,
// once, and are later found again by name to be switched on and off. timers_ holds one entry per
// element shown, and its order is the row's order from left to right. A timed show starts a
// routine that ends in hide, and both show and hide lay the row out again.
std::string badgeName(std::string_view element) {
  return "Status_" + std::string(element);
}
}  // namespace

void StatusBadges::build(engine::GameObject& root, int order) {
  root.addComponent<StatusBadges>();
  for (const std::string& element : core::StaticVar::skillID) {
    engine::GameObject& o = archery::parts::child(root, badgeName(element), {0, kHeight});
    archery::parts::sprite(o, "Sprites\\Effect\\" + badgeName(element), {4.5f, 4.5f}, order);
    o.setActive(false);
  }
}

engine::GameObject* StatusBadges::badge(std::string_view element) const {
  return gameObject().find(badgeName(element));
}

void StatusBadges::show(std::string_view element, float seconds) {
  engine::GameObject* b = badge(element);
  if (!b) {
    engine::logError("STATUS", "no badge for element '" + std::string(element) + "'");
    return;
  }
  b->setActive(true);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.element == element; });
  // A new element joins at the right end; one already showing keeps its place.
  if (it == timers_.end()) it = timers_.insert(timers_.end(), Timer{std::string(element), 0});
  // The old countdown must go first, or it would cut the new one short: shown for 2 s at 0 and
  // again at 1, the badge would vanish at 2 instead of 3.
  if (it->routine) stopRoutine(it->routine);
  it->routine = seconds > 0 ? startRoutine(hideAfter(std::string(element), seconds)) : 0;
  layOut();
}

void StatusBadges::hide(std::string_view element) {
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.element == element; });
  if (it != timers_.end()) {
    if (it->routine) stopRoutine(it->routine);
    timers_.erase(it);
  }
  if (engine::GameObject* b = badge(element)) b->setActive(false);
  layOut();
}

// Takes the element by value, so the routine owns its text across the wait, even after the timer
// entry is erased.
engine::Routine StatusBadges::hideAfter(std::string element, float seconds) {
  co_await engine::WaitSeconds{seconds};
  // This routine is ending: forget its id before hide() would stop it.
  for (Timer& t : timers_)
    if (t.element == element) t.routine = 0;
  hide(element);
}

std::vector<std::string> StatusBadges::shown() const {
  std::vector<std::string> out;
  for (const Timer& t : timers_) out.push_back(t.element);
  return out;
}

void StatusBadges::layOut() {
  // Half the row's width to the left of centre: three badges sit at -5, 0 and 5, a single one at
  // 0. The size test keeps the unsigned subtraction from wrapping when none show.
  const float first =
      -0.5f * kSpacing * static_cast<float>(timers_.size() ? timers_.size() - 1 : 0);
  float x = first;
  for (const Timer& t : timers_)
    if (engine::GameObject* b = badge(t.element)) {
      b->transform().localPosition = {x, kHeight, 0};
      x += kSpacing;
    }
}

StatusBadges* statusBadges(engine::World& world, engine::ObjectHandle group) {
  engine::GameObject* g = world.get(group);
  engine::GameObject* fx = g ? g->find("EffectStatusArrow") : nullptr;
  return fx ? fx->getComponent<StatusBadges>() : nullptr;
}

}  // namespace campaign
