// StatusBadges: the element badges over an enemy, so a status reads by its symbol and not
// only by the colour of its effect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/routine.h"

namespace campaign {

class StatusBadges : public engine::Component {
 public:
  /// World units between badge centres, and the badges' height over the enemy's feet.
  static constexpr float kSpacing = 5.f;
  static constexpr float kHeight = 15.f;

  /// Adds one hidden badge child per element ("Status_<Element>") to `root`; call once while
  /// building the status marks.
  static void build(engine::GameObject& root, int order);

  /// Shows the element's badge for `seconds` of game time (0 or less: until hidden); showing it
  /// again restarts its time. An element with no badge is logged and ignored.
  void show(std::string_view element, float seconds);
  void hide(std::string_view element);
  /// The elements whose badges show, left to right.
  std::vector<std::string> shown() const;

 private:
  struct Timer {
    std::string element;
    uint64_t routine = 0;
  };
  engine::GameObject* badge(std::string_view element) const;
  engine::Routine hideAfter(std::string element, float seconds);
  /// Centres the shown badges in a row.
  void layOut();

  std::vector<Timer> timers_;
};

/// The badges under an enemy's hit box group, or null when it has none.
StatusBadges* statusBadges(engine::World& world, engine::ObjectHandle group);

}  // namespace campaign
