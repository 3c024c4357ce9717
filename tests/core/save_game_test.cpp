// Tests for SaveGame: first-run values, reads of absent keys, currencies, the tutorial wipe.
#include "core/save_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/currency_display.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"

namespace {

using core::SaveGame;
using core::StaticVar;
using engine::SettingsStore;
using engine::StoreKind;

// The whole store as "kind:value" per key, so any write shows up in a comparison.
using Snapshot = std::map<std::string, std::string>;

// Turns the store into a map that can be compared in one go. The kind is part of the text, so a
// key that changes from int to text shows up even when its digits stay the same.
Snapshot snapshot(const SettingsStore& store) {
  Snapshot s;
  for (const std::string& k : store.keys()) {
    switch (*store.kindOf(k)) {
      case StoreKind::Int:
        s[k] = "int:" + std::to_string(*store.getInt(k));
        break;
      case StoreKind::Float:
        s[k] = "float:" + std::to_string(*store.getFloat(k));
        break;
      case StoreKind::Text:
        // A text the store cannot give back gets a marker, so the key still takes part in the
        // comparison.
        s[k] = "text:" + store.getText(k).value_or("<unreadable>");
        break;
    }
  }
  return s;
}

// `n` comma-separated copies of `flag`. Built by doubling: the long lists are made when the
// tests register, which every test process does, under the sanitizers too.
std::string repeated(char flag, size_t n) {
  std::string out = {flag, ','};
  while (out.size() < 2 * n) out += out;
  // Cuts the doubled text to n flags with n - 1 commas between them. For 3 flags the text grows to
  // "1,1,1,1," and is cut to 5 characters, "1,1,1"; for 0 it becomes empty.
  out.resize(n ? 2 * n - 1 : 0);
  return out;
}

// "1" for the first `done` tutorial steps, "0" after them, `total` entries.
std::string flags(size_t done, size_t total) {
  // Holding done to total keeps the subtraction in the next line from wrapping round, as both are
  // unsigned.
  done = std::min(done, total);
  const std::string ones = repeated('1', done), zeros = repeated('0', total - done);
  // The joining comma is needed just when both parts have entries: flags(2, 4) is "1,1" + "," +
  // "0,0", while flags(59, 59) must not end in a comma.
  return ones + (done && done < total ? "," : "") + zeros;
}

// Gives a list of finished steps with one left open, counted from 0. An entry takes two
// characters, flag and comma, so step 1 is at index 2 and withOpenStep(1, 3) is "1,0,1". A step
// past the end leaves the whole list finished.
std::string withOpenStep(size_t step, size_t total) {
  std::string out = repeated('1', total);
  if (step < total) out[2 * step] = '0';
  return out;
}

// One launch: a world whose start-up created the save object on `store`.
struct Launch {
  // Adding the component is what runs the start-up work on the store. The store is borrowed and
  // must outlive the launch.
  explicit Launch(SettingsStore& store) {
    world.setSettings(&store);
    engine::GameObject& obj = world.create("Save");
    handle = obj.handle();
    save = &obj.addComponent<SaveGame>(store);
  }
  engine::World world;
  // Lets a test ask whether the save object still exists without touching a pointer that may
  // dangle.
  engine::ObjectHandle handle;
  SaveGame* save = nullptr;
};

// Gives the contents that a first launch writes into an empty store, as the yardstick for tests
// that expect a wipe. The launch ends on return, which frees the single instance for the next one.
Snapshot freshStore() {
  auto store = SettingsStore::openInMemory();
  Launch launch(*store);
  // With another save object alive this one would be a duplicate and write nothing, so the
  // snapshot would be empty and mislead the tests that use it.
  if (SaveGame::instance != launch.save) ADD_FAILURE() << "another save object was alive";
  return snapshot(*store);
}

class SaveGameTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    // Made before this test's save object exists: a second one would do nothing.
    fresh = freshStore();
    launch = std::make_unique<Launch>(*store);
    save = launch->save;
  }
  // Verbosity is global to the process, so it is put back for the tests that follow.
  void TearDown() override { engine::setVerbose(true); }

  // Declared before the launch so that it is destroyed after it, since the save object works on
  // this store by reference.
  std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
  std::unique_ptr<Launch> launch;
  SaveGame* save = nullptr;
  Snapshot fresh;
};

