// A pressable UI control: a pressed look, and a click on release inside after a press inside.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object/handle.h"
#include "engine/object/value.h"
#include "engine/ui/ui_control.h"

namespace engine {

class Button : public UiControl {
 public:
  /// Multiply the Image on the same object; pressed while held with the pointer inside.
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Size of the drawn button (and its children) while pressed; 1 keeps it.
  float pressedScale = 1;
  /// Arrows, d-pad and stick may move the focus here (off for controls the arrows do not
  /// reach, such as a battle's HUD while the arrows aim).
  bool focusable = true;
  /// Where the focus lands first when this button's panel comes up.
  bool focusDefault = false;
  /// Escape and the pad's B and Start press it while it can be reached: a panel's close, a
  /// screen's back or pause.
  bool backKey = false;

  /// Called on a click, before the operation.
  std::function<void()> onClick;
  /// Operation called by name on the target's components (this object when null).
  ObjectHandle target;
  std::string operation;
  Value argument;

  /// Fires the click as a release would; nothing when not interactable.
  void click();
  /// Held down by the pointer, which is still inside.
  bool pressed() const { return held_ && inside_; }
  Color tint() const;
  float visualScale() const { return pressed() ? pressedScale : 1.f; }

  void pointerDown(const UiPointer& p) override;
  void pointerDrag(const UiPointer& p) override;
  void pointerUp(const UiPointer& p) override;
  void pointerCancel() override;
  void onDisable() override { pointerCancel(); }

 private:
  bool held_ = false;
  bool inside_ = false;
};

}  // namespace engine
