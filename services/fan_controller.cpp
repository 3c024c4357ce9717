// Audience Network over our SDK: a finished video pays, and every video's close is reported.
#include "services/fan_controller.h"

#include "engine/log.h"

namespace Veldra::AdsNetwork {

namespace {
// Keeps one readiness flag per format, raised by onLoaded() and lowered when the ad is shown,
// hidden or requested again. start() asks for the first interstitial and rewarded ad, and
// onEnded() asks for the next one after each showing, so these two refill themselves. Banners load
// only through RequestBanner().
constexpr const char* kTag = "FAN";
}

FanController::FanController(std::unique_ptr<AdSdk> sdk)
    : AdsNetworkController(std::move(sdk), kTag) {}

void FanController::start() {
  engine::logInfo(
      kTag, "banner " + bannerID + ", interstitial " + intersitialID + ", rewarded " + rewardedID);
  // Without a started SDK no load is requested, so the flags stay false and the ready queries keep
  // answering no.
  if (!startSdk("")) return;
  load(AdFormat::Interstitial, intersitialID);
  load(AdFormat::Rewarded, rewardedID);
}

void FanController::RequestBanner() {
  if (!sdk()) return;
  sdk()->hide(AdFormat::Banner);
  // Lowered before the load, so ShowBanner() refuses until the new banner arrives, and a
  // notification raised during load() would not be overwritten.
  isFANBannerLoaded = false;
  load(AdFormat::Banner, bannerID);
}

bool FanController::ShowBanner() {
  return isFANBannerLoaded && sdk()->show(AdFormat::Banner, bannerID);
}

void FanController::HideBanner() {
  if (!sdk()) return;
  sdk()->hide(AdFormat::Banner);
  isFANBannerLoaded = false;
}

// A shown ad is used up: the network no longer has one ready while it is on screen.
bool FanController::ShowIntersitial(AdEvent onCloseEvent) {
  // A refused show leaves the flag as it was and tells the caller by returning false.
  if (!showInterstitialOn(isFANInterLoaded, intersitialID, std::move(onCloseEvent))) return false;
  isFANInterLoaded = false;
  return true;
}

bool FanController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
  if (!showRewardedOn(isFANRewardLoaded, rewardedID, std::move(onCompletedEvent),
                      std::move(onCloseEvent)))
    return false;
  isFANRewardLoaded = false;
  return true;
}

void FanController::onLoaded(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      engine::logInfo(kTag, "Load banner FAN thanh cong");
      isFANBannerLoaded = true;
      break;
    case AdFormat::Interstitial:
      isFANInterLoaded = true;
      break;
    case AdFormat::Rewarded:
      isFANRewardLoaded = true;
      break;
    case AdFormat::Native:
      break;
  }
}

// The flags are not touched: they were already lowered before the load was requested. No new load
// is started here.
void FanController::onLoadFailed(AdFormat format, int code) {
  if (format == AdFormat::Interstitial)
    engine::logInfo(kTag, "Interstitial ad failed to load with error: " + std::to_string(code));
  if (format == AdFormat::Rewarded)
    engine::logInfo(kTag, "RewardedVideo ad failed to load with error: " + std::to_string(code));
}

void FanController::onEnded(AdFormat format, ShowEnd end) {
  if (format == AdFormat::Interstitial) {
    isFANInterLoaded = false;
    load(AdFormat::Interstitial, intersitialID);
    closeInterstitial();
  } else if (format == AdFormat::Rewarded) {
    // The network reports the reward and then the close: both reach the caller.
    if (end == ShowEnd::Completed) rewardPath();
    isFANRewardLoaded = false;
    // The next ad is requested before the caller's close handler runs, so a slow handler does not
    // hold up the refill.
    load(AdFormat::Rewarded, rewardedID);
    closeRewarded();
  }
}

}  // namespace Veldra::AdsNetwork
