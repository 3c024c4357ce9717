// Tests of the hero roster: loading, version refresh, choosing, upgrades, saving, damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/heroes/hero_fixture.h"

namespace heroes::testing {
namespace {

// Keeps the order of the list, so one comparison checks both which heroes are present and where
// they stand. Every pointer must be set.
std::vector<std::string> ids(const std::vector<std::shared_ptr<ArcherData>>& list) {
  std::vector<std::string> out;
  for (const auto& h : list) out.push_back(h->id);
  return out;
}

using HeroRoster = HeroFixture;

TEST_F(HeroRoster, FirstStartLoadsTheDefaultTableWithArcher1OwnedAndChosen) {
  auto& c = startHeroes();
  ASSERT_EQ(c.heroListData.size(), 10u);
  // Archer_10 comes last, where sorting the ids as text would put it right after Archer_1.
  EXPECT_EQ(ids(c.heroListData), (std::vector<std::string>{
                                     "Archer_1", "Archer_2", "Archer_3", "Archer_4", "Archer_5",
                                     "Archer_6", "Archer_7", "Archer_8", "Archer_9", "Archer_10"}));
  // One expected default hero; "at" is its position in the roster, which is one less than the
  // number in its id.
  struct Row {
    size_t at;
    const char* name;
    int hp, damage, mana;
    const char* cost;
  };
  // A cost holds gold before the underscore and diamonds after it: "8000_0" is 8000 gold, "0_500"
  // is 500 diamonds.
  for (const Row& r :
       {Row{0, "Common", 10, 3, 100, "8000_0"}, Row{6, "Tirant", 55, 40, 100, "120000_0"},
        Row{7, "Mortos", 72, 40, 200, "0_500"}, Row{9, "Angel", 120, 50, 200, "0_500"}}) {
    const ArcherData& h = *c.heroListData[r.at];
    SCOPED_TRACE(h.id);
    EXPECT_EQ(h.name, r.name);
    EXPECT_EQ(h.bloodDefault, r.hp);
    // At level 1 no growth has been applied yet, so the maximum equals the default for blood, and
    // likewise for damage below.
    EXPECT_EQ(h.bloodMax, r.hp);
    EXPECT_EQ(h.dameDefault, r.damage);
    EXPECT_EQ(h.dameMax, r.damage);
    EXPECT_EQ(h.mana, r.mana);
    EXPECT_EQ(h.cost, r.cost);
  }
  for (const auto& h : c.heroListData) {
    SCOPED_TRACE(h->id);
    EXPECT_EQ(h->level, 1);
    EXPECT_EQ(h->rareLevel, 1);
    EXPECT_EQ(h->maxSlotGem, 9);
    EXPECT_TRUE(h->gem.empty() && h->skill.empty() && h->item.empty());
    EXPECT_FLOAT_EQ(h->crit, 1.5f);
    EXPECT_FLOAT_EQ(h->maxForce, 50.f);
    EXPECT_EQ(h->arrow, "1_typeA");
  }
  ASSERT_EQ(c.heroListOwn.size(), 1u);
  // Compares the pointers and not the contents: both lists must hold the very same record.
  EXPECT_EQ(c.heroListOwn[0], c.heroListData[0]) << "owned list shares the roster's records";
  EXPECT_EQ(c.heroChoose, "Archer_1");
  EXPECT_EQ(c.chosenHero().name, "Common");
  // Nothing is set here until the information panel has been opened on an owned hero.
  EXPECT_EQ(c.archerData, nullptr);
  EXPECT_EQ(text("Version"), "16092018");
  EXPECT_TRUE(c.rosterWritable());
}

TEST_F(HeroRoster, RosterArrivesOnlyAfterTheDelay) {
  auto& c = addHeroes();
  const HeroCardRefs& first = c.screen().cards.at(0);
  // The roster is still missing after 0.1 s and present after 0.25 s in total, so the test pins
  // the delay between those two and not to an exact value.
  advance(0.1f);
  EXPECT_TRUE(c.heroListData.empty());
  EXPECT_EQ(c.heroChoose, "Archer_1") << "the chosen hero is read at once";
  EXPECT_EQ(textOf(first.nameLabel), "Archer_1") << "cards wait for the roster";
  advance(0.15f);
  EXPECT_EQ(c.heroListData.size(), 10u);
  // The same label changes from the object's id to the hero's name, which shows that the cards are
  // filled by the delayed load and not at the start.
  EXPECT_EQ(textOf(first.nameLabel), "Common");
}

TEST_F(HeroRoster, NewDataVersionRefreshesStatsButKeepsProgress) {
  const std::vector<std::string> gems(3, "Gem_Fire_Level1");
  // Everything is edited before the controller starts, as the refresh runs during its start.
  // Damage, HP, slots and cost are to be replaced; level, tier, gems, skills, name and mana are to
  // survive.
  editStoredHero(1, [&](Json& h) {
    h["Level"] = 4;
    h["RareLevel"] = 2;
    h["Gem"] = gems;
    h["Skill"] = {"Gem_Fire_Level1"};
    h["Name"] = "Renamed";
    h["Mana"] = 7;
    h["Damage"] = 999;
    h["HP"] = 1;
    h["SlotGem"] = 3;
    h["Cost"] = "1_1";
  });
  // Matched by position: entry 0 takes the first default row whatever its id.
  editStoredHero(0, [](Json& h) {
    // The id is changed to show what the match goes by: the entry gets damage 3 from the first
    // default row and keeps the foreign id.
    h["ID"] = "Archer_5";
    h["Damage"] = 77;
  });
  // Differs from the version the controller stores, and that difference is what sets off the
  // refresh.
  putText("Version", "01012017");

  auto& c = startHeroes();
  const Json second = stored("CharacterSave").at(1);
  EXPECT_EQ(second["Damage"], 10);
  EXPECT_EQ(second["HP"], 20);
  EXPECT_EQ(second["SlotGem"], 9);
  EXPECT_EQ(second["Cost"], "12000_0");
  EXPECT_EQ(second["Level"], 4);
  EXPECT_EQ(second["RareLevel"], 2);
  EXPECT_EQ(second["Gem"], gems);
  EXPECT_EQ(second["Skill"], Json::array({"Gem_Fire_Level1"}));
  EXPECT_EQ(second["Name"], "Renamed");
  EXPECT_EQ(second["Mana"], 7);
  EXPECT_EQ(stored("CharacterSave").at(0)["ID"], "Archer_5");
  EXPECT_EQ(stored("CharacterSave").at(0)["Damage"], 3);
  // Storing the new version ends the refresh; with the old one left in place, later changes to the
  // stats would be replaced again at the next start.
  EXPECT_EQ(text("Version"), "16092018");

  // The loaded record uses the refreshed values at the kept level: 10 and 20 at level 4.
  const auto yaki = c.findHero("Archer_2");
  ASSERT_NE(yaki, nullptr);
  // Stats grow by 30 percent per level, compounded and then rounded: 10 x 1.3^3 is 21.97, shown as
  // 22, and 20 x 1.3^3 is 43.94, shown as 44.
  EXPECT_EQ(yaki->dameMax, 22);
  EXPECT_EQ(yaki->bloodMax, 44);
}

TEST_F(HeroRoster, CurrentDataVersionLeavesStoredStatsAlone) {
  auto& c = startHeroes();
  // The start has already stored the current version, so this value must pass through the reload
  // untouched and become the record's default damage.
  editStoredHero(1, [](Json& h) { h["Damage"] = 999; });
  c.loadHeroOwnData();
  EXPECT_EQ(stored("CharacterSave").at(1)["Damage"], 999);
  EXPECT_EQ(c.heroListData[1]->dameDefault, 999);
}

TEST_F(HeroRoster, OwnedHeroesFollowCharacterOwnInRosterOrder) {
  auto& c = startHeroes();
  // Listed out of order on purpose: the owned list has to follow the roster, which puts Archer_3
  // before Archer_10.
  putText("CharacterOwn", "Archer_1,Archer_10,Archer_3");
  c.loadHeroOwnData();
  EXPECT_EQ(ids(c.heroListOwn), (std::vector<std::string>{"Archer_1", "Archer_3", "Archer_10"}));
  // One record, two lists: a change through the roster shows in the owned list.
  c.findHero("Archer_3")->level = 6;
  EXPECT_EQ(c.heroListOwn[1]->level, 6);

  // Ids are compared whole.
  putText("CharacterOwn", "Archer_1 ,Archer");
  c.loadHeroOwnData();
  // Neither id matches: the trailing space is not trimmed and "Archer" is not taken as a prefix.
  // Archer_1 is not owned by default either once the list leaves it out.
  EXPECT_TRUE(c.heroListOwn.empty());
}

TEST_F(HeroRoster, ChosenHeroFallsBackToARecordBuiltWithoutData) {
  auto& c = startHeroes();
  putText("CharacterOwn", "Archer_1,Archer_3");
  putText("CharacterChoose", "Archer_3");
  // Reads the owned and the chosen hero again after both were changed in the store.
  c.loadHeroOwnUI();
  EXPECT_EQ(c.chosenHero().name, "Sentinel");

  // Chosen but not owned, then not in the roster at all.
  for (const char* chosen : {"Archer_4", "Archer_42"}) {
    SCOPED_TRACE(chosen);
    putText("CharacterChoose", chosen);
    c.loadHeroOwnUI();
    // Copied, so the checks below do not depend on what the controller does with its own record
    // afterwards.
    const ArcherData fallback = c.chosenHero();
    // Both failures end in the same record. Its id and level 0 match no hero of the default
    // roster, so the fallback can be told apart from a real hero.
    EXPECT_EQ(fallback.id, "Archer_0");
    EXPECT_EQ(fallback.level, 0);
    EXPECT_EQ(fallback.dameMax, 20);
    EXPECT_EQ(fallback.bloodMax, 30);
  }
}

TEST_F(HeroRoster, ChoosingStoresTheHeroOnceAndPlaysTheButton) {
  // Stored before the start, so that Archer_2 already counts as owned when it is chosen.
  putText("CharacterOwn", "Archer_1,Archer_2");
  auto& c = startHeroes();
  // A hero not bought is not chosen: battles fight with the chosen one.
  c.sellectHero("Archer_3");
  EXPECT_EQ(text("CharacterChoose"), "Archer_1");
  // A refused choice is silent, so the button sound stands for a choice that was really made.
  EXPECT_TRUE(sounds().empty());
  const HeroCardRefs& second = c.screen().cards.at(1);
  c.sellectHero("Archer_2");
  EXPECT_EQ(c.heroChoose, "Archer_2");
  EXPECT_EQ(text("CharacterChoose"), "Archer_2");
  EXPECT_EQ(sounds(), Sounds{"Button"});
  EXPECT_EQ(spriteOf(second.card), "Sprites\\UI\\PanelBlue") << "the cards are refilled";

  // Choosing the chosen hero again stores nothing: a value put behind its back survives.
  forgetSounds();
  putBehind("CharacterChoose", "Archer_9");
  // A marker that any refill of the cards would overwrite with one of the panel sprites; finding
  // it afterwards proves that the cards were left alone.
  obj(second.card).getComponent<engine::Image>()->sprite = "untouched";
  c.sellectHero("Archer_2");
  EXPECT_EQ(text("CharacterChoose"), "Archer_9");
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(spriteOf(second.card), "untouched");
}

TEST_F(HeroRoster, ChoosingWorksThroughItsOperationWithThePressedObject) {
  putText("CharacterOwn", "Archer_1,Archer_4");
  auto& c = startHeroes();
  // A fresh object that is not a card: the operation learns the hero from the name of the object
  // it is handed, so the name has to be the hero's id.
  auto& card = world.create("Archer_4");
  EXPECT_TRUE(c.call("sellectHero", card.handle()));
  EXPECT_EQ(text("CharacterChoose"), "Archer_4");
}

TEST_F(HeroRoster, CommitWritesEveryHeroWithKeysInTheStoredOrder) {
  auto& c = startHeroes();
  // Edited through the profile and not as stored text, so that the program's own writing of a hero
  // is what gets tested.
  ASSERT_TRUE(save().commit("edit Archer_3", [](core::Profile& p) {
    ArcherData& h = p.heroes.at(2);
    h.level = 7;
    h.rareLevel = 2;
    h.gem = std::vector<std::string>(3, "Gem_Metal_Level2");
    h.skill = {"Gem_Metal_Level2"};
    h.item = {"Item_Arrow_1"};
    h.dameMax = 555;  // derived: never stored
    return true;
  }));
  c.loadHeroOwnData();

  const Json roster = stored("CharacterSave");
  ASSERT_EQ(roster.size(), 10u);
  // The names and the order both matter, because the keys of each stored hero are collected in
  // sequence and compared with this list as a whole.
  const std::vector<std::string> order = {"HP",        "Level",  "ID",      "Name",
                                          "Mana",      "Damage", "SlotGem", "Cost",
                                          "RareLevel", "Gem",    "Skill",   "Item"};
  for (size_t i = 0; i < roster.size(); ++i) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : roster[i].items()) keys.push_back(k);
    EXPECT_EQ(keys, order) << "hero " << i;
    // Position links a stored hero to its record, so writing must not reorder the heroes, whether
    // edited or not.
    EXPECT_EQ(roster[i]["ID"], c.heroListData[i]->id);
  }
  // The edited fields appear next to the defaults of Archer_3, which must survive the write: HP
  // 30, damage 12 and its cost.
  const Json expected = Json::parse(R"({"HP":30,"Level":7,"ID":"Archer_3","Name":"Sentinel",
      "Mana":100,"Damage":12,"SlotGem":9,"Cost":"24000_0","RareLevel":2,
      "Gem":["Gem_Metal_Level2","Gem_Metal_Level2","Gem_Metal_Level2"],
      "Skill":["Gem_Metal_Level2"],"Item":["Item_Arrow_1"]})");
  EXPECT_EQ(roster[2], expected);
  // Searches the whole text, so the derived maximum would be found under any key and in any hero.
  EXPECT_EQ(text("CharacterSave").find("555"), std::string::npos);
}

