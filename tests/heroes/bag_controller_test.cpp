// The gem bag: its grid and detail box, crafting three gems and 1000 gold into one, the gem
// picker's buttons, and bags the store holds damaged.
#include "heroes/bag_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile.h"
#include "core/static_var.h"
#include "engine/ui/image.h"
#include "tests/ui/menu_panels_fixture.h"

namespace {

using engine::GameObject;
using menutest::Json;
using menutest::kFire1;
using menutest::kFire2;
using menutest::kIce1;
using menutest::kIce2;
using menutest::kIce3;
using menutest::MenuPanels;

// Each test seeds gold and gem counts in the store, works the bag by taps or direct calls, and
// then compares the store with what the bench and grids show. Object names are the main evidence:
// a filled cell carries its gem's name and an empty one its number, so the helpers search and
// filter by name. Filling the grids is a separate step from changing the profile, so look-ups by
// name must come after setBag() or loadBagUI().
class Bag : public MenuPanels {
 protected:
  // The profile is read once, when the save wakes: a set-up writes the store and has it read
  // again. Checks read the store, which is what a quit leaves.
  std::string stored(const std::string& key) { return store->getText(key).value_or("<absent>"); }
  void putText(const std::string& key, const std::string& value) {
    store->setText(key, value);
    save().ledger()->reload();
  }
  void setCoin(int v) {
    store->setInt("Coin", v);
    save().ledger()->reload();
    counters->setCoin();
  }
  // A missing key reads as -1, so it cannot pass for a purse spent down to 0.
  int coin() { return static_cast<int>(store->getInt("Coin").value_or(-1)); }
  // Parsing and at() throw on an absent or short bag, so the test fails there instead of reading a
  // made-up amount.
  long long bagAmount(size_t i) {
    return Json::parse(stored("GemBag")).at(i).at("amount").get<long long>();
  }
  // Changes just the listed positions; other stacks keep what earlier calls gave them. The redraw
  // comes last because it needs the reloaded profile.
  void setBag(std::initializer_list<std::pair<size_t, int>> amounts) {
    Json all = Json::parse(stored("GemBag"));
    for (auto [i, n] : amounts) all.at(i)["amount"] = n;
    putText("GemBag", all.dump());
    bag->init();
  }
  void openCraft() {
    world.get(bagPanel)->setActive(true);
    tap(at(bagPanel, "Card/Tabs/CraftTab"));
  }
  /// The object named `name` on the bench, or else in the bag grid; null when neither has one.
  GameObject* named(const std::string& name) {
    // The bench is searched first because a stack of three or more has the same name in both
    // grids, and a craft must start from the bench's icon.
    for (engine::ObjectHandle part : {bag->craftPanel, bag->bagPanel})
      if (GameObject* o = world.get(part)->findDeep(name)) return o;
    return nullptr;
  }
  /// Names of the craft grid's filled icons, in grid order.
  std::vector<std::string> craftNames() {
    std::vector<std::string> names;
    for (engine::ObjectHandle page : bag->craftPages)
      for (size_t i = 0; i < 12; ++i) {
        const std::string& n = world.get(page)->child(i)->name();
        // A prefix test: rfind from position 0 matches at the start or not at all, which drops the
        // numbered empty cells.
        if (n.rfind("Gem", 0) == 0) names.push_back(n);
      }
    return names;
  }
  // Unlike craftNames(), this keeps the empty cells' numbers, so a full bag can be compared with
  // gemID cell for cell.
  std::vector<std::string> bagNames() {
    std::vector<std::string> names;
    for (engine::ObjectHandle page : bag->bagPages)
      for (GameObject* cell : world.get(page)->children()) names.push_back(cell->name());
    return names;
  }
  bool inGrid(const std::vector<std::string>& names, const std::string& gem) {
    return std::find(names.begin(), names.end(), gem) != names.end();
  }
};

TEST_F(Bag, CraftingThreeGemsThroughTheBench) {
  // Exactly one craft's worth of gold and gems, so both must end at 0.
  setCoin(1000);
  setBag({{kFire1, 3}});
  openCraft();
  tap(named("Gem_Fire_Level1"));
  GameObject* board = world.get(bag->board);
  EXPECT_EQ(board->child(0)->name(), "GemCircle_Fire_Level1");
  // Child 3 is the output circle; its name is the chosen gem's with the level raised by one.
  EXPECT_EQ(board->child(3)->name(), "GemCircle_Fire_Level2");
  EXPECT_TRUE(board->child(3)->activeSelf()) << "the output shows once a gem is chosen";
  tap(named("CraftButton"));
  // Checked before any time passes: the exchange is made at the press, and the effect merely plays
  // after it.
  EXPECT_EQ(bagAmount(kFire1), 0);
  EXPECT_EQ(bagAmount(kFire2), 1);
  EXPECT_EQ(coin(), 0);
  EXPECT_TRUE(bag->isCraft);
  EXPECT_TRUE(shown(bag->craftEffect));
  EXPECT_EQ(world.get(bag->receivedImage)->getComponent<engine::Image>()->sprite,
            "Sprites\\Gem\\Gem_Fire_Level2");
  // The received panel is up by 1.05 s, and by 2.55 s in total the craft is over and the bench
  // cleared.
  seconds(1.05f);
  EXPECT_TRUE(shown(bag->receivedPanel));
  seconds(1.5f);
  EXPECT_FALSE(bag->isCraft);
  // Cleared circles go back to their numbers, "0" to "3".
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(board->child(k)->name(), std::to_string(k));
  EXPECT_FALSE(inGrid(craftNames(), "Gem_Fire_Level1"));
  EXPECT_FALSE(inGrid(bagNames(), "Gem_Fire_Level1"));
  EXPECT_TRUE(inGrid(bagNames(), "Gem_Fire_Level2"));
}

TEST_F(Bag, CraftIsKeptWholeAtThePressThoughTheScreenGoesAtOnce) {
  setCoin(1000);
  setBag({{kFire1, 3}});
  openCraft();
  tap(named("Gem_Fire_Level1"));
  // Taken after the gem is chosen, so the scan below starts with what the craft press itself
  // writes.
  const size_t since = store->journal().size();
  tap(named("CraftButton"));
  // The player leaves before the crafted gem is shown: gold, gems and the count are kept.
  root->destroy();
  seconds(3);
  // One commit, at the press, with all it changed (a tutorial step may follow on its own).
  const auto journal = store->journal();
  std::vector<Json> crafts;
  for (size_t i = since; i < journal.size(); ++i) {
    const Json line = Json::parse(journal[i]);
    if (line.value("cause", "") == "craft gem Gem_Fire_Level2") crafts.push_back(line);
  }
  // Fatal on failure, because crafts[0] is read next.
  ASSERT_EQ(crafts.size(), 1u);
  for (const char* key : {"Coin", "GemBag", "WeaponUpgradesProcess"})
    EXPECT_TRUE(crafts[0]["changes"].contains(key)) << key;
  EXPECT_EQ(bagAmount(kFire1), 0);
  EXPECT_EQ(bagAmount(kFire2), 1);
  EXPECT_EQ(coin(), 0);
  // Read afresh from the store, so a count held only in memory would not pass.
  EXPECT_EQ(core::readProfile(*store).mark("WeaponUpgradesProcess"), 1);
}

struct Candidate {
  const char* name;
  size_t index;
  int amount;
  bool candidate;
};

class CraftCandidates : public Bag, public testing::WithParamInterface<Candidate> {};

// The cases sit on the edges of the rule: 2 is one short, 3 is just enough, 7 need not divide by
// three, and 40 of a third-level gem still have nothing to become.
TEST_P(CraftCandidates, OnlyStacksOfThreeBelowTheLastLevel) {
  setBag({{GetParam().index, GetParam().amount}});
  const std::string& gem = core::StaticVar::gemID[GetParam().index];
  EXPECT_EQ(inGrid(craftNames(), gem), GetParam().candidate);
  EXPECT_TRUE(inGrid(bagNames(), gem)) << "every stack shows in the bag";
}

// The names become part of the test names, where spaces are not allowed, hence "lastLevel".
INSTANTIATE_TEST_SUITE_P(Stacks, CraftCandidates,
                         testing::Values(Candidate{"two", kFire1, 2, false},
                                         Candidate{"three", kIce1, 3, true},
                                         Candidate{"seven", kIce2, 7, true},
                                         Candidate{"lastLevel", kIce3, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bag, SecondCraftWhileOneRunsDoesNothing) {
  // Enough for three crafts, so the second call at 1 s can be refused only because the first still
  // runs, not for want of gold or gems.
  setCoin(5000);
  setBag({{kFire1, 9}});
  bag->craftAddGem(named("Gem_Fire_Level1")->handle());
  bag->craftGem(bag->board);
  seconds(1);
  bag->craftGem(bag->board);
  EXPECT_EQ(bagAmount(kFire1), 6);
  EXPECT_EQ(bagAmount(kFire2), 1);
  EXPECT_EQ(coin(), 4000);
  // Brings the total to 2.6 s, past the end of the first craft.
  seconds(1.6f);
  // The bench has been cleared: a craft needs a gem on it again.
  bag->craftGem(bag->board);
  EXPECT_EQ(bagAmount(kFire1), 6);
  bag->craftAddGem(named("Gem_Fire_Level1")->handle());
  bag->craftGem(bag->board);
  // The second successful craft: gems go 9, 6, 3 and gold 5000, 4000, 3000.
  EXPECT_EQ(bagAmount(kFire1), 3);
  EXPECT_EQ(coin(), 3000);
}

TEST_F(Bag, CraftRefusals) {
  struct Case {
    const char* name;
    int gold;
    int fire1;
    const char* notice;
  };
  for (const Case& c : {Case{"noGold", 999, 3, "You don't have enough 1000 gold !!!"},
                        Case{"twoGems", 5000, 2, ""}}) {
    setCoin(c.gold);
    // Three gems first, so that the bench offers the stack and it can be chosen. The count is then
    // set to the case's own, and with 2 the craft must go by the bag as it is now, not by the
    // earlier choice.
    setBag({{kFire1, 3}});
    bag->craftAddGem(named("Gem_Fire_Level1")->handle());
    setBag({{kFire1, c.fire1}});
    bag->craftGem(bag->board);
    EXPECT_EQ(notice(), c.notice) << c.name;
    EXPECT_EQ(coin(), c.gold) << c.name;
    EXPECT_EQ(bagAmount(kFire1), c.fire1) << c.name;
    EXPECT_FALSE(bag->isCraft) << c.name;
    // Hidden so that the gold notice is not taken for one from the next case, which expects none.
    world.get(notices->noticationTextPanel)->setActive(false);
  }
  // A third-level gem put on the bench by name has no next level to become.
  setCoin(5000);
  // The bench grid leaves out third-level gems, so the call below goes round it by name. Nine gems
  // and 5000 gold rule out any shortage as the reason for refusal.
  setBag({{kIce3, 9}});
  bag->call("craftAddGem", std::string("Gem_Ice_Level3"));
  bag->craftGem(bag->board);
  EXPECT_EQ(bagAmount(kIce3), 9);
  EXPECT_EQ(coin(), 5000);
}

TEST_F(Bag, AllTwentyFourStacksFit) {
  Json bagJson = Json::parse(stored("GemBag"));
  for (auto& e : bagJson) e["amount"] = 5;
  putText("GemBag", bagJson.dump());
  bag->loadBagUI();
  EXPECT_EQ(bagNames(), core::StaticVar::gemID);
  // The twelfth cell of the second page, position 12 + 11 = 23, holds the last of the 24 stacks.
  GameObject* last = world.get(bag->bagPages[1])->child(11);
  EXPECT_EQ(textOf(last->child(1)), "x5");
  EXPECT_GT(last->child(0)->getComponent<engine::RectTransform>()->sizeDelta.x, 0);
}

TEST_F(Bag, DetailBoxDescribesThePressedStack) {
  setBag({{kIce1, 4}, {kFire2, 1}});
  world.get(bagPanel)->setActive(true);
  GameObject* ice = world.get(bag->bagPanel)->findDeep("Gem_Ice_Level1");
  tap(ice);
  // The pressed cell's own image turns faintly visible at 0.3, while an unpressed one stays at 0.
  EXPECT_EQ(ice->getComponent<engine::Image>()->color.a, 0.3f);
  EXPECT_EQ(
      world.get(bag->bagPanel)->findDeep("Gem_Fire_Level2")->getComponent<engine::Image>()->color.a,
      0.f);
  EXPECT_EQ(text(bag->detailText), core::GemData("Gem_Ice_Level1", 4, "").info);
  EXPECT_EQ(world.get(bag->detailThird)->getComponent<engine::Image>()->sprite,
            "Sprites\\Skill\\Skill_Ice_Level1");
  // An empty cell carries its number and changes nothing.
  GameObject* empty = world.get(bag->bagPages[0])->child(5);
  // Makes sure the cell is empty; tapping a filled one would move the selection and spoil the
  // checks after it.
  ASSERT_EQ(empty->name(), "5");
  tap(empty);
  EXPECT_EQ(ice->getComponent<engine::Image>()->color.a, 0.3f);
  EXPECT_EQ(text(bag->detailText), core::GemData("Gem_Ice_Level1", 4, "").info);
}

TEST_F(Bag, DamagedStoredBagsChangeNothing) {
  struct Case {
    const char* name;
    std::string stored;
  };
  Json shortBag = Json::parse(core::StaticVar::gemSaveDefault);
  // Keeps positions 0 to 4, so the text still parses but position 20 lies past its end. The second
  // case does not parse at all.
  shortBag.erase(shortBag.begin() + 5, shortBag.end());
  for (const Case& c : {Case{"short", shortBag.dump()}, Case{"unreadable", "[{\"type\": "}}) {
    putText("GemBag", c.stored);
    EXPECT_FALSE(bag->addGem(20, 1)) << c.name;
    // Asking for 0 gems still fails: a position that cannot be read is not a stack of 0.
    EXPECT_FALSE(bag->checkGem(20, 0)) << c.name;
    // The damaged text must stay exactly as it was, not be replaced by a default bag.
    EXPECT_EQ(stored("GemBag"), c.stored) << c.name;
    bag->loadBagUI();
    for (const std::string& n : bagNames()) EXPECT_EQ(n.rfind("Gem", 0), std::string::npos);
  }
}

TEST_F(Bag, GemPickerButtons) {
  heroes::HeroController& h = *heroes;
  GameObject& picker = screens::uiNode(*canvas, "GemPicker", {0, 0}, {10, 10});
  // Hidden first, so that its being active later proves sellectSwitch() opened it.
  picker.setActive(false);
  bag->gemPicker = picker.handle();
  h.archerData = h.findHero("Archer_1");
  setBag({{kIce1, 4}});

  bag->call("switchAddGem", std::string("Gem_Bogus_Level1"));
  EXPECT_TRUE(h.findHero("Archer_1")->gem.empty());
  bag->call("switchAddGem", std::string("Gem_Fire_Level1"));
  EXPECT_EQ(notice(), "You have not enough 3 jewels of the same type !!!");

  bag->sellectSwitch();
  EXPECT_TRUE(picker.activeSelf()) << "a tier-1 hero without gems has a free set";
  picker.setActive(false);
  bag->call("switchAddGem", std::string("Gem_Ice_Level1"));
  // A set takes three gems, 4 - 3 = 1, and gives the hero one skill.
  EXPECT_EQ(bagAmount(kIce1), 1);
  ASSERT_EQ(h.findHero("Archer_1")->skill, std::vector<std::string>{"Gem_Ice_Level1"});

  // Set again now that the gems are in, so that sellectSwitch() judges the hero with its one set
  // filled.
  h.archerData = h.findHero("Archer_1");
  world.get(notices->noticationTextPanel)->setActive(false);
  bag->sellectSwitch();
  EXPECT_FALSE(picker.activeSelf());
  EXPECT_EQ(notice(), "You need to unlock more skills to install more jewels !!!");

  bag->call("switchRemoveGem", std::string("Gem_Ice_Level1"));
  // Taking the set out returns one gem of the three, 1 + 1 = 2.
  EXPECT_EQ(bagAmount(kIce1), 2);
  EXPECT_TRUE(h.findHero("Archer_1")->gem.empty());
}

TEST_F(Bag, HeroCardChoosesTheHero) {
  // The hero must be owned before it can be chosen; the card's object name tells which hero it
  // stands for.
  putText("CharacterOwn", "Archer_1,Archer_3");
  GameObject& card = screens::uiNode(*canvas, "Archer_3", {0, 0}, {10, 10});
  bag->call("sellectHero", card.handle());
  EXPECT_EQ(stored("CharacterChoose"), "Archer_3");
}

TEST_F(Bag, DeveloperKeyFillsTheChestElements) {
  frame([](engine::Input& in) { in.keyDown(engine::Key::Num0); });
  for (size_t i = 0; i < core::StaticVar::gemID.size(); ++i) {
    // Part 1 of the name, counting from 0: "Gem_Ice_Level1" gives "Ice".
    const std::string element(core::idPart(core::StaticVar::gemID[i], 1));
    const bool chestElement =
        element == "Ice" || element == "Nature" || element == "Earth" || element == "Light";
    EXPECT_EQ(bagAmount(i), chestElement ? 100 : 0) << core::StaticVar::gemID[i];
  }
  // The grid shows the new gems without a redraw by the test.
  EXPECT_TRUE(inGrid(bagNames(), "Gem_Light_Level3"));
}

}  // namespace
