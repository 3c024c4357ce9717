// The process-wide advertising: through the services when they run, else none.
#include "services/ads.h"

#include "engine/log.h"
#include "services/bridge_ads.h"

namespace Veldra {

namespace {
// Keeps the one Ads object in a function-local static, built as BridgeAds on first use. Since
// setAds() destroys the object it replaces, a reference from ads() is valid only until the next
// setAds().
std::unique_ptr<Ads>& slot() {
  static std::unique_ptr<Ads> current = std::make_unique<BridgeAds>();
  return current;
}
}  // namespace

void NoAds::showInterstitial(bool, std::function<void()> onClosed) {
  if (onClosed) onClosed();
}

void NoAds::showRewardedVideo(std::function<void(RewardResult)> onResult) {
  engine::logInfo("ADS", "no rewarded video available");
  if (onResult) onResult(RewardResult::NoVideo);
}

Ads& ads() {
  return *slot();
}

void setAds(std::unique_ptr<Ads> replacement) {
  slot() = replacement ? std::move(replacement) : std::make_unique<BridgeAds>();
}

}  // namespace Veldra
