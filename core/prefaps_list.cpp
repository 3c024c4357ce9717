// Template copies by name, and the chosen hero's model with the first hero standing in.
#include "core/prefaps_list.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object/game_object.h"

namespace core {

// Searches for the full template name but returns a hero id without the suffix: "Archer_2" with
// "_Campaign" needs "Archer_2_Campaign" in `models`, else the answer is "Archer_1".
std::string PrefapsList::modelHero(const Names& models, const std::string& heroId,
                                   std::string_view suffix) {
  const std::string name = heroId + std::string(suffix);
  return std::find(models.begin(), models.end(), name) == models.end() ? kFallbackHero : heroId;
}

engine::GameObject* PrefapsList::instantiateHeroModel(const Names& models,
                                                      const std::string& heroId,
                                                      std::string_view suffix,
                                                      engine::GameObject& holder,
                                                      std::string_view tag) {
  const std::string hero = modelHero(models, heroId, suffix);
  // The ids differ only when the fallback stepped in.
  if (hero != heroId)
    engine::logError(tag, "no model \"" + heroId + std::string(suffix) + "\" for hero \"" + heroId +
                              "\"; using " + kFallbackHero);
  // The fallback's name is not checked against `models`, so null can still come back when
  // `templates` does not know it.
  return instantiate(hero + std::string(suffix), &holder, holder.position());
}

}  // namespace core
