// Base of UI controls that take presses (button, slider, scroll bar), and their axis helpers.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {

class RectTransform;

/// A press on a control, in canvas reference units.
struct UiPointer {
  Vec2 position{};
  Rect rect{};  // the control's own rectangle
  Vec2 canvasSize{};
  bool inside() const { return rect.contains(position); }
};

class UiControl : public Component {
 public:
  /// Off: the control still takes presses from the world but does nothing with them.
  bool interactable = true;
  /// Interactable here and not locked by any CanvasGroup above.
  bool interactableInHierarchy() const;

  /// A press that began on this control: its start, its moves and its end.
  virtual void pointerDown(const UiPointer&) {}
  virtual void pointerDrag(const UiPointer&) {}
  virtual void pointerUp(const UiPointer&) {}
  /// The press ended without a release here (the control was locked, hidden or removed).
  virtual void pointerCancel() {}
  /// A press that began on a control inside this one has moved from `from` to `to`: true
  /// takes it over (the inner control gets pointerCancel, this one pointerDown at `from`).
  virtual bool takesDragFrom(Vec2 /*from*/, Vec2 /*to*/) const { return false; }
};

enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Where `p` lies along `r` going in `d`: 0 at the start edge, 1 at the end (not clamped).
float alongRect(const Rect& r, Vec2 p, UiDirection d);
/// Sets the anchors of `rt` along the axis of `d` to span [from, to] of the parent; the
/// other axis is left alone.
void anchorAlong(RectTransform& rt, float from, float to, UiDirection d);

}  // namespace engine
