// The battle's result on the real Campaign screen: committed whole at the end, before any coin
// flies; the coins only run the card's label and the HUD up to it; the battle's events wait
// for the result and are written with it, once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "campaign/archer_character.h"
#include "campaign/campaign_controller.h"
#include "core/dont_destroy_onload.h"
#include "core/save_game.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "tests/screens/screen_fixture.h"
#include "ui/counters.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/ui_controller.h"

namespace campaign::testing {
namespace {

using engine::GameObject;

class ResultCard : public screentest::ScreenFixture {
 protected:
  static constexpr int kLevel = 3;
  static constexpr int kGold = 120;

  void SetUp() override {
    pastTutorials();
    open("Campaign");
    runUntil("Campaign", 120);
    core::DontDestroyOnload::instance->level = kLevel;
    ui::UIController::instance->reset(1);
    seconds(1);
    ASSERT_EQ(world.screens().current(), "Campaign");
    seconds(3);  // the intro, then the battle's first wave is drawn
    battle = CampaignController::instance;
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->isBattle);
  }
  core::SaveGame& save() { return *core::SaveGame::instance; }
  int shownGold() {
    GameObject* o = obj(ui::Counters::instance->goldText);
    return std::stoi(o->getComponent<engine::Text>()->text);
  }
  GameObject* label() { return obj(ui::UIController::instance->winPanel)->childAt({0, 0, 0}); }
  int labelAmount() {
    return ui::ObjectPoolMoveToPos::labelAmount(label()->getComponent<engine::Text>()->text);
  }
  /// The last enemy falls with `gold` collected; the card shows a second later.
  void win(int gold) {
    battle->gold = gold;
    battle->enemyCount = battle->enemyCountMax = 1;
    battle->dead(Fallen::Enemy);
    seconds(1.05f);
    ASSERT_TRUE(obj(ui::UIController::instance->winPanel)->activeSelf());
  }

  CampaignController* battle = nullptr;
};

TEST_F(ResultCard, TheWholeResultIsStoredAtTheCardAndLeavingMidFlightLosesNothing) {
  const core::Profile before = save().profile();
  const size_t lines = store->journal().size();
  win(kGold);
  const int stars = battle->starsEarned();
  ASSERT_GE(stars, 1);
  // Straight from the store, no coin has flown yet.
  EXPECT_EQ(store->journal().size(), lines + 1) << "one commit for the result";
  EXPECT_NE(
      store->journal().back().find("win level 3 stars " + std::to_string(stars) + " gold 120"),
      std::string::npos)
      << store->journal().back();
  EXPECT_EQ(store->getInt("Coin"), before.coin + kGold);
  EXPECT_EQ(store->getInt("LevelCampaign"), std::max(before.levelCampaign, kLevel + 1));
  EXPECT_EQ(store->getInt("StarEarn"), before.starEarn + stars - before.levelSave.star(kLevel));
  EXPECT_EQ(store->getInt("TryHardProcess"), before.mark("TryHardProcess") + 1);
  EXPECT_GE(store->getInt("PowerUpProcess"), kLevel + 1);
  EXPECT_EQ(shownGold(), before.coin) << "the HUD waits for the coins";
  EXPECT_EQ(labelAmount(), 0);

  // The player goes home while the coins are still to fly.
  ui::UIController::instance->reset(0);
  seconds(1);
  ASSERT_EQ(world.screens().current(), "Menu");
  EXPECT_EQ(store->getInt("Coin"), before.coin + kGold);
  // The menu may draw the day's missions; nothing after the result touches the purse.
  const auto journal = store->journal();
  for (size_t k = lines + 1; k < journal.size(); ++k)
    EXPECT_EQ(journal[k].find("\"Coin\""), std::string::npos) << journal[k];
  save().ledger()->reload();
  EXPECT_EQ(save().profile().coin, before.coin + kGold);
  EXPECT_EQ(save().profile().levelSave.star(kLevel),
            std::max(stars, before.levelSave.star(kLevel)));
}

TEST_F(ResultCard, TheLabelAndTheHudRiseTogetherPieceByPieceToTheWholeAmount) {
  const int coin = save().profile().coin;
  win(kGold);
  const size_t lines = store->journal().size();
  bool partway = false;
  for (int f = 0; f < 60 * 10; ++f) {
    frame();
    ASSERT_EQ(shownGold() - coin, labelAmount()) << "frame " << f;
    partway = partway || (labelAmount() > 0 && labelAmount() < kGold);
  }
  EXPECT_TRUE(partway) << "the figures count up as pieces land";
  EXPECT_EQ(labelAmount(), kGold);
  EXPECT_EQ(shownGold(), coin + kGold);
  EXPECT_EQ(ui::Counters::instance->heldShown(core::Currency::Gold), 0);
  EXPECT_EQ(store->journal().size(), lines) << "the coins write nothing";
  EXPECT_EQ(store->getInt("Coin"), coin + kGold);
}

TEST_F(ResultCard, ABattlesHeadShotsAreWrittenOnceWithItsResult) {
  const size_t lines = store->journal().size();
  const int headshots = save().profile().mark("HeadshotProcess");
  const int rampage = save().profile().mark("RampageProcess");
  for (int k = 0; k < 40; ++k) {
    game::missions::report(game::missions::Event::HeadShot);
    game::missions::report(game::missions::Event::EnemyKilled);
    frame();
  }
  EXPECT_EQ(store->journal().size(), lines) << "nothing written during the battle";
  EXPECT_EQ(save().profile().mark("HeadshotProcess"), headshots);
  win(kGold);
  EXPECT_EQ(store->journal().size(), lines + 1);
  EXPECT_EQ(store->getInt("HeadshotProcess"), headshots + 40);
  EXPECT_EQ(store->getInt("RampageProcess"), rampage + 40);
}

TEST_F(ResultCard, ABattleLeftBeforeItsResultCountsNoneOfItsEvents) {
  const int headshots = save().profile().mark("HeadshotProcess");
  // Lines that raised the head-shot count (the menu's day draw may create it at 0).
  const auto headshotLines = [this] {
    size_t n = 0;
    for (const std::string& line : store->journal()) {
      const auto change = nlohmann::json::parse(line)["changes"]["HeadshotProcess"];
      n += change.is_array() && change[1].is_number() && change[1].get<int>() > 0 &&
           (!change[0].is_number() || change[1].get<int>() > change[0].get<int>());
    }
    return n;
  };
  for (int k = 0; k < 5; ++k) game::missions::report(game::missions::Event::HeadShot);
  ui::UIController::instance->reset(0);
  seconds(1);
  ASSERT_EQ(world.screens().current(), "Menu");
  EXPECT_EQ(headshotLines(), 0u);
  EXPECT_EQ(save().profile().mark("HeadshotProcess"), headshots);
  EXPECT_FALSE(game::missions::Gathering::active());
  // Outside a battle an event is its own commit again.
  game::missions::report(game::missions::Event::HeadShot);
  EXPECT_EQ(headshotLines(), 1u);
  EXPECT_EQ(store->getInt("HeadshotProcess"), headshots + 1);
}

}  // namespace
}  // namespace campaign::testing
