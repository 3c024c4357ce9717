// Tests of the hero screens as HeroController fills them on the menu: cards, the information
// panel's texts and markers, the gem view and the gem picker, pressed through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/heroes/hero_fixture.h"
#include "ui/chain_lock.h"

namespace heroes::testing {
namespace {

using Gems = std::vector<std::string>;

// Starts the controller first, so tests change stored data and then reload through loadHeroOwnUI.
// Most of them read the result back through the screen's own references, as a player would see it.
class HeroScreens : public HeroFixture {
 protected:
  void SetUp() override { c = &startHeroes(); }

  /// Stored fields of Archer_1, then the roster reloads.
  void setArcher1(int level, int tier, const Gems& gems = {}) {
    // The skills are worked out from the gems given, so that the two stored lists agree. The
    // temporary record is filled by position, so a change to the order of ArcherData's fields has
    // to be repeated here.
    editStoredHero(0, [&](Json& h) {
      h["Level"] = level;
      h["RareLevel"] = tier;
      h["Gem"] = gems;
      h["Skill"] = HeroController::caculatorSkill(ArcherData{
          "Archer_1", 10, 10, 3, 3, "Common", 9, tier, 100, "8000_0", gems, {}, {}, level});
    });
    // Reloads the cards together with the data; loading the data alone would leave the old texts
    // and icons on the screen.
    c->loadHeroOwnUI();
  }
  // Looked up by position with a range check, so a wrong index throws instead of reading past the
  // cards.
  const HeroCardRefs& card(size_t i) { return c->screen().cards.at(i); }
  const HeroScreenRefs& refs() { return c->screen(); }

