// BirdHunt screen tree, built over a few frames: field, figure canvas, HUD canvas, panel
// canvas, fly-to canvas and cover canvas, then the controllers with their references.
#include "screens/birdhunt_screen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archery/hero_rigs.h"
#include "birdhunt/bird_hunt_controller.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/screen/screen_images.h"
#include "engine/screen/screens.h"
#include "screens/birdhunt/hunt_field.h"
#include "screens/birdhunt/hunt_hud.h"
#include "screens/birdhunt/hunt_panels.h"
#include "screens/birdhunt/hunt_templates.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/round_screen.h"
#include "screens/screen_context.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
struct HuntBuild {
  hunt::FieldParts field;
  hunt::HudParts hud;
  hunt::PanelParts panels;
};

// The win and dead panels are also given to the UI controller in wireUi(), so both controllers act
// on the same two objects.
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
  if (const auto* save = engine::required<core::SaveGame>("the hunt's preload"))
    hero = save->profile().characterChoose;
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
  const auto round = startRound<birdhunt::BirdHuntController>(build, "BirdHuntController");
  birdhunt::BirdHuntController& hunt = round.controller;
  hunt::registerHuntTemplates(round.screen.prefabs);

  auto state = std::make_shared<HuntBuild>();
  const RoundScreen screen = round.screen;
  const ui::ScreenUi ui = screen.ui;
  RoundSteps steps;
  steps.scenery =
      roundScenery({"Sprites\\Background\\BirdHuntSky", "Sprites\\Background\\BirdHuntHills"},
                   "Sprites\\World\\GroundDark");
  steps.images = huntImages(round.screen.prefabs);
  steps.field = [state](engine::GameObject& root) {
    state->field = hunt::buildField(root);
    return state->field.coinEnemyPool;
  };
  steps.hud = [state, ui](engine::GameObject& canvas) {
    state->hud = hunt::buildHud(canvas, ui.controller);
  };
  steps.panels = [state, ui, &hunt](engine::GameObject& canvas) {
    state->panels = hunt::buildPanels(canvas, ui.controller, actionsOf(hunt));
  };
  steps.wire = [state, screen, &hunt](const battle::EffectParts& fx) {
    wireRoundUi(screen.ui, state->hud, state->panels, fx);
    wireHunt(hunt, *state);
    wire(ScreenContext{screen.prefabs, screen.heroes, screen.ui});
  };
  buildRoundSteps(build, round.screen, std::move(steps));
}

}  // namespace screens
