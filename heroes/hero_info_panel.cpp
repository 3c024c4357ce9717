// HeroController's information panel: the shown hero's portrait, stats with their gains, and
// the prices of its next level and tier.
#include <algorithm>
#include <string>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"
#include "game/tutorial_steps.h"
#include "heroes/hero_controller.h"
#include "heroes/hero_deals.h"
#include "heroes/screen_writes.h"

namespace heroes {

namespace {

// From this tier on the box reads "Max 3 Skill". Below it, the hero's own highestTier() may end
// the upgrades sooner.
constexpr int kMostTiers = 3;

/// The level a hero of tier `tier` needs before its next tier: 5 from tier 1, 10 from tier 2.
/// A record without a tier (built without data) is asked what tier 1 asks.
int requiredLevel(int tier) {
  return tier >= 2 ? 10 : 5;
}

// Feeds just the two ready markers; the buttons do not depend on it. Without a SaveGame it answers
// false, so the markers stay hidden.
bool hasGold(int amount) {
  const core::SaveGame* save = engine::required<core::SaveGame>("HeroController's price boxes");
  return save && save->checkGold(amount);
}

}  // namespace

// The shown hero is not stored here but read back from the portraits, where loadHeroInfoUI
// activates the one named by the hero's id. Empty when there are no portraits or none is active.
std::string HeroController::shownHero() const {
  const engine::GameObject* portraits = world().get(screen_.portraits);
  if (!portraits) return {};
  for (const engine::GameObject* p : portraits->children())
    if (p->activeSelf()) return p->name();
  return {};
}

void HeroController::loadHeroInfoUI(const std::string& name) {
  // Searches owned heroes only. An unknown name or a missing panel returns before the sound, the
  // tutorial step and any drawing.
  const auto it = std::find_if(heroListOwn.begin(), heroListOwn.end(),
                               [&](const auto& h) { return h->id == name; });
  engine::World& w = world();
  if (it == heroListOwn.end() || !w.get(screen_.infoPanel)) return;
  // Held here: the reloads below replace the records in the lists.
  const std::shared_ptr<ArcherData> hero = *it;
  playSound(kSoundButton);
  game::setUpgradesTutorial(game::upgrades::kInfo);
  setShown(w, screen_.infoPanel, true);
  // With the gem picker open the panel stays on the gem view, so a refill during picking does not
  // flip back to the stats.
  const bool picking = isShown(w, screen_.gemPicker);
  setShown(w, screen_.gemView, picking);
  setShown(w, screen_.statsView, !picking);
  if (engine::GameObject* portraits = w.get(screen_.portraits))
    for (engine::GameObject* p : portraits->children()) p->setActive(p->name() == name);
  setText(w, screen_.nameLabel, hero->name);
  loadRight_1(*hero);
  loadRight_2(*hero);
  // Must come before loadInfo_2UI, which takes no hero and draws the picker slots from archerData.
  archerData = hero;
  loadInfo_2UI();
}

void HeroController::loadRight_1(const ArcherData& data) {
  engine::World& w = world();
  setText(w, screen_.levelLabel, std::to_string(data.level) + "/10");
  for (int k = 0; k < 3; ++k)
    setSprite(w, screen_.skillIcons[static_cast<size_t>(k)], skillIcon(data, k));

  // No price has two causes, told apart by the text below: at kMaxLevel the table is not asked and
  // the label reads "Max Level"; a missing row leaves it blank.
  const auto price = data.level < kMaxLevel ? levelPrice(data.level) : std::nullopt;
  if (price) {
    setText(w, screen_.levelPrice, std::to_string(*price));
    setShown(w, screen_.levelReady, hasGold(*price));
  } else {
    setText(w, screen_.levelPrice, data.level < kMaxLevel ? "" : "Max Level");
    setShown(w, screen_.levelReady, false);
  }
  setShown(w, screen_.levelCoin, price.has_value());
  // Follows the existence of a price, not the gold: an unaffordable level hides levelReady but can
  // still be pressed.
  setPressable(w, screen_.levelButton, price.has_value());

  bool tierPriced = false;
  if (data.rareLevel < kMostTiers) {
    const auto& costs = core::StaticVar::tierCost;
    // The cost is indexed by the current tier. Clamping keeps a negative tier from wrapping to a
    // huge index in the cast.
    const int tier = std::max(data.rareLevel, 0);
    const int cost =
        static_cast<size_t>(tier) < costs.size() ? costs[static_cast<size_t>(tier)] : 0;
    const int needs = requiredLevel(data.rareLevel);
    const bool open = data.rareLevel < data.highestTier();
    // Example: a tier 1 hero with highestTier() 3 at level 4 is open but needs 5, so the box reads
    // "Upgrade 5/10" and the button is off. At level 5 the price tierCost[1] and the coin appear.
    tierPriced = open && data.level >= needs;
    if (!open)
      setText(w, screen_.tierPrice, "Max Tier");
    else if (tierPriced)
      setText(w, screen_.tierPrice, std::to_string(cost));
    else
      setText(w, screen_.tierPrice, "Upgrade " + std::to_string(needs) + "/10");
    setShown(w, screen_.tierReady, tierPriced && hasGold(cost));
  } else {
    setText(w, screen_.tierPrice, "Max 3 Skill");
    setShown(w, screen_.tierReady, false);
  }
  setShown(w, screen_.tierCoin, tierPriced);
  // "Upgrade 5/10" is a requirement to the player: the button waits for it.
  setPressable(w, screen_.tierButton, tierPriced);

  // Worked out from the level-1 stat on each refill, so dameDefault and bloodDefault must stay
  // unraised by level.
  setText(w, screen_.damageLabel, std::to_string(core::statAtLevel(data.dameDefault, data.level)));
  setText(w, screen_.bloodLabel, std::to_string(core::statAtLevel(data.bloodDefault, data.level)));
  const bool top = data.level >= kMaxLevel;
  setText(w, screen_.damageGain,
          top ? "Max" : "+" + std::to_string(core::statGain(data.dameDefault, data.level)));
  setText(w, screen_.bloodGain,
          top ? "Max" : "+" + std::to_string(core::statGain(data.bloodDefault, data.level)));
}

}  // namespace heroes
