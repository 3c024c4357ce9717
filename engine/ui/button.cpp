// Button presses, its look and its click.
#include "engine/ui/button.h"

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/object_tree.h"

namespace engine {

// Turns pointer events into a pressed state and, on release inside after a press, into a click
// that runs the callback and then sends the named operation; press and drag update the flags the
// tint depends on, and a cancel clears them without clicking.
void Button::click() {
  if (!interactableInHierarchy()) return;
  // Held by handle: the click may remove this button.
  World& w = world();
  ObjectHandle self = gameObject().handle();
  if (onClick) onClick();
  if (operation.empty()) return;
  ObjectHandle to = target.isNull() ? self : target;
  if (!sendMessage(w, to, operation, argument))
    logError("UI", "button click: no operation '" + operation + "' on its target");
}

Color Button::tint() const {
  if (!interactableInHierarchy()) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void Button::pointerDown(const UiPointer& p) {
  held_ = true;
  inside_ = p.inside();
}

void Button::pointerDrag(const UiPointer& p) {
  inside_ = p.inside();
}

void Button::pointerUp(const UiPointer& p) {
  // Read before the flags reset, so click() runs with the button no longer pressed.
  bool wasHeld = held_;
  held_ = inside_ = false;
  if (wasHeld && p.inside()) click();
}

void Button::pointerCancel() {
  held_ = inside_ = false;
}

}  // namespace engine
