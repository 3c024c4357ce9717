// Tests of the hero and gem operations as profile changes, and of their commits: whole or not at
// all, at the price of the profile at the press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ledger.h"
#include "core/profile.h"
#include "heroes/hero_deals.h"
#include "tests/heroes/hero_fixture.h"

namespace heroes::testing {
namespace {

using Gems = std::vector<std::string>;
constexpr const char* kUpgrades = "WeaponUpgradesProcess";  // fed by levels, tiers and crafts

// Bag positions, as in StaticVar::gemID.
constexpr int kFire1 = 0;
constexpr int kFire2 = 1;

struct DealCase {
  const char* name;
  std::function<void(core::Profile&)> setUp;
  std::function<bool(core::Profile&)> deal;
  /// Null: the deal is refused. Otherwise what it did, checked against the profile before it.
  std::function<void(const core::Profile& before, const core::Profile& after)> done;
};

core::ArcherData& archer1(core::Profile& p) {
  return *p.hero("Archer_1");
}

using HeroDeals = HeroFixture;

TEST_F(HeroDeals, EachOperationDoesItsWholeChangeOrRefuses) {
  auto nothing = [](core::Profile&) {};
  auto gold = [](int amount) { return [amount](core::Profile& p) { p.coin = amount; }; };
  const DealCase cases[] = {
      {"level up pays the level's price and counts", gold(2000),
       [](core::Profile& p) { return levelUpHero(p, "Archer_1"); },
       [](const core::Profile& b, const core::Profile& a) {
         EXPECT_EQ(a.coin, b.coin - 2000);
         EXPECT_EQ(a.hero("Archer_1")->level, 2);
         EXPECT_EQ(a.hero("Archer_1")->dameMax, 4) << "the stats follow the level";
         EXPECT_EQ(a.mark(kUpgrades), b.mark(kUpgrades) + 1);
       }},
      {"level up one gold short", gold(1999),
       [](core::Profile& p) { return levelUpHero(p, "Archer_1"); }, nullptr},
      {"level up of a hero not owned", gold(100000),
       [](core::Profile& p) { return levelUpHero(p, "Archer_2"); }, nullptr},
      {"level up past level 10",
       [](core::Profile& p) {
         p.coin = 100000;
         archer1(p).level = 10;
       },
       [](core::Profile& p) { return levelUpHero(p, "Archer_1"); }, nullptr},
      {"level up of no hero", gold(100000),
       [](core::Profile& p) { return levelUpHero(p, "Archer_42"); }, nullptr},
      {"tier up pays the tier's price and counts", gold(30000),
       [](core::Profile& p) { return tierUpHero(p, "Archer_1"); },
       [](const core::Profile& b, const core::Profile& a) {
         EXPECT_EQ(a.coin, 0);
         EXPECT_EQ(a.hero("Archer_1")->rareLevel, 2);
         EXPECT_EQ(a.mark(kUpgrades), b.mark(kUpgrades) + 1);
       }},
      {"tier up at the tier cap",
       [](core::Profile& p) {
         p.coin = 100000;
         archer1(p).maxSlotGem = 3;
       },
       [](core::Profile& p) { return tierUpHero(p, "Archer_1"); }, nullptr},
      {"a set goes in from the bag", [](core::Profile& p) { p.gemBag[kIce1].amount = 4; },
       [](core::Profile& p) { return putGemsIn(p, "Archer_1", "Gem_Ice_Level1"); },
       [](const core::Profile&, const core::Profile& a) {
         EXPECT_EQ(a.gemBag[kIce1].amount, 1);
         EXPECT_EQ(a.hero("Archer_1")->gem, Gems(3, "Gem_Ice_Level1"));
         EXPECT_EQ(a.hero("Archer_1")->skill, Gems{"Gem_Ice_Level1"});
       }},
      {"a set from two gems", [](core::Profile& p) { p.gemBag[kIce1].amount = 2; },
       [](core::Profile& p) { return putGemsIn(p, "Archer_1", "Gem_Ice_Level1"); }, nullptr},
      {"a set into a full hero",
       [](core::Profile& p) {
         p.gemBag[kIce1].amount = 3;
         archer1(p).gem = Gems(3, "Gem_Fire_Level1");
       },
       [](core::Profile& p) { return putGemsIn(p, "Archer_1", "Gem_Ice_Level1"); }, nullptr},
      {"a set comes out, one gem back",
       [](core::Profile& p) { archer1(p).gem = Gems(3, "Gem_Ice_Level1"); },
       [](core::Profile& p) { return takeGemsOut(p, "Archer_1", "Gem_Ice_Level1", 1); },
       [](const core::Profile& b, const core::Profile& a) {
         EXPECT_EQ(a.gemBag[kIce1].amount, b.gemBag[kIce1].amount + 1);
         EXPECT_TRUE(a.hero("Archer_1")->gem.empty());
         EXPECT_TRUE(a.hero("Archer_1")->skill.empty());
       }},
      {"a set the hero does not hold", nothing,
       [](core::Profile& p) { return takeGemsOut(p, "Archer_1", "Gem_Ice_Level1", 1); }, nullptr},
      {"crafting takes gold and three gems for one, and counts",
       [](core::Profile& p) {
         p.coin = 1000;
         p.gemBag[kFire1].amount = 3;
       },
       [](core::Profile& p) { return craftGem(p, kFire1); },
       [](const core::Profile& b, const core::Profile& a) {
         EXPECT_EQ(a.coin, 0);
         EXPECT_EQ(a.gemBag[kFire1].amount, 0);
         EXPECT_EQ(a.gemBag[kFire2].amount, b.gemBag[kFire2].amount + 1);
         EXPECT_EQ(a.mark(kUpgrades), b.mark(kUpgrades) + 1);
       }},
      {"crafting short of gold",
       [](core::Profile& p) {
         p.coin = 999;
         p.gemBag[kFire1].amount = 3;
       },
       [](core::Profile& p) { return craftGem(p, kFire1); }, nullptr},
      {"crafting from two gems",
       [](core::Profile& p) {
         p.coin = 5000;
         p.gemBag[kFire1].amount = 2;
       },
       [](core::Profile& p) { return craftGem(p, kFire1); }, nullptr},
      {"crafting a last level",
       [](core::Profile& p) {
         p.coin = 5000;
         p.gemBag[kFire3].amount = 9;
       },
       [](core::Profile& p) { return craftGem(p, kFire3); }, nullptr},
      {"crafting outside the bag", gold(5000), [](core::Profile& p) { return craftGem(p, 24); },
       nullptr},
      {"choosing another hero",
       [](core::Profile& p) {
         p.characterOwn = {"Archer_1", "Archer_3"};
       },
       [](core::Profile& p) { return chooseHero(p, "Archer_3"); },
       [](const core::Profile&, const core::Profile& a) {
         EXPECT_EQ(a.characterChoose, "Archer_3");
       }},
      // Battles fight with the chosen hero: one not bought cannot be it.
      {"choosing a hero not owned", nothing,
       [](core::Profile& p) { return chooseHero(p, "Archer_3"); }, nullptr},
      {"choosing the chosen hero", nothing,
       [](core::Profile& p) { return chooseHero(p, "Archer_1"); }, nullptr},
      {"stats refreshed on a new version, progress kept",
       [](core::Profile& p) {
         archer1(p).dameDefault = 999;
         archer1(p).level = 4;
       },
       [](core::Profile& p) { return refreshHeroStats(p, "new"); },
       [](const core::Profile&, const core::Profile& a) {
         EXPECT_EQ(a.version, "new");
         EXPECT_EQ(a.hero("Archer_1")->dameDefault, 3);
         EXPECT_EQ(a.hero("Archer_1")->level, 4);
         EXPECT_EQ(a.hero("Archer_1")->dameMax, 7);
       }},
      {"stats of the current version", nothing,
       [](core::Profile& p) { return refreshHeroStats(p, p.version); }, nullptr},
      {"gems granted", nothing, [](core::Profile& p) { return grantGems(p, kFire2, 5); },
       [](const core::Profile& b, const core::Profile& a) {
         EXPECT_EQ(a.gemBag[kFire2].amount, b.gemBag[kFire2].amount + 5);
       }},
      {"gems granted outside the bag", nothing,
       [](core::Profile& p) { return grantGems(p, 24, 5); }, nullptr},
  };
  startHeroes();
  for (const DealCase& k : cases) {
    SCOPED_TRACE(k.name);
    core::Profile before = save().profile();
    k.setUp(before);
    core::Profile after = before;
    const bool ok = k.deal(after);
    EXPECT_EQ(ok, k.done != nullptr);
    if (ok && k.done) k.done(before, after);
  }
}

// Every write of an operation is one transaction: when the save refuses one key of it, nothing
// of it is kept, in the store or in the profile. A text past the store's cap is refused; the
// roster and the bag are brought to the cap exactly, so that the operation's next write passes it.
class RefusingSave : public HeroFixture {
 protected:
  /// Pads `key`'s stored text (through `pad`, given the bytes still wanted) to the store's cap.
  void fillToTheCap(const std::string& key,
                    const std::function<void(core::Profile&, size_t)>& pad) {
    for (int round = 0; round < 3; ++round) {
      const size_t size = core::storedText(save().profile(), key).size();
      if (size == engine::SettingsStore::kMaxTextBytes) return;
      ASSERT_LT(size, engine::SettingsStore::kMaxTextBytes);
      ASSERT_TRUE(save().commit("pad " + key, [&](core::Profile& p) {
        pad(p, engine::SettingsStore::kMaxTextBytes - size);
        return true;
      }));
    }
    FAIL() << key << " did not reach the cap";
  }