  HeroController* c = nullptr;
};

TEST_F(HeroScreens, InfoPanelTextsByLevelTierAndGold) {
  // The state of Archer_1 and the gold, followed by every text and marker that the panel must show
  // for them.
  struct Case {
    int level, tier, gold;
    const char* levelText;
    const char* levelPrice;
    bool levelReady;
    const char* tierPrice;
    bool tierReady;
    const char* damage;
    const char* damageGain;
    const char* blood;
    const char* bloodGain;
  };
  // A price is ready from the exact amount on: 2000 at level 1 is enough, 29999 for the tier is
  // not. Tier 1 asks for level 5 and tier 2 for level 10, and until then the price gives way to
  // "Upgrade 5/10" or "Upgrade 10/10".
  const Case cases[] = {
      {1, 1, 0, "1/10", "2000", false, "Upgrade 5/10", false, "3", "+1", "10", "+3"},
      {1, 1, 2000, "1/10", "2000", true, "Upgrade 5/10", false, "3", "+1", "10", "+3"},
      {4, 1, 100000, "4/10", "8000", true, "Upgrade 5/10", false, "7", "+2", "22", "+7"},
      {5, 1, 29999, "5/10", "10000", true, "30000", false, "9", "+3", "29", "+9"},
      {5, 1, 30000, "5/10", "10000", true, "30000", true, "9", "+3", "29", "+9"},
      {9, 2, 100000, "9/10", "18000", true, "Upgrade 10/10", false, "24", "+7", "82", "+24"},
      {10, 2, 50000, "10/10", "Max Level", false, "50000", true, "32", "Max", "106", "Max"},
      {10, 3, 100000, "10/10", "Max Level", false, "Max 3 Skill", false, "32", "Max", "106", "Max"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.levelText) + " tier " + std::to_string(k.tier) + " gold " +
                 std::to_string(k.gold));
    // Set before the panel is filled, because the ready markers are worked out from the balance at
    // that moment.
    setCoin(k.gold);
    setArcher1(k.level, k.tier);
    c->loadHeroInfoUI("Archer_1");
    EXPECT_EQ(textOf(refs().levelLabel), k.levelText);
    EXPECT_EQ(textOf(refs().levelPrice), k.levelPrice);
    EXPECT_EQ(shown(refs().levelReady), k.levelReady);
    // The coin belongs to a price, so it goes away together with the price at the top level.
    EXPECT_EQ(shown(refs().levelCoin), std::string(k.levelPrice) != "Max Level");
    EXPECT_EQ(textOf(refs().tierPrice), k.tierPrice);
    EXPECT_EQ(shown(refs().tierReady), k.tierReady);
    EXPECT_EQ(textOf(refs().damageLabel), k.damage);
    // The gain is rounded from the exact growth and not from the two shown numbers. At level 5
    // damage goes from 8.57 to 11.14, a gain of 2.57 shown as +3, although the rounded values 9
    // and 11 differ by 2.
    EXPECT_EQ(textOf(refs().damageGain), k.damageGain);
    EXPECT_EQ(textOf(refs().bloodLabel), k.blood);
    EXPECT_EQ(textOf(refs().bloodGain), k.bloodGain);
    EXPECT_EQ(textOf(refs().nameLabel), "Common");
  }
}

TEST_F(HeroScreens, UpgradeButtonsWorkThroughThePointerWithoutAShop) {
  setCoin(100000);
  setArcher1(10, 1);
  c->loadHeroInfoUI("Archer_1");
  tap(infoPanel, "LevelUpButton");
  EXPECT_EQ(coin(), 100000) << "level 10 takes no gold";
  EXPECT_EQ(storedHero("Archer_1")["Level"], 10);

  tap(infoPanel, "TierUpButton");
  // 100000 less 30000 for the step to tier 2; level 10 meets the level that the button asks for.
  EXPECT_EQ(coin(), 70000);
  EXPECT_EQ(storedHero("Archer_1")["RareLevel"], 2);
  EXPECT_EQ(textOf(refs().tierPrice), "50000") << "the panel shows the next tier";

  // Resets the hero but not the gold, so 70000 is left. That would pay for a tier, which means the
  // level alone holds the next press back.
  setArcher1(1, 1);
  c->loadHeroInfoUI("Archer_1");
  tap(infoPanel, "TierUpButton");
  EXPECT_EQ(storedHero("Archer_1")["RareLevel"], 1) << "the tier waits for level 5";
  tap(infoPanel, "LevelUpButton");
  EXPECT_EQ(storedHero("Archer_1")["Level"], 2);
  // One tier and one level are all that was paid for, 68000 remaining; the two refused presses
  // cost nothing.
  EXPECT_EQ(coin(), 100000 - 30000 - 2000);
}

/// Answers the shop's hero panel operations the way the shop does, and records them.
struct FakeShop : engine::Component {
  // One entry per call in order of arrival: the operation, a space, and the name of the object
  // handed over.
  std::vector<std::string> calls;
  FakeShop() {
    // The lambda keeps the bare pointer to the name, which works because string literals live as
    // long as the program.
    for (const char* op : {"levelUp", "buyCharacterGold", "buyCharacterRuby", "loadInforArcher"})
      addOperation(op, [this, op](const engine::Value& v) {
        // A value that is no handle, or a handle whose object is gone, is recorded as "?" so that
        // a wrong press shows up in the comparison and does not crash the test.
        const auto* h = std::get_if<engine::ObjectHandle>(&v);
        const engine::GameObject* g = h ? world().get(*h) : nullptr;
        calls.push_back(std::string(op) + " " + (g ? g->name() : "?"));
      });
  }
};

TEST_F(HeroScreens, PressesGoToTheShopByNameWhenThereIsOne) {
  // Added after the controller has started, so the shop has to be found when a button is pressed
  // and not once at the start.
  auto& shop = controllers->addComponent<FakeShop>();
  obj(heroPanel).setActive(true);
  tap(*obj(card(0).card).findDeep("InfoButton"));
  tap(heroPanel, "ScrollRight");  // card 1 in the middle
  tap(obj(card(1).goldPrice));
  // Opened by hand, because the fake shop only records the press on the information button and
  // shows nothing.
  c->loadHeroInfoUI("Archer_1");
  tap(infoPanel, "LevelUpButton");
  // The two card presses hand over the object named after the hero, while the level button hands
  // over "Portraits".
  EXPECT_EQ(shop.calls,
            (std::vector<std::string>{"loadInforArcher Archer_1", "buyCharacterGold Archer_2",
                                      "levelUp Portraits"}));
  EXPECT_EQ(storedHero("Archer_1")["Level"], 1) << "the shop, not the roster, took the press";
}

TEST_F(HeroScreens, CardsShowOwnershipPricesAndTheChosenHero) {
  putText("CharacterOwn", "Archer_1,Archer_3");
  putText("CharacterChoose", "Archer_3");
  c->loadHeroOwnUI();
  // What one card must show. The two prices are only looked at when the hero is not owned.
  struct Case {
    size_t at;
    bool owned, chosen;
    const char* gold;  // nullptr: the gold price is hidden
    const char* diamonds;
  };
  const Case cases[] = {
      {0, true, false, nullptr, nullptr}, {1, false, false, "12000", nullptr},
      {2, true, true, nullptr, nullptr},  {7, false, false, nullptr, "500"},
      {9, false, false, nullptr, "500"},  {3, false, false, "36000", nullptr},
  };
  for (const Case& k : cases) {
    const HeroCardRefs& r = card(k.at);
    SCOPED_TRACE(obj(r.card).name());
    EXPECT_EQ(obj(r.card).name(), "Archer_" + std::to_string(k.at + 1)) << "roster order";
    EXPECT_EQ(obj(r.card).activeSelf() && obj(r.selectArea).activeSelf(), k.owned);
    EXPECT_EQ(obj(r.skillRow).activeSelf(), k.owned);
    EXPECT_EQ(obj(r.infoButton).activeSelf(), k.owned);
    EXPECT_EQ(obj(r.priceBox).activeSelf(), !k.owned);
    EXPECT_EQ(obj(r.lock).activeSelf(), !k.owned);
    // Found by child position and not by name, so reordering the children of a card breaks this
    // path.
    EXPECT_NE(obj(r.card).child(5)->child(1)->getComponent<ui::ChainLock>(), nullptr)
        << "the shop plays its unlock";
    EXPECT_EQ(obj(r.chosenMarker).activeSelf(), k.chosen);
    EXPECT_EQ(spriteOf(r.card), k.chosen ? "Sprites\\UI\\PanelBlue" : "Sprites\\UI\\PanelGray");
    // The price box of an owned hero is hidden as a whole, so the state of the two prices inside
    // it does not matter.
    if (k.owned) continue;
    // Exactly one currency shows per hero: "12000_0" gives gold only and "0_500" gives diamonds
    // only.
    EXPECT_EQ(obj(r.goldPrice).activeSelf(), k.gold != nullptr);
    if (k.gold) {
      EXPECT_EQ(textOf(r.goldLabel), k.gold);
    }
    EXPECT_EQ(obj(r.diamondPrice).activeSelf(), k.diamonds != nullptr);
    if (k.diamonds) {
      EXPECT_EQ(textOf(r.diamondLabel), k.diamonds);
    }
  }
}

TEST_F(HeroScreens, SkillIconsFollowTierAndSkills) {
  struct Case {
    int tier;
    Gems gems;
    std::vector<std::string> icons;
  };
  const std::string lock = "Sprites\\Skill\\SkillLock", open = "Sprites\\Skill\\SkillUnlock";
  const Gems fire(3, "Gem_Fire_Level1");
  Gems two = fire;
  two.insert(two.end(), 3, "Gem_Thunder_Level3");
  // Icons are filled from the left: first the skills the hero has, then an open icon for each tier
  // without a skill, then locks. Tier 3 with two skills gives two skill icons and one open; tier 0
  // locks all three.
  const Case cases[] = {
      {1, {}, {open, lock, lock}},
      {1, fire, {"Sprites\\Skill\\Skill_Fire_Level1", lock, lock}},
      {3, two, {"Sprites\\Skill\\Skill_Fire_Level1", "Sprites\\Skill\\Skill_Thunder_Level3", open}},
      {0, {}, {lock, lock, lock}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("tier " + std::to_string(k.tier) + ", " + std::to_string(k.gems.size()) + " gems");
    setArcher1(5, k.tier, k.gems);
    c->loadHeroInfoUI("Archer_1");
    // The card and the panel show the same row of icons and have to agree.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(spriteOf(card(0).skillIcons[i]), k.icons[i]) << "card icon " << i;
      EXPECT_EQ(spriteOf(refs().skillIcons[i]), k.icons[i]) << "panel icon " << i;
    }
  }
}

TEST_F(HeroScreens, GemViewSlotsAndBadges) {
  Gems gems(3, "Gem_Dark_Level2");
  gems.insert(gems.end(), 3, "Gem_Fire_Level1");
  // Tier 2 opens six slots and the two sets fill them, so the last three have to show a lock.
  setArcher1(5, 2, gems);
  c->loadHeroInfoUI("Archer_1");
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const char* want = k < 3   ? "Sprites\\GemCircle\\GemCircle_Dark_Level2"
                       : k < 6 ? "Sprites\\GemCircle\\GemCircle_Fire_Level1"
                               : "Sprites\\GemCircle\\CircleLock";
    EXPECT_EQ(spriteOf(refs().gemSlots[static_cast<size_t>(k)]), want);
  }
  // There is one badge per set, not per gem, and the rate is 5 percent per gem level: 10 for Dark
  // level 2, 5 for Fire level 1.
  EXPECT_EQ(textOf(refs().badgeTexts[0]), "\"Dark Arrow \"\n\"Level 2\"\n+10% rate");
  EXPECT_EQ(textOf(refs().badgeTexts[1]), "\"Fire Arrow \"\n\"Level 1\"\n+5% rate");
  EXPECT_EQ(spriteOf(refs().badgeIcons[1]), "Sprites\\Skill\\Skill_Fire_Level1");
  EXPECT_TRUE(obj(refs().skillBadges[1]).activeSelf());
  // Two sets leave the third badge without a skill, so it is hidden.
  EXPECT_FALSE(obj(refs().skillBadges[2]).activeSelf());

