// Fuzz target: the house ad list. Any reply is read or refused without harm; what is read
// only ever leads to http or https addresses, with numbers a player can sit through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/house/house_ad_list.h"
#include "tests/fuzz/fuzz_game.h"

namespace {
using Veldra::House::isWebAddress;

void expectAddress(const std::string& url) {
  fuzz::expect(url.empty() || isWebAddress(url), "only web addresses");
  fuzz::expect(url.find("{base}") == std::string::npos, "every {base} replaced");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  std::string why;
  const auto list = Veldra::House::readHouseAdList(input, "http://127.0.0.1:8765", &why);
  if (!list) {
    fuzz::expect(!why.empty(), "a refusal says why");
    return 0;
  }
  const Veldra::House::HouseAdList& l = *list;
  for (const std::string* url :
       {&l.interstitial.image, &l.interstitial.link, &l.rewarded.image, &l.rewarded.link,
        &l.banner.image, &l.banner.link, &l.native.icon, &l.native.mainImg, &l.native.adChoice,
        &l.native.callToActionButton, &l.native.link})
    expectAddress(*url);
  fuzz::expect(
      l.interstitial.closeAfter >= 0 && l.interstitial.closeAfter <= Veldra::House::kMaxCloseAfter,
      "a countdown that ends");
  fuzz::expect(l.rewarded.duration >= Veldra::House::kMinRewardedDuration &&
                   l.rewarded.duration <= Veldra::House::kMaxRewardedDuration,
               "a video that ends");
  fuzz::expect(l.native.star >= 0 && l.native.star <= 5, "stars out of five");
  fuzz::expect(l.native.title.size() <= Veldra::House::kMaxHouseText, "a title that fits");
  return 0;
}