TEST_F(HeroRoster, InfoPanelOpensOnlyOnOwnedHeroes) {
  auto& c = startHeroes();
  // A copy, because the screen is replaced by an empty one further down and has to be put back
  // afterwards.
  const HeroScreenRefs menu = c.screen();
  c.loadHeroInfoUI("Archer_2");  // not owned
  c.loadHeroInfoUI("Archer_42");
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(shown(infoPanel));
  EXPECT_EQ(c.archerData, nullptr);

  c.setScreen({});  // a screen without the panel
  c.loadHeroInfoUI("Archer_1");
  // Without a panel nothing is opened and no hero is remembered, even though Archer_1 is owned.
  EXPECT_EQ(c.archerData, nullptr);
  EXPECT_TRUE(sounds().empty());

  c.setScreen(menu);
  c.loadHeroInfoUI("Archer_1");
  ASSERT_NE(c.archerData, nullptr);
  // The same record as in the owned list, not a copy, so an upgrade made through the roster is
  // visible here too.
  EXPECT_EQ(c.archerData, c.heroListOwn[0]);
  EXPECT_TRUE(infoShows(c, "Archer_1"));
  EXPECT_EQ(sounds(), Sounds{"Button"});

  // It stays set when a later screen has no panel.
  c.setScreen({});
  c.loadHeroInfoUI("Archer_1");
  EXPECT_EQ(c.archerData, c.heroListOwn[0]);
}