  // A free slot inside the capacity.
  setArcher1(5, 3, gems);
  c->loadHeroInfoUI("Archer_1");
  // At tier 3 all nine slots are open. Six gems take slots 0 to 5, so slot 6 is the first one that
  // is open and empty.
  EXPECT_EQ(spriteOf(refs().gemSlots[6]), "Sprites\\GemCircle\\Circle");
}

TEST_F(HeroScreens, PickerPutsInAndTakesOutThroughItsCellsAndSlots) {
  // Tier 2 gives the picker all three kinds of slot after one set goes in: filled from 0, free
  // from 3 and locked from 6.
  setArcher1(5, 2);
  setBagAmount(kIce1, 3);
  setBagAmount(kThunder1, 2);
  c->loadHeroInfoUI("Archer_1");
  tap(infoPanel, "GemButton");
  ASSERT_TRUE(shown(refs().gemPicker));
  EXPECT_TRUE(shown(refs().gemView)) << "the gem view shows while picking";
  EXPECT_FALSE(shown(refs().statsView));
  // A cell is named after its gem, which is how a press on it tells the controller what to move.
  EXPECT_EQ(obj(refs().bagCells[0]).name(), "Gem_Ice_Level1");
  EXPECT_EQ(textOf(refs().bagCounts[1]), "x2");
  EXPECT_EQ(obj(refs().bagCells[2]).name(), "2") << "empty cells are numbered";
  EXPECT_EQ(textOf(refs().bagCounts[2]), "");

  // Two gems do not make a set, so the press brings up the notice and leaves the stack as it was.
  tap(refs().gemPicker, "Gem_Thunder_Level1");  // only two
  EXPECT_EQ(textOf(notices->noticationText), "You have not enough 3 jewels of the same type !!!");
  EXPECT_EQ(bagAmount(kThunder1), 2);

  tap(refs().gemPicker, "Gem_Ice_Level1");
  EXPECT_EQ(bagAmount(kIce1), 0);
  EXPECT_EQ(c->findHero("Archer_1")->skill, Gems{"Gem_Ice_Level1"});
  EXPECT_EQ(obj(refs().pickerSlots[0]).name(), "Gem_Ice_Level1");
  // A free slot is named by its number, which is not a gem name, so pressing it moves nothing.
  EXPECT_EQ(obj(refs().pickerSlots[3]).name(), "3");
  EXPECT_EQ(spriteOf(refs().pickerSlots[6]), "Sprites\\GemCircle\\CircleLock");
  EXPECT_EQ(text("Turtorial").substr(0, 1), "1") << "the first-play tutorial step is marked";

  tap(obj(refs().pickerSlots[3]));  // a free slot: nothing
  EXPECT_EQ(c->findHero("Archer_1")->gem.size(), 3u);
  tap(obj(refs().pickerSlots[0]));
  EXPECT_TRUE(c->findHero("Archer_1")->gem.empty());
  // Pressing one slot takes out all three gems of the set, and only one of them returns to the
  // bag.
  EXPECT_EQ(bagAmount(kIce1), 1);

  tap(refs().gemPicker, "CloseButton");
  EXPECT_TRUE(shown(refs().statsView)) << "closing the picker brings the stats back";
}