// --- First-run values ---

struct FreshKey {
  const char* key;
  StoreKind kind;
  // Kept as text so that one table can hold both kinds; integers are turned into decimal text
  // before comparing.
  std::string value;  // integers in decimal
  bool json;
};

TEST_F(SaveGameTest, FreshStoreHoldsExactlyTheFirstRunValues) {
  const std::vector<FreshKey> expected = {
      {"Name", StoreKind::Text, "", false},
      {"Coin", StoreKind::Int, "1000", false},
      {"Diamond", StoreKind::Int, "0", false},
      {"LevelCampaign", StoreKind::Int, "0", false},
      {"HighScore", StoreKind::Int, "0", false},
      {"CharacterChoose", StoreKind::Text, "Archer_1", false},
      {"CharacterOwn", StoreKind::Text, "Archer_1", false},
      {"Turtorial", StoreKind::Text, StaticVar::turtorialKey, false},
      {"LevelSave", StoreKind::Text, StaticVar::levelDefault, true},
      {"Notication", StoreKind::Int, "0", false},
      {"ItemOwn", StoreKind::Text, StaticVar::itemSaveDefault, true},
      {"GemBag", StoreKind::Text, StaticVar::gemSaveDefault, true},
      {"CharacterSave", StoreKind::Text, StaticVar::archerInforDefault, true},
      {"DailySave", StoreKind::Text, "0_0_0", false},
      {"StarEarn", StoreKind::Int, "0", false},
      {"TurtorialUpgrades", StoreKind::Text, StaticVar::turtorialKeyUpgrades, false},
      // Settings read 0 as on; these start off.
      {"ReduceMotion", StoreKind::Int, "1", false},
      {"LargeText", StoreKind::Int, "1", false},
  };
  for (const FreshKey& e : expected) {
    SCOPED_TRACE(e.key);
    // Checks presence and kind at once, as an absent key has no kind. It is an assertion because
    // the reads below dereference their results.
    ASSERT_EQ(store->kindOf(e.key), e.kind);
    if (e.kind == StoreKind::Int) {
      EXPECT_EQ(std::to_string(*store->getInt(e.key)), e.value);
    } else {
      EXPECT_EQ(*store->getText(e.key), e.value);
    }
    if (e.json) {
      // Exceptions are off, so a broken default is reported as a failed check under its key and
      // does not end the test by throwing.
      const nlohmann::json parsed = nlohmann::json::parse(*store->getText(e.key), nullptr, false);
      EXPECT_FALSE(parsed.is_discarded());
      EXPECT_TRUE(parsed.is_array() || parsed.is_object());
    }
  }
  // Settings switches stay absent (all on), and nothing else is written.
  for (const char* off : {"Music", "Sound", "Vibration"}) EXPECT_FALSE(store->has(off)) << off;
  // The table lists distinct keys and the loop has found them all, so an equal count means that no
  // further key was written.
  EXPECT_EQ(store->keys().size(), expected.size());
  EXPECT_EQ(save->key, StaticVar::keySaveGame);
}

TEST_F(SaveGameTest, SecondStartOnFreshStoreChangesNothing) {
  const Snapshot before = snapshot(*store);
  // The first launch has to end before the next starts; otherwise the new save object would remove
  // itself as a duplicate and the test would pass without checking anything.
  launch.reset();
  Launch again(*store);
  EXPECT_EQ(snapshot(*store), before);
}

// Sets values that differ from the first-run ones, so a default written over them would show.
// "StarEarn" is present and the tutorial is finished, which rules out both the starter gold and
// the wipe for a gold of 250.
TEST_F(SaveGameTest, SecondStartKeepsProgressAndPaysNoStarterGold) {
  // A player who finished the tutorial, spent gold and moved on.
  store->setText("Turtorial", flags(59, 59));
  store->setInt("Coin", 250);
  store->setInt("Diamond", 7);
  store->setInt("StarEarn", 3);
  store->setInt("LevelCampaign", 12);
  store->setText("CharacterChoose", "Archer_3");
  store->setText("CharacterOwn", "Archer_1,Archer_3");
  store->setText("DailySave", "2_1_5");
  store->setInt("Music", 1);
  store->setInt("TutorialFinish", 1);
  const Snapshot before = snapshot(*store);
  launch.reset();
  Launch again(*store);
  EXPECT_EQ(snapshot(*store), before);
}

