// Ending a campaign battle in a test without aiming: every enemy on the field falls at once.
#pragma once

#include <vector>

#include "campaign/archer_bot.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace screentest {

/// Strikes down every enemy now on `battle`'s field, archers and walkers alike.
inline void strikeDownEnemies(engine::World& world, const campaign::CampaignController& battle) {
  engine::GameObject* list = world.get(battle.enemyList);
  if (!list) return;
  for (engine::GameObject* e : std::vector<engine::GameObject*>(list->children())) {
    if (auto* bot = e->getComponentInChildren<campaign::ArcherBot>())
      bot->changeBlood(-1000000, "Head", {}, "");
    if (auto* walker = e->getComponentInChildren<campaign::EnemyCampaign>())
      walker->changeBlood(-1000000, "Head", {}, "");
  }
}

}  // namespace screentest
