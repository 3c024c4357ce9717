/*
 * Builds a hero model's name from id and suffix, checks it against the caller's list, and copies
 * the template of that name under the holder, at the holder's position.
 */
#include "core/prefaps_list.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object/game_object.h"

namespace core {

namespace {
constexpr const char* kFallbackHero = "Archer_1";
}

engine::GameObject* PrefapsList::instantiateHeroModel(const Names& models,
                                                      const std::string& heroId,
                                                      std::string_view suffix,
                                                      engine::GameObject& holder,
                                                      std::string_view tag) {
  std::string name = heroId + std::string(suffix);
  if (std::find(models.begin(), models.end(), name) == models.end()) {
    engine::logError(
        tag, "no model \"" + name + "\" for hero \"" + heroId + "\"; using " + kFallbackHero);
    // The suffix is kept: an unlisted "Archer_99" with "_Campaign" becomes "Archer_1_Campaign".
    // That name is not checked against `models`.
    name = kFallbackHero + std::string(suffix);
  }
  return instantiate(name, &holder, holder.position());
}

}  // namespace core
