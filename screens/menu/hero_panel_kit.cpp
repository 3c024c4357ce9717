// Shared pieces of the hero panels.
#include "screens/menu/hero_panel_kit.h"

#include <algorithm>

#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/popup_panel.h"
#include "ui/tutorial_steps.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
constexpr int kSoundButton = 0;
constexpr int kPutIn = -3;
constexpr int kTutorialGemSet = 23;
}  // namespace

engine::GameObject& modal(engine::GameObject& parent, std::string name, float dim) {
  engine::GameObject& m = uiStretch(parent, std::move(name));
  auto& shade = m.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, dim};
  shade.raycastTarget = true;
  m.addComponent<ui::PopupPanel>();
  m.setActive(false);
  return m;
}

engine::GameObject& ribbon(engine::GameObject& card, engine::Vec2 pos, float width,
                           const std::string& title) {
  engine::GameObject& r =
      uiImage(card, "Ribbon", pos, {width, width * 0.22f}, {1, 1, 1, 1}, "Sprites\\UI\\Ribbon");
  battle::label(r, "Title", {0, -width * 0.02f}, {width * 0.8f, width * 0.14f}, title,
                width * 0.09f, palette::kCream, 5);
  return r;
}

engine::GameObject& closeButton(engine::GameObject& parent, engine::Vec2 pos,
                                const HeroPanelLinks& links, engine::ObjectHandle panel) {
  return battle::iconButton(parent, "CloseButton", "Sprites\\UI\\ButtonClose", pos, {110, 110},
                            [links, panel] {
                              if (ui::UIController* u = links.ui.get()) u->buttonMusic();
                              if (engine::GameObject* p = links.world->get(panel))
                                p->setActive(false);
                            });
}

void bindByName(engine::GameObject& button, engine::ObjectHandle target, std::string op,
                engine::Value argument, std::function<void()> otherwise) {
  auto* b = button.getComponent<engine::Button>();
  if (!b) b = &button.addComponent<engine::Button>();
  engine::World& w = button.world();
  b->onClick = [&w, target, op = std::move(op), argument = std::move(argument),
                otherwise = std::move(otherwise)] {
    if (!engine::sendMessage(w, target, op, argument) && otherwise) otherwise();
  };
}

// Until BagController is on the menu, its four operations are done here the way it does them.
void bagOperation(const HeroPanelLinks& links, const std::string& op,
                  engine::ObjectHandle pressed) {
  heroes::HeroController* c = links.heroes.get();
  ui::UIController* u = links.ui.get();
  const engine::GameObject* g = links.world->get(pressed);
  if (!c || !u || !g) return;
  const std::string name = g->name();
  if (op == "sellectHero") {
    c->sellectHero(name);
  } else if (op == "sellectSwitch") {
    u->onMusic(kSoundButton);
    const auto hero = c->findHero(c->shownHero());
    if (!hero) return;
    if (static_cast<int>(hero->gem.size() / 3) >= hero->rareLevel) {
      u->setNoticationText("You need to unlock more skills to install more jewels !!!");
      return;
    }
    if (engine::GameObject* picker = links.world->get(c->screen().gemPicker)) {
      picker->setActive(true);
      c->loadInfo_2UI();
    }
  } else if (op == "switchAddGem") {
    const auto& ids = core::StaticVar::gemID;
    const auto at = std::find(ids.begin(), ids.end(), name);
    if (at == ids.end() || !c->checkGem(static_cast<int>(at - ids.begin()), 3)) {
      u->setNoticationText("You have not enough 3 jewels of the same type !!!");
      return;
    }
    u->onMusic(kSoundButton);
    c->switchGem(c->shownHero(), name, kPutIn);
    ui::setTutorial(kTutorialGemSet);
  } else if (op == "switchRemoveGem") {
    c->switchGem(c->shownHero(), name, 1);
  }
}

}  // namespace screens::menu
