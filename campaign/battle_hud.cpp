// Heal and shield: the archer's uses, spent by the buttons and shown on their badges.
#include "campaign/battle_hud.h"

#include <string>

#include "campaign/archer_character.h"
#include "campaign/campaign_controller.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"

namespace campaign {

// Spends the archer's shield and heal uses on button presses and mirrors the uses left on the
// buttons. The operations "shield" and "healing" lead to methods that check for a battle and an
// archer able to take the effect, change the archer, report the mission event and redraw. The
// update hook runs the same redraw, so counts changed elsewhere show too.
BattleHud::BattleHud() {
  useHooks(engine::kHookUpdate);
  addOperation("shield", [this](const engine::Value&) { shield(); });
  addOperation("healing", [this](const engine::Value&) { healing(); });
}

void BattleHud::update() {
  refresh();
}

void BattleHud::shield() {
  if (!CampaignController::instance) return;
  ArcherCharacter* archer = ArcherCharacter::instance;
  // isShield stays set while a shield is up, so a second press neither spends a use nor reports an
  // event.
  if (!archer || archer->isShield || archer->shield <= 0) return;
  archer->isShield = true;
  archer->shield -= 1;
  game::missions::report(game::missions::Event::ShieldUsed);
  refresh();
}

void BattleHud::healing() {
  if (!CampaignController::instance) return;
  ArcherCharacter* archer = ArcherCharacter::instance;
  if (!archer || archer->blood >= archer->archerData.bloodMax || archer->healing <= 0) return;
  archer->changeBlood(archer->archerData.bloodMax, "", {0, 0});
  archer->healing -= 1;
  game::missions::report(game::missions::Event::HealingUsed);
  refresh();
}

void BattleHud::refresh() {
  const ArcherCharacter* archer = ArcherCharacter::instance;
  // With no archer both counts are 0, which dims the buttons.
  const int heals = archer ? archer->healing : 0;
  const int shields = archer ? archer->shield : 0;
  // The remembered counts start at -1, so the first call draws even when both counts are 0; after
  // that only a changed count touches the UI.
  if (heals == shownHealing_ && shields == shownShield_) return;
  shownHealing_ = heals;
  shownShield_ = shields;
  engine::World& w = world();
  // A spent button dims and no longer takes presses.
  const auto show = [&w](engine::ObjectHandle button, engine::ObjectHandle count, int left) {
    if (engine::GameObject* c = w.get(count))
      if (auto* t = c->getComponent<engine::Text>()) t->text = std::to_string(left);
    if (engine::GameObject* b = w.get(button)) {
      if (auto* control = b->getComponent<engine::Button>()) control->interactable = left > 0;
      if (auto* img = b->getComponent<engine::Image>()) img->color.a = left > 0 ? 1.f : 0.5f;
    }
  };
  show(healingButton, healingCountText, heals);
  show(shieldButton, shieldCountText, shields);
}

}  // namespace campaign