TEST_F(HeroScreens, FullHeroCannotOpenThePicker) {
  // Tier 1 has room for three gems and the hero already holds three, so the picker would have
  // nothing to offer.
  setArcher1(5, 1, Gems(3, "Gem_Ice_Level1"));
  c->loadHeroInfoUI("Archer_1");
  tap(infoPanel, "GemButton");
  EXPECT_FALSE(shown(refs().gemPicker));
  EXPECT_EQ(textOf(notices->noticationText),
            "You need to unlock more skills to install more jewels !!!");
}

TEST_F(HeroScreens, ChoosingByTheCardAndTheChosenOneAgain) {
  putText("CharacterOwn", "Archer_1,Archer_2");
  c->loadHeroOwnUI();
  obj(heroPanel).setActive(true);
  // Clears whatever was played before, so that the silence checked next belongs to the press on
  // the chosen card.
  forgetSounds();
  tap(obj(card(0).selectArea));  // the chosen one: nothing
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(text("CharacterChoose"), "Archer_1");

  // Brings the second card to the middle before it is pressed.
  tap(heroPanel, "ScrollRight");
  tap(obj(card(1).selectArea));
  EXPECT_EQ(text("CharacterChoose"), "Archer_2");
  // The marker has to move: setting it on the new card alone would leave two heroes marked.
  EXPECT_TRUE(obj(card(1).chosenMarker).activeSelf());
  EXPECT_FALSE(obj(card(0).chosenMarker).activeSelf());
}

