// Unity Ads over our SDK. A failed show still closes the request, so the game goes on.
#include "services/unity_ads_controller.h"

#include "engine/log.h"

namespace Veldra::AdsNetwork {

namespace {
// Keeps one placement per ad format requested from the SDK and settles each show. start() asks for
// the placements, a failed load is asked for again after a delay, and a full-screen ad that has
// ended is reloaded before its caller is told. The show methods hand their callbacks to the base
// class, and onEnded picks which path closes the request.
constexpr const char* kTag = "UNITYADS";
}

UnityAdsController::UnityAdsController(std::unique_ptr<AdSdk> sdk)
    : AdsNetworkController(std::move(sdk), kTag) {}

const std::string& UnityAdsController::placementOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return bannerID;
    case AdFormat::Interstitial:
      return intersitialID;
    // Native would also land here, which is why onLoadFailed turns it away first: its retry would
    // otherwise load the rewarded placement.
    default:
      return rewardedID;
  }
}

void UnityAdsController::loadPlacement(AdFormat format) {
  // An empty id means the placement is not used, so it is never requested, nor retried.
  if (!placementOf(format).empty()) load(format, placementOf(format));
}

void UnityAdsController::start() {
  engine::logInfo(kTag, "game " + unityGameID + ", banner " + bannerID + ", interstitial " +
                            intersitialID + ", rewarded " + rewardedID + ", test mode off");
  // No placement is requested unless the SDK was started.
  if (!startSdk(unityGameID)) return;
  // The network keeps its placements loaded by itself.
  loadPlacement(AdFormat::Banner);
  loadPlacement(AdFormat::Interstitial);
  loadPlacement(AdFormat::Rewarded);
}

bool UnityAdsController::IsBannerReady() {
  return !bannerID.empty() && sdk() && sdk()->isReady(AdFormat::Banner);
}

bool UnityAdsController::ShowBanner() {
  // IsBannerReady() has already tested sdk(), and && stops before the dereference when it is
  // false.
  return IsBannerReady() && sdk()->show(AdFormat::Banner, bannerID);
}

void UnityAdsController::HideBanner() {
  if (sdk()) sdk()->hide(AdFormat::Banner);
}

bool UnityAdsController::IsInterReady() {
  return sdk() && sdk()->isReady(AdFormat::Interstitial);
}

bool UnityAdsController::ShowIntersitial(AdEvent onCloseEvent) {
  return showInterstitialOn(IsInterReady(), intersitialID, std::move(onCloseEvent));
}

bool UnityAdsController::IsRewardedReady() {
  return sdk() && sdk()->isReady(AdFormat::Rewarded);
}

bool UnityAdsController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
  return showRewardedOn(IsRewardedReady(), rewardedID, std::move(onCompletedEvent),
                        std::move(onCloseEvent));
}

void UnityAdsController::onLoadFailed(AdFormat format, int code) {
  if (format == AdFormat::Native) return;
  engine::logInfo(kTag, placementOf(format) + " failed to load (" + std::to_string(code) +
                            "); asked again in " + std::to_string(static_cast<int>(kReloadDelay)) +
                            " s");
  // Only the format is captured, so the placement id is read again when the delay ends.
  invoke("reload " + placementOf(format), kReloadDelay, [this, format] { loadPlacement(format); });
}

void UnityAdsController::onEnded(AdFormat format, ShowEnd end) {
  if (end == ShowEnd::Failed) engine::logError(kTag, "The ad failed to be shown.");
  if (format == AdFormat::Interstitial) {
    // The next load is requested before the close is passed on, so it is already asked for when
    // the caller's code runs.
    loadPlacement(AdFormat::Interstitial);
    closeInterstitial();
  } else if (format == AdFormat::Rewarded) {
    loadPlacement(AdFormat::Rewarded);
    if (end == ShowEnd::Completed) {
      rewardPath();
      // A completed show goes through the reward path alone; dropping the close callback keeps it
      // from being heard for this show.
      onRewardClose = nullptr;
    } else {
      // Skipped or failed: the caller hears the close and pays nothing.
      closeRewarded();
    }
  }
}

}  // namespace Veldra::AdsNetwork
