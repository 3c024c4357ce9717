// The configuration and geolocation readers: what they take, and every kind of bad text
// they refuse with a reason instead of half-reading it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/file_data.h"
#include "services/network_info.h"

namespace {

using Veldra::Services::FileData;
using Veldra::Services::readFileData;
using Veldra::Services::readNetworkInfo;

// One configuration text exercises every tolerance together: an unknown key holding nested values,
// a look-alike key in another case, a whole number written with a decimal point, and a null inside
// a country entry. None of them may make the reader refuse the rest.
TEST(FileDataReader, ReadsEveryFieldByItsExactName) {
  const auto d = readFileData(R"({
    "timeIntersitialNext": 120, "timeIntersitialReplay": 95.0, "firstTime": 1,
    "enableCrossPromotion": 1, "iconUrl": "http://h/i.png", "bannerUrl": "http://h/b.png",
    "videoUrl": "http://h/v.mp4", "videoUrlEndGame": "http://h/e.mp4",
    "menuShowIcon": 1, "endgameShowIcon": 2, "settingShowBanner": 3, "endgameShowBanner": 4,
    "startShowVideo": 5, "endgameShowVideo": 6, "androidApp": "com.x", "iosApp": "id1",
    "quickLink": "http://h/q", "rewardRateGame": 1, "unknownKey": [1, 2, {"a": "b"}],
    "timeIntersitialNEXT": "ignored: keys are matched exactly",
    "countries": [{"code": "VN", "banner": "FAN", "inter": "", "reward": null},
                  {"code": "global", "banner": "ADMOB-UNITY", "inter": "ADMOB-APPLOVIN",
                   "reward": "UNITY-ADMOB", "native": "ADMOB"}]})");
  ASSERT_TRUE(d);
  // The text also has "timeIntersitialNEXT" with a text value. A reader that ignored case would
  // either refuse the whole text or lose the 120.
  EXPECT_EQ(d->timeIntersitialNext, 120);
  // The source says 95.0. A decimal point is accepted as long as the value is whole, while 90.5 is
  // refused in the table of bad texts below.
  EXPECT_EQ(d->timeIntersitialReplay, 95);
  EXPECT_EQ(d->firstTime, 1);
  EXPECT_EQ(d->enableCrossPromotion, 1);
  EXPECT_EQ(d->iconUrl, "http://h/i.png");
  EXPECT_EQ(d->videoUrlEndGame, "http://h/e.mp4");
  EXPECT_EQ(d->endgameShowIcon, 2);
  EXPECT_EQ(d->endgameShowVideo, 6);
  EXPECT_EQ(d->quickLink, "http://h/q");
  EXPECT_EQ(d->rewardRateGame, 1);
  ASSERT_TRUE(d->countries);
  // The size has to be asserted before the lookups, because the results of find() are dereferenced
  // directly and find() gives a null pointer for a code that is not there.
  ASSERT_EQ(d->countries->size(), 2u);
  EXPECT_EQ(d->find("VN")->banner, "FAN");
  EXPECT_EQ(d->find("VN")->reward, "") << "null reads as no value";
  EXPECT_EQ(d->find("global")->native, "ADMOB");
  EXPECT_EQ(d->find("vn"), nullptr) << "codes are matched exactly";
}

// An empty object is a valid configuration, so missing keys are no error. Callers can't tell an
// absent number from a written 0, but they can tell absent countries from an empty list.
TEST(FileDataReader, AbsentKeysReadAsZeroOrNothing) {
  const auto d = readFileData("{}");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->timeIntersitialNext, 0);
  EXPECT_EQ(d->iconUrl, "");
  EXPECT_FALSE(d->countries) << "no countries at all, as opposed to an empty list";
  EXPECT_TRUE(readFileData(R"({"countries": []})")->countries->empty());
}

