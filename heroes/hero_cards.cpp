// HeroController's hero list: one card per hero, owned or for sale, the chosen one marked.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/gem_data.h"
#include "core/save_game.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"
#include "heroes/hero_controller.h"
#include "heroes/screen_writes.h"

namespace heroes {

namespace {

/// Part `n` of a "gold_diamonds" price; a missing part asks nothing, like "0".
std::string pricePart(std::string_view cost, size_t n) {
  // With no '_', sep is npos and part 0 is the whole text: "500" gives "500" and "0", "500_20"
  // gives "500" and "20".
  const size_t sep = cost.find('_');
  const std::string_view part = n == 0                          ? cost.substr(0, sep)
                                : sep == std::string_view::npos ? ""
                                                                : cost.substr(sep + 1);
  return part.empty() ? "0" : std::string(part);
}

}  // namespace

std::string HeroController::skillIcon(const ArcherData& data, int k) {
  // Tested before the skill list, so a skill the hero has beyond its tier still shows as locked.
  if (k >= data.rareLevel) return "Sprites\\Skill\\SkillLock";
  if (k < 0 || static_cast<size_t>(k) >= data.skill.size()) return "Sprites\\Skill\\SkillUnlock";
  const std::string& s = data.skill[static_cast<size_t>(k)];
  // Skills are gem names copied by skillsOf(); parts 1 and 2 are the element and level word
  // caculatorGemNumeral() looks up.
  return "Sprites\\Skill\\Skill_" + std::string(idPart(s, 1)) + "_" + std::string(idPart(s, 2));
}

void HeroController::loadHeroPanelUI() {
  if (!world().get(screen_.heroPanel)) return;
  const core::SaveGame* save = engine::required<core::SaveGame>("HeroController::loadHeroPanelUI");
  // Without a save nothing counts as owned, so the cards all show as for sale.
  const std::vector<std::string> owned =
      save ? save->profile().characterOwn : std::vector<std::string>{};
  for (const HeroCardRefs& card : screen_.cards) fillCard(card, owned);
}

void HeroController::fillCard(const HeroCardRefs& card, const std::vector<std::string>& owned) {
  engine::World& w = world();
  const engine::GameObject* cardObject = w.get(card.card);
  if (!cardObject) return;
  const std::string id = cardObject->name();
  // Searches heroListData, so loadHeroOwnData() has to run first; until then a card gets the
  // record built without data.
  const auto found = findHero(id);
  const ArcherData data = found ? *found : ArcherData{};

  const bool own = std::find(owned.begin(), owned.end(), id) != owned.end();
  setShown(w, card.selectArea, own);
  setShown(w, card.skillRow, own);
  setShown(w, card.infoButton, own);
  setShown(w, card.priceBox, !own);
  setShown(w, card.lock, !own);
  if (!own) {
    const std::string gold = pricePart(data.cost, 0);
    const std::string diamonds = pricePart(data.cost, 1);
    // Compared as text: a cost of "500_0" shows the gold price and hides the diamond one.
    setShown(w, card.goldPrice, gold != "0");
    setText(w, card.goldLabel, gold);
    setShown(w, card.diamondPrice, diamonds != "0");
    setText(w, card.diamondLabel, diamonds);
  }

  // Callers copy heroChoose from the profile before refilling; a stale value would mark the wrong
  // card.
  const bool chosen = id == heroChoose;
  setSprite(w, card.card, chosen ? "Sprites\\UI\\PanelBlue" : "Sprites\\UI\\PanelGray");
  setShown(w, card.chosenMarker, chosen);
  setText(w, card.nameLabel, data.name);
  setText(w, card.levelLabel, std::to_string(data.level));
  // At rareLevel 2 with one skill, the slots show that skill, SkillUnlock and SkillLock.
  for (int k = 0; k < 3; ++k)
    setSprite(w, card.skillIcons[static_cast<size_t>(k)], skillIcon(data, k));
}

}  // namespace heroes
