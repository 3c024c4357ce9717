// Steps a sprite through its frames: wing flaps loop, a burst plays once and hides itself.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"

namespace screens::hunt {

/// On an object with a SpriteRenderer; each showing starts again from the first frame.
class SpriteFlipbook : public engine::Component {
 public:
  SpriteFlipbook();

  std::vector<std::string> frames;
  float frameSeconds = 0.08f;
  bool loop = true;
  /// A burst that has played its last frame hides its object, ready for the pool again.
  bool hideAtEnd = false;

  void onEnable() override;
  void update() override;
  int frame() const { return frame_; }

 private:
  void show();
  float age_ = 0;
  int frame_ = 0;
};

}  // namespace screens::hunt
