// Tests for the readers of stored values: tutorial flags, the daily record, level stars and
// the bounds every stored JSON value is read with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/daily_record.h"
#include "core/level_stars.h"
#include "core/static_var.h"
#include "core/stored_json.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"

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

TEST_F(StoredValues, LevelStarsOfTheDefaultAndOfAPlayedRecord) {
  const auto fresh = core::readLevelStars(core::StaticVar::levelDefault);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->complete);
  ASSERT_EQ(fresh->stars.size(), 20u);
  for (const auto& chapter : fresh->stars) EXPECT_EQ(chapter, std::vector<int>(15, 0));

  const auto played = core::readLevelStars(
      R"([{"ChapterId":0,"Level":[{"ID":0,"Star":3},{"ID":1,"Star":1}]},
          {"ChapterId":0,"Level":[{"ID":0,"Star":2}]}])");
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->complete);
  EXPECT_EQ(played->star(0), 3);
  EXPECT_EQ(played->star(1), 1);
  EXPECT_EQ(played->star(15), 2);
  EXPECT_EQ(played->star(16), 0) << "not in the record";
  EXPECT_EQ(played->star(299), 0);
  EXPECT_EQ(played->star(-1), 0);
}

TEST_F(StoredValues, DamagedLevelStarsReadAsFarAsTheyGo) {
  struct Case {
    const char* why;
    std::string text;
    bool readable;
    int star0;  // stars read for level 0 when readable
  };
  const Case cases[] = {
      {"not JSON", "[{", false, 0},
      {"not an array", R"({"Level":[]})", false, 0},
      {"too deep", std::string(100, '[') + std::string(100, ']'), false, 0},
      {"too long", "[" + std::string(2 << 20, ' ') + "]", false, 0},
      {"a NUL byte after good stars", std::string(R"([{"Level":[{"Star":3}]}])") + '\0' + "]]",
       false, 0},
      {"a star out of range", R"([{"Level":[{"Star":4},{"Star":2}]}])", true, 0},
      {"a star of the wrong type", R"([{"Level":[{"Star":"3"}]}])", true, 0},
      {"a chapter that is not an object", R"([7,{"Level":[{"Star":1}]}])", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto got = core::readLevelStars(c.text);
    ASSERT_EQ(got.has_value(), c.readable);
    if (!got) continue;
    EXPECT_FALSE(got->complete) << "so that nobody writes this copy over the stored one";
    EXPECT_EQ(got->star(0), c.star0);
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
