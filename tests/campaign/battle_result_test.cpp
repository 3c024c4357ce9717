// What a battle's result changes in the profile: gold, stars, the next level, the gifts and
// the win's mission counts, and what an unreadable record or a refused commit leaves alone.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "campaign/battle_result.h"
#include "core/ledger.h"
#include "tests/campaign/battle_fixture.h"
#include "ui/menu_controller.h"

namespace campaign::testing {
namespace {

// Runs the win and gift rules on a profile, first by hand and then through the save's commit. The
// table and gift tests work on a copy that is never committed, so the saved profile stays the
// baseline they compare with. The other two put unusable text in the store and reload the ledger,
// so that the profile marks the key unreadable before the commit. They then read both store and
// profile to see what was kept.
class BattleResult : public BattleFixture {
 protected:
  core::Profile profile() const { return core::SaveGame::instance->profile(); }
  // Chapters hold fifteen levels: level 17 goes to entry 2 of chapter 1.
  static void setStars(core::Profile& p, int level, int stars) {
    p.levelSave.stars.at(static_cast<size_t>(level / 15)).at(static_cast<size_t>(level % 15)) =
        stars;
  }
};

TEST_F(BattleResult, AWinKeepsOnlyBetterStarsAndOpensTheNextLevel) {
  struct Case {
    const char* what;
    int level, furthest, oldStars, stars, starEarn;
    int wantFurthest, wantStars, wantStarEarn;
  } cases[] = {
      {"a first win opens the next level", 2, 2, 0, 3, 7, 3, 3, 10},
      {"a replay leaves the furthest level", 2, 5, 0, 2, 7, 5, 2, 9},
      {"three over two adds one", 2, 5, 2, 3, 7, 5, 3, 8},
      {"a worse result keeps the record", 2, 5, 2, 1, 7, 5, 2, 7},
      {"a win past the furthest opens up to it", 4, 2, 0, 1, 0, 5, 1, 1},
      {"chapter 1 entry 2", 17, 17, 0, 2, 0, 18, 2, 2},
      {"StarEarn is held at the top", 2, 2, 0, 3, std::numeric_limits<int32_t>::max() - 1, 3, 3,
       std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so no win carries over into the next and profile() below still
    // gives the counts from before the win.
    core::Profile p = profile();
    p.levelCampaign = c.furthest;
    p.starEarn = c.starEarn;
    setStars(p, c.level, c.oldStars);
    const int coin = p.coin;
    ASSERT_TRUE(recordWin(p, c.level, c.stars, 40));
    EXPECT_EQ(p.levelCampaign, c.wantFurthest);
    EXPECT_EQ(p.levelSave.star(c.level), c.wantStars);
    // Only the gain over the old record counts: three stars over two take 7 to 8, one star over
    // two adds nothing. One below the int32 maximum, three more stars stop at the maximum instead
    // of wrapping.
    EXPECT_EQ(p.starEarn, c.wantStarEarn);
    EXPECT_EQ(p.coin, coin + 40);
    EXPECT_EQ(p.mark("TryHardProcess"), profile().mark("TryHardProcess") + 1);
    EXPECT_GE(p.mark("PowerUpProcess"), c.level + 1);
  }
}

TEST_F(BattleResult, AnUnreadableStarRecordIsLeftAndTheRestOfTheWinStillCommits) {
  store->setText("LevelSave", "not a record");
  // The text was put straight in the store; the profile learns that the record is unreadable only
  // by reading it again.
  save().ledger()->reload();
  ASSERT_TRUE(profile().unreadable.count("LevelSave"));
  const int coin = profile().coin;
  const int starEarn = profile().starEarn;
  ASSERT_TRUE(save().commit("win level 2 stars 3 gold 40",
                            [](core::Profile& p) { return recordWin(p, 2, 3, 40); }));
  EXPECT_EQ(store->getText("LevelSave"), "not a record");
  EXPECT_EQ(store->getInt("Coin"), coin + 40);
  EXPECT_EQ(store->getInt("LevelCampaign"), 3);
  EXPECT_EQ(profile().starEarn, starEarn) << "no stars counted that were not kept";
}

TEST_F(BattleResult, GiftsArePaidOnceAndOnlyWhenDue) {
  core::Profile p = profile();
  EXPECT_FALSE(giveFirstGems(p, 2)) << "only the first level gives gems";
  const int gems = p.gemBag.at(kFirstGemIndex).amount;
  EXPECT_TRUE(giveFirstGems(p, 0));
  EXPECT_EQ(p.gemBag.at(kFirstGemIndex).amount, gems + kFirstGemAmount);
  // The gift leaves its trace in the profile itself, so a second call on the same copy returns
  // false and adds no gems.
  EXPECT_FALSE(giveFirstGems(p, 0));
  EXPECT_EQ(p.gemBag.at(kFirstGemIndex).amount, gems + kFirstGemAmount);

  EXPECT_FALSE(payTutorialReward(p)) << "not before the tutorial is finished";
  // The refusal above must not use the reward up: with the mark set, the next call still pays.
  core::setMark(p, "TutorialFinish", 1);
  const int coin = p.coin, diamond = p.diamond;
  EXPECT_TRUE(payTutorialReward(p));
  EXPECT_FALSE(payTutorialReward(p));
  EXPECT_EQ(p.coin, coin + kTutorialGold);
  EXPECT_EQ(p.diamond, diamond + kTutorialDiamonds);

  // The two levels are marked apart: level 1 still returns true after level 0 has been played.
  for (int level : {0, 1}) {
    EXPECT_TRUE(markTutorialLevel(p, level));
    EXPECT_FALSE(markTutorialLevel(p, level)) << "a second play of level " << level;
  }
  EXPECT_FALSE(markTutorialLevel(p, 2));
}

// The profile's gold is read as unreadable: a result that pays gold is refused whole.
TEST_F(BattleResult, ARefusedResultChangesNothingInTheStoreOrTheProfile) {
  store->setText("Coin", "lots");
  save().ledger()->reload();
  ASSERT_TRUE(profile().unreadable.count("Coin"));
  const core::Profile before = profile();
  const size_t lines = store->journal().size();
  // Gold, stars, opened level and gems share one commit, so refusing the gold must hold back the
  // rest too. If recordWin itself returns false, the gems are not even tried.
  EXPECT_FALSE(save().commit("win level 2 stars 3 gold 40", [](core::Profile& p) {
    return recordWin(p, 2, 3, 40) && giveFirstGems(p, 0);
  }));
  EXPECT_TRUE(profile() == before);
  EXPECT_EQ(store->journal().size(), lines);
  EXPECT_EQ(store->getText("Coin"), "lots");
  EXPECT_EQ(store->getInt("LevelCampaign"), before.levelCampaign);
  // The key was absent before the commit and must stay absent, not appear as 0.
  EXPECT_EQ(store->getInt("TryHardProcess"), std::nullopt);
  save().ledger()->reload();
  EXPECT_TRUE(profile() == before) << "the store holds what the profile does";
}

}  // namespace
}  // namespace campaign::testing
