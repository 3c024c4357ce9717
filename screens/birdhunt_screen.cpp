// BirdHunt screen tree, built over a few frames: field, figure canvas, HUD canvas, panel
// canvas, fly-to canvas and cover canvas, then the controllers with their references.
#include "screens/birdhunt_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "archery/hero_rigs.h"
#include "birdhunt/bird_hunt_controller.h"
#include "core/mode.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/scene/world.h"
#include "engine/screen/screen_images.h"
#include "engine/screen/screens.h"
#include "engine/ui/canvas.h"
#include "heroes/hero_controller.h"
#include "screens/birdhunt/hunt_field.h"
#include "screens/birdhunt/hunt_hud.h"
#include "screens/birdhunt/hunt_panels.h"
#include "screens/birdhunt/hunt_templates.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/promo/promo_views.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
engine::GameObject& canvasLayer(engine::GameObject& root, const char* name, int order) {
  engine::GameObject& c = root.world().create(name, &root);
  c.addComponent<engine::Canvas>().sortOrder = order;
  return c;
}

struct HuntBuild {
  hunt::FieldParts field;
  hunt::HudParts hud;
  hunt::PanelParts panels;
  battle::EffectParts fx;
};

void wireUi(ui::UIController& ui, const HuntBuild& b) {
  ui.deadPanel = b.panels.deadPanel;
  ui.winPanel = b.panels.winPanel;
  ui.pausePanel = b.panels.pausePanel;
  ui.noticationTextPanel = b.panels.noticationTextPanel;
  ui.noticationText = b.panels.noticationText;
  ui.dameListText = b.fx.dameListText;
  ui.headShotListText = b.fx.headShotListText;
  ui.textEnemyPool = b.fx.textEnemyPool;
  ui.effectLayer = b.fx.effectLayer;
  ui.blackBG = b.fx.blackBG;
  ui.dontTouchPanel = b.fx.dontTouchPanel;
  ui.goldText = b.hud.goldText;
  ui.diamondText = b.hud.diamondText;
  ui.poolGold = b.hud.poolGold;
  ui.poolDiamond = b.hud.poolDiamond;
  ui.pauseButton = b.hud.pauseButton;
}

void wireHunt(birdhunt::BirdHuntController& hunt, const HuntBuild& b) {
  hunt.box = b.field.box;
  hunt.birdList = b.field.birdList;
  hunt.birdBoom = b.field.birdBoom;
  hunt.pos = b.hud.pos;
  hunt.scoreText = b.hud.scoreText;
  hunt.timeText = b.hud.timeText;
  hunt.processPanel = b.hud.processPanel;
  hunt.arrowMissPanel = b.hud.arrowMissPanel;
  hunt.winPanel = b.panels.winPanel;
  hunt.deadPanel = b.panels.deadPanel;
}

// What the hunt makes from templates while it runs: the chosen hero and its arrow, the birds
// and the bursts' later frames.
std::vector<std::string> huntImages(const core::PrefapsList& prefabs) {
  std::string hero = core::kFallbackHero;
  if (const auto* save = core::SaveGame::instance) hero = save->profile().characterChoose;
  // A hero with no hunt model or no sound rig is played as the first one: load what is shown.
  hero = core::PrefapsList::modelHero(prefabs.CharacterBirdHunt, hero, "_BirdHunt");
  std::vector<std::string> out;
  if (auto rig = archery::heroRig(hero)) out = engine::rigImages(*rig);
  out.push_back("Sprites\\Arrows\\Arrow_" + hero);
  for (const char* kind : {"Red", "Blue", "Green", "Gold"}) {
    for (int f = 1; f <= 3; ++f)
      out.push_back(std::string("Sprites\\Bird\\Bird_") + kind + "_" + std::to_string(f));
    out.push_back(std::string("Sprites\\Bird\\Feather_") + kind);
  }
  for (int f = 1; f <= 5; ++f) out.push_back("Sprites\\Effect\\Explosion_" + std::to_string(f));
  out.push_back("Sprites\\Effect\\Spark");
  return out;
}
}  // namespace

void buildBirdHuntScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();
  auto& prefabs = world.create("PrefapsList", &root).addComponent<core::PrefapsList>();
  world.create("HeroController", &root).addComponent<heroes::HeroController>();
  auto& ui = world.create("UIController", &root).addComponent<ui::UIController>();
  auto& hunt =
      world.create("BirdHuntController", &root).addComponent<birdhunt::BirdHuntController>();
  hunt::registerHuntTemplates(prefabs);

  build.preload({"Sprites\\Background\\BirdHuntSky", "Sprites\\Background\\BirdHuntHills",
                 "Sprites\\Background\\Cloud1", "Sprites\\Background\\Cloud2",
                 "Sprites\\Background\\Cloud3"});
  build.preload({"Sprites\\World\\GroundDark", "Sprites\\World\\Tree1", "Sprites\\World\\Tree2",
                 "Sprites\\World\\Bush", "Sprites\\World\\Rock", "Sprites\\World\\Box",
                 "Sprites\\World\\Barrel"});

  auto state = std::make_shared<HuntBuild>();
  build.step([&root, &prefabs, state] {
    state->field = hunt::buildField(root);
    prefabs.coinEnemyPool = state->field.coinEnemyPool;
  });
  build.step([&root, &ui, state] {
    battle::buildFigures(canvasLayer(root, "FigureCanvas", 0), state->fx);
    state->hud = hunt::buildHud(canvasLayer(root, "HudCanvas", 1), ui);
  });
  build.step([&root, &ui, &hunt, state] {
    hunt::PanelActions actions;
    actions.doubleGold = [&hunt](engine::ObjectHandle panel) { hunt.watchVideoX2(panel); };
    actions.ready = [&hunt] { hunt.ready(); };
    engine::GameObject& panelCanvas = canvasLayer(root, "PanelCanvas", 2);
    state->panels = hunt::buildPanels(panelCanvas, ui, actions);
    promo::buildBattlePromotion(root, panelCanvas);
  });
  build.step([&root, &ui, &hunt, &prefabs, state] {
    battle::buildFlyTo(canvasLayer(root, "FlyToCanvas", 3), state->fx);
    battle::buildCovers(canvasLayer(root, "CoverCanvas", 4), state->fx);
    battle::registerRewardEffects(prefabs, state->fx);
    wireUi(ui, *state);
    wireHunt(hunt, *state);
  });
  build.preload(huntImages(prefabs));
  build.preloadTreeImages();
}

}  // namespace screens
