// Tests for the readers of stored values: tutorial flags, the daily record, level stars (as the
// profile reads them) and the bounds every stored JSON value is read with.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include <optional>
#include <string>
#include <vector>

#include "core/daily_record.h"
#include "core/profile.h"
#include "core/static_var.h"
#include "core/stored_json.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace {

using core::DailyRecord;

class StoredValues : public testing::Test {
 protected:
  void SetUp() override { engine::setVerbose(false); }
  void TearDown() override { engine::setVerbose(true); }
};

TEST_F(StoredValues, FlagsAreTrimmedAndReadNoFurtherThanAsked) {
  EXPECT_EQ(core::readFlags(" 1 ,0\t,,1\r\n", 10),
            (std::vector<std::string_view>{"1", "0", "", "1"}));
  EXPECT_EQ(core::readFlags("", 29), std::vector<std::string_view>{""});
  EXPECT_EQ(core::readFlags("1,1,1,1", 2), (std::vector<std::string_view>{"1", "1"}));
  // A megabyte of commas yields as many entries as asked for, not a million.
  EXPECT_EQ(core::readFlags(std::string(1 << 20, ','), 29).size(), 29u);

  EXPECT_EQ(core::firstOpenFlag(core::StaticVar::turtorialKey, 29), 3u);
  EXPECT_EQ(core::firstOpenFlag("1,1, 0", 29), 2u);
  EXPECT_EQ(core::firstOpenFlag("1,1,1", 29), 29u) << "none open among those read";
  EXPECT_EQ(core::firstOpenFlag("1,1,0", 2), 2u) << "step 2 is past what was asked";
}

TEST_F(StoredValues, DailyRecordReadsOnlyItsOwnShape) {
  struct Case {
    const char* text;
    std::optional<DailyRecord> expected;
  };
  const Case cases[] = {
      {"0_0_0", DailyRecord{"0", 0, false}},
      {"05:03:2019_2_1", DailyRecord{"05:03:2019", 2, true}},
      {"31:12:2026_6_0", DailyRecord{"31:12:2026", 6, false}},
      {"05:03:2019_7_0", std::nullopt},  // there are seven days, 0 to 6
      {"05:03:2019_-1_0", std::nullopt},
      {"05:03:2019_2_2", std::nullopt},
      {"05:03:2019_2", std::nullopt},
      {"05:03:2019_2_1_1", std::nullopt},
      {"32:01:2019_0_0", std::nullopt},
      {"05:13:2019_0_0", std::nullopt},
      {"5:3:2019_0_0", std::nullopt},
      {"yesterday_0_0", std::nullopt},
      {"", std::nullopt},
      {"__", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = core::readDailyRecord(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->date, c.expected->date);
    EXPECT_EQ(got->index, c.expected->index);
    EXPECT_EQ(got->claimed, c.expected->claimed);
    EXPECT_EQ(got->text(), c.text) << "writes back as it read";
  }
}

// The stars as the game reads them: "LevelSave" holding `text` (put there as a hand edit would,
// past the store's own bounds), read into the profile.
core::Profile withStars(const std::string& text) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("bowrider-stars-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "save.db";
  std::filesystem::remove(path);
  engine::SettingsStore::open(path).reset();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO store VALUES ('LevelSave', 'text', ?1)", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
  const core::Profile p = core::readProfile(*engine::SettingsStore::open(path));
  std::filesystem::remove_all(dir);
  return p;
}

TEST_F(StoredValues, LevelStarsOfTheDefaultAndOfAPlayedRecord) {
  const core::Profile fresh = withStars(core::StaticVar::levelDefault);
  EXPECT_EQ(fresh.unreadable.count("LevelSave"), 0u);
  ASSERT_EQ(fresh.levelSave.stars.size(), 20u);
  for (const auto& chapter : fresh.levelSave.stars) EXPECT_EQ(chapter, std::vector<int32_t>(15, 0));

  const core::Profile played = withStars(
      R"([{"ChapterId":0,"Level":[{"ID":0,"Star":3},{"ID":1,"Star":1}]},
          {"ChapterId":0,"Level":[{"ID":0,"Star":2}]}])");
  EXPECT_EQ(played.unreadable.count("LevelSave"), 0u);
  EXPECT_EQ(played.levelSave.star(0), 3);
  EXPECT_EQ(played.levelSave.star(1), 1);
  EXPECT_EQ(played.levelSave.star(15), 2);
  EXPECT_EQ(played.levelSave.star(16), 0) << "not in the record";
  EXPECT_EQ(played.levelSave.star(299), 0);
  EXPECT_EQ(played.levelSave.star(-1), 0);
}

TEST_F(StoredValues, DamagedLevelStarsReadAsFarAsTheyGo) {
  struct Case {
    const char* why;
    std::string text;
    bool kept;  // the record is kept as stored: no star of it may be written over
    int star0;  // stars read for level 0
    int star15;
  };
  const Case cases[] = {
      {"not JSON", "[{", true, 0, 0},
      {"not an array", R"({"Level":[]})", true, 0, 0},
      {"too deep", std::string(100, '[') + std::string(100, ']'), true, 0, 0},
      {"too long", "[" + std::string(2 << 20, ' ') + "]", true, 0, 0},
      {"a NUL byte after good stars", std::string(R"([{"Level":[{"Star":3}]}])") + '\0' + "]]",
       true, 0, 0},
      // Out of range is held to 0..3 and the record stays writable: a win adds what it earns.
      {"a star out of range", R"([{"Level":[{"Star":4},{"Star":2}]}])", false, 3, 0},
      {"a star of the wrong type", R"([{"Level":[{"Star":"3"}]}])", true, 0, 0},
      {"a chapter that is not an object", R"([7,{"Level":[{"Star":1}]}])", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const core::Profile p = withStars(c.text);
    EXPECT_EQ(p.unreadable.count("LevelSave"), c.kept ? 1u : 0u);
    EXPECT_EQ(p.levelSave.star(0), c.star0);
    EXPECT_EQ(p.levelSave.star(15), c.star15);
  }
}

TEST_F(StoredValues, StoredJsonIsBoundedBySizeAndDepth) {
  const auto limits = core::storedJsonLimits();
  const std::string deepest = std::string(limits.maxDepth, '[') + std::string(limits.maxDepth, ']');
  EXPECT_TRUE(core::parseStoredJson(deepest, "k", "TEST"));
  EXPECT_FALSE(core::parseStoredJson("[" + deepest + "]", "k", "TEST"));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(core::parseStoredJson(R"(["[[[[[[[[[[[[[[[[[[[[\"[[["])", "k", "TEST"));
  EXPECT_FALSE(core::parseStoredJson("not json", "k", "TEST"));
  EXPECT_FALSE(core::parseStoredJson(std::string(limits.maxBytes + 1, ' '), "k", "TEST"));
}

}  // namespace