struct StarterCase {
  const char* name;
  std::optional<int> coin;
  // nullopt leaves the key absent, which is not the same as 0: an absent "StarEarn" marks a save
  // that has not had its starter gold.
  std::optional<int> starEarn;
  int coinAfter;
  int starEarnAfter;
};
void PrintTo(const StarterCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveGameStarterGold : public testing::TestWithParam<StarterCase> {};

// The starter gold is added on top of what is there, once. A purse of 999 becomes 1999, while 1000
// is enough to get nothing. Either way "StarEarn" is then stored as 0, and its presence stops a
// later launch from paying again.
TEST_P(SaveGameStarterGold, PaidOnlyWhenStarEarnIsAbsentAndGoldIsShort) {
  const StarterCase& c = GetParam();
  auto store = SettingsStore::openInMemory();
  // A finished tutorial, so the launch does not wipe what is set up here.
  store->setText("Turtorial", flags(59, 59));
  if (c.coin) store->setInt("Coin", *c.coin);
  // Setting this to 0 is enough to count as paid, as the "AlreadyPaidAndSpent" row shows with its
  // 300 gold unchanged.
  if (c.starEarn) store->setInt("StarEarn", *c.starEarn);
  engine::setVerbose(false);
  Launch launch(*store);
  engine::setVerbose(true);
  EXPECT_EQ(store->getInt("Coin"), c.coinAfter);
  EXPECT_EQ(store->getInt("StarEarn"), c.starEarnAfter);
}

INSTANTIATE_TEST_SUITE_P(SaveGame, SaveGameStarterGold,
                         testing::Values(StarterCase{"NoGoldYet", std::nullopt, std::nullopt, 1000,
                                                     0},
                                         StarterCase{"SomeGold", 300, std::nullopt, 1300, 0},
                                         StarterCase{"JustShort", 999, std::nullopt, 1999, 0},
                                         StarterCase{"Exactly1000", 1000, std::nullopt, 1000, 0},
                                         StarterCase{"Rich", 5000, std::nullopt, 5000, 0},
                                         StarterCase{"AlreadyPaidAndSpent", 300, 0, 300, 0},
                                         StarterCase{"AlreadyPaidWithStars", 0, 4, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reads, writes, reset ---

TEST_F(SaveGameTest, AbsentKeysReadAsNeutralValuesAndAreNotCreated) {
  // The integer argument picks the overload that reads a number; it is not a fallback value, so
  // asking with 7 still gives 0.
  EXPECT_EQ(save->getKey("NoSuchKey", 7), 0);
  EXPECT_EQ(save->getKey("NoSuchKey"), std::nullopt);
  EXPECT_EQ(save->getKey("Music", 1), 0);
  EXPECT_FALSE(save->checkKey("NoSuchKey"));
  EXPECT_FALSE(save->checkKey("Music"));
  // A key of the other kind reads as absent too.
  EXPECT_EQ(save->getKey("Coin"), std::nullopt);
  EXPECT_EQ(save->getKey("CharacterChoose", 5), 0);
}

TEST_F(SaveGameTest, SetKeyStoresEachKindAndResetClearsEverything) {
  EXPECT_TRUE(save->setKey("on", "SomeServiceFlag"));
  EXPECT_TRUE(save->setKey(1, "Vibration"));
  EXPECT_TRUE(save->setKey(std::string_view(""), "Empty"));
  EXPECT_EQ(save->getKey("SomeServiceFlag"), "on");
  EXPECT_EQ(save->getKey("Vibration", 0), 1);
  // An empty text is a stored value, so the key counts as present.
  EXPECT_TRUE(save->checkKey("Empty"));
  EXPECT_EQ(save->getKey("Empty"), "");

  // Written straight to the store to show that a reset also clears keys that were not set through
  // the save object.
  store->setInt("SomeMissionKey", 3);
  save->reset();
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(save->getKey("Coin", 0), 0);
  // The profile held in memory has to follow the store; otherwise the old gold could still be
  // spent after a reset.
  EXPECT_EQ(save->profile().coin, 0);
}

// The profile's keys change only through the ledger: a write on its own would leave the profile
// and the save telling different stories.
TEST_F(SaveGameTest, ProfileKeysAreRefusedOnTheirOwnAndReadFromTheProfile) {
  // A mix of numbers, texts and marks, tried with both overloads of setKey, so a refusal cannot be
  // due to the kind of value alone.
  const std::vector<std::string> keys = {"Coin", "CharacterChoose", "LevelSave", "TutorialFinish",
                                         "HeadShotTimesProcess"};
  const auto before = snapshot(*store);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(save->setKey(7, key));
    EXPECT_FALSE(save->setKey("x", key));
  }
  EXPECT_EQ(snapshot(*store), before);
  // The key belongs to the profile but has no stored value yet, and checkKey must tell these two
  // things apart.
  EXPECT_FALSE(save->checkKey("Version")) << "written later in play, absent until then";
  EXPECT_FALSE(save->checkKey("TutorialFinish"));
  // The same keys go through when they change inside a commit, after which the store and the save
  // object's reads must agree.
  ASSERT_TRUE(save->commit("choose", [](core::Profile& p) {
    p.characterChoose = "Archer_2";
    p.version = "1";
    core::setMark(p, "TutorialFinish", 1);
    return true;
  }));
  EXPECT_TRUE(save->checkKey("Version"));
  EXPECT_EQ(save->getKey("CharacterChoose"), "Archer_2");
  EXPECT_EQ(store->getText("CharacterChoose"), "Archer_2");
  EXPECT_TRUE(save->checkKey("TutorialFinish"));
  EXPECT_EQ(save->getKey("TutorialFinish", 0), 1);
}

// --- Currencies ---

// Records what reaches the screen, in order.
class RecordingDisplay : public engine::Component, public core::CurrencyDisplay {
 public:
  void setpoolDiamondGold(int kind, int amount) override {
    calls.push_back("pool " + std::to_string(kind) + " " + std::to_string(amount));
  }
  void setCoin() override { calls.push_back("coin"); }
  void setDiamond() override { calls.push_back("diamond"); }
  std::vector<std::string> calls;
};

enum class Currency { Gold, Diamond };

struct ChangeCase {
  const char* name;
  Currency currency;
  std::optional<int> balance;  // nullopt: the key is absent
  // Negative to spend, positive to earn.
  int change;
  bool ok;
  std::optional<int> after;  // nullopt: still absent
  std::vector<std::string> calls;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveGameChange : public SaveGameTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(SaveGameChange, AppliesOrRefusesAndTellsTheScreen) {
  const ChangeCase& c = GetParam();
  const char* key = c.currency == Currency::Gold ? "Coin" : "Diamond";
  // The balance is written straight to the store, past the ledger, and so must be followed by a
  // reload.
  if (c.balance)
    store->setInt(key, *c.balance);
  else
    store->remove(key);
  // Without this the ledger would go on with the balance it read at launch, and the change would
  // be applied to that one.
  save->ledger()->reload();
  // Taken after the balance is set up and before the change, and without the tested key, so that
  // it shows side effects on other keys.
  const Snapshot others = [&] {
    Snapshot s = snapshot(*store);
    s.erase(key);
    return s;
  }();
  auto& display = launch->world.create("Display").addComponent<RecordingDisplay>();
  save->setCurrencyDisplay(display);

  const bool ok =
      c.currency == Currency::Gold ? save->changeCoin(c.change) : save->changeDiamond(c.change);

  EXPECT_EQ(ok, c.ok);
  if (c.after) {
    // The kind is checked as well as the number, since a currency written back as float or text
    // would no longer read as one.
    EXPECT_EQ(store->kindOf(key), StoreKind::Int);
    EXPECT_EQ(store->getInt(key), *c.after);
  } else {
    // A refused spend from an absent balance must not leave a 0 behind.
    EXPECT_FALSE(store->has(key));
  }
  EXPECT_EQ(display.calls, c.calls);
  Snapshot now = snapshot(*store);
  now.erase(key);
  EXPECT_EQ(now, others);
}

// Spending tells the screen twice, first the amount that leaves and then the new balance; earning
// just refreshes the balance, and a refusal is silent. INT_MIN asks for 2147483648, one more than
// the largest purse, so it fails even at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    SaveGame, SaveGameChange,
    testing::Values(
        ChangeCase{"GoldSpendWhole", Currency::Gold, 500, -500, true, 0, {"pool 0 -500", "coin"}},
        ChangeCase{"GoldSpendShortByOne", Currency::Gold, 499, -500, false, 499, {}},
        ChangeCase{
            "GoldSpendFromAbsent", Currency::Gold, std::nullopt, -1, false, std::nullopt, {}},
        ChangeCase{"GoldSpendPart", Currency::Gold, 1000, -300, true, 700, {"pool 0 -300", "coin"}},
        ChangeCase{"GoldEarn", Currency::Gold, 1000, 250, true, 1250, {"coin"}},
        // Nothing changes, so nothing is written or redrawn.
        ChangeCase{"GoldEarnZero", Currency::Gold, 40, 0, true, 40, {}},
        ChangeCase{"GoldEarnIntoAbsent", Currency::Gold, std::nullopt, 5, true, 5, {"coin"}},
        ChangeCase{"GoldSpendIntMin", Currency::Gold, INT_MAX, INT_MIN, false, INT_MAX, {}},
        // The purse is held to the 32-bit range the save keeps (one log line).
        ChangeCase{"GoldEarnPastIntMax", Currency::Gold, INT_MAX - 1, 5, true, INT_MAX, {"coin"}},
        ChangeCase{
            "DiamondSpendWhole", Currency::Diamond, 30, -30, true, 0, {"pool 1 -30", "diamond"}},
        ChangeCase{"DiamondSpendShortByOne", Currency::Diamond, 29, -30, false, 29, {}},
        ChangeCase{"DiamondEarn", Currency::Diamond, 0, 10, true, 10, {"diamond"}},
        ChangeCase{"DiamondEarnZero", Currency::Diamond, 3, 0, true, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveGameTest, ChangesWorkWithNoDisplay) {
  ASSERT_EQ(save->currencyDisplay(), nullptr);
  // Spends the whole first-run gold, so the next line tries to take 1 from an empty purse.
  EXPECT_TRUE(save->changeCoin(-1000));
  EXPECT_FALSE(save->changeCoin(-1));
  EXPECT_TRUE(save->changeDiamond(2));
  EXPECT_EQ(store->getInt("Coin"), 0);
  EXPECT_EQ(store->getInt("Diamond"), 2);
}

TEST_F(SaveGameTest, CheckIgnoresTheSignOfTheAmount) {
  struct Row {
    int balance;
    int amount;
    bool enough;
  };
  // 499, 500 and 501 against 500 pin down that an exact balance is enough. The INT_MIN row asks
  // for 2147483648 and must fail against INT_MAX by one, which a plain int could not work out
  // without overflow.
  const std::vector<Row> rows = {{0, 0, true},
                                 {0, 1, false},
                                 {499, 500, false},
                                 {500, 500, true},
                                 {501, 500, true},
                                 {INT_MAX, INT_MIN, false},
                                 {INT_MAX, INT_MAX, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE("balance " + std::to_string(r.balance) + " amount " + std::to_string(r.amount));
    store->setInt("Coin", r.balance);
    store->setInt("Diamond", r.balance);
    // The checks answer from the profile, so it has to be read again after the two direct writes.
    save->ledger()->reload();
    // INT_MIN has no positive twin; its own row covers it.
    const int flipped = r.amount == INT_MIN ? r.amount : -r.amount;
    EXPECT_EQ(save->checkGold(r.amount), r.enough);
    EXPECT_EQ(save->checkGold(flipped), save->checkGold(r.amount));
    EXPECT_EQ(save->checkRuby(r.amount), r.enough);
    EXPECT_EQ(save->checkRuby(flipped), save->checkRuby(r.amount));
  }
  // With both keys gone the balances count as 0: an amount of 0 is covered and 1 is not, whichever
  // sign it has.
  store->remove("Coin");
  store->remove("Diamond");
  save->ledger()->reload();
  EXPECT_TRUE(save->checkGold(0));
  EXPECT_FALSE(save->checkGold(-1));
  EXPECT_FALSE(save->checkRuby(1));
}

// --- The first-play tutorial check ---

struct TutorialCase {
  const char* name;
  std::string flags;
  // What checkTutorial returns. It is separate from wiped because an open first step gives false
  // but leaves the save alone.
  bool complete;
  bool wiped;
};
void PrintTo(const TutorialCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveGameTutorial : public SaveGameTest, public testing::WithParamInterface<TutorialCase> {};

// Sorts tutorial flags into three outcomes by the steps counted from 0. With step 0 open nothing
// has been played, so the save is kept; with step 0 done and one of steps 1 to 28 open it is
// wiped; with those 29 done the tutorial is complete, whatever the later steps say.
TEST_P(SaveGameTutorial, FinishedKeptOpenStepWipes) {
  const TutorialCase& c = GetParam();
  // Progress that a wipe would take away.
  store->setInt("Coin", 4321);
  store->setInt("StarEarn", 9);
  store->setText("CharacterOwn", "Archer_1,Archer_2");
  // The finish marker lets short or empty lists count as complete here. Without it "1,1,1" leads
  // to a wipe, which the test on unreadable flags covers.
  store->setInt("TutorialFinish", 1);
  store->setText("MissionProgress", "3_4");
  store->setText("Turtorial", c.flags);
  // Has to follow the direct writes above, so that an untouched save is compared with exactly what
  // the check was given.
  const Snapshot before = snapshot(*store);

  EXPECT_EQ(save->checkTutorial(), c.complete);
  // A wipe must end in the same state as a first launch. "MissionProgress" is no first-run key, so
  // it has to be gone and not merely reset.
  EXPECT_EQ(snapshot(*store), c.wiped ? fresh : before);
}

// Blanks, tabs and line ends around a flag are ignored, so "1, 0 ,1" has step 1 open and is wiped.
// Steps 28 and 29 mark the border: the first still counts as unfinished, the second no longer
// does.
INSTANTIATE_TEST_SUITE_P(
    SaveGame, SaveGameTutorial,
    testing::Values(TutorialCase{"FirstStepOpen", "0,1,1", false, false},
                    TutorialCase{"FirstStepOpenOthersToo", flags(0, 59), false, false},
                    TutorialCase{"FirstStepOpenPadded", " 0 ,0", false, false},
                    TutorialCase{"FreshFlags", StaticVar::turtorialKey, false, true},
                    TutorialCase{"SecondStepOpen", withOpenStep(1, 59), false, true},
                    TutorialCase{"Step28Open", withOpenStep(28, 59), false, true},
                    TutorialCase{"OpenStepPadded", "1, 0 ,1", false, true},
                    TutorialCase{"OpenStepWithTabAndNewline", "1,1\t,0\r\n", false, true},
                    TutorialCase{"Step29OpenOnly", withOpenStep(29, 59), true, false},
                    TutorialCase{"First29DoneRestOpen", flags(29, 59), true, false},
                    TutorialCase{"AllDone", flags(59, 59), true, false},
                    TutorialCase{"Exactly29Done", flags(29, 29), true, false},
                    TutorialCase{"PaddedDone", " 1 , 1", true, false},
                    TutorialCase{"EmptyText", "", true, false},
                    TutorialCase{"EmptyEntries", "1,,1", true, false},
                    // Only the steps that matter are read, however long the list.
                    TutorialCase{"LongListStep1Open", withOpenStep(1, 400000), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Flags with no open step that are no clean list cannot say whether the tutorial was played:
// the finish marker does.
TEST_F(SaveGameTest, UnreadableFlagsWithNoOpenStepAskTheFinishMarker) {
  struct Case {
    const char* name;
    std::string flags;
    bool finishStored;
    bool complete;
  };
  // The garbage row starts from a finished list, since step 99 lies past its 29 entries, and then
  // puts "?" at index 20, which is entry 10. The clean row is complete without the marker, so the
  // marker matters just for lists that cannot be relied on.
  const Case cases[] = {
      {"ShortWithMarker", "1,1,1", true, true},
      {"ShortWithoutMarker", "1,1,1", false, false},
      {"GarbageWithoutMarker", withOpenStep(99, 29).replace(20, 1, "?"), false, false},
      {"CleanWithoutMarker", flags(29, 62), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One save object serves the whole table, so a case begins by emptying the store and writing
    // the first-run values again.
    store->clear();
    save->defaultKey();
    store->setInt("Coin", 4321);
    if (c.finishStored) store->setInt("TutorialFinish", 1);
    store->setText("Turtorial", c.flags);
    const Snapshot before = snapshot(*store);
    testing::internal::CaptureStderr();
    EXPECT_EQ(save->checkTutorial(), c.complete);
    const std::string err = testing::internal::GetCapturedStderr();
    // An incomplete answer here goes with a wipe, which also takes the 4321 gold back to the
    // first-run 1000.
    EXPECT_EQ(snapshot(*store), c.complete ? before : fresh);
    const bool clean = c.flags == flags(29, 62);
    // A list that is too short or damaged is reported even when the marker settles the matter; the
    // clean one must pass without that error.
    EXPECT_EQ(err.find("SAVE: error: \"Turtorial\"") != std::string::npos, !clean) << err;
  }
}

TEST(SaveGameLaunch, UnfinishedTutorialFromLastSessionStartsOverFresh) {
  // Made before the launches below, since two save objects cannot be at work at the same time.
  const Snapshot fresh = freshStore();
  auto store = SettingsStore::openInMemory();
  { Launch first(*store); }
  // Step 5 open after finished ones means the tutorial was left midway, so the next launch has to
  // wipe the save by itself, without a call to checkTutorial from the test.
  store->setText("Turtorial", withOpenStep(5, 59));
  store->setInt("Coin", 20);
  store->setInt("LevelCampaign", 3);
  store->setInt("TutorialFinishEarn", 1);
  engine::setVerbose(false);
  Launch next(*store);
  engine::setVerbose(true);
  EXPECT_EQ(snapshot(*store), fresh);
}

// The counterpart of the test above: with step 0 still open the launch keeps even the 20 gold.
// "StarEarn" was stored by the first launch, so no starter gold is added to it.
TEST(SaveGameLaunch, OpenFirstStepFromLastSessionIsLeftAlone) {
  auto store = SettingsStore::openInMemory();
  { Launch first(*store); }
  store->setText("Turtorial", flags(0, 59));
  store->setInt("Coin", 20);
  store->setInt("TutorialFinishEarn", 1);
  const Snapshot before = snapshot(*store);
  Launch next(*store);
  EXPECT_EQ(snapshot(*store), before);
}

// --- One save object per launch ---

TEST(SaveGameInstance, DuplicateRemovesItselfAndDoesNothing) {
  auto store = SettingsStore::openInMemory();
  // The duplicate gets an empty store of its own, so a write by it would show there even if the
  // first store stayed the same.
  auto other = SettingsStore::openInMemory();
  Launch launch(*store);
  ASSERT_EQ(SaveGame::instance, launch.save);
  const Snapshot before = snapshot(*store);

  engine::GameObject& dup = launch.world.create("Save2");
  const engine::ObjectHandle dupHandle = dup.handle();
  dup.addComponent<SaveGame>(*other);
  // The duplicate has queued its own removal; the flush makes that visible through its handle.
  launch.world.flushDestroyed();

  EXPECT_EQ(SaveGame::instance, launch.save);
  EXPECT_EQ(launch.world.get(dupHandle), nullptr);
  EXPECT_NE(launch.world.get(launch.handle), nullptr);
  // The copy wrote no first-run values anywhere.
  EXPECT_TRUE(other->keys().empty());
  EXPECT_EQ(snapshot(*store), before);

  // Destroying the real save object has to clear the instance pointer, or a later launch would see
  // its own save object as a duplicate.
  launch.world.get(launch.handle)->destroy();
  launch.world.flushDestroyed();
  EXPECT_EQ(SaveGame::instance, nullptr);
}

}  // namespace