TEST_F(HeroRoster, SecondControllerRemovesItsOwnObject) {
  auto& first = startHeroes();
  auto& other = world.create("HeroController2");
  // Taken while the object still exists. Once it is removed its reference must not be used, but a
  // handle can still be looked up and then gives null.
  const auto handle = other.handle();
  other.addComponent<HeroController>();
  // The removal is not expected at once; time has to pass in the world first.
  advance(0.3f);
  EXPECT_EQ(world.get(handle), nullptr);
  // The newcomer must neither replace the first controller nor clear the shared pointer when it
  // goes.
  EXPECT_EQ(HeroController::instance, &first);
}

// ---- Level and tier ----

using HeroUpgrade = HeroFixture;

TEST_F(HeroUpgrade, LevelUpPaysTheNextLevelsGold) {
  // One purchase attempt on Archer_1: the state before it, the state expected after it, and the
  // reason shown on failure.
  struct Case {
    int level, gold;
    int levelAfter, goldAfter, damageAfter;
    const char* why;
  };
  // The price is 2000 times the current level: level 5 costs 10000, so 10500 leaves 500. Damage
  // starts from 3 and grows by 30 percent per level: 3 x 1.3^5 is 11.14, giving 11 at level 6, and
  // 3 x 1.3^9 is 31.8, giving 32 at level 10.
  const Case cases[] = {
      {1, 2000, 2, 0, 4, "2000 for level 2; the whole balance may be spent"},
      {1, 1999, 1, 1999, 3, "one short: refused"},
      {5, 10500, 6, 500, 11, "2000 x 5"},
      {9, 18000, 10, 0, 32, "the last step"},
      {10, 100000, 10, 100000, 32, "level 10 is the top and takes no gold"},
  };
  auto& c = startHeroes();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    editStoredHero(0, [&](Json& h) { h["Level"] = k.level; });
    // The level was changed only in the store; the controller would otherwise price the upgrade by
    // the level left over from the previous case.
    c.loadHeroOwnData();
    setCoin(k.gold);
    // The controller is shared by all cases and a successful one sets this mark, so it is cleared
    // before each to show which case set it.
    putInt("TutorialUpgrades", 0);
    obj(infoPanel).setActive(false);
    advance(1.1f);  // the last upgrade's effect is over
    forgetSounds();

    c.levelUp("Archer_1");
    EXPECT_EQ(coin(), k.goldAfter);
    // The stored hero and the loaded record are both checked, since a purchase that reached only
    // one of them would be lost or invisible after the gold is gone.
    EXPECT_EQ(storedHero("Archer_1")["Level"], k.levelAfter);
    EXPECT_EQ(c.findHero("Archer_1")->level, k.levelAfter);
    EXPECT_EQ(c.findHero("Archer_1")->dameMax, k.damageAfter);
    if (k.levelAfter > k.level) {
      // The upgrade sound, then the button of the panel opening again on the hero.
      EXPECT_EQ(sounds(), (Sounds{"Upgrades", "Button"}));
      EXPECT_EQ(effectsShown(c), 1);
      EXPECT_EQ(save().getKey("TutorialUpgrades", 0), 1) << "the upgrades tutorial is done";
      EXPECT_TRUE(infoShows(c, "Archer_1"));
      // Stops the test here if the panel has no hero, as the next line dereferences it.
      ASSERT_NE(c.archerData, nullptr);
      EXPECT_EQ(c.archerData->level, k.levelAfter);
      EXPECT_EQ(textOf(c.screen().cards.at(0).levelLabel), std::to_string(k.levelAfter));
      advance(1.05f);
      EXPECT_EQ(effectsShown(c), 0) << "the effect shows for a second";
    } else {
      // A refusal leaves no trace on the screen either: no sound, no effect, no tutorial mark, and
      // the panel stays hidden.
      EXPECT_TRUE(sounds().empty());
      EXPECT_EQ(effectsShown(c), 0);
      EXPECT_EQ(save().getKey("TutorialUpgrades", 0), 0);
      EXPECT_FALSE(shown(infoPanel));
    }
  }
}

