// PrefapsList: the object templates a screen's controllers copy from, by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/templates.h"

namespace core {

/// The first hero: its model and its rig stand in for a hero's that is missing or broken.
inline constexpr const char* kFallbackHero = "Archer_1";

/// The screen builder registers its templates in `templates` and fills the name lists; the
/// controllers copy them with instantiate(). Pools are ordinary objects of the screen.
class PrefapsList : public engine::Component, public engine::SingleInstance<PrefapsList> {
 public:
  using Names = std::vector<std::string>;

  Names CharacterCampaign;  // "<hero id>_Campaign"
  Names CharacterBirdHunt;  // "<hero id>_BirdHunt"
  Names BotCampaign;
  Names bird;
  Names enemyCampaign;   // by enemy kind position
  Names arrowCharacter;  // "Arrow_<hero id>"
  Names arrowBirdHunt;
  Names arrowBot;  // by enemy kind position
  std::string coinEffect;
  std::string diamondEffect;
  std::string shieldEnemy;
  std::string arrowEffect;
  std::string effectStatusArrow;
  engine::ObjectHandle bloodPool;
  engine::ObjectHandle coinEffectPool;
  engine::ObjectHandle diamondEffectPool;
  engine::ObjectHandle coinEnemyPool;

  engine::Templates templates;

  /// A new copy of template `name` under `parent` at world `position`; null when unknown.
  engine::GameObject* instantiate(std::string_view name, engine::GameObject* parent,
                                  engine::Vec3 position) {
    return templates.instantiate(world(), name, parent, position);
  }

  /// The hero whose model instantiateHeroModel makes for `heroId`: itself, or kFallbackHero
  /// when `models` holds no `heroId + suffix`.
  static std::string modelHero(const Names& models, const std::string& heroId,
                               std::string_view suffix);

  /// Makes the chosen hero's model `heroId + suffix` from `models` under `holder`, at its
  /// position; a hero without one gets the first hero's, with a line logged under `tag`.
  engine::GameObject* instantiateHeroModel(const Names& models, const std::string& heroId,
                                           std::string_view suffix, engine::GameObject& holder,
                                           std::string_view tag);

  void awake() override { claimInstance(); }
};

}  // namespace core