// Each text must be refused for its own reason. Checking only that reading failed would let a case
// pass because of some unrelated error.
TEST(FileDataReader, RefusesBadTextWithAReason) {
  struct Case {
    const char* name;
    std::string text;
    // A fragment looked up inside the reported reason, so the wording around it may change. For a
    // badly typed field it is the key's name, which the reason must therefore contain.
    const char* why;
  };
  // The number cases guard against silent narrowing: 4294967297 is 2^32 + 1 and would become 1 in
  // 32 bits, a believable flag, and 18446744073709551615 is 2^64 - 1 and would become -1. 1e400 is
  // larger than a double can hold. The NUL case passes its length, 18, because a string built from
  // the bare literal would end at the NUL and leave a valid "{}". The deep case is well-formed
  // JSON, so only its nesting can be the reason.
  const std::vector<Case> cases = {
      {"empty", "", "not JSON"},
      {"not JSON", "<html>503 Service Unavailable</html>", "not JSON"},
      {"cut off", R"({"timeIntersitialNext": 90, "countries": [)", "not JSON"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"a number", "90", "not a JSON object"},
      {"text for a number", R"({"timeIntersitialNext": "90"})", "timeIntersitialNext"},
      {"a fraction", R"({"timeIntersitialReplay": 90.5})", "timeIntersitialReplay"},
      {"beyond 32 bits", R"({"firstTime": 4294967297})", "firstTime"},
      {"far beyond", R"({"rewardRateGame": 18446744073709551615})", "rewardRateGame"},
      {"not finite", R"({"menuShowIcon": 1e400})", "not JSON"},
      {"a number for text", R"({"iconUrl": 7})", "iconUrl"},
      {"countries not a list", R"({"countries": {"code": "global"}})", "countries"},
      {"a country not an object", R"({"countries": ["global"]})", "not an object"},
      {"a list of lists", R"({"countries": [{"code": "global", "inter": ["ADMOB"]}]})", "inter"},
      {"too deep", std::string(R"({"x":)") + std::string(20, '[') + std::string(20, ']') + "}",
       "nested"},
      {"a NUL inside", std::string("{}\0{\"firstTime\":1}", 18), "NUL"},
      {"huge", R"({"iconUrl": ")" + std::string(300 * 1024, 'a') + R"("})", "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that a reason left by the previous case can't satisfy this one.
    std::string why;
    EXPECT_FALSE(readFileData(c.text, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// Wrongly typed fields are dropped one by one here, unlike in the configuration reader, where one
// bad field refuses the whole text. The country code is the exception, as the next test shows.
TEST(NetworkInfoReader, ReadsTheReplyAndKeepsOnlyWellTypedFields) {
  const auto info = readNetworkInfo(R"({"status": "success", "country": "Viet Nam",
      "countryCode": "VN", "lat": 21.03, "lon": 105.85, "zip": 10000, "isp": ["odd"],
      "query": "203.0.113.9", "extra": {"nested": true}})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->countryCode, "VN");
  EXPECT_EQ(info->country, "Viet Nam");
  EXPECT_DOUBLE_EQ(info->lat, 21.03);
  EXPECT_EQ(info->zip, "") << "a number where text was expected reads as empty";
  EXPECT_EQ(info->isp, "");
  // A failed lookup carries no country: the game goes on with the "global" lists.
  const auto failed = readNetworkInfo(R"({"status": "fail", "message": "private range"})");
  ASSERT_TRUE(failed);
  // A reply reporting failure still reads successfully. Callers have to look for an empty code as
  // well as for a refused reply.
  EXPECT_EQ(failed->countryCode, "");
}

// A wrongly typed countryCode refuses the reply, although a wrongly typed zip or isp merely reads
// as empty.
TEST(NetworkInfoReader, RefusesBadReplies) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // The padded reply is valid apart from its 20000 spaces, so only its length can refuse it. The
  // deep case has a list at its root, yet must be reported as "nested" and not as "not a JSON
  // object": depth is judged before the kind of root.
  const std::vector<Case> cases = {
      {"empty", "", "not JSON"},
      {"an error page", "Bad Gateway", "not JSON"},
      {"a list", R"(["VN"])", "not a JSON object"},
      {"a code that is not text", R"({"countryCode": 84})", "countryCode"},
      {"a code that is a list", R"({"countryCode": ["VN"]})", "countryCode"},
      {"huge", R"({"countryCode": "VN", "pad": ")" + std::string(20000, ' ') + R"("})", "bytes"},
      {"too deep", std::string(10, '[') + std::string(10, ']'), "nested"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(readNetworkInfo(c.text, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
