// The shop's and the menu's operations on the profile, each committed as one operation: what a
// sale or a claim leaves in the save, and that a refused one leaves the save as it was.
#include "game/shop_deals.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/profile.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "game/daily_deals.h"

namespace {

using Stored = std::vector<std::pair<const char*, std::string>>;

// Runs shop and menu deals as table rows through one shared test. The fixture seeds an in-memory
// store from the row before it creates the SaveGame, so the save wakes with that state. The test
// commits the row's deal under the row's name and compares the profile read from the store before
// and after, along with the journal's length. A refused row must leave both alone. A committed row
// adds one journal line and then runs its own check, which refused rows can leave empty.
struct DealCase {
  const char* name;
  Stored stored;  // text values; a value that reads as a number is stored as one
  std::function<bool(core::Profile&)> deal;
  bool committed;
  std::function<void(const core::Profile& before, const core::Profile& after)> check;
};

// GoogleTest finds this overload because it sits in the same namespace as DealCase; without it, a
// failing row would be printed as raw bytes.
void PrintTo(const DealCase& c, std::ostream* os) {
  *os << c.name;
}

// GoogleTest builds a new fixture for each row, so a row starts with its own store and world.
class Deals : public testing::TestWithParam<DealCase> {
 protected:
  Deals() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    // Past the first-play tutorial, or the save would start fresh as it wakes.
    std::string done = "1";
    // The first "1" and 61 more make 62 finished steps.
    for (int i = 1; i < 62; ++i) done += ",1";
    store->setText("Turtorial", done);
    for (const auto& [key, value] : GetParam().stored) {
      char* end = nullptr;
      // end stops at the first character that is not part of the number. "12000" is read to its
      // end and stored as a number, while "04:03:2019_1_0" stops at the first colon and stays
      // text. An empty value also leaves end on the terminator, hence the separate test for it.
      const long long n = std::strtoll(value.c_str(), &end, 10);
      if (!value.empty() && *end == '\0')
        store->setInt(key, n);
      else
        store->setText(key, value);
    }
    world.create("Save").addComponent<core::SaveGame>(*store);
  }
  // Takes down the SaveGame while the store it was given still exists.
  ~Deals() override { world.clear(); }

