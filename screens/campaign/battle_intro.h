// The short "Ready?" / "Go!" over the field before the first wave; then the battle begins.
#pragma once

#include <functional>

#include "engine/object/component.h"

namespace screens::campaign {

/// On the intro node; its child "Word" is the label. Waits for the hero's entry jump.
class BattleIntro : public engine::Component {
 public:
  float readySeconds = 1.4f;
  float goSeconds = 0.7f;
  std::function<void()> onGo;

  void start() override;
  bool done() const { return done_; }

 private:
  engine::Routine play();
  bool done_ = false;
};

}  // namespace screens::campaign
