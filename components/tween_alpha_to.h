// TweenAlphaTo: fades every colour-bearing element of its object from valueFrom to valueTo.
#pragma once

#include <memory>
#include <vector>

#include "components/tween_editor.h"
#include "components/tween_event.h"

namespace engine {
class Fadeable;
}

namespace components {

class TweenAlphaTo : public TweenEditor {
 public:
  TweenAlphaTo();
  ~TweenAlphaTo() override;

  float valueFrom = 0;
  float valueTo = 1;
  /// When the fade actually starts, after waitTime; and when it ends (never while looping).
  TweenEvent onStart;
  TweenEvent onComplete;

  /// Finds the elements to fade (sprite, image, text, canvas group; elements added later are
  /// left alone); plays when autoPlay is set.
  void awake() override;
  /// Every enabling plays a fresh run from valueFrom.
  void onEnable() override { TweenPlay(); }
  void TweenPlay() override;

  /// The current opacity of the first element found; valueFrom when there is none.
  float alpha() const;
  size_t elementCount() const { return targets_.size(); }

 private:
  void setAlpha(float a);

  std::vector<engine::Fadeable*> targets_;
  // Stand-ins for elements that do not fade through the interface themselves.
  std::vector<std::unique_ptr<engine::Fadeable>> adapters_;
};

}  // namespace components
