// The shop: heroes for gold or diamonds, the diamond offers, chests and their prizes, the
// per-piece credit, and what bad input and the input blocker keep from happening.
#include "ui/shop_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/ui/menu_panels_fixture.h"
#include "ui/chain_lock.h"

namespace {

using engine::GameObject;
using menutest::Json;
using menutest::MenuPanels;

// ---- Chests ----

struct ChestPurse {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int gold;
  // Whether the purse covers the price of 10000 gold.
  bool sold;
};

// Joins the menu fixture with a parameter, so the test body runs once for each purse.
class ChestOnePrice : public MenuPanels, public testing::WithParamInterface<ChestPurse> {};

// A refused press must leave purse, bag and chest display alone; a sold one takes the price and
// commits the prize in the same press, while the counter lags behind until the coins land.
TEST_P(ChestOnePrice, SoldOnlyWhenTheGoldCoversIt) {
  setCoin(GetParam().gold);
  openShop("ChestsTab");
  tap(at(shopPanel, "Card/Chests/ChestCard_1/Chest_1"));
  if (!GetParam().sold) {
    EXPECT_EQ(notice(), "You enough 10000 gold !!!");
    EXPECT_EQ(coin(), GetParam().gold);
    EXPECT_FALSE(shown(shop->chestAnimation));
    // Waits out the time an opening would take, so that a prize given late would be noticed too.
    seconds(6);
    EXPECT_EQ(coin(), GetParam().gold) << "a refused chest gave a prize";
    EXPECT_EQ(bagTotal(), 0);
    return;
  }
  // Price and prize together at the press: chest 1 gives 9000 gold, two first-level gems or
  // one second-level gem.
  const int goldWon = coin() - (GetParam().gold - 10000);
  const long long gems = bagTotal();
  // The prize is drawn by chance, so each allowed outcome is accepted, but never gold and gems
  // together. With 25000 gold the price leaves 15000; a balance of 24000 then means 9000 won.
  EXPECT_TRUE((goldWon == 9000 && gems == 0) || (goldWon == 0 && (gems == 2 || gems == 1)))
      << "gold won " << goldWon << ", gems " << gems;
  // Only the price shows at first: from 25000 the counter drops to 15000 even if the save already
  // holds 24000.
  EXPECT_EQ(text(counters->goldText), std::to_string(GetParam().gold - 10000))
      << "the gold won shows as it lands";
  // The first piece of the gold pool serves as the floating text that shows the price paid.
  EXPECT_EQ(textOf(world.get(counters->poolGold)->child(0)), "-10000");
  EXPECT_TRUE(world.get(counters->poolGold)->child(0)->activeSelf());
  ASSERT_TRUE(shown(shop->chestAnimation));
  // Children 1 to 4 are the looks of the four chests, and just the one that was bought may be
  // active.
  for (size_t look = 1; look <= 4; ++look)
    EXPECT_EQ(world.get(shop->chestAnimation)->child(look)->activeSelf(), look == 1);
  seconds(8);
  // The landing pieces must not credit the prize a second time.
  EXPECT_EQ(coin(), GetParam().gold - 10000 + goldWon);
  EXPECT_EQ(bagTotal(), gems);
  EXPECT_EQ(text(counters->goldText), std::to_string(coin()));
}

// 9999 and 10000 sit on either side of the price, which fixes that an exact purse is enough.
INSTANTIATE_TEST_SUITE_P(Purse, ChestOnePrice,
                         testing::Values(ChestPurse{"short", 9999, false},
                                         ChestPurse{"exact", 10000, true},
                                         ChestPurse{"more", 25000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each purse is one diamond short of its price. The call goes straight to chestBuy with the
// button's handle, so no tab has to be open.
TEST_F(MenuPanels, ChestsPricedInDiamondsRefuseWithTheirOwnText) {
  struct Case {
    const char* chest;
    int diamonds;
    const char* refusal;
  };
  for (const Case& c : {Case{"Chest_2", 49, "You enough 50 ruby !!!"},
                        Case{"Chest_3", 99, "You enough 100 ruby !!!"},
                        Case{"Chest_4", 299, "You enough 300 ruby !!!"}}) {
    setDiamonds(c.diamonds);
    // Character 6 of a name such as "Chest_2" is its digit, which also picks the card
    // "ChestCard_2".
    shop->chestBuy(at(shopPanel, std::string("Card/Chests/ChestCard_") + c.chest[6] + "/" + c.chest)
                       ->handle());
    EXPECT_EQ(notice(), c.refusal) << c.chest;
    EXPECT_EQ(diamonds(), c.diamonds) << c.chest;
    EXPECT_FALSE(shown(shop->chestAnimation)) << c.chest;
  }
}

// Calls setChest directly with prize 0, the gold prize, so chance plays no part. The save jumps
// from 500 to 9500 at once, and the counter has to catch up without ever dropping.
TEST_F(MenuPanels, GoldPrizeIsInTheSaveAtOnceAndTheCounterRunsUpAsThePiecesLand) {
  setCoin(500);
  shop->setChest(0, 9000);
  EXPECT_EQ(coin(), 9500) << "the prize is committed whole";
  EXPECT_EQ(text(counters->goldText), "500") << "the counter shows it as it lands";
  EXPECT_EQ(text(world.get(shop->noticationGold)->childAt({0, 0, 1})->handle()), "+9000");
  // The burst waits 1.85 s and the pieces leave 1.48 s after it.
  seconds(1.85f + 1.48f - 0.1f);
  // At 3.23 s the pieces are about to leave, so the counter still has to show the old 500.
  EXPECT_EQ(text(counters->goldText), "500");
  EXPECT_TRUE(shown(shop->noticationGold));
  int last = 500;
  bool rose = false;
  // Checks the counter after each frame, and the save along with it, since a single landing that
  // credits gold would break the rule that prizes are committed whole.
  for (int i = 0; i < 8 * 60; ++i) {
    frame();
    const int counter = std::stoi(text(counters->goldText));
    EXPECT_GE(counter, last) << "the counter went down while coins landed";
    rose = rose || counter > last;
    last = counter;
    EXPECT_EQ(coin(), 9500) << "a landing credited something";
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(text(counters->goldText), "9500");
  for (GameObject* piece : world.get(prefabs->coinEffectPool)->children())
    EXPECT_FALSE(piece->activeSelf());
}

// Prizes 1 to 4 are gems. The element is drawn by chance, so the test fixes only the level in the
// sprite name and accepts any of the four elements.
TEST_F(MenuPanels, GemPrizeGoesIntoTheBagAndItsNoticeShowsTheGem) {
  for (int k : {1, 2, 3, 4}) {
    const long long before = bagTotal();
    shop->setChest(k, 3);
    EXPECT_EQ(bagTotal(), before + 3) << "prize " << k;
    // The path of child indexes leads to the gem's picture in the notice, and the picture's first
    // child holds the amount.
    GameObject* picture = world.get(shop->noticationChest)->childAt({0, 1, 0});
    const std::string sprite = picture->getComponent<engine::Image>()->sprite;
    // Only Ice, Nature, Earth and Light are drawn; prizes 3 and 4 are both third level.
    const char* level = k == 1 ? "Level1" : k == 2 ? "Level2" : "Level3";
    EXPECT_NE(sprite.find(level), std::string::npos) << sprite;
    EXPECT_TRUE(
        sprite.find("Ice") != std::string::npos || sprite.find("Nature") != std::string::npos ||
        sprite.find("Earth") != std::string::npos || sprite.find("Light") != std::string::npos)
        << sprite;
    EXPECT_EQ(textOf(picture->child(0)), "x3");
    // The notice opens with a delay and must be up by 1.05 s. It is hidden at the end of the
    // round, so that the next round cannot pass on the old one.
    seconds(1.05f);
    EXPECT_TRUE(shown(shop->noticationChest));
    world.get(shop->noticationChest)->setActive(false);
  }
}

// Chest 2 costs 50 diamonds, so 150 pay for three sales and the balance tells how many presses got
// through: 100 after the first, still 100 after the blocked one, 50 after the last.
TEST_F(MenuPanels, PressesWhileAChestOpensAreSwallowedByTheBlocker) {
  // A chest priced in diamonds: its prize is gold or gems, so the diamonds count the sales.
  setDiamonds(150);
  openShop("ChestsTab");
  GameObject* chest = at(shopPanel, "Card/Chests/ChestCard_2/Chest_2");
  tap(chest);
  EXPECT_EQ(diamonds(), 100);
  // Asserted, because the next press proves nothing unless the blocker is up.
  ASSERT_TRUE(shown(notices->dontTouchPanel));
  // The chest display hides the button; the blocker is over everything anyway.
  world.get(shop->chestAnimation)->setActive(false);
  tap(chest);
  EXPECT_EQ(diamonds(), 100) << "a press went through the input blocker";
  seconds(0.8f);
  EXPECT_FALSE(shown(notices->dontTouchPanel));
  world.get(shop->chestAnimation)->setActive(false);
  tap(chest);
  // This sale shows that the blocker alone stopped the second press, not a dead button.
  EXPECT_EQ(diamonds(), 50);
}

// The info button is called ChestInfo_3, yet the notice has to name the chest itself, Chest_3.
TEST_F(MenuPanels, ChestInfoNamesTheChest) {
  openShop("ChestsTab");
  tap(at(shopPanel, "Card/Chests/ChestCard_3/ChestInfo_3"));
  EXPECT_EQ(notice(), "Chest info   Chest_3");
}

// ---- Diamond offers ----

struct OfferCase {
  // Name of the offer's button; its digit at index 12 also selects the card, as in "BuyRubySale_2"
  // and "Offer2".
  const char* offer;
  // Diamonds in the purse before the press; the two fields after it hold the balances expected
  // from then on.
  int diamonds;
  int diamondsAfter;
  int goldAfter;
  const char* refusal;
};

// Two tests share this fixture, so each offer row runs once for the counter and once for leaving
// early.
class Offers : public MenuPanels, public testing::WithParamInterface<OfferCase> {};

// The purse starts with no gold, so the balance after the press is exactly what the offer paid.
// The save changes at once, the counter stays at 0 until coins land, and a refused offer shows no
// gold notice.
TEST_P(Offers, DiamondsBecomeGoldAtThePressAndTheCounterRunsUp) {
  const OfferCase& c = GetParam();
  setCoin(0);
  setDiamonds(c.diamonds);
  openShop("OffersTab");
  tap(at(shopPanel, std::string("Card/Offers/Offer") + c.offer[12] + "/" + c.offer));
  EXPECT_EQ(diamonds(), c.diamondsAfter);
  EXPECT_EQ(coin(), c.goldAfter) << "the whole offer is in the save at the press";
  EXPECT_EQ(text(counters->goldText), "0") << "the counter shows the gold as it lands";
  EXPECT_EQ(notice(), c.refusal);
  EXPECT_EQ(shown(shop->noticationGold), c.goldAfter > 0);
  seconds(9);
  EXPECT_EQ(coin(), c.goldAfter);
  EXPECT_EQ(text(counters->goldText), std::to_string(c.goldAfter));
}

// Destroys the interface while the coins are in flight. Because the offer was committed at the
// press, no landing is needed for the gold to be kept.
TEST_P(Offers, LeavingTheShopBeforeTheCoinsLandLosesNothing) {
  const OfferCase& c = GetParam();
  setCoin(0);
  setDiamonds(c.diamonds);
  openShop("OffersTab");
  tap(at(shopPanel, std::string("Card/Offers/Offer") + c.offer[12] + "/" + c.offer));
  seconds(2.5f);  // the coins are in the air
  world.destroy(*root);
  seconds(0.5f);
  // Reads the profile back from the store, because the objects of the menu are gone and only
  // stored data counts here.
  const core::Profile stored = core::readProfile(*store);
  EXPECT_EQ(stored.coin, c.goldAfter);
  EXPECT_EQ(stored.diamond, c.diamondsAfter);
}

// Both offers give 1000 gold for a diamond: 20 buy 20000 and 50 buy 50000. The refused rows are
// one diamond short and must keep their balance.
INSTANTIATE_TEST_SUITE_P(
    Exchange, Offers,
    testing::Values(OfferCase{"BuyRubySale_1", 20, 0, 20000, ""},
                    OfferCase{"BuyRubySale_2", 50, 0, 50000, ""},
                    OfferCase{"BuyRubySale_2", 49, 49, 0, "You enough 50 ruby !!!"},
                    OfferCase{"BuyRubySale_1", 19, 19, 0, "You enough 20 ruby !!!"}),
    [](const auto& info) {
      // The amount is part of the name because each offer appears twice, as in
      // "BuyRubySale_1_with_20" and "BuyRubySale_1_with_19"; gtest needs unique names.
      return std::string(info.param.offer) + "_with_" + std::to_string(info.param.diamonds);
    });

// ---- Heroes ----

struct HeroCase {
  const char* hero;
  // The button under the entry's Price node, which decides the currency that is paid.
  const char* button;
  int gold, diamonds;
  bool sold;
  // Balances expected right after the press; on a refusal they equal the starting ones.
  int goldAfter, diamondsAfter;
};

class HeroSale : public MenuPanels, public testing::WithParamInterface<HeroCase> {};

// The sale has two stages: purse, owned list and chosen hero change at the press, while the entry
// turns owned and the hero's notice opens about 1.1 s later.
TEST_P(HeroSale, BoughtHeroIsChosenAndItsEntryTurnsOwned) {
  const HeroCase& c = GetParam();
  setCoin(c.gold);
  setDiamonds(c.diamonds);
  openShop("HeroesTab");
  GameObject* entry = heroEntry(c.hero);
  ASSERT_NE(entry, nullptr);
  // Entries are read by child index: child 2 holds the prices and child 4 the lock, so reordering
  // an entry's children breaks these checks.
  ASSERT_TRUE(entry->child(2)->activeSelf()) << "the price of a hero not owned is shown";
  ASSERT_TRUE(entry->child(4)->activeSelf()) << "the lock of a hero not owned is shown";
  tap(entry->find(std::string("Price/") + c.button));
  EXPECT_EQ(coin(), c.goldAfter);
  EXPECT_EQ(diamonds(), c.diamondsAfter);
  if (!c.sold) {
    // The same text about gold is expected when the diamonds fall short, as for Archer_8 with 499.
    EXPECT_EQ(notice(), "You do not have enough gold to buy !!!");
    EXPECT_EQ(stored("CharacterOwn"), "Archer_1");
    EXPECT_EQ(stored("CharacterChoose"), "Archer_1");
    // Waits beyond the 1.1 s at which a sold entry would change, so a late unlock would show.
    seconds(1.5f);
    EXPECT_TRUE(entry->child(2)->activeSelf());
    return;
  }
  // The owned list is comma separated, and the new hero is added behind the starting one.
  EXPECT_EQ(stored("CharacterOwn"), std::string("Archer_1,") + c.hero);
  EXPECT_EQ(stored("CharacterChoose"), c.hero);
  EXPECT_EQ(heroes->heroChoose, c.hero);
  // This wait and the next one bracket the change: not yet at 1.0 s, done by 1.2 s.
  seconds(1.0f);
  EXPECT_TRUE(entry->child(2)->activeSelf()) << "the entry turned owned before 1.1 s";
  EXPECT_FALSE(shown(shop->noticationCharacter));
  seconds(0.2f);
  EXPECT_FALSE(entry->child(2)->activeSelf());
  EXPECT_FALSE(entry->child(4)->activeSelf());
  ASSERT_TRUE(shown(shop->noticationCharacter));
  // From here on this local hides the fixture's notice() function.
  GameObject* notice = world.get(shop->noticationCharacter);
  EXPECT_EQ(textOf(notice->childAt({0, 0, 0})), heroes->findHero(c.hero)->name);
  // The node holds a portrait for each of several heroes, named by id; only the buyer's may be
  // active.
  for (GameObject* p : notice->childAt({0, 3})->children())
    EXPECT_EQ(p->activeSelf(), p->name() == c.hero) << p->name();
  // The two are the starting hero and the bought one, which shows that the list in memory follows
  // the store.
  ASSERT_EQ(heroes->heroListOwn.size(), 2u) << "the roster did not reload its owned heroes";
}

// Each price is tried one short and exact: 499 and 500 diamonds, 11999 and 12000 gold.
INSTANTIATE_TEST_SUITE_P(Prices, HeroSale,
                         testing::Values(HeroCase{"Archer_8", "BuyRuby", 0, 499, false, 0, 499},
                                         HeroCase{"Archer_8", "BuyRuby", 0, 500, true, 0, 0},
                                         HeroCase{"Archer_2", "BuyGold", 11999, 0, false, 11999, 0},
                                         HeroCase{"Archer_2", "BuyGold", 12000, 0, true, 0, 0}),
                         [](const auto& info) {
                           return std::string(info.param.hero) + "_" + info.param.button + "_" +
                                  (info.param.sold ? "sold" : "refused");
                         });

TEST_F(MenuPanels, HeroListShowsOnlyThePricesAHeroIsSoldFor) {
  for (const char* id : {"Archer_2", "Archer_8"}) {
    GameObject* entry = heroEntry(id);
    const auto record = heroes->findHero(id);
    EXPECT_EQ(textOf(entry->childAt({1, 0})), record->name);
    // Searching backwards from position 0 can match only at the start of the text. A cost
    // beginning with "0_" therefore has no gold price, while "0_" further in, as in "12000_0",
    // does not count.
    const bool gold = record->cost.rfind("0_", 0) != 0;
    EXPECT_EQ(entry->childAt({2, 0})->activeSelf(), gold) << id;
    EXPECT_EQ(entry->childAt({2, 1})->activeSelf(), !gold) << id;
    // Price child 0 is the gold button and child 1 the diamond button; the index follows the
    // currency, and the button's first child carries the amount.
    EXPECT_EQ(textOf(entry->childAt({2, gold ? 0u : 1u, 0})), gold ? "12000" : "500");
  }
  GameObject* owned = heroEntry("Archer_1");
  EXPECT_FALSE(owned->child(2)->activeSelf());
  EXPECT_FALSE(owned->child(4)->activeSelf());
}

// What must never sell a hero, whatever the purse holds.
struct BadSale {
  const char* name;
  // Runs after the purse is filled and before the owned list is noted, so changes it makes to the
  // store belong to the starting state.
  std::function<void(MenuPanels&)> setUp;
  const char* hero;
  const char* button;
};

class BadHeroSale : public MenuPanels, public testing::WithParamInterface<BadSale> {};

// The purse is far larger than any price used here, so a refusal can only come from the broken
// condition and not from lack of money.
TEST_P(BadHeroSale, NothingIsBoughtOrHandedOut) {
  setCoin(1000000);
  setDiamonds(100000);
  GetParam().setUp(*this);
  // Compared as raw text later: a list such as "Archer_1,Bogus" has to stay as it is, neither
  // extended nor tidied.
  const std::string ownBefore = stored("CharacterOwn");
  GameObject* entry = heroEntry(GetParam().hero);
  ASSERT_NE(entry, nullptr);
  engine::GameObject* button = entry->find(std::string("Price/") + GetParam().button);
  // Straight to the operation: a hidden button can still be reached by name.
  button->getComponent<engine::Button>()->click();
  // Long enough for the delayed part of a sale, about 1.1 s, to have run.
  seconds(1.5f);
  EXPECT_EQ(stored("CharacterOwn"), ownBefore);
  EXPECT_EQ(stored("CharacterChoose"), "Archer_1");
  EXPECT_EQ(coin(), 1000000);
  EXPECT_EQ(diamonds(), 100000);
}

// Each row breaks one condition of a sale: a hero already owned, a currency without a price, an id
// the roster lacks, an unknown id among the owned, or a roster that ends before the entry.
INSTANTIATE_TEST_SUITE_P(
    Input, BadHeroSale,
    testing::Values(BadSale{"alreadyOwned", [](MenuPanels&) {}, "Archer_1", "BuyGold"},
                    BadSale{"notForThisCurrency", [](MenuPanels&) {}, "Archer_8", "BuyGold"},
                    BadSale{"entryNotInRoster",
                            [](MenuPanels& t) { t.heroEntry("Archer_3")->setName("Archer_99"); },
                            "Archer_99", "BuyGold"},
                    BadSale{"ownedListWithJunk",
                            [](MenuPanels& t) { t.writeStored("CharacterOwn", "Archer_1,Bogus"); },
                            "Archer_2", "BuyGold"},
                    BadSale{"rosterShorterThanList",
                            [](MenuPanels& t) {
                              Json roster = Json::parse(t.stored("CharacterSave"));
                              // Keeps the first five records, so the list still has an entry for
                              // Archer_7 but the roster has no hero for it. The roster must hold
                              // at least five for the iterator to be valid.
                              roster.erase(roster.begin() + 5, roster.end());
                              t.writeStored("CharacterSave", roster.dump());
                              // The heroes reload first, so that the shop then draws its list from
                              // the shortened roster.
                              t.heroes->loadHeroOwnData();
                              t.shop->loadShop();
                            },
                            "Archer_7", "BuyGold"}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry without a roster record has no price to show, so it keeps its lock and hides the price
// group instead of keeping what it showed before.
TEST_F(MenuPanels, EntriesPastAShortRosterShowLocked) {
  Json roster = Json::parse(stored("CharacterSave"));
  roster.erase(roster.begin() + 5, roster.end());
  writeStored("CharacterSave", roster.dump());
  heroes->loadHeroOwnData();
  shop->loadShop();
  GameObject* past = heroEntry("Archer_7");
  EXPECT_FALSE(past->child(2)->activeSelf());
  EXPECT_TRUE(past->child(4)->activeSelf());
}

// Plays the unlock and looks at it halfway and at the end. The pieces must be back in place and
// opaque once the lock is hidden, or its next showing would start with fallen, faded chains.
TEST_F(MenuPanels, LockFallsOpenAndComesBackLocked) {
  GameObject* lock = heroEntry("Archer_4")->child(4);
  auto* chains = lock->getComponent<ui::ChainLock>();
  ASSERT_NE(chains, nullptr);
  GameObject* piece = lock->child(0);
  // Copied before playing, since the animation moves this very value.
  const engine::Vec2 rest = piece->getComponent<engine::RectTransform>()->anchoredPosition;
  // An unknown animation name is refused by the return value and must not stop the real one from
  // starting.
  EXPECT_FALSE(chains->play("spin"));
  ASSERT_TRUE(chains->play("unlock"));
  seconds(0.5f);
  // Larger y is lower here, so a fall shows as a growing y.
  EXPECT_GT(piece->getComponent<engine::RectTransform>()->anchoredPosition.y, rest.y + 20)
      << "the chains did not fall";
  EXPECT_LT(piece->getComponent<engine::Image>()->color.a, 1.f);
  seconds(0.5f);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(piece->getComponent<engine::RectTransform>()->anchoredPosition.y, rest.y);
  EXPECT_EQ(piece->getComponent<engine::Image>()->color.a, 1.f);
}

// Opens the preview for an owned and an unowned hero; of the two nodes at {0, 0, 2} and {0, 0, 3}
// exactly one may show, the first for a hero still to be bought.
TEST_F(MenuPanels, PreviewTellsOwnedFromNotOwned) {
  for (const char* id : {"Archer_1", "Archer_5"}) {
    world.get(shopPanel)->setActive(true);
    tap(heroEntry(id)->find("Preview"));
    GameObject* preview = world.get(shop->characterInfoTransform);
    ASSERT_TRUE(preview->activeSelf());
    EXPECT_EQ(preview->childAt({0, 0, 0, 0})->getComponent<engine::Image>()->sprite,
              std::string("Sprites\\Characters\\") + id + "\\Portrait");
    const bool owned = std::string(id) == "Archer_1";
    EXPECT_EQ(preview->childAt({0, 0, 2})->activeSelf(), !owned) << id;
    EXPECT_EQ(preview->childAt({0, 0, 3})->activeSelf(), owned) << id;
    // Closed again, so that the assertion in the next round depends on the second tap.
    preview->setActive(false);
  }
}

TEST_F(MenuPanels, ALandingShowsAPieceShareOnceAndCreditsNothing) {
  // 4 of these 7 diamonds are committed and still flying to the counter.
  setDiamonds(7);
  counters->holdShown(core::Currency::Diamond, 4);
  EXPECT_EQ(text(counters->diamondText), "3");
  GameObject* piece = world.get(prefabs->diamondEffectPool)->child(0);
  piece->setActive(true);
  auto* mover = piece->getComponent<ui::ObjectPoolMoveToPos>();
  mover->coin = 4;
  mover->heldOn = core::Currency::Diamond;
  // The message takes the route a landing piece uses, so the shop's own operation is tested
  // without waiting for a flight.
  controllers->sendMessage("setActiveDiamond", piece->handle());
  EXPECT_EQ(diamonds(), 7);
  EXPECT_EQ(text(counters->diamondText), "7");
  EXPECT_FALSE(piece->activeSelf());
  // With 2 more held the counter falls to 5. The piece already spent its share, so a second
  // landing must leave it there; a share still set would push it up again.
  counters->holdShown(core::Currency::Diamond, 2);
  controllers->sendMessage("setActiveDiamond", piece->handle());
  EXPECT_EQ(text(counters->diamondText), "5") << "a piece landed twice";
  EXPECT_EQ(diamonds(), 7);
  // Releases the 2 by hand, because no piece is left to bring them.
  counters->landShown(core::Currency::Diamond, 2);
  // Something that is not a piece lands nothing.
  controllers->sendMessage("setActiveCoin", canvas->handle());
  EXPECT_TRUE(canvas->activeSelf());
}

// The hero to raise is the active child of the portraits node, matched by name. The inactive
// Archer_2 stands first, so picking by position instead of by activity would raise the wrong hero.
TEST_F(MenuPanels, LevelAndTierButtonsRaiseTheHeroOnDisplay) {
  GameObject& portraits = screens::uiNode(*canvas, "Portraits", {0, 0}, {10, 10});
  screens::uiNode(portraits, "Archer_2", {0, 0}, {10, 10}).setActive(false);
  screens::uiNode(portraits, "Archer_1", {0, 0}, {10, 10});
  setCoin(100000);
  shop->levelUp(portraits.handle());
  EXPECT_EQ(heroes->findHero("Archer_1")->level, 2);
  EXPECT_EQ(heroes->findHero("Archer_2")->level, 1);
  shop->tierUp(portraits.handle());
  EXPECT_EQ(heroes->findHero("Archer_1")->rareLevel, 2);
  // Child 1 is Archer_1, the last active portrait, so from here on no hero is on display.
  portraits.child(1)->setActive(false);
  // Noted after the earlier raises, so that only the next call can change the balance.
  const int before = coin();
  shop->levelUp(portraits.handle());
  EXPECT_EQ(coin(), before) << "nothing is shown, so nothing is raised";
}

}  // namespace
