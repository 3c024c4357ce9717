// A creative that declares a picture too large to show is refused from its header: it never
// waits for the decoder, and the format fails with one HOUSE line.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/house/house_ad_sdk.h"
#include "tests/build_paths.h"
#include "tests/services/house_fixture.h"

namespace housetest {
namespace {

using testing::HasSubstr;
using Veldra::AdsNetwork::AdFormat;
using Veldra::AdsNetwork::AdSdkSignals;
using Veldra::House::HouseAdSdk;
using Veldra::House::HouseError;

// Appends the highest byte first, the order PNG uses for its numbers: 30000 is 0x7530 and goes in
// as 00 00 75 30.
void be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// A PNG's signature and IHDR declaring w x h, then its end: what an outside probe served.
std::string bigPng(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  be32(s, 13);
  s += "IHDR";
  be32(s, w);
  be32(s, h);
  // The length 5 is given because a plain C string would end at its first zero byte. With the two
  // sizes these make the 13 bytes announced above; four zeros fill the place of the CRC.
  s += std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
  be32(s, 0);
  s += "IEND" + std::string(4, '\0');
  return s;
}

class HousePictureLimits : public HouseTest {
 protected:
  HousePictureLimits() {
    // The painted creatives, with the interstitial's replaced by the one under test.
    images_ = std::filesystem::temp_directory_path() /
              ("bowrider-house-limits-" + std::to_string(::getpid()));
    // The copy below fails on files that already exist, so a folder left under the same process id
    // has to go first.
    std::filesystem::remove_all(images_);
    std::filesystem::copy(std::filesystem::path(build_paths::assetDir()) / "Sprites/House",
                          images_);
  }
  ~HousePictureLimits() override { std::filesystem::remove_all(images_); }
  void serveInterstitial(const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the test starts its server.
    std::ofstream(images_ / "AdInterstitial.png", std::ios::binary | std::ios::trunc) << bytes;
  }
  std::filesystem::path images_;
};

TEST_F(HousePictureLimits, ACreativeDeclaringAHugePictureIsNeverDecoded) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* logged;
  };
  // 4096 x 4096 passes the limit on each side but makes 16777216 pixels, over the limit on the
  // total, so the two checks are tried apart.
  const std::vector<Case> cases = {
      {"30000 x 30000 in 60 bytes", bigPng(30000, 30000), "30000x30000 pixels, more than 4096"},
      {"4096 x 4096", bigPng(4096, 4096), "more than 16000000 in all"},
      {"a picture in no format we take", "GIF89a\x01\x00\x01\x00", "is not a picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The catalogue is shared by the whole process; without the reset a case could meet what the
    // one before it loaded.
    Veldra::House::houseCatalog().reset();
    serveInterstitial(c.bytes);
    RunningHouse house({"--images", images_.string()});
    useHouse(house);
    auto signals = std::make_shared<AdSdkSignals>();
    HouseAdSdk sdk(world, "AdMob");
    sdk.start("app", signals);
    testing::internal::CaptureStderr();
    sdk.load(AdFormat::Interstitial, "");
    std::optional<int> failed;
    size_t mostWaiting = 0;
    EXPECT_TRUE(frameUntil([&] {
      // Keeps the peak over all frames, since a picture queued and then decoded would be missing
      // from a single look at the end.
      mostWaiting = std::max(mostWaiting, Veldra::House::houseCatalog().waitingToDecode());
      if (auto code = signals->takeLoadFailed(AdFormat::Interstitial)) failed = code;
      // A load that succeeds ends the wait too; the code then stays empty and the comparison below
      // fails at once, not after ten seconds.
      return failed.has_value() || signals->takeLoaded(AdFormat::Interstitial);
    }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, static_cast<int>(HouseError::ImageBroken));
    EXPECT_EQ(mostWaiting, 0u) << "it never waited for the decoder";
    EXPECT_THAT(log, HasSubstr("HOUSE: error: creative "));
    EXPECT_THAT(log, HasSubstr(c.logged));
    EXPECT_FALSE(sdk.isReady(AdFormat::Interstitial));
  }
}

}  // namespace
}  // namespace housetest
