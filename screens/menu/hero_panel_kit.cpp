// Shared pieces of the hero panels.
#include "screens/menu/hero_panel_kit.h"
#include "engine/object/wiring.h"
#include "screens/menu/menu_widgets.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "heroes/bag_controller.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {}  // namespace

// Adds only the hidden state to dimLayer, which brings the shade and its PopupPanel. No card is
// made here, unlike in modalPanel, so child 0 is whatever the caller adds first.
engine::GameObject& modal(engine::GameObject& parent, std::string name, float dim) {
  engine::GameObject& m = dimLayer(parent, std::move(name), dim);
  m.setActive(false);
  return m;
}

engine::GameObject& ribbon(engine::GameObject& card, engine::Vec2 pos, float width,
                           const std::string& title) {
  // Every size follows from the width: at 600 the ribbon is 132 high, with a 480 by 84 title box
  // and lettering of 54.
  engine::GameObject& r =
      uiImage(card, "Ribbon", pos, {width, width * 0.22f}, {1, 1, 1, 1}, "Sprites\\UI\\Ribbon");
  battle::label(r, "Title", {0, -width * 0.02f}, {width * 0.8f, width * 0.14f}, title,
                width * 0.09f, palette::kCream, 5);
  return r;
}

void bindByName(engine::GameObject& button, engine::ObjectHandle target, std::string op,
                engine::Value argument, std::function<void()> otherwise) {
  auto* b = button.getComponent<engine::Button>();
  if (!b) b = &button.addComponent<engine::Button>();
  // The press outlives this call, so it keeps the world and a handle, and the target is looked up
  // when the button is pressed. An onClick set earlier is replaced.
  engine::World& w = button.world();
  b->onClick = [&w, target, op = std::move(op), argument = std::move(argument),
                otherwise = std::move(otherwise)] {
    // `otherwise` may be empty, and calling an empty function would throw, hence the test before
    // the call.
    if (!engine::sendMessage(w, target, op, argument) && otherwise) otherwise();
  };
}

// The bag controller answers the hero panels' gem and choice buttons.
void bagOperation(const std::string& op, engine::ObjectHandle pressed) {
  if (heroes::BagController* bag = engine::required<heroes::BagController>("the hero panels"))
    bag->gameObject().sendMessage(op, engine::Value(pressed));
}

}  // namespace screens::menu
