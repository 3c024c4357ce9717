// The frame of every battle screen: the controllers every round needs, the canvases in their
// order, and the steps the tree is built in. Each screen brings its own field, HUD, panels
// and wiring.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/handle.h"
#include "engine/object/world.h"
#include "ui/screen_ui.h"

namespace core {
class PrefapsList;
}
namespace engine {
class GameObject;
class ScreenBuild;
}  // namespace engine
namespace heroes {
class HeroController;
}

namespace screens {

namespace battle {
struct EffectParts;
}

struct RoundScreen {
  engine::GameObject& root;
  core::PrefapsList& prefabs;
  heroes::HeroController& heroes;
  ui::ScreenUi ui;
};
/// The mode, the template list, the roster and the UI's parts under the screen's root.
RoundScreen startRoundScreen(engine::ScreenBuild& build);

template <class Controller>
struct Round {
  RoundScreen screen;
  Controller& controller;
};
/// startRoundScreen(), then the round's controller on an object `name` under the root.
template <class Controller>
Round<Controller> startRound(engine::ScreenBuild& build, const char* name) {
  const RoundScreen screen = startRoundScreen(build);
  auto& c = screen.root.world().create(name, &screen.root).template addComponent<Controller>();
  return {screen, c};
}

/// A round's scenery in the order it loads: its sky layers and the clouds, then its ground and
/// the props every field stands on it.
std::vector<std::vector<std::string>> roundScenery(std::vector<std::string> sky,
                                                   const std::string& ground);

struct RoundSteps {
  /// Loaded first, a list at a time, while the tree is built: the field's scenery.
  std::vector<std::vector<std::string>> scenery;
  /// Loaded after the steps, with whatever else the finished tree shows: what the round
  /// makes from templates while it runs.
  std::vector<std::string> images;
  /// The field under the root; gives its pool of dropped coins.
  std::function<engine::ObjectHandle(engine::GameObject& root)> field;
  std::function<void(engine::GameObject& hudCanvas)> hud;
  std::function<void(engine::GameObject& panelCanvas)> panels;
  /// What only this screen has, made after the covers (may be empty).
  std::function<void(engine::GameObject& root)> extras;
  /// Last: the UI's parts and the round's controllers get their references.
  std::function<void(const battle::EffectParts& fx)> wire;
};
struct RoundHudParts;
struct RoundPanelParts;
/// The UI's references every round has: the result, pause and notice panels, the figures, the
/// covers, the purse and the pause button.
void wireRoundUi(const ui::ScreenUi& ui, const RoundHudParts& hud, const RoundPanelParts& panels,
                 const battle::EffectParts& fx);

/// The scenery first; the tree over four frames: the field; the figures and the HUD; the
/// panels and the promotion; the fly-to pieces, the covers, the extras, the reward effects
/// and the wiring; then the images, panels not yet open included.
void buildRoundSteps(engine::ScreenBuild& build, const RoundScreen& screen, RoundSteps steps);

}  // namespace screens
