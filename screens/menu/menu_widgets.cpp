// Shared pieces of the Menu screen's panels.
#include "screens/menu/menu_widgets.h"

#include "engine/ui/button.h"

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/pop_in_on_show.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens::menu {

engine::GameObject& dimLayer(engine::GameObject& parent, std::string name, float dim) {
  engine::GameObject& m = uiStretch(parent, std::move(name));
  // The layer itself stays active; modal and modalPanel hide it once it is built.
  auto& shade = m.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, dim};
  shade.raycastTarget = true;
  m.addComponent<ui::PopupPanel>();
  return m;
}

engine::GameObject& modalPanel(engine::GameObject& canvas, const char* name, engine::Vec2 cardPos,
                               engine::Vec2 cardSize, const char* sprite) {
  engine::GameObject& m = dimLayer(canvas, name, 0.6f);
  // The card has to be the layer's first child, because builders reach it as child(0) right after
  // this call.
  engine::GameObject& card = uiImage(m, "Card", cardPos, cardSize, {1, 1, 1, 1}, sprite);
  card.getComponent<engine::Image>()->raycastTarget = true;
  // The card starts at 85 percent of its size, with a quarter of a second set for the pop.
  auto& pop = card.addComponent<ui::PopInOnShow>();
  pop.from = {0.85f, 0.85f};
  pop.seconds = 0.25f;
  // Hidden last, with the card and its pop-in already in place; openPanel is what shows it again.
  m.setActive(false);
  return m;
}

engine::GameObject& titleRibbon(engine::GameObject& parent, const char* sprite, float y,
                                const std::string& title) {
  // The size is fixed, unlike the hero panels' ribbon, so a long title has to fit the 600 wide box
  // at lettering 62.
  engine::GameObject& r = uiImage(parent, "Ribbon", {0, y}, {720, 158}, {1, 1, 1, 1}, sprite);
  battle::label(r, "Title", {0, -14}, {600, 100}, title, 62, palette::kCream, 5);
  return r;
}

engine::GameObject& closeButton(engine::GameObject& parent, engine::ObjectHandle panel,
                                engine::Vec2 pos, float size, bool shrink) {
  // The press holds the panel's handle, not a reference, so pressing after the panel is gone finds
  // nothing to hide.
  engine::World& w = parent.world();
  engine::GameObject& b = battle::iconButton(parent, "CloseButton", "Sprites\\UI\\ButtonClose", pos,
                                             {size, size}, [&w, panel, shrink] {
                                               // Optional: without it the panel just hides.
                                               ui::UIController* ui = ui::UIController::instance;
                                               if (ui) ui->buttonMusic();
                                               // Shrinking needs the UIController. With `shrink`
                                               // true but no controller, the press falls through to
                                               // the plain hide, so the panel can still be closed.
                                               if (shrink && ui)
                                                 ui->popupScaleOff(panel);
                                               else if (engine::GameObject* o = w.get(panel))
                                                 o->setActive(false);
                                             });
  b.getComponent<engine::Button>()->backKey = true;
  return b;
}

void openPanel(engine::GameObject& panel) {
  // Optional: the click's sound only.
  if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
  // The panel is active when this returns; the mission and daily buttons rely on that and send
  // their load message only afterwards.
  panel.setActive(true);
}

void bindOperation(engine::GameObject& button, engine::ObjectHandle target, const char* op,
                   engine::ObjectHandle arg) {
  // Fills the button's target, operation and argument and leaves onClick alone, whereas bindByName
  // sets onClick. A plain image may be passed, since a missing Button is added.
  auto* b = button.getComponent<engine::Button>();
  if (!b) b = &button.addComponent<engine::Button>();
  b->target = target;
  b->operation = op;
  b->argument = arg;
}

}  // namespace screens::menu
