/*
 * Builds a battle screen in stages around one shared EffectParts. startRoundScreen() puts the
 * common components under the root, and buildRoundSteps() then queues steps that call the screen's
 * own callbacks between the shared pieces. The figures, fly-to and cover builders are handed the
 * EffectParts before the last step passes it to wire(), where a screen can call wireRoundUi() to
 * copy its handles into the UI. The order of the steps therefore matters: wiring needs the objects
 * that the earlier steps made.
 */
#include "screens/round_screen.h"

#include <memory>
#include <utility>

#include "core/mode.h"
#include "core/prefaps_list.h"
#include "engine/scene/world.h"
#include "engine/screen/screens.h"
#include "engine/ui/canvas.h"
#include "game/screen_flow.h"
#include "heroes/hero_controller.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/promo/promo_views.h"
#include "screens/round_layout.h"
#include "ui/counters.h"
#include "ui/field_labels.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {

// The orders used below run from 0 for the figures to 4 for the covers, so a higher canvas draws
// over a lower one; a new layer has to fit into that sequence.
engine::GameObject& canvasLayer(engine::GameObject& root, const char* name, int order) {
  engine::GameObject& c = root.world().create(name, &root);
  c.addComponent<engine::Canvas>().sortOrder = order;
  return c;
}

}  // namespace

RoundScreen startRoundScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();
  auto& prefabs = world.create("PrefapsList", &root).addComponent<core::PrefapsList>();
  auto& heroes = world.create("HeroController", &root).addComponent<heroes::HeroController>();
  const ui::ScreenUi ui = ui::addScreenUi(world.create("UIController", &root));
  return {root, prefabs, heroes, ui};
}

// Plain handle copies, so the field, HUD, panels and effects must be built first: a handle copied
// before its object exists stays empty in the UI.
void wireRoundUi(const ui::ScreenUi& ui, const RoundHudParts& hud, const RoundPanelParts& panels,
                 const battle::EffectParts& fx) {
  ui.controller.deadPanel = panels.deadPanel;
  ui.controller.winPanel = panels.winPanel;
  ui.controller.pausePanel = panels.pausePanel;
  ui.controller.pauseButton = hud.pauseButton;
  ui.notices.noticationTextPanel = panels.noticationTextPanel;
  ui.notices.noticationText = panels.noticationText;
  ui.notices.dontTouchPanel = fx.dontTouchPanel;
  ui.labels.dameListText = fx.dameListText;
  ui.labels.headShotListText = fx.headShotListText;
  ui.labels.textEnemyPool = fx.textEnemyPool;
  ui.effects.effectLayer = fx.effectLayer;
  ui.flow.cover = fx.blackBG;
  ui.counters.goldText = hud.goldText;
  ui.counters.diamondText = hud.diamondText;
  ui.counters.poolGold = hud.poolGold;
  ui.counters.poolDiamond = hud.poolDiamond;
}

std::vector<std::vector<std::string>> roundScenery(std::vector<std::string> sky,
                                                   const std::string& ground) {
  // With one sky layer the first list ends up with four images, that layer and then the clouds;
  // the second has seven, the ground and six props.
  for (const char* cloud : {"Cloud1", "Cloud2", "Cloud3"})
    sky.push_back(std::string("Sprites\\Background\\") + cloud);
  std::vector<std::string> field = {ground};
  for (const char* prop : {"Tree1", "Tree2", "Bush", "Rock", "Box", "Barrel"})
    field.push_back(std::string("Sprites\\World\\") + prop);
  return {std::move(sky), std::move(field)};
}

void buildRoundSteps(engine::ScreenBuild& build, const RoundScreen& screen, RoundSteps steps) {
  for (const auto& list : steps.scenery) build.preload(list);
  // Taken out before the rest of `steps` moves into the shared copy, because the images are queued
  // only after the steps, at the end of this function.
  const std::vector<std::string> images = std::move(steps.images);
  // Shared between the steps; they all run before the screen goes live.
  auto s = std::make_shared<RoundSteps>(std::move(steps));
  auto fx = std::make_shared<battle::EffectParts>();
  engine::GameObject& root = screen.root;
  core::PrefapsList& prefabs = screen.prefabs;
  // The field callback's result goes straight into the template list, so the pool is known there
  // before the later steps run.
  build.step([&root, &prefabs, s] { prefabs.coinEnemyPool = s->field(root); });
  build.step([&root, s, fx] {
    battle::buildFigures(canvasLayer(root, "FigureCanvas", 0), *fx);
    s->hud(canvasLayer(root, "HudCanvas", 1));
  });
  build.step([&root, s] {
    engine::GameObject& panelCanvas = canvasLayer(root, "PanelCanvas", 2);
    s->panels(panelCanvas);
    promo::buildBattlePromotion(root, panelCanvas);
  });
  // wire() comes last in this step: the fly-to pieces, covers, extras and reward effects are all
  // in place when references are handed out.
  build.step([&root, &prefabs, s, fx] {
    battle::buildFlyTo(canvasLayer(root, "FlyToCanvas", 3), *fx);
    battle::buildCovers(canvasLayer(root, "CoverCanvas", 4), *fx);
    if (s->extras) s->extras(root);
    battle::registerRewardEffects(prefabs, *fx);
    s->wire(*fx);
  });
  build.preload(images);
  build.preloadTreeImages();
}

}  // namespace screens