TEST_F(HeroScreens, ListOpensOnTheChosenHero) {
  // Stored before the list is shown, as its opening position depends on the hero chosen at that
  // moment.
  putText("CharacterChoose", "Archer_3");
  obj(heroPanel).setActive(true);
  advance(0.7f);  // the list is built a moment after it is shown
  ASSERT_EQ(obj(card(2).card).parent()->parent()->parent(), &obj(heroPanel))
      << "the list is the panel's grandchild";
  // Archer_3 has to be owned, or pressing its card at the end could not choose it.
  putText("CharacterOwn", "Archer_1,Archer_3");
  c->loadHeroOwnUI();
  // Chooses another hero first; otherwise Archer_3 would already be stored and the final check
  // would pass without the press doing anything.
  c->sellectHero("Archer_1");
  tap(heroPanel, "Center");
  EXPECT_EQ(text("CharacterChoose"), "Archer_3") << "the third card sits in the middle";
}

TEST_F(HeroScreens, CardNotInTheRosterShowsARecordBuiltWithoutData) {
  // A card finds its hero by the name of its object, so renaming the object is enough to leave the
  // card without a roster entry.
  obj(card(4).card).setName("Archer_42");
  c->loadHeroPanelUI();
  // The fallback's id stands in the place of the name and its level is 0, so the card is filled
  // and does not keep the previous hero's texts.
  EXPECT_EQ(textOf(card(4).nameLabel), "Archer_0");
  EXPECT_EQ(textOf(card(4).levelLabel), "0");
}

TEST_F(HeroScreens, InfoPanelForAHeroNotOwnedStaysAsItWas) {
  c->loadHeroInfoUI("Archer_1");
  // Kept from the first opening, to show that the refused call did not rewrite the panel with
  // another hero's values.
  const std::string level = textOf(refs().levelLabel);
  c->loadHeroInfoUI("Archer_5");
  EXPECT_TRUE(infoShows(*c, "Archer_1"));
  EXPECT_EQ(textOf(refs().nameLabel), "Common");
  EXPECT_EQ(textOf(refs().levelLabel), level);
}

}  // namespace
}  // namespace heroes::testing
