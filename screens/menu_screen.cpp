// Main menu tree, built over a few frames: backdrop, top bar, mode carousel and bottom bar,
// the level map, daily and settings panels, the other controllers' panels, then the
// overlays and covers, and the controllers with their references.
#include "screens/menu_screen.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/mode.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/screen_flow.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/backdrop.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/menu/bag_panel.h"
#include "screens/menu/hero_panels.h"
#include "screens/menu/menu_build.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/mission_panel.h"
#include "screens/menu/shop_panel.h"
#include "screens/promo/promo_views.h"
#include "screens/screen_context.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "screens/ui_build.h"
#include "ui/counters.h"
#include "ui/menu_controller.h"
#include "ui/mission_controller.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/screen_ui.h"
#include "ui/shop_controller.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
void wireUi(const ui::ScreenUi& ui, const menu::MenuParts& p) {
  ui.counters.goldText = p.goldText;
  ui.counters.diamondText = p.diamondText;
  ui.counters.poolGold = p.poolGold;
  ui.counters.poolDiamond = p.poolDiamond;
  ui.controller.settingPanel = p.settingPanel;
  ui.notices.noticationTextPanel = p.noticationTextPanel;
  ui.notices.noticationText = p.noticationText;
  ui.notices.dontTouchPanel = p.dontTouchPanel;
  ui.flow.comingSoonPanel = p.commingSoonPanel;
  ui.flow.cover = p.blackBG;
  ui.effects.effectLayer = p.effectLayer;
}

// Shared between the steps; they all run before the screen goes live.
struct State {
  MenuBuild m;
  ui::ScreenUi ui;
  core::PrefapsList& prefabs;
  menu::MenuParts parts;
  engine::ComponentRef<heroes::HeroController> heroes;
};

// Hands the controllers what the builders made, and each other.
void wire(State& state) {
  menu::wireMenuButtons(state.m, state.parts);
  wireUi(state.ui, state.parts);
  ui::ShopController& shop = *state.m.controllers.getComponent<ui::ShopController>();
  shop.inforPanel = state.m.infoPanel;
  heroes::BagController& bag = bagController(state.m);
  bag.heroPanel = state.m.heroPanel;
  ui::MenuController& menu = *state.m.controllers.getComponent<ui::MenuController>();
  menu.campaignPanel = state.parts.campaignPanel;
  menu.dailyPanel = state.parts.dailyPanel;
  menu.freeRuby = state.parts.freeRuby;
  if (heroes::HeroController* roster = engine::required(state.heroes.get(), "the menu's wiring")) {
    bag.gemPicker = roster->screen().gemPicker;
    engine::GameObject& root = state.m.build.root();
    screens::wire(MenuContext{
        {state.prefabs, *roster, state.ui, root.getComponentInChildren<ui::Turtorial>()},
        menu,
        shop,
        bag,
        menu::missionController(state.m),
        root.getComponentInChildren<ui::TurtorialUpgrades>()});
  }
  battle::EffectParts fx;
  fx.coinEffectPool = state.parts.coinEffectPool;
  fx.diamondEffectPool = state.parts.diamondEffectPool;
  battle::registerRewardEffects(state.prefabs, fx);
}
}  // namespace

void buildMenuScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();
  // Rewards burst out at the world origin: with this camera, the middle of the screen.
  world.create("Camera", &root).addComponent<engine::Camera>();
  auto& prefabs = world.create("PrefapsList", &root).addComponent<core::PrefapsList>();
  auto& heroes = world.create("HeroController", &root).addComponent<heroes::HeroController>();
  const ui::ScreenUi ui = ui::addScreenUi(world.create("UIController", &root));
  // The shop controller joins the menu controller here: fly-to completions reach both.
  engine::GameObject& controllers = world.create("MenuController", &root);
  controllers.addComponent<ui::MenuController>();
  controllers.addComponent<ui::ShopController>();
  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();

  auto state = std::make_shared<State>(
      State{MenuBuild{build, world, canvas, ui.controller, controllers, {}, {}, {}, {}},
            ui,
            prefabs,
            {},
            heroes});

  build.preload({"Sprites\\Background\\Sky", "Sprites\\Background\\HillsFar",
                 "Sprites\\Background\\HillsNear", "Sprites\\UI\\Logo", "Sprites\\Mode\\Campaign",
                 "Sprites\\Mode\\BirdHunt", "Sprites\\Mode\\Survival"});
  build.step([state] {
    MenuBuild& m = state->m;
    engine::GameObject& sky = uiStretch(m.canvas, "Sky");
    sky.addComponent<engine::Image>().sprite = "Sprites\\Background\\Sky";
    addHills(sky);
    menu::buildTopBar(m, state->parts);
    menu::buildModeCarousel(m, state->parts);
    menu::buildBottomBar(m, state->parts);
    promo::buildMenuBarPromotion(m.build.root(), m.canvas);
  });
  build.step([state] { menu::buildLevelMap(state->m, state->parts); });
  build.step([state] {
    menu::buildDailyPanel(state->m, state->parts);
    menu::buildSettingsPanel(state->m, state->parts);
  });

  // The other controllers' panels, over the menu and under its overlays.
  build.step([state] {
    // The shop goes last: its prize and new-hero notices also show over the hero list.
    if (heroes::HeroController* h = state->heroes.get()) buildHeroPanels(state->m, *h);
    buildBagPanels(state->m);
    menu::buildMissionPanel(state->m, state->parts);
    buildShopPanels(state->m);
  });

  build.step([state] {
    menu::buildMenuOverlays(state->m, state->parts);
    tutorial::buildMenuTutorials(state->m, state->parts.noticationTextPanel);
    promo::buildMenuOverlayPromotion(state->m.build.root(), state->m.canvas,
                                     state->m.world.get(state->parts.settingPanel));
  });
  build.preload({"Sprites\\UI\\IconGold", "Sprites\\UI\\IconDiamond", "Sprites\\Effect\\CoinPiece",
                 "Sprites\\Effect\\DiamondPiece", "Sprites\\UI\\LevelButtonCurrent"});
  // What the bag, the bench and the gem picker show once gems move.
  std::vector<std::string> gems;
  for (const std::string& id : core::StaticVar::gemID) {
    const std::string element = id.substr(4, id.rfind('_') - 4);
    const std::string level = id.substr(id.rfind('_') + 1);
    gems.push_back("Sprites\\Gem\\" + id);
    gems.push_back("Sprites\\GemCircle\\GemCircle_" + element + "_" + level);
    gems.push_back("Sprites\\Skill\\Skill_" + element + "_" + level);
  }
  build.preload(std::move(gems));
  build.preloadTreeImages();
  // The wiring makes no images and comes after the tree's preload (which queues itself last),
  // so the loading bar shows full on the frame before the menu does.
  build.step([&build, state] { build.step([state] { wire(*state); }); });
}

}  // namespace screens