  /// The operation is refused whole: profile, store and journal are as they were.
  void expectNothingKept(const std::function<void()>& press) {
    const core::Profile before = save().profile();
    const auto journal = store->journal();
    const int64_t commits = save().ledger()->commits();
    press();
    EXPECT_EQ(save().ledger()->commits(), commits);
    EXPECT_TRUE(save().profile() == before) << "the profile in memory changed";
    EXPECT_TRUE(core::readProfile(*store) == before) << "the store changed";
    EXPECT_EQ(store->journal(), journal);
  }
};

TEST_F(RefusingSave, LevelUpIsKeptWholeOrNotAtAll) {
  auto& c = startHeroes();
  setCoin(100000);
  // Level 9 to 10 makes the roster one character longer.
  editStoredHero(0, [](Json& h) { h["Level"] = 9; });
  c.loadHeroOwnData();
  fillToTheCap("CharacterSave", [](core::Profile& p, size_t more) {
    auto& items = p.hero("Archer_2")->item;
    if (items.empty())
      items.emplace_back();  // its quotes first, then one character per character wanted
    else
      items[0].append(more, 'x');
  });
  c.loadHeroOwnData();
  expectNothingKept([&] { c.levelUp("Archer_1"); });
  EXPECT_EQ(c.findHero("Archer_1")->level, 9);
  EXPECT_EQ(coin(), 100000);

  // Only the cap stood in the way.
  ASSERT_TRUE(save().commit("unpad", [](core::Profile& p) {
    p.hero("Archer_2")->item.clear();
    return true;
  }));
  c.levelUp("Archer_1");
  EXPECT_EQ(storedHero("Archer_1")["Level"], 10);
  EXPECT_EQ(coin(), 100000 - 18000);
}

TEST_F(RefusingSave, CraftIsKeptWholeOrNotAtAll) {
  addHeroes();
  setCoin(5000);
  // Fire 2 going from 9 to 10 makes the bag one character longer.
  setBagAmount(kFire1, 3);
  setBagAmount(static_cast<size_t>(kFire2), 9);
  fillToTheCap("GemBag", [](core::Profile& p, size_t more) {
    // A stack of no gem: its description stays the same whatever its name's length.
    if (p.gemBag.size() == 24) {
      p.gemBag.emplace_back("Pad", 0, "");
      return;
    }
    p.gemBag.back().type.append(more, 'x');
    p.gemBag.back().getInfor();
  });
  // The bench as the craft button hands it over: its first circle names the gem.
  engine::GameObject& board = world.create("Board");
  world.create("GemCircle_Fire_Level1", &board);
  BagController& bench = *BagController::instance;
  expectNothingKept([&] { bench.craftGem(board.handle()); });
  EXPECT_FALSE(bench.isCraft);
  EXPECT_EQ(bagAmount(kFire1), 3);

  // Only the cap stood in the way.
  ASSERT_TRUE(save().commit("unpad", [](core::Profile& p) {
    p.gemBag.pop_back();
    return true;
  }));
  bench.craftGem(board.handle());
  EXPECT_EQ(bagAmount(kFire1), 0);
  EXPECT_EQ(bagAmount(kFire2), 10);
  EXPECT_EQ(coin(), 4000);
}

// ---- Commits from the screens ----

using HeroCommits = HeroFixture;

/// The journal lines naming `cause` among those after the first `since`.
std::vector<Json> commitsOf(engine::SettingsStore& store, size_t since, const std::string& cause) {
  std::vector<Json> out;
  const auto lines = store.journal();
  for (size_t i = since; i < lines.size(); ++i) {
    Json line = Json::parse(lines[i], nullptr, false);
    if (line.is_object() && line.value("cause", "") == cause) out.push_back(std::move(line));
  }
  return out;
}

TEST_F(HeroCommits, EachPressIsOneCommitNamingItsCauseAndAllItChanged) {
  struct Case {
    const char* cause;
    std::function<void(HeroController&)> press;
    std::vector<std::string> keys;  // among the keys the commit changed
  };
  const Case cases[] = {
      {"level up Archer_1",
       [](HeroController& c) { c.levelUp("Archer_1"); },
       {"Coin", "CharacterSave", kUpgrades}},
      {"tier up Archer_1",
       [](HeroController& c) { c.tierUp("Archer_1"); },
       {"Coin", "CharacterSave", kUpgrades}},
      {"gems into Archer_1 Gem_Ice_Level1",
       [](HeroController& c) { c.switchGem("Archer_1", "Gem_Ice_Level1", -3); },
       {"GemBag", "CharacterSave"}},
      {"gems out of Archer_1 Gem_Ice_Level1",
       [](HeroController& c) { c.switchGem("Archer_1", "Gem_Ice_Level1", 1); },
       {"GemBag", "CharacterSave"}},
      {"choose hero Archer_4",
       [](HeroController& c) { c.sellectHero("Archer_4"); },
       {"CharacterChoose"}},
      {"gems into the bag Gem_Fire_Level2 x2",
       [](HeroController& c) { c.addGem(kFire2, 2); },
       {"GemBag"}},
  };
  auto& c = startHeroes();
  setCoin(100000);
  setBagAmount(kIce1, 3);
  putText("CharacterOwn", "Archer_1,Archer_4");
  c.loadHeroOwnData();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cause);
    const size_t since = store->journal().size();
    k.press(c);
    // A tutorial step the press marks may follow as a commit of its own.
    const auto lines = commitsOf(*store, since, k.cause);
    ASSERT_EQ(lines.size(), 1u);
    for (const std::string& key : k.keys)
      EXPECT_TRUE(lines[0]["changes"].contains(key)) << key << " is not in " << lines[0].dump();
  }
}