TEST_F(HeroUpgrade, LevelTenHeroShowsTheTopStats) {
  editStoredHero(0, [](Json& h) { h["Level"] = 10; });
  auto& c = startHeroes();
  EXPECT_EQ(c.heroListData[0]->dameMax, 32);
  // 10 x 1.3^9 is 106.04, which rounds to 106; damage follows the same rule, from 3 to 32.
  EXPECT_EQ(c.heroListData[0]->bloodMax, 106);
}

TEST_F(HeroUpgrade, TierUpPaysByTierAndStopsAtTheCap) {
  // One tier purchase; "slots" is the stored slot count, which limits how many tiers the hero can
  // reach.
  struct Case {
    int tier, slots, gold;
    int tierAfter, goldAfter;
    const char* why;
  };
  // Three slots carry one tier: 9 slots allow tier 3, while 3 slots and even 2 stop at tier 1. The
  // step from tier 1 costs 30000 and the one from tier 2 costs 50000.
  const Case cases[] = {
      {1, 9, 30000, 2, 0, "tier 1 to 2 at level 1: no level is asked"},
      {2, 9, 50000, 3, 0, "tier 2 to 3"},
      {1, 9, 29999, 1, 29999, "one short: refused"},
      {3, 9, 100000, 3, 100000, "tier 3 is the top"},
      {1, 3, 100000, 1, 100000, "three slots allow one tier"},
      {1, 2, 100000, 1, 100000, "fewer than three slots still allow one tier"},
  };
  auto& c = startHeroes();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    editStoredHero(0, [&](Json& h) {
      h["RareLevel"] = k.tier;
      h["SlotGem"] = k.slots;
    });
    c.loadHeroOwnData();
    setCoin(k.gold);
    obj(infoPanel).setActive(false);
    advance(1.1f);
    forgetSounds();

    c.tierUp("Archer_1");
    EXPECT_EQ(coin(), k.goldAfter);
    EXPECT_EQ(storedHero("Archer_1")["RareLevel"], k.tierAfter);
    // Stays at 1 throughout, so tierUp itself does not look at the level. The wait for level 5
    // belongs to the button on the information panel.
    EXPECT_EQ(storedHero("Archer_1")["Level"], 1);
    EXPECT_EQ(save().getKey("TutorialUpgrades", 0), 0) << "a tier is no step of the tutorial";
    if (k.tierAfter > k.tier) {
      EXPECT_EQ(sounds(), (Sounds{"Upgrades", "Button"}));
      EXPECT_EQ(effectsShown(c), 1);
      EXPECT_TRUE(infoShows(c, "Archer_1"));
    } else {
      EXPECT_TRUE(sounds().empty());
      EXPECT_EQ(effectsShown(c), 0);
    }
  }
}

