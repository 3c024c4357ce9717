// A scroll position 0..1 shown by a handle that covers `size` of its track; drag to move it.
#pragma once

#include <functional>

#include "engine/object/handle.h"
#include "engine/ui/ui_control.h"

namespace engine {

class ScrollBar : public UiControl {
 public:
  UiDirection direction = UiDirection::LeftToRight;
  /// Anchored over [value * (1 - size), that + size] of its parent, the track.
  ObjectHandle handle;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// Part of the track the handle covers, 0..1 (a list showing half its rows: 0.5).
  float size() const { return size_; }
  void setSize(float s);

  void start() override { layoutHandle(); }
  /// On the handle it is grabbed where it was pressed; on the track it centres there first.
  void pointerDown(const UiPointer& p) override;
  void pointerDrag(const UiPointer& p) override;

 private:
  bool store(float v);
  void layoutHandle();
  float along(const UiPointer& p) const;
  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  // where on the handle it is held, as a part of the track
};

}  // namespace engine
