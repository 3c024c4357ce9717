// Tests for the player's profile read from the save and the ledger that commits its changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ledger.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A save on disk with the first-run values, which tests then edit as a person would with the
// sqlite3 shell.
class ProfileTest : public testing::Test {
 protected:
  // Builds a fresh save file in a folder named after the process and the running test. Because it
  // clears the folder first it can be called again within a test, which the table of tampered
  // values relies on.
  void SetUp() override {
    dir =
        fs::temp_directory_path() / ("bowrider-profile-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "save.db";
    {
      // The inner block closes the store before a test opens the file again. Inside it the world
      // goes first, then the store its save object refers to.
      auto store = engine::SettingsStore::open(path);
      engine::World world;
      world.create("Save").addComponent<core::SaveGame>(*store).defaultKey();
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs `sql` on the file, outside the game.
  void shell(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    // SQLite allocated the message, so it is released with SQLite's own function, which accepts
    // null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The profile as the game reads it, and what it said while reading.
  core::Profile read(std::string* log = nullptr) {
    auto store = engine::SettingsStore::open(path);
    // Capturing begins after the store is open, so the text holds what reading the profile said
    // and nothing from opening the file.
    testing::internal::CaptureStderr();
    core::Profile p = core::readProfile(*store);
    const std::string said = testing::internal::GetCapturedStderr();
    if (log) *log = said;
    return p;
  }

  fs::path dir;
  fs::path path;
};

// Covers the two ways a damaged number is treated. One that still has a numeric meaning is mended
// and the mended value used; one with none reads as 0 and its key goes into unreadable, which
// blocks later writes to it.
TEST_F(ProfileTest, TamperedValuesAreReadWithOneLineNamingTheKeyAndWhatIsUsed) {
  struct Case {
    const char* name;
    const char* sql;   // what the hand edit does
    int32_t coin;      // what the purse reads as
    bool kept;         // "Coin" is kept as stored and changes to it refused
    const char* said;  // part of the log line; "" when nothing is said
  };
  // Fractions are cut (123.5 gives 123), negatives rise to 0, and numbers beyond 32 bits drop to
  // 2147483647. The "wide" value is 2 to the 40th, which SQLite's integers hold but the purse does
  // not. Text made of digits still counts as a number.
  const Case cases[] = {
      {"whole", "UPDATE store SET value = 123 WHERE key = 'Coin'", 123, false, ""},
      {"fraction", "UPDATE store SET kind = 'float', value = 123.5 WHERE key = 'Coin'", 123, false,
       "\"Coin\" holds the number 123.5; 123 is used"},
      {"huge", "UPDATE store SET kind = 'float', value = 1e300 WHERE key = 'Coin'", INT_MAX, false,
       "2147483647 is used"},
      {"digits", "UPDATE store SET kind = 'text', value = '4567' WHERE key = 'Coin'", 4567, false,
       "\"Coin\" holds the text \"4567\"; 4567 is used"},
      {"negative", "UPDATE store SET value = -50 WHERE key = 'Coin'", 0, false,
       "\"Coin\" holds -50; 0 is used"},
      {"wide", "UPDATE store SET value = 1099511627776 WHERE key = 'Coin'", INT_MAX, false,
       "\"Coin\" holds 1099511627776; 2147483647 is used"},
      {"text", "UPDATE store SET kind = 'text', value = 'lots' WHERE key = 'Coin'", 0, true,
       "\"Coin\" holds the text \"lots\", which cannot be read; it is kept as stored"},
      {"blob", "UPDATE store SET value = x'00ff' WHERE key = 'Coin'", 0, true,
       "\"Coin\" holds a value of another type, which cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has called this once already; calling it again gives the case a new file
    // without the edit of the case before.
    SetUp();
    shell(c.sql);
    std::string log;
    const core::Profile p = read(&log);
    EXPECT_EQ(p.coin, c.coin);
    EXPECT_EQ(p.unreadable.count("Coin"), c.kept ? 1u : 0u);
    // An empty expectation is strict: a sound value must not produce a single line of log.
    if (*c.said)
      EXPECT_NE(log.find(c.said), std::string::npos) << log;
    else
      EXPECT_EQ(log, "");
  }
}

TEST_F(ProfileTest, StructuredValuesAreCheckedEntryByEntry) {
  // Damages several keys in one go. In "GemBag" the amount 2147483653 is 6 above the 32-bit limit
  // and -3 is below zero, so entries 1 and 2 test both ends of the range.
  shell(
      "UPDATE store SET kind = 'int', value = 5 WHERE key = 'DailySave';"
      "UPDATE store SET value = json_set(value, '$[0].Level[3].Star', -50) WHERE key = "
      "'LevelSave';"
      "UPDATE store SET value = json_set(value, '$[1].amount', 2147483653, '$[2].amount', -3) "
      "WHERE key = 'GemBag';"
      "UPDATE store SET value = 5000 WHERE key = 'LevelCampaign';"
      "INSERT INTO store VALUES ('LevelUpProcess', 'int', 4), ('LevelUp', 'int', -1),"
      " ('PowerUpProcess', 'text', 'x'), ('PowerUp', 'float', 2.5);");
  std::string log;
  const core::Profile p = read(&log);

  // The daily record is no one's property: it starts again, said once.
  EXPECT_EQ(p.daily.text(), "0_0_0");
  EXPECT_NE(log.find("\"DailySave\" holds 5; a new record from the first day is used"),
            std::string::npos);
  // Stars out of range are held to 0..3: winning the level later adds what it really earns.
  EXPECT_EQ(p.levelSave.star(3), 0);
  EXPECT_NE(log.find("the stars of level 3 is -50; 0 is used"), std::string::npos);
  // The map has 300 levels: a win of the last opens "300", and nothing lies past it.
  EXPECT_EQ(p.levelCampaign, 300);
  EXPECT_NE(log.find("\"LevelCampaign\" holds 5000; 300 is used"), std::string::npos);
  EXPECT_EQ(p.gemBag[1].amount, INT_MAX);
  EXPECT_EQ(p.gemBag[2].amount, 0);
  // A claimed count that had to be mended reads as the progress: no level pays twice.
  EXPECT_EQ(p.mark("LevelUpProcess"), 4);
  // The claimed count was stored as -1, so it takes the 4 of "LevelUpProcess".
  EXPECT_EQ(p.mark("LevelUp"), 4);
  EXPECT_EQ(p.mark("PowerUpProcess"), 0);
  // The progress beside this one is the text "x" and reads as 0, while the claimed 2.5 reads as
  // INT_MAX, which no 32-bit progress can exceed.
  EXPECT_EQ(p.mark("PowerUp"), INT_MAX);
  // All of these could be mended, so none of the keys is locked. The streamed part is evaluated
  // when the check fails, which is when the set has a first element to show.
  EXPECT_TRUE(p.unreadable.empty()) << *p.unreadable.begin();
}

TEST_F(ProfileTest, AValueThatCannotBeReadIsNeverWrittenOver) {
  shell(
      "UPDATE store SET value = '[{\"ID\":\"Archer_1\",\"Level\":\"ten\"}]' WHERE key = "
      "'CharacterSave';"
      "UPDATE store SET value = 'not json' WHERE key = 'GemBag';");
  auto store = engine::SettingsStore::open(path);
  testing::internal::CaptureStderr();
  core::Ledger ledger(*store, core::readProfile(*store));
  // The raw texts are kept to show at the end that the damaged values are still stored exactly as
  // they were found.
  const std::string roster = store->getText("CharacterSave").value();
  const std::string bag = store->getText("GemBag").value();

  // The change touches the unreadable roster and the gold together. Refusing it has to drop both
  // halves, or the player would pay for a level that was not saved.
  EXPECT_FALSE(ledger.commit("level up Archer_1", [](core::Profile& p) {
    p.heroes[0].level += 1;
    return core::spend(p, core::Currency::Gold, 100);
  }));
  EXPECT_FALSE(ledger.commit("gem", [](core::Profile& p) { return core::addGems(p, 0, 3); }));
  // What does not touch them still commits.
  EXPECT_TRUE(ledger.commit("gold", [](core::Profile& p) {
    core::earn(p, core::Currency::Gold, 5);
    return true;
  }));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("level up Archer_1 refused: \"CharacterSave\" could not be read"),
            std::string::npos);
  EXPECT_EQ(store->getText("CharacterSave"), roster);
  EXPECT_EQ(store->getText("GemBag"), bag);
  // 1000 from the first run plus the 5 just earned; the 100 gold of the refused level up was not
  // taken.
  EXPECT_EQ(store->getInt("Coin"), 1005);
}

// Reads the profile and turns it back into stored form without committing, key by key. A
// difference here would mean that a commit could change the shape of a value the player never
// touched.
TEST_F(ProfileTest, WrittenBackEveryKeyKeepsItsKindAndShape) {
  auto store = engine::SettingsStore::open(path);
  const core::Profile p = core::readProfile(*store);
  for (std::string_view key : core::profileKeys()) {
    SCOPED_TRACE(std::string(key));
    const auto kind = store->kindOf(key);
    if (!kind) continue;  // "Version" and "DateMission" come later in play
    if (*kind == engine::StoreKind::Int) {
      EXPECT_EQ(core::storedCount(p, key), store->getInt(key));
      continue;
    }
    const std::string stored = store->getText(key).value();
    const std::string written = core::storedText(p, key);
    // Parsing with exceptions off marks plain text such as "Archer_1" as discarded instead of
    // throwing. Such text must match byte for byte, while JSON is compared by content.
    const auto a = nlohmann::json::parse(stored, nullptr, false);
    if (a.is_discarded())
      EXPECT_EQ(written, stored);
    else
      EXPECT_EQ(nlohmann::json::parse(written), a);  // the same JSON, keys in any order
  }
}

TEST_F(ProfileTest, ACommitWritesWhatChangedWithItsCauseAndARereadEqualsIt) {
  auto store = engine::SettingsStore::open(path);
  core::Ledger ledger(*store, core::readProfile(*store));
  // The change function works on a copy of the profile; returning true asks the ledger to store
  // the differences. Here 1000 - 600 leaves 400 gold, one hero is added and a mark goes from
  // absent to 1.
  ASSERT_TRUE(ledger.commit("buy hero Archer_2 for gold", [](core::Profile& p) {
    if (!core::spend(p, core::Currency::Gold, 600)) return false;
    p.characterOwn.push_back("Archer_2");
    core::addToMark(p, "ManyFacedGodProcess", 1);
    return true;
  }));
  EXPECT_EQ(store->getInt("Coin"), 400);
  EXPECT_EQ(store->getText("CharacterOwn"), "Archer_1,Archer_2");
  // The profile in memory and one read afresh from the store must agree, or the next launch would
  // show something else than this one.
  EXPECT_EQ(core::readProfile(*store), ledger.profile());

  const auto journal = store->journal();
  ASSERT_EQ(journal.size(), 1u);
  const auto line = nlohmann::json::parse(journal[0]);
  EXPECT_EQ(line["cause"], "buy hero Archer_2 for gold");
  // A number is recorded as a pair of old and new value.
  EXPECT_EQ(line["changes"]["Coin"], nlohmann::json::array({1000, 400}));
  // The mark was absent before the commit, so its old value is null and not 0.
  EXPECT_EQ(line["changes"]["ManyFacedGodProcess"], nlohmann::json::array({nullptr, 1}));
  EXPECT_TRUE(line["changes"]["CharacterOwn"].is_string());

  // Refused, short, or nothing to change: no line, nothing written.
  EXPECT_FALSE(ledger.commit("refused", [](core::Profile& p) {
    // The copy is changed before the function says no, which shows that a refused copy is thrown
    // away.
    p.coin = 1;
    return false;
  }));
  EXPECT_FALSE(ledger.commit(
      "short", [](core::Profile& p) { return core::spend(p, core::Currency::Diamond, 1); }));
  // This function returns true, so the refusal comes from the ledger's own check of the result.
  EXPECT_FALSE(ledger.commit("below zero", [](core::Profile& p) {
    p.diamond = -1;
    return true;
  }));
  // Agreeing without changing anything counts as success but adds no journal line, which is why
  // the count below is still 1.
  EXPECT_TRUE(ledger.commit("nothing", [](core::Profile&) { return true; }));
  EXPECT_EQ(store->journal().size(), 1u);
  EXPECT_EQ(store->getInt("Coin"), 400);
  EXPECT_EQ(ledger.profile().coin, 400);
}

TEST_F(ProfileTest, ASaveThatRefusesTheCommitLeavesTheProfileAsItWas) {
  auto store = engine::SettingsStore::open(path);
  core::Ledger ledger(*store, core::readProfile(*store));
  // Another program holds the write lock: the transaction cannot begin.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection keeps the store's connection from writing
  // until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ledger.commit("offer", [](core::Profile& p) {
    core::earn(p, core::Currency::Gold, 20000);
    return core::spend(p, core::Currency::Diamond, 0);
  }));
  const std::string log = testing::internal::GetCapturedStderr();
  // The lock is given up before the checks, since reading "Coin" below needs access to the same
  // file.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_NE(log.find("offer not committed"), std::string::npos) << log;
  // The earned 20000 must show neither in memory nor in the file; a profile that moved ahead of
  // the save would promise gold that is lost at the next launch.
  EXPECT_EQ(ledger.profile().coin, 1000);
  EXPECT_EQ(store->getInt("Coin"), 1000);
}

// A commit asked for from inside another's change would be undone by the outer copy: it is
// refused (and stops a debug build).
TEST_F(ProfileTest, ACommitInsideAnothersChangeIsRefused) {
  auto store = engine::SettingsStore::open(path);
  core::Ledger ledger(*store, core::readProfile(*store));
  // Starts as true so that the false expected later can come from nothing but the inner commit.
  bool inner = true;
  const auto outer = [&] {
    ledger.commit("outer", [&](core::Profile& p) {
      inner = ledger.commit("inner", [](core::Profile& q) {
        core::earn(q, core::Currency::Diamond, 5);
        return true;
      });
      core::earn(p, core::Currency::Gold, 1);
      return true;
    });
  };
  // In a debug build this runs the lambda in a child process and expects it to die with that
  // message. With NDEBUG the lambda runs right here, so its effects can be checked below.
  EXPECT_DEBUG_DEATH(outer(), "inside another");
#ifdef NDEBUG
  EXPECT_FALSE(inner);
  // The outer commit still goes through with its 1 gold, while the 5 diamonds of the inner one
  // appear nowhere.
  EXPECT_EQ(store->getInt("Coin"), 1001);
  EXPECT_EQ(store->getInt("Diamond"), 0);
  EXPECT_EQ(ledger.profile().diamond, 0);
#endif
}

// Works on a bare profile without a store or ledger, so the limits tested are those of the helper
// functions themselves.
TEST(ProfileBlocks, SumsAreHeldToTheSaveRange) {
  core::Profile p;
  p.coin = INT_MAX - 1;
  testing::internal::CaptureStderr();
  // 2147483646 + 5 is 2147483651, the figure the log line must show. The sum therefore has to be
  // made in a wider type than int before it is held to the limit.
  core::earn(p, core::Currency::Gold, 5);
  core::setMark(p, "TryHardProcess", int64_t{INT_MAX} + 9);
  // A mark already at the limit stays there; adding 1 must not wrap it round to a negative number.
  core::addToMark(p, "TryHardProcess", 1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.coin, INT_MAX);
  EXPECT_EQ(p.mark("TryHardProcess"), INT_MAX);
  EXPECT_NE(log.find("\"Coin\" would be 2147483651"), std::string::npos) << log;

  p.gemBag = {core::GemData("Gem_Fire_Level1", INT_MAX - 2, "")};
  // Adding past the top is held to INT_MAX and still succeeds.
  EXPECT_TRUE(core::addGems(p, 0, 6));
  EXPECT_EQ(p.gemBag[0].amount, INT_MAX);
  // Taking 2147483648 from a stack of 2147483647 would leave -1. Removal is refused outright and
  // not held to 0, since the caller would otherwise get more than the stack had.
  EXPECT_FALSE(core::addGems(p, 0, int64_t{-INT_MAX} - 1)) << "below zero";
  EXPECT_FALSE(core::addGems(p, 1, 1)) << "no such stack";
  // A negative price would add gold, so it is refused.
  EXPECT_FALSE(core::spend(p, core::Currency::Gold, -1));
}

}  // namespace