TEST_F(HeroUpgrade, UnknownHeroesAreIgnored) {
  auto& c = startHeroes();
  // Enough gold for any upgrade, so a balance left whole shows that the hero was refused and not
  // the price.
  setCoin(100000);
  const std::string before = text("CharacterSave");
  c.levelUp("Archer_42");
  c.tierUp("Archer_42");
  c.levelUp("");
  EXPECT_EQ(coin(), 100000);
  EXPECT_EQ(text("CharacterSave"), before);
  EXPECT_TRUE(sounds().empty());
}

// ---- Damaged stored rosters ----

using HeroDamagedRoster = HeroFixture;

TEST_F(HeroDamagedRoster, IsReadAsFarAsItGoesAndNeverOverwritten) {
  // One damaged roster text and the number of records the loader can still build from it.
  struct Case {
    const char* why;
    std::string roster;
    size_t heroes;  // records that could still be built
  };
  // A bad field costs only that field, so both heroes of that roster load. An entry that is not an
  // object is dropped, and text that does not parse to an array gives no heroes at all.
  const Case cases[] = {
      {"cut short", R"([{"ID":"Archer_1","Level":3)", 0},
      {"not an array", R"({"ID":"Archer_1"})", 0},
      {"not JSON at all", "garbage", 0},
      {"a field of the wrong type",
       R"([{"ID":"Archer_1","Level":"three","Damage":3,"HP":10,"RareLevel":1,"SlotGem":9},
           {"ID":"Archer_2","Level":2,"Damage":10,"HP":20,"RareLevel":1,"SlotGem":9}])",
       2},
      // Writing such a value back would recurse once per level and overflow the stack.
      {"nested far too deep", std::string(100000, '[') + std::string(100000, ']'), 0},
      {"an entry that is not an object",
       R"([{"ID":"Archer_1","Level":3,"Damage":3,"HP":10,"RareLevel":1,"SlotGem":9}, 17])", 1},
  };
  auto& c = startHeroes();
  // Exactly one set, so that the gem move below fails because of the roster and not for want of
  // gems.
  setBagAmount(kIce1, 3);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    putText("CharacterSave", k.roster);
    setCoin(100000);
    c.loadHeroOwnUI();
    EXPECT_EQ(c.heroListData.size(), k.heroes);
    // Even a roster that loads in part is closed for writing, since storing the records that were
    // built would erase whatever could not be read.
    EXPECT_FALSE(c.rosterWritable());

    // Each of these three would normally pay first or change the hero, so each must notice that
    // the roster cannot be written before it takes gold or gems.
    c.levelUp("Archer_1");
    c.tierUp("Archer_1");
    c.switchGem("Archer_1", "Gem_Ice_Level1", -3);
    c.loadHeroOwnUI();

    // Compared as text, so that even a harmless reformatting of the damaged roster would fail.
    EXPECT_EQ(text("CharacterSave"), k.roster);
    EXPECT_EQ(coin(), 100000) << "no gold is taken for a change that cannot be kept";
    EXPECT_EQ(bagAmount(kIce1), 3) << "no gems are taken either";
  }
}