  // Declared before world, so it is destroyed after it: members go in reverse order of
  // declaration.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

TEST_P(Deals, CommitWholeOrNotAtAll) {
  const DealCase& c = GetParam();
  core::SaveGame& save = *core::SaveGame::instance;
  // Read after the save has woken, so values that start-up fills in belong to the state before the
  // deal and are not mistaken for its effects.
  const core::Profile before = core::readProfile(*store);
  const auto journal = store->journal().size();
  EXPECT_EQ(save.commit(c.name, c.deal), c.committed);
  const core::Profile after = core::readProfile(*store);
  // Checked ahead of the refusal branch, so a refused deal that left its changes in memory only is
  // caught too.
  EXPECT_EQ(after, save.profile()) << "the profile in memory is what the save holds";
  if (!c.committed) {
    EXPECT_EQ(after, before) << "a refused operation changed the save";
    EXPECT_EQ(store->journal().size(), journal);
    return;
  }
  // This has to stop the test on failure, because back() below needs a line to read.
  ASSERT_EQ(store->journal().size(), journal + 1) << "one operation, one journal line";
  EXPECT_NE(store->journal().back().find(c.name), std::string::npos) << "named by its cause";
  // Reached by committed rows only. A committed row without a check would throw here, since
  // calling an empty std::function does.
  c.check(before, after);
}

constexpr int kIce1 = 3;  // bag position of Gem_Ice_Level1

// Several rows sit right at a price: 12000 gold buys Archer_2 and leaves 0, while 11999 is
// refused. The other refusals hold ample funds, so only the reason in the row's name can cause
// them.
INSTANTIATE_TEST_SUITE_P(
    Shop, Deals,
    testing::Values(
        DealCase{"buy hero Archer_2 for gold",
                 {{"Coin", "12000"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_2", false); },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_NE(a.marks, b.marks) << "the missions count the purchase with it";
                   EXPECT_EQ(a.coin, 0);
                   // The row never stored Archer_1: the first-run profile already owns it, and the
                   // new hero goes after it.
                   EXPECT_EQ(a.characterOwn, (std::vector<std::string>{"Archer_1", "Archer_2"}));
                   EXPECT_EQ(a.characterChoose, "Archer_2");
                 }},
        DealCase{"buy hero Archer_8 for diamonds",
                 {{"Diamond", "600"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_8", true); },
                 true,
                 [](const core::Profile&, const core::Profile& a) {
                   // The price is 500 diamonds: 600 - 500 = 100.
                   EXPECT_EQ(a.diamond, 100);
                   EXPECT_TRUE(a.owns("Archer_8"));
                 }},
        DealCase{"hero short of gold",
                 {{"Coin", "11999"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_2", false); },
                 false,
                 {}},
        DealCase{"hero not sold for gold",
                 {{"Coin", "1000000"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_8", false); },
                 false,
                 {}},
        DealCase{"hero owned already",
                 {{"Coin", "1000000"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_1", false); },
                 false,
                 {}},
        DealCase{"hero not in the roster",
                 {{"Coin", "1000000"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_99", false); },
                 false,
                 {}},
        DealCase{"owned list with junk",
                 {{"Coin", "1000000"}, {"CharacterOwn", "Archer_1,Bogus"}},
                 [](core::Profile& p) { return game::buyHero(p, "Archer_2", false); },
                 false,
                 {}},
        DealCase{"buy offer BuyRubySale_2",
                 {{"Diamond", "50"}, {"Coin", "5"}},
                 [](core::Profile& p) { return game::buyOffer(p, 1); },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_NE(a.marks, b.marks) << "the missions count the purchase with it";
                   EXPECT_EQ(a.diamond, 0);
                   // Gold is added to what was held, so the 5 coins become 50005.
                   EXPECT_EQ(a.coin - b.coin, 50000);
                 }},
        DealCase{"offer gold held to the save's range",
                 {{"Diamond", "20"}, {"Coin", "2147480000"}},
                 [](core::Profile& p) { return game::buyOffer(p, 0); },
                 true,
                 [](const core::Profile&, const core::Profile& a) {
                   // From 2147480000 only 3647 more gold fits below INT32_MAX. The balance stops
                   // there and the rest of the offer's gold is lost, yet the full 20 diamonds are
                   // still paid.
                   EXPECT_EQ(a.coin, INT32_MAX);
                   EXPECT_EQ(a.diamond, 0);
                 }},
        DealCase{"offer short of diamonds",
                 {{"Diamond", "19"}},
                 [](core::Profile& p) { return game::buyOffer(p, 0); },
                 false,
                 {}},
        DealCase{"no such offer",
                 {{"Diamond", "1000"}},
                 [](core::Profile& p) { return game::buyOffer(p, 2); },
                 false,
                 {}},
        DealCase{"buy chest Chest_1 with a gold prize",
                 {{"Coin", "10000"}},
                 [](core::Profile& p) {
                   // A prize is a kind, an amount and a bag position. Kind 0 is gold, which needs
                   // no position, hence the -1. The price takes all 10000 and the prize brings
                   // 9000 back.
                   return game::buyChest(p, 0, {0, 9000, -1});
                 },
                 true,
                 [](const core::Profile&, const core::Profile& a) { EXPECT_EQ(a.coin, 9000); }},
        DealCase{"buy chest Chest_2 with a gem prize",
                 {{"Diamond", "70"}},
                 [](core::Profile& p) {
                   // Kind 1 is gems, here two of them for bag position 3. The chest costs 50
                   // diamonds, so 70 leaves 20.
                   return game::buyChest(p, 1, {1, 2, kIce1});
                 },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_NE(a.marks, b.marks) << "the missions count the chest with it";
                   EXPECT_EQ(a.diamond, 20);
                   EXPECT_EQ(a.gemBag[kIce1].amount, b.gemBag[kIce1].amount + 2);
                 }},
        DealCase{"chest whose gems have no place in the bag takes no price",
                 {{"Diamond", "70"}},
                 [](core::Profile& p) {
                   // The 70 diamonds would cover the price, so only position 99 can cause the
                   // refusal. Taking the price first and then failing to place the gems would show
                   // up as a changed save.
                   return game::buyChest(p, 1, {1, 2, 99});
                 },
                 false,
                 {}},
        DealCase{"chest short of gold",
                 {{"Coin", "9999"}},
                 [](core::Profile& p) {
                   // The prize does not count towards the price: 9999 and 9000 together would
                   // cover it, yet the sale is refused.
                   return game::buyChest(p, 0, {0, 9000, -1});
                 },
                 false,
                 {}}),
    [](const auto& info) {
      // GoogleTest rejects spaces and punctuation in these names, so "hero short of gold" becomes
      // "hero_short_of_gold". Names must also stay unique within the suite, so two rows may not
      // differ in punctuation alone.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// DailySave holds a date, a day index counted from 0 and a claimed flag: "05:03:2019_4_0" is the
// fifth day, not yet claimed. The index given to claimDaily must match the stored one.
INSTANTIATE_TEST_SUITE_P(
    Menu, Deals,
    testing::Values(
        DealCase{"claim daily day 1",
                 {{"Coin", "0"}},
                 [](core::Profile& p) { return game::claimDaily(p, "05:03:2019", 0, {}); },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_EQ(a.coin - b.coin, 1000);
                   // No DailySave was stored, so this also shows that a first-run save can claim
                   // index 0 straight away.
                   EXPECT_EQ(a.daily.text(), "05:03:2019_0_1");
                 }},
        DealCase{"claim daily day 5 with its chest",
                 {{"DailySave", "05:03:2019_4_0"}, {"Coin", "0"}},
                 [](core::Profile& p) {
                   // Index 4 is a chest day and pays through the prize passed in; the same claim
                   // with an empty prize is refused further down.
                   return game::claimDaily(p, "05:03:2019", 4, game::ChestPrize{0, 9000, -1});
                 },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_EQ(a.coin - b.coin, 9000);
                   EXPECT_EQ(a.daily.text(), "05:03:2019_4_1");
                 }},
        DealCase{"claim without a date",
                 {{"Diamond", "0"}, {"DailySave", "04:03:2019_1_0"}},
                 [](core::Profile& p) { return game::claimDaily(p, "", 1, {}); },
                 true,
                 [](const core::Profile&, const core::Profile& a) {
                   EXPECT_EQ(a.diamond, 20);
                   // Without a date the reward is still paid and index 1 is marked as claimed, but
                   // a plain 0 takes the date's place.
                   EXPECT_EQ(a.daily.text(), "0_1_1");
                 }},
        DealCase{"a chest day without its prize",
                 {{"DailySave", "05:03:2019_4_0"}},
                 [](core::Profile& p) { return game::claimDaily(p, "05:03:2019", 4, {}); },
                 false,
                 {}},
        DealCase{"another day's tile",
                 {{"DailySave", "05:03:2019_1_0"}},
                 [](core::Profile& p) { return game::claimDaily(p, "05:03:2019", 2, {}); },
                 false,
                 {}},
        DealCase{"claimed already",
                 {{"DailySave", "05:03:2019_1_1"}},
                 [](core::Profile& p) { return game::claimDaily(p, "05:03:2019", 1, {}); },
                 false,
                 {}},
        DealCase{"before the stored day",
                 {{"DailySave", "06:03:2019_1_0"}},
                 [](core::Profile& p) { return game::claimDaily(p, "05:03:2019", 1, {}); },
                 false,
                 {}},
        DealCase{"daily day 2 begins",
                 {{"DailySave", "04:03:2019_0_1"}},
                 [](core::Profile& p) { return game::moveDailyOn(p, "05:03:2019"); },
                 true,
                 [](const core::Profile&, const core::Profile& a) {
                   // A claimed tile lets the next day begin: the new date is stored, the index
                   // goes from 0 to 1 and the claimed flag returns to 0. With the flag still 0, as
                   // in the next row, nothing moves.
                   EXPECT_EQ(a.daily.text(), "05:03:2019_1_0");
                 }},
        DealCase{"no new day on an unclaimed one",
                 {{"DailySave", "04:03:2019_0_0"}},
                 [](core::Profile& p) { return game::moveDailyOn(p, "05:03:2019"); },
                 false,
                 {}},
        DealCase{"exchange 12 stars",
                 {{"StarEarn", "13"}, {"Diamond", "1"}},
                 [](core::Profile& p) { return game::exchangeStars(p); },
                 true,
                 [](const core::Profile&, const core::Profile& a) {
                   // One exchange takes 12 stars, so 13 - 12 = 1 is left over, and it pays 10
                   // diamonds: 1 + 10 = 11.
                   EXPECT_EQ(a.starEarn, 1);
                   EXPECT_EQ(a.diamond, 11);
                 }},
        DealCase{"11 stars exchange nothing",
                 {{"StarEarn", "11"}},
                 [](core::Profile& p) { return game::exchangeStars(p); },
                 false,
                 {}},
        DealCase{"video reward",
                 {{"Diamond", "3"}},
                 [](core::Profile& p) { return game::videoReward(p); },
                 true,
                 [](const core::Profile&, const core::Profile& a) { EXPECT_EQ(a.diamond, 8); }},
        DealCase{"lesson chest gift",
                 {{"Coin", "0"}},
                 [](core::Profile& p) { return game::chestGift(p); },
                 true,
                 [](const core::Profile& b, const core::Profile& a) {
                   EXPECT_EQ(a.coin - b.coin, 10000);
                   // The mark is set in the same operation as the gold, and it is what makes the
                   // next row's second gift refused.
                   EXPECT_EQ(a.mark("TutorialChestGift"), 1);
                 }},
        DealCase{"lesson chest gift once",
                 {{"Coin", "0"}, {"TutorialChestGift", "1"}},
                 [](core::Profile& p) { return game::chestGift(p); },
                 false,
                 {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // The cast to unsigned char matters because std::isalnum is undefined for negative values,
      // which a plain char can hold.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
