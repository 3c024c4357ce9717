// Popup panel operations.
#include "ui/popup_panel.h"

#include <variant>

#include "engine/object/value_args.h"
#include "engine/scene/world.h"

namespace ui {

PopupPanel::PopupPanel() {
  addOperation("setActiveFalsePopupOff", [this](const engine::Value& v) {
    const engine::ObjectHandle h = engine::handleArgument(v);
    engine::GameObject* g = h.isNull() ? &gameObject() : world().get(h);
    if (g) g->setActive(false);
  });
  // The pause panel stops the game once it has grown in; the popup could not run otherwise.
  addOperation("pause", [this](const engine::Value&) {
    if (gameObject().activeInHierarchy()) world().clock().setTimeScale(0);
  });
}

void PopupPanel::onEnable() {
  gameObject().transform().localScale = {1, 1, 1};
  if (hideAfter > 0) invoke("hide", hideAfter, [this] { gameObject().setActive(false); });
}

void PopupPanel::onDisable() {
  cancelInvoke("hide");
}

}  // namespace ui
