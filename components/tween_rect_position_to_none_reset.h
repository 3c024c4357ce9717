// TweenRectPositionToNoneReset: slides its object from valueFrom to valueTo and leaves it there.
#pragma once

#include "components/tween_editor.h"
#include "components/tween_event.h"
#include "engine/math.h"

namespace engine {
class RectTransform;
}

namespace components {

/// The local position of a UI element is its anchored position (reference pixels, y down) and
/// the transform's depth; of any other object, its transform's local position.
class TweenRectPositionToNoneReset : public TweenEditor {
 public:
  engine::Vec3 valueFrom{0, 0, 0};
  engine::Vec3 valueTo{1, 1, 1};
  TweenEvent onStart;
  TweenEvent onComplete;

  /// Takes the layout rectangle and puts the object at valueFrom; plays when autoPlay is set.
  void awake() override;
  /// Every enabling puts the object back at valueFrom and plays.
  void onEnable() override;
  void TweenPlay() override;

  /// Where the object is now, in the same terms as valueFrom.
  engine::Vec3 localPosition() const;

 private:
  void setLocalPosition(engine::Vec3 p);

  engine::RectTransform* rect_ = nullptr;  // on this object, so it lives as long as we do
  engine::Vec3 _transition{};
};

}  // namespace components