TEST_F(HeroCommits, StaleInfoPanelPaysTheCurrentPriceOnce) {
  auto& c = startHeroes();
  setCoin(100000);
  c.loadHeroInfoUI("Archer_1");
  EXPECT_EQ(textOf(c.screen().levelPrice), "2000");
  // Another screen raises the hero twice while this panel still shows level 1.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(save().commit("level up Archer_1",
                              [](core::Profile& p) { return levelUpHero(p, "Archer_1"); }));
  const int before = coin();
  EXPECT_EQ(before, 100000 - 2000 - 4000);
  EXPECT_EQ(c.findHero("Archer_1")->level, 1) << "the panel's copy is stale";

  tap(infoPanel, "LevelUpButton");
  EXPECT_EQ(coin(), before - 6000) << "the price of level 3, once";
  EXPECT_EQ(storedHero("Archer_1")["Level"], 4);
  EXPECT_EQ(textOf(c.screen().levelPrice), "8000") << "the panel shows the profile again";
}

TEST_F(HeroCommits, StaleBagCopyMovesOnlyTheGemsThereAre) {
  auto& c = startHeroes();
  setBagAmount(kIce1, 3);
  c.loadBagData();
  ASSERT_TRUE(c.checkGem(kIce1, 3));
  // Spent elsewhere after the picker was drawn.
  ASSERT_TRUE(save().commit(
      "spend Ice", [](core::Profile& p) { return core::addGems(p, static_cast<int>(kIce1), -3); }));
  c.switchGem("Archer_1", "Gem_Ice_Level1", -3);
  EXPECT_TRUE(c.findHero("Archer_1")->gem.empty());
  EXPECT_EQ(bagAmount(kIce1), 0);
}

TEST_F(HeroCommits, ChosenHeroForBattlesComesFromTheProfile) {
  auto& c = startHeroes();
  putText("CharacterOwn", "Archer_1,Archer_3");
  c.sellectHero("Archer_3");
  EXPECT_EQ(save().profile().characterChoose, "Archer_3");
  EXPECT_EQ(text("CharacterChoose"), "Archer_3");
  EXPECT_EQ(c.chosenHero().id, "Archer_3");
  // A view left stale still fights with the profile's hero.
  c.heroChoose = "Archer_1";
  EXPECT_EQ(c.chosenHero().name, "Sentinel");
}

}  // namespace
}  // namespace heroes::testing
