// Campaign screen tree, on the round frame (screens/round_screen.h): field, figure and HUD
// canvases, panel canvas, fly-to and cover canvases, then the controllers with their references.
#include "screens/campaign_screen.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "archery/hero_rigs.h"
#include "campaign/battle_hud.h"
#include "campaign/battle_templates.h"
#include "campaign/campaign_controller.h"
#include "campaign/character_rigs.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/screen/screen_images.h"
#include "engine/screen/screens.h"
#include "game/screen_flow.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/campaign/campaign_field.h"
#include "screens/campaign/campaign_hud.h"
#include "screens/campaign/campaign_panels.h"
#include "screens/round_screen.h"
#include "screens/screen_context.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "ui/turtorial.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
// Beyond every round's: the gem gift, and "next" on the victory panel going on in place.
void wireUi(const ui::ScreenUi& ui, campaign::CampaignController& battle,
            const battle::HudParts& hud, const battle::PanelParts& panels,
            const battle::EffectParts& fx) {
  // The shared round wiring runs first, so the assignments below stand even if it sets the same
  // fields.
  wireRoundUi(ui, hud, panels, fx);
  ui.controller.noticationGemEarn = panels.noticationGemEarn;
  // The closure holds a ComponentRef instead of a plain reference, so a press that comes after the
  // battle controller is gone finds null and does nothing. The result tells the caller whether
  // nextMap() was called: true with a live controller, false without one.
  ui.flow.nextLevel = [ref = engine::ComponentRef<campaign::CampaignController>(battle)] {
    campaign::CampaignController* b = ref.get();
    if (b) b->nextMap();
    return b != nullptr;
  };
}

// Copies the handles gathered by the field, HUD and panel builders into the two battle components.
// It has to run after all three builders, because until then the parts hold only their default
// values.
void wireBattle(campaign::CampaignController& battle, campaign::BattleHud& buttons,
                const battle::FieldParts& field, const battle::HudParts& hud,
                const battle::PanelParts& panels) {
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
  buttons.healingButton = hud.healingButton;
  buttons.shieldButton = hud.shieldButton;
  buttons.healingCountText = hud.healingCountText;
  buttons.shieldCountText = hud.shieldCountText;
}
}  // namespace

namespace {

// What the battle makes from templates while it runs: the chosen hero, every enemy kind, their
// arrows and the hit effects. They are not in the tree the builder leaves.
std::vector<std::string> battleImages(const core::PrefapsList& prefabs) {
  // The fallback name stays in use when there is no save object to read the chosen hero from.
  std::string hero = core::kFallbackHero;
  if (const auto* save = engine::required<core::SaveGame>("the battle's preload"))
    hero = save->profile().characterChoose;
  // The resolved name replaces the saved one, so the rig and the arrow path below both belong to
  // the hero that modelHero() settles on.
  hero = core::PrefapsList::modelHero(prefabs.CharacterCampaign, hero, "_Campaign");
  // The rigs the battle will play: a broken one's stand-in, none for a kind left out.
  std::vector<std::pair<std::string, std::shared_ptr<const engine::RigData>>> rigs = {
      {hero, archery::heroRig(hero)}};
  for (const std::string& id : core::StaticVar::enemyID)
    rigs.emplace_back(id, campaign::enemyRig(id));
  std::vector<std::string> out;
  for (const auto& [id, rig] : rigs) {
    // A null rig adds no body images, but its arrow picture is still listed, since that push
    // stands outside the check. The hero goes through the same loop as the enemies, so its arrow
    // comes from here too.
    if (rig)
      for (std::string& image : engine::rigImages(*rig)) out.push_back(std::move(image));
    out.push_back("Sprites\\Arrows\\Arrow_" + id);
  }
  for (const char* fx : {"Spark", "Blood1", "Blood2", "Blood3", "Smoke", "Freeze", "Vine", "Heal",
                         "Explosion_1", "Explosion_2", "Explosion_3", "Explosion_4", "Explosion_5"})
    out.push_back(std::string("Sprites\\Effect\\") + fx);
  // One trail picture for each entry of skillID, so a new element needs a matching "Trail_"
  // sprite.
  for (const std::string& element : core::StaticVar::skillID)
    out.push_back("Sprites\\Effect\\Trail_" + element);
  return out;
}

}  // namespace

// Fills a RoundSteps with closures and hands them to the shared round frame, which runs them. The
// field, HUD and panel steps each store what they built, and the wire step reads all of it, so it
// depends on the other three having run.
void buildCampaignScreen(engine::ScreenBuild& build) {
  const auto round = startRound<campaign::CampaignController>(build, "CampaignController");
  campaign::CampaignController& battle = round.controller;
  // The HUD component sits on the controller's own object, so the two share one lifetime.
  auto& buttons = battle.gameObject().addComponent<campaign::BattleHud>();
  // Templates go into the same prefab list that battleImages() reads further down, so keep this
  // call ahead of it.
  campaign::registerBattleTemplates(round.screen.prefabs);

  // Slot 0 holds the field, 1 the HUD, 2 the panels. The steps share ownership of the tuple, so it
  // lasts as long as any of them and does not depend on this function's locals. The components
  // captured by reference have no such protection and must be alive when the steps run.
  auto state =
      std::make_shared<std::tuple<battle::FieldParts, battle::HudParts, battle::PanelParts>>();
  const RoundScreen screen = round.screen;
  const ui::ScreenUi ui = screen.ui;
  RoundSteps steps;
  // The battlefield's scenery first, while the tree is built.
  steps.scenery = roundScenery({"Sprites\\Background\\Sky", "Sprites\\Background\\Mountains",
                                "Sprites\\Background\\HillsFar", "Sprites\\Background\\HillsNear"},
                               "Sprites\\World\\Ground");
  steps.images = battleImages(round.screen.prefabs);
  // The parts are kept for wiring, while the coin pool's handle goes back to the round frame.
  steps.field = [state](engine::GameObject& root) {
    std::get<0>(*state) = battle::buildField(root);
    return std::get<0>(*state).coinEnemyPool;
  };
  steps.hud = [state, ui, &buttons](engine::GameObject& canvas) {
    std::get<1>(*state) = battle::buildHud(canvas, ui.controller, buttons);
  };
  steps.panels = [state, ui, &battle](engine::GameObject& canvas) {
    std::get<2>(*state) = battle::buildPanels(canvas, ui.controller, actionsOf(battle));
  };
  steps.extras = [](engine::GameObject& root) { tutorial::buildCampaignTutorials(root); };
  steps.wire = [state, screen, &battle, &buttons](const battle::EffectParts& fx) {
    wireUi(screen.ui, battle, std::get<1>(*state), std::get<2>(*state), fx);
    wireBattle(battle, buttons, std::get<0>(*state), std::get<1>(*state), std::get<2>(*state));
    // The Turtorial is looked up in the finished tree at this moment, so whatever adds it must
    // have run before this step.
    wire(BattleContext{{screen.prefabs, screen.heroes, screen.ui,
                        screen.root.getComponentInChildren<ui::Turtorial>()},
                       battle});
  };
  buildRoundSteps(build, round.screen, std::move(steps));
}

}  // namespace screens
