// What the hero panels' builders share: the modal card look, close buttons, presses bound by
// operation name, and the bag screen's hero and gem operations.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/object/component_ref.h"
#include "engine/object/value.h"
#include "heroes/hero_controller.h"
#include "screens/menu/menu_build.h"
#include "ui/ui_controller.h"

namespace screens::menu {

/// What the panels' presses reach, copied into each press: the MenuBuild is gone by then.
struct HeroPanelLinks {
  engine::World* world = nullptr;
  engine::ComponentRef<ui::UIController> ui;
  engine::ComponentRef<heroes::HeroController> heroes;
  engine::ObjectHandle controllers;  // carries the shop
};

/// A full-screen dim layer that swallows presses, named `name`, built hidden.
engine::GameObject& modal(engine::GameObject& parent, std::string name, float dim);
/// A title ribbon across the top of a card.
engine::GameObject& ribbon(engine::GameObject& card, engine::Vec2 pos, float width,
                           const std::string& title);

/// A press calls `op` by name on `target` with `argument`; when nothing there answers it,
/// `otherwise` runs instead (when given).
void bindByName(engine::GameObject& button, engine::ObjectHandle target, std::string op,
                engine::Value argument, std::function<void()> otherwise = {});

/// The bag screen's operations on heroes and gems ("sellectHero", "sellectSwitch",
/// "switchAddGem", "switchRemoveGem") for a press of `pressed`.
void bagOperation(const std::string& op, engine::ObjectHandle pressed);

/// The information panel, its gem view and picker, into `refs`.
void buildInfoPanel(MenuBuild& m, const HeroPanelLinks& links, heroes::HeroScreenRefs& refs);

}  // namespace screens::menu
