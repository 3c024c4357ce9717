// Campaign screen tree, built over a few frames: field, HUD canvas, figure canvas, panel
// canvas, fly-to canvas and cover canvas, then the controllers with their references.
#include "screens/campaign_screen.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "archery/hero_rigs.h"
#include "campaign/battle_templates.h"
#include "campaign/campaign_controller.h"
#include "campaign/character_rigs.h"
#include "core/mode.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/scene/world.h"
#include "engine/screen/screen_images.h"
#include "engine/screen/screens.h"
#include "engine/ui/canvas.h"
#include "heroes/hero_controller.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/campaign/campaign_field.h"
#include "screens/campaign/campaign_hud.h"
#include "screens/campaign/campaign_panels.h"
#include "screens/promo/promo_views.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
engine::GameObject& canvasLayer(engine::GameObject& root, const char* name, int order) {
  engine::GameObject& c = root.world().create(name, &root);
  c.addComponent<engine::Canvas>().sortOrder = order;
  return c;
}

void wireUi(ui::UIController& ui, const battle::HudParts& hud, const battle::PanelParts& panels,
            const battle::EffectParts& fx) {
  ui.deadPanel = panels.deadPanel;
  ui.winPanel = panels.winPanel;
  ui.noticationTextPanel = panels.noticationTextPanel;
  ui.noticationText = panels.noticationText;
  ui.noticationGemEarn = panels.noticationGemEarn;
  ui.pausePanel = panels.pausePanel;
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
  ui.healingButton = hud.healingButton;
  ui.shieldButton = hud.shieldButton;
  ui.healingCountText = hud.healingCountText;
  ui.shieldCountText = hud.shieldCountText;
}

void wireBattle(campaign::CampaignController& battle, const battle::FieldParts& field,
                const battle::HudParts& hud, const battle::PanelParts& panels) {
  battle.box = field.box;
  battle.enemyList = field.enemyList;
  battle.enemyPoolObject = field.enemyPool;
  battle.bloodCharacter = hud.bloodCharacter;
  battle.topLeft = hud.topLeft;
  battle.skillItemIcon = hud.skillItemIcon;
  battle.processPanel = hud.processPanel;
  battle.pos = hud.pos;
  battle.finishTutorialPanel = panels.finishTutorialPanel;
  battle.noticationShieldPanel = panels.noticationShieldPanel;
}
}  // namespace

namespace {

// What the battle makes from templates while it runs: the chosen hero, every enemy kind, their
// arrows and the hit effects. They are not in the tree the builder leaves.
std::vector<std::string> battleImages(const core::PrefapsList& prefabs) {
  std::string hero = core::kFallbackHero;
  if (const auto* save = core::SaveGame::instance) hero = save->profile().characterChoose;
  hero = core::PrefapsList::modelHero(prefabs.CharacterCampaign, hero, "_Campaign");
  // The rigs the battle will play: a broken one's stand-in, none for a kind left out.
  std::vector<std::pair<std::string, std::shared_ptr<const engine::RigData>>> rigs = {
      {hero, archery::heroRig(hero)}};
  for (const std::string& id : core::StaticVar::enemyID)
    rigs.emplace_back(id, campaign::enemyRig(id));
  std::vector<std::string> out;
  for (const auto& [id, rig] : rigs) {
    if (rig)
      for (std::string& image : engine::rigImages(*rig)) out.push_back(std::move(image));
    out.push_back("Sprites\\Arrows\\Arrow_" + id);
  }
  for (const char* fx : {"Spark", "Blood1", "Blood2", "Blood3", "Smoke", "Freeze", "Vine", "Heal",
                         "Explosion_1", "Explosion_2", "Explosion_3", "Explosion_4", "Explosion_5"})
    out.push_back(std::string("Sprites\\Effect\\") + fx);
  for (const std::string& element : core::StaticVar::skillID)
    out.push_back("Sprites\\Effect\\Trail_" + element);
  return out;
}

}  // namespace

void buildCampaignScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();
  auto& prefabs = world.create("PrefapsList", &root).addComponent<core::PrefapsList>();
  world.create("HeroController", &root).addComponent<heroes::HeroController>();
  auto& ui = world.create("UIController", &root).addComponent<ui::UIController>();
  auto& battle =
      world.create("CampaignController", &root).addComponent<campaign::CampaignController>();
  campaign::registerBattleTemplates(prefabs);

  // The battlefield's scenery first, while the tree is built; then whatever else the finished
  // tree shows, panels not yet open included.
  build.preload({"Sprites\\Background\\Sky", "Sprites\\Background\\Mountains",
                 "Sprites\\Background\\HillsFar", "Sprites\\Background\\HillsNear",
                 "Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                 "Sprites\\Background\\Cloud3"});
  build.preload({"Sprites\\World\\Ground", "Sprites\\World\\Tree1", "Sprites\\World\\Tree2",
                 "Sprites\\World\\Bush", "Sprites\\World\\Rock", "Sprites\\World\\Box",
                 "Sprites\\World\\Barrel"});

  // Shared between the steps; they all run before the screen goes live.
  auto state = std::make_shared<
      std::tuple<battle::FieldParts, battle::HudParts, battle::PanelParts, battle::EffectParts>>();
  build.step([&root, &prefabs, state] {
    std::get<0>(*state) = battle::buildField(root);
    prefabs.coinEnemyPool = std::get<0>(*state).coinEnemyPool;
  });
  build.step([&root, &ui, state] {
    battle::EffectParts& fx = std::get<3>(*state);
    battle::buildFigures(canvasLayer(root, "FigureCanvas", 0), fx);
    std::get<1>(*state) = battle::buildHud(canvasLayer(root, "HudCanvas", 1), ui);
  });
  build.step([&root, &ui, &battle, state] {
    battle::PanelActions actions;
    actions.doubleGold = [&battle](engine::ObjectHandle panel) { battle.watchVideoX2(panel); };
    actions.ready = [&battle] { battle.ready(); };
    engine::GameObject& panelCanvas = canvasLayer(root, "PanelCanvas", 2);
    std::get<2>(*state) = battle::buildPanels(panelCanvas, ui, actions);
    promo::buildBattlePromotion(root, panelCanvas);
  });
  build.step([&root, &ui, &battle, &prefabs, state] {
    battle::EffectParts& fx = std::get<3>(*state);
    battle::buildFlyTo(canvasLayer(root, "FlyToCanvas", 3), fx);
    battle::buildCovers(canvasLayer(root, "CoverCanvas", 4), fx);
    tutorial::buildCampaignTutorials(root);
    battle::registerRewardEffects(prefabs, fx);
    wireUi(ui, std::get<1>(*state), std::get<2>(*state), fx);
    wireBattle(battle, std::get<0>(*state), std::get<1>(*state), std::get<2>(*state));
  });
  build.preload(battleImages(prefabs));
  build.preloadTreeImages();
}

}  // namespace screens
