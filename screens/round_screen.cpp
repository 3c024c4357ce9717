#include "screens/round_screen.h"

#include <memory>
#include <utility>

#include "core/mode.h"
#include "core/prefaps_list.h"
#include "engine/scene/world.h"
#include "engine/screen/screens.h"
#include "engine/ui/canvas.h"
#include "heroes/hero_controller.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/promo/promo_views.h"
#include "screens/round_layout.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {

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
  world.create("HeroController", &root).addComponent<heroes::HeroController>();
  auto& ui = world.create("UIController", &root).addComponent<ui::UIController>();
  return {root, prefabs, ui};
}

void wireRoundUi(ui::UIController& ui, const RoundHudParts& hud, const RoundPanelParts& panels,
                 const battle::EffectParts& fx) {
  ui.deadPanel = panels.deadPanel;
  ui.winPanel = panels.winPanel;
  ui.pausePanel = panels.pausePanel;
  ui.noticationTextPanel = panels.noticationTextPanel;
  ui.noticationText = panels.noticationText;
  ui.dameListText = fx.dameListText;
  ui.headShotListText = fx.headShotListText;
  ui.textEnemyPool = fx.textEnemyPool;
  ui.effectLayer = fx.effectLayer;
  ui.blackBG = fx.blackBG;
  ui.dontTouchPanel = fx.dontTouchPanel;
  ui.goldText = hud.goldText;
  ui.diamondText = hud.diamondText;
  ui.poolGold = hud.poolGold;
  ui.poolDiamond = hud.poolDiamond;
  ui.pauseButton = hud.pauseButton;
}

void buildRoundSteps(engine::ScreenBuild& build, const RoundScreen& screen, RoundSteps steps) {
  for (const auto& list : steps.scenery) build.preload(list);
  const std::vector<std::string> images = std::move(steps.images);
  // Shared between the steps; they all run before the screen goes live.
  auto s = std::make_shared<RoundSteps>(std::move(steps));
  auto fx = std::make_shared<battle::EffectParts>();
  engine::GameObject& root = screen.root;
  core::PrefapsList& prefabs = screen.prefabs;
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
