/*
 * Helpers for a round's scene: they find an object by handle or name, stand the chosen hero's
 * model in its box, and disable a panel's button once used. They keep no state, and missing
 * objects are tolerated rather than fatal.
 */
#include "archery/round.h"

#include "archery/hero_rigs.h"
#include "core/prefaps_list.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "heroes/hero_controller.h"

namespace archery {

engine::GameObject* findOr(engine::World& world, engine::ObjectHandle h, std::string_view name) {
  if (engine::GameObject* o = world.get(h)) return o;
  return world.find(name);
}

// False means only that no usable rig was found and the round cannot be played. A missing prefab
// list or box still returns true, with no hero placed.
bool standHeroIn(engine::World& world, engine::ObjectHandle box, core::PrefapsList* pl,
                 const heroes::HeroController* roster,
                 std::vector<std::string> core::PrefapsList::*models, std::string_view suffix,
                 const char* logTag) {
  engine::GameObject* holder = findOr(world, box, "Box");
  const std::string heroId = roster ? roster->heroChoose : "";
  if (!pl) return true;  // its caller's wiring has said so
  if (!holder) {
    engine::logError(logTag, "no \"Box\" to place the hero under");
    return true;
  }
  const std::string shown = core::PrefapsList::modelHero(pl->*models, heroId, suffix);
  // Checked before the model is created, so a refusal leaves nothing under the holder.
  if (!heroRig(shown)) {
    engine::logError(logTag, noHeroRigLine(shown));
    return false;
  }
  pl->instantiateHeroModel(pl->*models, heroId, suffix, *holder, logTag);
  return true;
}

void spendDoubleGold(engine::GameObject* panel) {
  engine::GameObject* button = panel ? panel->childAt({0, 1}) : nullptr;
  if (!button) return;
  if (auto* b = button->getComponent<engine::Button>()) b->interactable = false;
  // Half transparent, so the button stays visible but looks spent.
  if (auto* img = button->getComponent<engine::Image>()) img->color.a = 0.5f;
}

}  // namespace archery