TEST_F(HeroDamagedRoster, PartlyReadableRosterStillGivesTheChosenHero) {
  putText("CharacterSave",
          R"([{"ID":"Archer_1","Name":"Common","Level":3,"Damage":3,"HP":10,"Mana":"x"}])");
  auto& c = startHeroes();
  const ArcherData chosen = c.chosenHero();
  EXPECT_EQ(chosen.id, "Archer_1");
  // Level 3 is still applied to the readable damage: 3 x 1.3^2 is 5.07, which rounds to 5.
  EXPECT_EQ(chosen.dameMax, 5);
  EXPECT_EQ(chosen.mana, 100) << "the damaged field keeps its default";
}

TEST_F(HeroDamagedRoster, DamagedRosterIsNotRefreshedOnANewVersion) {
  for (const std::string& damaged :
       {std::string("[{"), std::string(100000, '[') + std::string(100000, ']')}) {
    SCOPED_TRACE(damaged.substr(0, 8));
    putText("CharacterSave", damaged);
    putText("Version", "01012017");
    // Each pass needs a fresh start, because the version is compared while a controller starts up.
    auto& c = startHeroes();
    EXPECT_EQ(text("CharacterSave"), damaged);
    EXPECT_EQ(text("Version"), "01012017") << "so that the refresh runs once the roster reads";
    EXPECT_EQ(c.chosenHero().id, "Archer_0");
    // Removed before the next pass, as a second controller beside a living one would delete itself
    // and the next text would go untested. The short wait lets the removal happen.
    c.gameObject().destroy();
    advance(0.1f);
  }
}

}  // namespace
}  // namespace heroes::testing
