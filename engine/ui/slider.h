// A 0..1 value set by dragging along a track, shown by a fill and a handle.
#pragma once

#include <functional>

#include "engine/object/handle.h"
#include "engine/ui/ui_control.h"

namespace engine {

class Slider : public UiControl {
 public:
  UiDirection direction = UiDirection::LeftToRight;
  /// Anchored from the start of its parent to the value (give it zero size along the axis).
  ObjectHandle fill;
  /// Anchored at the value; its parent is the area the pointer slides over.
  ObjectHandle handle;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  /// Clamps to 0..1, moves fill and handle, and tells onValueChanged when it changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);

  void start() override { layoutParts(); }
  void pointerDown(const UiPointer& p) override { follow(p); }
  void pointerDrag(const UiPointer& p) override { follow(p); }

 private:
  bool store(float v);
  void layoutParts();
  void follow(const UiPointer& p);
  float value_ = 0;
};

}  // namespace engine
