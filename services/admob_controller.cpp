// AdMob over our SDK: requests preloaded at start, the next one loaded after each close,
// and native ads delivered with their content and pressable areas.
#include "services/admob_controller.h"

#include "engine/log.h"
#include "services/reachability.h"

namespace Veldra::AdsNetwork {

namespace {
// Turns the SDK's signals into the game's callbacks for four ad formats. Interstitials and
// rewarded videos are kept in stock: start() loads one of each, and onEnded() asks for the next
// when one ends. Banner readiness is a local flag, set by a load and cleared by a request or a
// hide, while the two full-screen formats ask the SDK each time. A native request is pending while
// nativeRequested_ is set, and whichever answer comes first clears it.
constexpr const char* kTag = "ADMOB";
}

AdmobController::AdmobController(std::unique_ptr<AdSdk> sdk)
    : AdsNetworkController(std::move(sdk), kTag) {}

void AdmobController::start() {
  engine::logInfo(kTag, "app " + appID + ", banner " + bannerID + ", interstitial " +
                            intersitialID + ", rewarded " + rewardedID + ", native " + nativeID);
  // A false return ends the start with nothing preloaded. Banners and native ads wait for
  // RequestBanner() and InitNative().
  if (!startSdk(appID)) return;
  load(AdFormat::Interstitial, intersitialID);
  load(AdFormat::Rewarded, rewardedID);
}

void AdmobController::RequestBanner() {
  // The old banner goes before a new one is asked for.
  if (sdk()) sdk()->hide(AdFormat::Banner);
  // The flag described the banner just hidden. Left set, it would let ShowBanner() ask for an ad
  // that has not loaded yet.
  isbannerready = false;
  if (bannerID.empty()) return;
  load(AdFormat::Banner, bannerID);
}

bool AdmobController::ShowBanner() {
  // The flag is tested first because sdk() is dereferenced without a null check; in this class
  // only onLoaded() sets it.
  return isbannerready && sdk()->show(AdFormat::Banner, bannerID);
}

void AdmobController::HideBanner() {
  if (sdk()) sdk()->hide(AdFormat::Banner);
  isbannerready = false;
}

bool AdmobController::IsInterReady() {
  return sdk() && sdk()->isReady(AdFormat::Interstitial);
}

bool AdmobController::ShowIntersitial(AdEvent onCloseEvent) {
  return showInterstitialOn(IsInterReady(), intersitialID, std::move(onCloseEvent));
}

bool AdmobController::IsRewardedReady() {
  return sdk() && sdk()->isReady(AdFormat::Rewarded);
}

bool AdmobController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
  const bool ready = IsRewardedReady();
  if (!ready) engine::logInfo(kTag, "Reward based video ad is not ready yet");
  return showRewardedOn(ready, rewardedID, std::move(onCompletedEvent), std::move(onCloseEvent));
}

void AdmobController::InitNative() {
  engine::logInfo(kTag, "na " + lastNativeTitle_);
  // Set before the SDK check because each answer tests it: the queued failure below,
  // deliverNative() and onLoadFailed().
  nativeRequested_ = true;
  if (!sdk()) {
    // No SDK would ever answer: the request fails in the next frame, as a refused load does.
    invoke("nativeFail", 0, [this] {
      // If InitNative() was called twice before this runs, the first run clears the flag and
      // reports the failure, and a second run stops here.
      if (!nativeRequested_) return;
      nativeRequested_ = false;
      if (nativeFail) nativeFail();
    });
    return;
  }
  load(AdFormat::Native, nativeID);
}

bool AdmobController::takeNotificationsNow() {
  if (internetReachable()) {
    // Reset while online so that the next outage logs its own line.
    offlineSaid_ = false;
    return true;
  }
  // Said once per outage: a line every frame would bury the log.
  if (!offlineSaid_) engine::logInfo(kTag, "Not Reachable.");
  offlineSaid_ = true;
  return false;
}

void AdmobController::onLoaded(AdFormat format) {
  if (format == AdFormat::Banner) isbannerready = true;
  if (format == AdFormat::Native) {
    engine::logInfo(kTag, "Unified Native ad loaded.");
    deliverNative();
  }
}

void AdmobController::onLoadFailed(AdFormat format, int code) {
  const std::string message = std::to_string(code);
  switch (format) {
    case AdFormat::Banner:
      engine::logInfo(kTag, "HandleFailedToReceiveAd event received with message: " + message);
      break;
    case AdFormat::Interstitial:
      engine::logInfo(kTag,
                      "HandleInterstitialFailedToLoad event received with message: " + message);
      break;
    case AdFormat::Rewarded:
      engine::logInfo(kTag,
                      "HandleRewardBasedVideoFailedToLoad event received with message: " + message);
      break;
    case AdFormat::Native:
      engine::logInfo(kTag, "Native ad failed to load: " + message);
      // With no request pending, a failure is only logged. The flag drops before the callback, so
      // nativeFail may call InitNative() again without its new request being cleared.
      if (nativeRequested_) {
        nativeRequested_ = false;
        if (nativeFail) nativeFail();
      }
      break;
  }
}

void AdmobController::onEnded(AdFormat format, ShowEnd end) {
  if (format == AdFormat::Interstitial) {
    engine::logInfo(kTag, "HandleInterstitialClosed event received");
    // The next one is asked for at once, before the game goes on.
    load(AdFormat::Interstitial, intersitialID);
    closeInterstitial();
  } else if (format == AdFormat::Rewarded) {
    engine::logInfo(kTag, "HandleRewardBasedVideoClosed event received");
    load(AdFormat::Rewarded, rewardedID);
    // Only Completed takes the reward path; Skipped and Failed both end in closeRewarded(). The
    // next video has been requested by then in either case.
    if (end == ShowEnd::Completed) {
      rewardPath();
      onRewardClose = nullptr;
    } else {
      closeRewarded();
    }
  }
}

void AdmobController::deliverNative() {
  // An ad that loads with no request pending is not handed on. Clearing the flag before the
  // callback lets nativeDone start a new request.
  if (!nativeRequested_) return;
  nativeRequested_ = false;
  const Services::NativeAdsModel ad = sdk()->nativeAd();
  lastNativeTitle_ = ad.title;
  // What a native ad offers; the rest of the model stays empty.
  Services::NativeAdsModel model;
  model.title = ad.title;
  model.body = ad.body;
  model.advertiserName = ad.advertiserName;
  model.mainImg = ad.mainImg;
  model.iconAds = ad.iconAds;
  model.price = ad.price;
  model.star = ad.star;
  model.storeName = ad.storeName;
  model.callToActionText = ad.callToActionText;
  model.adChoice = ad.adChoice;
  if (nativeDone) {
    nativeDone(model);
    engine::logInfo(kTag, "Success native callback");
  }
  // The handle is read after nativeDone has run, so one set by that callback is the one
  // registered. A refusal is only logged.
  engine::logInfo(kTag, sdk()->registerNativeArea(NativeArea::Icon, registerIconObject)
                            ? "Success to register icon image ad asset"
                            : "Handle failure to register ad asset");
  if (!registerMainImgObject.isNull())
    engine::logInfo(kTag,
                    sdk()->registerNativeArea(NativeArea::CallToAction, registerCallActionObject)
                        ? "Success to register action ad asset"
                        : "Handle failure to register ad asset");
}

}  // namespace Veldra::AdsNetwork
