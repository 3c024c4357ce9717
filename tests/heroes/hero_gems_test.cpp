// Tests of gems on heroes: moving sets between bag and hero, and the stored bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/heroes/hero_fixture.h"

namespace heroes::testing {
namespace {

using Gems = std::vector<std::string>;

// The controller is started before each test body, so a test that changes stored data afterwards
// has to reload it before the controller's records follow.
class GemMove : public HeroFixture {
 protected:
  void SetUp() override { c = &startHeroes(); }

  /// Stored tier of Archer_1, then reloads.
  void setTier(int tier) {
    // Position 0 is Archer_1 in the default roster. The edit reaches only the stored text, so
    // without the reload below the controller would go on with the old tier and its old number of
    // slots.
    editStoredHero(0, [&](Json& h) { h["RareLevel"] = tier; });
    c->loadHeroOwnData();
  }
  // Looks the record up on each call, so that no test keeps a reference across a reload. The
  // result is dereferenced unchecked: Archer_1 must be in the roster.
  const ArcherData& archer1() { return *c->findHero("Archer_1"); }

  // Not owned here; it points at the controller that SetUp starts, and is null before that.
  HeroController* c = nullptr;
};

TEST_F(GemMove, IceSetGoesInAndComesOutWithOneGemBack) {
  setBagAmount(kIce1, 3);
  // The sign picks the direction: -3 takes three gems from the bag and sets them into the hero, 1
  // takes a whole set out and gives one gem back.
  c->switchGem("Archer_1", "Gem_Ice_Level1", -3);
  EXPECT_EQ(bagAmount(kIce1), 0);
  EXPECT_EQ(archer1().gem, Gems(3, "Gem_Ice_Level1"));
  EXPECT_EQ(archer1().skill, Gems{"Gem_Ice_Level1"});
  // The number grows by 5 per gem level: 5 here for level 1, 15 for each level 3 gem in the test
  // of two equal sets.
  EXPECT_EQ(HeroController::caculatorGemNumeral(archer1().skill[0]), 5);
  EXPECT_EQ(storedHero("Archer_1")["Gem"], Gems(3, "Gem_Ice_Level1"));
  EXPECT_EQ(storedHero("Archer_1")["Skill"], Gems{"Gem_Ice_Level1"});
  EXPECT_TRUE(infoShows(*c, "Archer_1")) << "the panel is refreshed";

  c->switchGem("Archer_1", "Gem_Ice_Level1", 1);
  EXPECT_EQ(bagAmount(kIce1), 1) << "one of the three comes back";
  // The whole set leaves the hero although the bag gains one gem, so a round trip costs two of the
  // three.
  EXPECT_TRUE(archer1().gem.empty());
  EXPECT_TRUE(archer1().skill.empty());
  EXPECT_EQ(storedHero("Archer_1")["Gem"], Json::array());
}

TEST_F(GemMove, SetsAreKeptSortedWithOneSkillEach) {
  // Each tier opens three slots. At tier 1 the second set would be refused and the order could not
  // be tested.
  setTier(2);
  setBagAmount(kThunder1, 3);
  setBagAmount(kDark2, 3);
  c->switchGem("Archer_1", "Gem_Thunder_Level1", -3);
  c->switchGem("Archer_1", "Gem_Dark_Level2", -3);
  // Thunder goes in first but Dark is expected first, so the order must come from sorting by name
  // and not from the order of insertion.
  Gems expected(3, "Gem_Dark_Level2");
  expected.insert(expected.end(), 3, "Gem_Thunder_Level1");
  EXPECT_EQ(archer1().gem, expected);
  EXPECT_EQ(archer1().skill, (Gems{"Gem_Dark_Level2", "Gem_Thunder_Level1"}));
  EXPECT_EQ(storedHero("Archer_1")["Gem"], expected);

  // Taking out the first set leaves the other intact.
  c->switchGem("Archer_1", "Gem_Dark_Level2", 1);
  EXPECT_EQ(archer1().gem, Gems(3, "Gem_Thunder_Level1"));
  EXPECT_EQ(archer1().skill, Gems{"Gem_Thunder_Level1"});
}

TEST_F(GemMove, TwoEqualSetsGiveTwoEqualSkills) {
  setTier(2);
  // Two sets need six gems, which empties the stack exactly.
  setBagAmount(kFire3, 6);
  c->switchGem("Archer_1", "Gem_Fire_Level3", -3);
  c->switchGem("Archer_1", "Gem_Fire_Level3", -3);
  EXPECT_EQ(bagAmount(kFire3), 0);
  EXPECT_EQ(archer1().skill, (Gems{"Gem_Fire_Level3", "Gem_Fire_Level3"}));
  int fire = 0;
  for (const auto& s : archer1().skill) fire += HeroController::caculatorGemNumeral(s);
  // Equal skills are not merged: two entries of 15 each add up to 30.
  EXPECT_EQ(fire, 30);
}

TEST_F(GemMove, FullHeroTakesNoMoreGems) {
  setBagAmount(kIce1, 3);
  setBagAmount(kFire3, 3);
  c->switchGem("Archer_1", "Gem_Ice_Level1", -3);  // tier 1: three slots, now full
  // Hidden again because the first move opened it; otherwise the last check would pass even if the
  // refused move refreshed nothing.
  obj(infoPanel).setActive(false);
  c->switchGem("Archer_1", "Gem_Fire_Level3", -3);
  EXPECT_EQ(bagAmount(kFire3), 3);
  EXPECT_EQ(archer1().gem, Gems(3, "Gem_Ice_Level1"));
  EXPECT_TRUE(infoShows(*c, "Archer_1")) << "still refreshed";
}

TEST_F(GemMove, GemMissingFromTheBagIsNeitherMadeNorLost) {
  Json bag = stored("GemBag");
  // The whole entry goes, not just its amount, so there is no stack to take from or to return a
  // gem to.
  bag.erase(kIce1);
  put("GemBag", bag);
  const std::string before = text("GemBag");

  c->switchGem("Archer_1", "Gem_Ice_Level1", -3);
  EXPECT_TRUE(archer1().gem.empty()) << "no set from gems the bag does not hold";
  EXPECT_EQ(text("GemBag"), before);

  // A set the hero holds stays on it when the bag has no stack to take it back.
  ASSERT_TRUE(save().commit("set Ice into Archer_1", [](core::Profile& p) {
    // Written straight into the profile, because switchGem cannot put in a set that the bag does
    // not hold. The reload after the commit brings it into the controller's record.
    p.hero("Archer_1")->gem = Gems(3, "Gem_Ice_Level1");
    return true;
  }));
  c->loadHeroOwnData();
  c->switchGem("Archer_1", "Gem_Ice_Level1", 1);
  // Both the record and the stored hero are checked: dropping the set from either one would lose
  // the gems with nothing returned.
  EXPECT_EQ(archer1().gem, Gems(3, "Gem_Ice_Level1"));
  EXPECT_EQ(storedHero("Archer_1")["Gem"], Gems(3, "Gem_Ice_Level1"));
  EXPECT_EQ(text("GemBag"), before);
}

TEST_F(GemMove, NamesThatAreNotGemsChangeNothingButStillRefresh) {
  setBagAmount(kIce1, 3);
  const std::string bag = text("GemBag");
  const std::string roster = text("CharacterSave");
  // "7" has the form of the names that empty picker cells and free slots carry, so a press on one
  // can pass such a name. The last name differs from a real gem by a single letter in its prefix.
  for (const char* name : {"7", "Item_Arrow_1", "", "Gems_Ice_Level1"}) {
    SCOPED_TRACE(name);
    // Cleared on each pass so that the count below covers just the two calls of this name.
    forgetSounds();
    c->switchGem("Archer_1", name, -3);
    c->switchGem("Archer_1", name, 1);
    EXPECT_EQ(text("GemBag"), bag);
    EXPECT_EQ(text("CharacterSave"), roster);
    EXPECT_EQ(sounds(), (Sounds{"Button", "Button"})) << "the panel opened again each time";
  }
}

TEST_F(GemMove, TakingOutAGemTheHeroDoesNotHoldReturnsNothing) {
  const std::string bag = text("GemBag");
  // Archer_1 starts without gems, so handing one back here would create it from nothing.
  c->switchGem("Archer_1", "Gem_Ice_Level1", 1);
  EXPECT_EQ(text("GemBag"), bag);
}

TEST_F(GemMove, WithoutAHeroNothingMoves) {
  setBagAmount(kIce1, 3);
  c->switchGem("", "Gem_Ice_Level1", -3);
  EXPECT_TRUE(sounds().empty()) << "no hero shown: not even a refresh";
  // An id outside the roster must be turned down before the bag is touched, or three gems would
  // vanish with no hero to hold them.
  c->switchGem("Archer_42", "Gem_Ice_Level1", -3);
  EXPECT_EQ(bagAmount(kIce1), 3);
}

// ---- The stored bag ----

using GemBag = HeroFixture;

TEST_F(GemBag, CountsAreCheckedAndChangedByBagIndex) {
  auto& c = startHeroes();
  EXPECT_TRUE(c.addGem(5, 4));
  EXPECT_EQ(bagAmount(5), 4);
  EXPECT_TRUE(c.checkGem(5, 4));
  EXPECT_FALSE(c.checkGem(5, 5));
  // A request beyond the stack is refused whole and not cut down to what is there: with 4 held,
  // asking for 6 leaves 4.
  EXPECT_FALSE(c.addGemDown(5, 6)) << "no more taken than the stack holds";
  EXPECT_EQ(bagAmount(5), 4);
  EXPECT_TRUE(c.addGemDown(5, 4));
  EXPECT_EQ(bagAmount(5), 0);
  // Asking for zero succeeds on an empty stack, as 0 covers 0. The same request fails for an index
  // outside the bag and for a bag that cannot be read.
  EXPECT_TRUE(c.checkGem(5, 0));
  EXPECT_FALSE(c.checkGem(5, 1));
  // A stack that runs out keeps its entry with amount 0, so the indexes of the other gems do not
  // shift.
  EXPECT_EQ(stored("GemBag").size(), 24u);
  EXPECT_EQ(stored("GemBag").at(5)["type"], "Gem_Ice_Level3");

  const std::string before = text("GemBag");
  // The nearest indexes on either side of the valid range 0 to 23.
  for (int outside : {-1, 24}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(c.checkGem(outside, 0));
    EXPECT_FALSE(c.addGem(outside, 1));
    EXPECT_FALSE(c.addGemDown(outside, 1));
  }
  EXPECT_EQ(text("GemBag"), before);
}

TEST_F(GemBag, LoadKeepsStacksAboveZeroInBagOrder) {
  auto& c = startHeroes();
  setBagAmount(20, 2);
  setBagAmount(kIce1, 1);
  // A negative amount is left out just like zero, so two of the three stacks set here are listed.
  setBagAmount(7, -1);
  c.loadBagData();
  ASSERT_EQ(c.bagData.size(), 2u);
  EXPECT_EQ(c.bagData[0].type, "Gem_Ice_Level1");
  EXPECT_EQ(c.bagData[0].amount, 1);
  EXPECT_EQ(c.bagData[1].type, "Gem_Light_Level3");
  EXPECT_EQ(c.bagData[1].amount, 2);
  // The stored "info" is the bare identifier; the record carries the description.
  EXPECT_EQ(c.bagData[1].info.rfind("Skill jewel: Light.\nLevel: 3.", 0), 0u) << c.bagData[1].info;
  // Both stacks are gems, so the gem list matches the whole bag and the item list stays empty.
  ASSERT_EQ(c.gemData.size(), 2u);
  EXPECT_EQ(c.gemData[1].type, "Gem_Light_Level3");
  EXPECT_TRUE(c.itemData.empty());

  setBagAmount(20, 0);
  setBagAmount(kIce1, 0);
  // A reload has to replace the lists; if it only appended, the two stacks of the earlier load
  // would still be there.
  c.loadBagData();
  EXPECT_TRUE(c.bagData.empty());
  EXPECT_TRUE(c.gemData.empty());
}

TEST_F(GemBag, InitReadsTheBag) {
  // Set before the controller starts, and no load is called by hand, so the stack can only come
  // from the start itself.
  setBagAmount(kIce1, 2);
  auto& c = startHeroes();
  ASSERT_EQ(c.bagData.size(), 1u);
  EXPECT_EQ(c.bagData[0].type, "Gem_Ice_Level1");
}

TEST_F(GemBag, DamagedBagIsNeitherUsedNorOverwritten) {
  auto& c = startHeroes();
  for (const std::string& damaged :
       {std::string(R"([{"type":"Gem_Fire_Level1","amount":)"), std::string("{}"), std::string("x"),
        std::string(100000, '[') + std::string(100000, ']')}) {
    // Cut to 40 characters, since the nested case is 200,000 characters long.
    SCOPED_TRACE(damaged.substr(0, 40));
    putText("GemBag", damaged);
    const std::string roster = text("CharacterSave");
    c.loadBagData();
    EXPECT_TRUE(c.bagData.empty());
    // Even zero is refused, which tells a bag that cannot be read from one that is merely empty.
    EXPECT_FALSE(c.checkGem(kIce1, 0));
    EXPECT_FALSE(c.addGem(kIce1, 3));
    EXPECT_FALSE(c.addGemDown(kIce1, 3));
    c.switchGem("Archer_1", "Gem_Ice_Level1", -3);
    EXPECT_TRUE(c.findHero("Archer_1")->gem.empty()) << "no free gems from a bag not read";
    EXPECT_EQ(text("GemBag"), damaged);
    EXPECT_EQ(text("CharacterSave"), roster);
  }
}

TEST_F(GemBag, DamagedEntryIsSkippedAndTheBagKeptAsStored) {
  auto& c = startHeroes();
  Json bag = stored("GemBag");
  bag.at(kIce1)["amount"] = "three";
  bag.at(0)["amount"] = 2;
  put("GemBag", bag);
  // Taken after the damaged entry is stored, so the later comparison is with the damaged text
  // itself.
  const std::string before = text("GemBag");

  c.loadBagData();
  ASSERT_EQ(c.bagData.size(), 1u) << "the readable stacks still show";
  EXPECT_EQ(c.bagData[0].type, "Gem_Fire_Level1");
  // Entry 0 is readable and holds 2, yet 1 cannot be spent: listing works stack by stack, while
  // spending needs the whole bag to be writable.
  EXPECT_FALSE(c.checkGem(0, 1)) << "a bag that cannot be written offers nothing to spend";
  EXPECT_FALSE(c.addGem(kIce1, 3));
  c.switchGem("Archer_1", "Gem_Ice_Level1", -3);
  EXPECT_TRUE(c.findHero("Archer_1")->gem.empty());

  // Rewriting the bag would lose the damaged stack: it is kept whole, as stored.
  EXPECT_FALSE(c.addGem(0, 1));
  EXPECT_EQ(text("GemBag"), before);
  EXPECT_EQ(stored("GemBag").at(kIce1)["amount"], "three");
}

TEST_F(GemBag, ItemsAreWrittenBackAsRead) {
  auto& c = startHeroes();
  const Json before = stored("ItemOwn");
  ASSERT_EQ(before.size(), 3u);
  // True does not mean that an amount moved: after adding 5 to one entry and taking 5 from
  // another, the stored array still equals the one read before.
  EXPECT_TRUE(c.addItem(0, 5));
  EXPECT_TRUE(c.addItemDown(1, 5));
  EXPECT_EQ(stored("ItemOwn"), before);

  for (const std::string& damaged :
       {std::string("["), std::string(100000, '[') + std::string(100000, ']')}) {
    putText("ItemOwn", damaged);
    EXPECT_FALSE(c.addItem(0, 1));
    // Loading must leave the text alone as well, not only the refused change before it.
    c.loadBagData();
    EXPECT_EQ(text("ItemOwn"), damaged);
  }
}

}  // namespace
}  // namespace heroes::testing
