// AppLovin over our SDK. Its videos pay only when the SDK says they were watched to the end.
#include "services/applovin_controller.h"

#include "engine/log.h"

namespace Veldra::AdsNetwork {

namespace {
constexpr const char* kTag = "APPLOVIN";
}

ApplovinController::ApplovinController(std::unique_ptr<AdSdk> sdk)
    : AdsNetworkController(std::move(sdk), kTag) {}

void ApplovinController::start() {
  if (SDK_KEY.empty() || SDK_KEY == kPlaceholderKey) {
    engine::logError(kTag, "no SDK key: set SDK_KEY in the services settings; AppLovin stays off");
    inert_ = true;
    return;
  }
  if (!startSdk(SDK_KEY)) return;
  load(AdFormat::Interstitial, "");
  load(AdFormat::Rewarded, "");
}

void ApplovinController::RequestBanner() {
  if (inert_) return;
  engine::logInfo(kTag, "Showing banner ad");
  load(AdFormat::Banner, "");
}

void ApplovinController::HideBanner() {
  if (inert_ || !sdk()) return;
  sdk()->hide(AdFormat::Banner);
  ischeckBannerReady = false;
}

bool ApplovinController::IsInterReady() {
  return !inert_ && sdk() && sdk()->isReady(AdFormat::Interstitial);
}

bool ApplovinController::ShowIntersitial(AdEvent onCloseEvent) {
  return showInterstitialOn(IsInterReady(), "", std::move(onCloseEvent));
}

bool ApplovinController::IsRewardedReady() {
  return !inert_ && sdk() && sdk()->isReady(AdFormat::Rewarded);
}

bool ApplovinController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
  const bool ready = IsRewardedReady();
  // Said as the SDK's own sample says it; nothing is loaded by it.
  if (!ready) engine::logInfo(kTag, "Preloading rewarded ad...");
  return showRewardedOn(ready, "", std::move(onCompletedEvent), std::move(onCloseEvent));
}

void ApplovinController::onLoaded(AdFormat format) {
  if (format != AdFormat::Banner) return;
  // The banner goes up as soon as it is there, centred at the top.
  ischeckBannerReady = sdk()->show(AdFormat::Banner, "");
}

void ApplovinController::onEnded(AdFormat format, ShowEnd end) {
  if (format == AdFormat::Interstitial) {
    load(AdFormat::Interstitial, "");
    closeInterstitial();
  } else if (format == AdFormat::Rewarded) {
    isRewardComplete = end == ShowEnd::Completed;
    if (isRewardComplete) {
      engine::logInfo(kTag, "dã xem thanh cong");
      engine::logInfo(
          kTag, std::string("onRewardedComplete   :") + (onRewardedComplete ? "rewarded" : ""));
      rewardPath();
      onRewardClose = nullptr;
    } else {
      closeRewarded();
    }
    load(AdFormat::Rewarded, "");
  }
}

}  // namespace Veldra::AdsNetwork
