// PrefapsList: the registry of object templates a battle screen copies from.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace core {

/// Templates are inactive objects of the screen, filled in by its builder and only read here.
class PrefapsList : public engine::Component, public engine::SingleInstance<PrefapsList> {
 public:
  using Templates = std::vector<engine::ObjectHandle>;

  Templates CharacterCampaign;  // "<hero id>_Campaign"
  Templates CharacterBirdHunt;  // "<hero id>_BirdHunt"
  Templates BotCampaign;
  Templates bird;
  Templates enemyCampaign;   // by enemy kind position
  Templates arrowCharacter;  // "Arrow_<hero id>"
  Templates arrowBirdHunt;
  Templates arrowBot;  // by enemy kind position
  engine::ObjectHandle bloodPool;
  engine::ObjectHandle coinEffect;
  engine::ObjectHandle diamondEffect;
  engine::ObjectHandle coinEffectPool;
  engine::ObjectHandle diamondEffectPool;
  engine::ObjectHandle coinEnemyPool;
  engine::ObjectHandle shieldEnemy;
  engine::ObjectHandle arrowEffect;
  engine::ObjectHandle effectStatusArrow;

  void awake() override { claimInstance(); }
};

}  // namespace core
