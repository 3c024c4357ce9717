// The chained lock over a hero that is not owned yet: its "unlock" animation opens the padlock,
// lets the chains drop away and fades the whole lock out.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ui {

/// Sits on the lock object. Its child named "Padlock" is the padlock (an Image); every other
/// child is a chain piece. When the animation ends the lock hides and its pieces go back to
/// rest, so that it shows locked the next time it is shown.
class ChainLock : public engine::Component {
 public:
  static constexpr float kSeconds = 0.9f;

  const char* openSprite = "Sprites\\UI\\LockOpen";

  ChainLock();

  /// Plays animation `name`; "unlock" is the only one. False for any other name.
  bool play(const char* name);
  bool playing() const { return playing_; }

 private:
  struct Rest {
    engine::ObjectHandle piece;
    engine::Vec2 position;
    engine::Vec3 scale;
    float alpha = 1;
    std::string sprite;
  };
  void unlock();
  void restore();

  std::vector<Rest> rest_;
  bool playing_ = false;
};

}  // namespace ui
