// A list that follows the finger, glides on release and snaps one element onto a centre mark.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_control.h"

namespace engine {

class GameObject;
class SnapScroller;

enum class ScrollAxis { Horizontal, Vertical };

/// Feel of a scroller; the defaults suit a phone held in landscape. Units: reference px, s.
struct SnapTuning {
  float glideDecay = 5;         // glide speed falls by e^-decay per second
  float glideStop = 250;        // below this speed (px/s) the glide gives way to the snap
  float flickSpeed = 600;       // a release at least this fast moves at least one element
  float snapSeconds = 0.3f;     // the ease onto the element (ease-out cubic)
  float velocityWindow = 0.1f;  // release speed is measured over this much of the drag's end
  float takeOverDistance = 20;  // a press on a child control becomes a drag past this
  int maxStepsPerRelease = 0;   // 0: as far as the glide carries; else snap at once, this far
};

/// Moves `panel` along one axis so that one of `elements` sits on the centre of `center`.
/// The panel's parent is the viewport: it takes the drags (a SnapDragArea is added to it) and
/// hides what lies fully outside it (a UiClip is added). Elements stay where the builder placed
/// them inside the panel; only the panel's anchoredPosition along the axis changes. Element i's
/// drawn scale is max(minCoefficient, 1 - coefficient * |distance to centre| / spacing), where
/// spacing is the mean gap between neighbouring elements; coefficient 0 leaves scales alone.
/// Time is whatever update() is given: pass real (unscaled) seconds so it runs while paused.
class SnapScroller {
 public:
  /// Index 0 is the first element along the axis (leftmost or topmost); elements are held by
  /// handle, so removed ones are skipped. An out-of-range start index becomes 0.
  SnapScroller(ScrollAxis axis, RectTransform& panel, std::vector<GameObject*> elements,
               RectTransform& center, float coefficient, float minCoefficient, int startIndex,
               SnapTuning tuning = {});
  ~SnapScroller();
  SnapScroller(const SnapScroller&) = delete;
  SnapScroller& operator=(const SnapScroller&) = delete;

  /// Takes the viewport's drags and jumps to the start index.
  void start();
  /// Follows the drag, glides, snaps and scales; `seconds` of real time.
  void update(float seconds);

  /// Snaps `steps` elements on from where it is going (clamped at the ends, no wrap).
  void scrollBy(int steps);
  /// Eases onto element `index` (clamped).
  void snapTo(int index);
  /// Puts element `index` (clamped) on the centre at once, stopping any motion.
  void jumpTo(int index);

  /// The element nearest the centre now; -1 when the list is empty.
  int current() const { return current_; }
  /// The element it is snapping or has snapped to; -1 when the list is empty.
  int target() const { return target_; }
  /// Held, gliding and snapping are over and an element sits on the centre.
  bool settled() const { return phase_ == Phase::Idle; }
  int count() const { return static_cast<int>(elements_.size()); }
  ScrollAxis axis() const { return axis_; }
  const SnapTuning& tuning() const { return tuning_; }

  /// Called with the new index whenever current() changes (also while moving).
  std::function<void(int)> onCurrentChanged;

  // Fed by the viewport's SnapDragArea, in canvas reference units.
  void pressBegan(Vec2 at);
  void pressMoved(Vec2 at);
  void pressEnded();

 private:
  enum class Phase { Idle, Held, Gliding, Snapping };
  struct Sample {
    double time;
    float position;
  };
  bool measure();
  float along(Vec2 p) const { return axis_ == ScrollAxis::Horizontal ? p.x : p.y; }
  float position() const;
  void setPosition(float p);
  float positionFor(int index) const;
  int nearest() const;
  void beginSnap(int index);
  void endGlide();
  void refresh();

  ScrollAxis axis_;
  ComponentRef<RectTransform> panel_;
  ComponentRef<RectTransform> center_;
  std::vector<ObjectHandle> elements_;
  float coefficient_;
  float minCoefficient_;
  int startIndex_;
  SnapTuning tuning_;
  ComponentRef<class SnapDragArea> area_;

  // Where each element's centre lies, along the axis, relative to the panel's position.
  std::vector<float> offsets_;
  float mark_ = 0;  // the centre marker along the axis, canvas units
  float spacing_ = 1;

  Phase phase_ = Phase::Idle;
  double time_ = 0;
  float pressAt_ = 0, pressPosition_ = 0;
  int pressIndex_ = 0;
  std::vector<Sample> samples_;
  float velocity_ = 0, releaseVelocity_ = 0;
  float snapFrom_ = 0, snapElapsed_ = 0;
  int current_ = -1, target_ = -1;
};

/// The viewport's side of a SnapScroller: presses on it drag the list, and presses that began
/// on a control inside it are taken over once they move far enough along the axis.
class SnapDragArea : public UiControl {
 public:
  bool takesDragFrom(Vec2 from, Vec2 to) const override;
  void pointerDown(const UiPointer& p) override;
  void pointerDrag(const UiPointer& p) override;
  void pointerUp(const UiPointer& p) override;
  void pointerCancel() override;
  void onDisable() override { pointerCancel(); }

 private:
  friend class SnapScroller;
  SnapScroller* scroller_ = nullptr;  // cleared by the scroller when it goes
  bool held_ = false;
};

}  // namespace engine
