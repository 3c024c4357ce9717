// The operations of the crash-safety table: the game's own changes, each on a save that lets it
// go through.
#include "tests/core/crash_safety_operations.h"

#include <nlohmann/json.hpp>

#include "birdhunt/hunt_result.h"
#include "campaign/battle_result.h"
#include "core/profile.h"
#include "engine/store/settings_store.h"
#include "game/daily_deals.h"
#include "game/mission_deals.h"
#include "game/shop_deals.h"
#include "game/tutorial_steps.h"
#include "heroes/hero_deals.h"

namespace crash_safety {

namespace {

// Lists the ledger changes the crash-safety test runs, all starting from the same prepared save.
// The test lets rich fill a first-run save so that each purchase, claim or battle result is
// accepted, then hands the row's change to a ledger. A change runs again on a fresh copy for every
// write it makes, so it must give the same outcome from the same save and random seed.
constexpr const char* kToday = "05:03:2026";

// A player with savings, stars, a second hero and three of every level-1 gem.
void rich(engine::SettingsStore& store) {
  store.setInt("Coin", 200000);
  store.setInt("Diamond", 1000);
  store.setInt("StarEarn", 30);
  store.setInt("LevelCampaign", 20);
  store.setText("CharacterOwn", "Archer_1,Archer_2");
  // A missing bag is read as an empty array, which leaves the loop nothing to raise.
  auto bag = nlohmann::ordered_json::parse(store.getText("GemBag").value_or("[]"));
  for (auto& g : bag)
    if (g.value("type", "").ends_with("Level1")) g["amount"] = 3;
  store.setText("GemBag", bag.dump());
  // Today's missions drawn, and one finished and waiting to be claimed.
  store.setText("DateMission", std::string(kToday) + "_1_2_3_9");
  for (const char* k : {"TimesPlay", "UseHealing", "AbsoluteVictory", "CompleteAllMissions"}) {
    store.setInt(k, 0);
    store.setInt(std::string(k) + "Process", 0);
  }
  // Must come after the loop above, which sets this same key to 0.
  store.setInt("TimesPlayProcess", 3);
  store.setInt("TryHard", 0);
  store.setInt("TryHardProcess", 10);
}

// The name also becomes the GoogleTest parameter name, so it must be unique and hold only letters,
// digits and underscores.
Operation row(const char* name, core::Ledger::Change change) {
  return {name, rich, std::move(change)};
}

}  // namespace

const std::vector<Operation>& operations() {
  static const std::vector<Operation> rows = {
      row("BuyHero", [](core::Profile& p) { return game::buyHero(p, "Archer_3", false); }),
      row("BuyOffer", [](core::Profile& p) { return game::buyOffer(p, 0); }),
      row("BuyChestOfGems",
          [](core::Profile& p) {
            return game::buyChest(p, 0, game::ChestPrize{2, 2, 4});
          }),
      row("ClaimDaily",
          [](core::Profile& p) {
            // kToday names the same day as the date reader installed by the test's SetUp; change
            // both together.
            return game::claimDaily(p, kToday, p.daily.index, std::nullopt);
          }),
      row("ExchangeStars", [](core::Profile& p) { return game::exchangeStars(p); }),
      row("LevelUp", [](core::Profile& p) { return heroes::levelUpHero(p, "Archer_2"); }),
      row("TierUp", [](core::Profile& p) { return heroes::tierUpHero(p, "Archer_2"); }),
      row("CraftGem", [](core::Profile& p) { return heroes::craftGem(p, 0); }),
      row("GemsIntoHero",
          [](core::Profile& p) { return heroes::putGemsIn(p, "Archer_2", "Gem_Ice_Level1"); }),
      row("WinBattle",
          [](core::Profile& p) {
            // The first gems are given only if the win was recorded. The comma drops the result of
            // giveFirstGems, so the row's answer depends on recordWin alone.
            return campaign::recordWin(p, 12, 3, 140) && (campaign::giveFirstGems(p, 0), true);
          }),
      row("LoseBattle", [](core::Profile& p) { return campaign::recordLoss(p, 21, 60); }),
      row("HuntResult", [](core::Profile& p) { return birdhunt::recordHunt(p, 90); }),
      row("ClaimMission",
          [](core::Profile& p) {
            return game::missions::claimMission(p, game::missions::Family::Daily, 1);
          }),
      row("FinishTutorial",
          [](core::Profile& p) {
            // Nothing is read back from this step; the reward's result alone is the row's answer.
            game::finishFirstPlayTutorial(p);
            return campaign::payTutorialReward(p);
          }),
  };
  return rows;
}

}  // namespace crash_safety
